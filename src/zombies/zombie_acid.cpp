/*
 * Runs a repeating spit cycle on two flags, `is_running` and `can_throw_acid`. One update() turns
 * to the player, a later one schedules make_player_damage(), and that handler spits and raises
 * both flags for the next round. Enabling the behaviour starts the cycle and the "dead_soldier"
 * tag ends it. The golden bullet holds update(), but the handler does not test for it.
 */
#include "zombies/zombie_acid.h"

#include "zombies/acid_spit.h"
#include "enemies/soldier_common.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "core/level_state.h"

namespace brack {

namespace {
// The phase getters return references, so their fallback names must outlive the call.
const std::string kAttacking = "attacking";
const std::string kWalk = "walk";
}  // namespace

void zombie_acid::reflect(TypeBuilder<zombie_acid>& t) {
  using Z = zombie_acid;
  t.field("creeper_attack_type_selected", &Z::creeper_attack_type_selected)
      .field("anim_controller", &Z::anim_controller)
      .field("acid_particles", &Z::acid_particles)
      .field("pos_to_spawn_acid", &Z::pos_to_spawn_acid)
      .field("states", &Z::states)
      .field("current_state_name", &Z::current_state_name)
      .field("is_running", &Z::is_running)
      .field("can_throw_acid", &Z::can_throw_acid)
      .field("player_transform", &Z::player_transform)
      .field("player_obj", &Z::player_obj)
      .message<&Z::make_player_damage>("make_player_damage")
      .message<&Z::play_hit_2>("play_hit_2")
      .message<&Z::make_hit_false>("make_hit_false");
}
BRACK_REGISTER(zombie_acid)

void zombie_acid::awake() {
  // A spitter may be placed inside a level's environment (or dropped by a
  // carrier): it stands on its own from here, so a shot at its head finds
  // the zombie as the root it hits.
  if (game_object().parent()) game_object().set_parent(nullptr, true);
  if (!anim_controller)
    anim_controller = Ref<Animator>(game_object().get_component_in_children<Animator>(true));
}

void zombie_acid::on_enable() {
  if (GameObject* p = find_with_tag("Player")) {
    player_transform = p->ref();
    player_obj = p->ref();
  }
  current_state_name = walk_phase();
  is_running = true;
  can_throw_acid = true;
}

void zombie_acid::update() {
  if (game_object().compare_tag("dead_soldier")) return;
  if (level_state::is_golden_bullet) return;
  // Turning takes a frame of its own: the return leaves the spit to a later update(), which then
  // finds the attacking name set here.
  if (is_running) {
    is_running = false;
    current_state_name = attacking_phase();
    face_player();
    return;
  }
  if (can_throw_acid && current_state_name == attacking_phase()) {
    invoke("make_player_damage", kSpitEvery);
    if (Animator* a = anim_controller.get()) a->set_float("attack_multiple", random().value());
    // Lowered so that the frames until the spit do not schedule another. From enabling: the first
    // update() turns, the second schedules, the spit follows 2 seconds later, and the update()
    // after it turns again.
    can_throw_acid = false;
  }
}

void zombie_acid::make_player_damage() {
  // A spitter that died while its spit was due spits no more.
  if (game_object().compare_tag("dead_soldier")) return;
  spit_acid(*this, "zombie_acid", acid_particles, pos_to_spawn_acid, player_obj, kSpitDamage);
  is_running = true;
  can_throw_acid = true;
  current_state_name = attacking_phase();
}

void zombie_acid::play_hit_2() {
  if (Animator* a = anim_controller.get()) a->set_bool("gethit", true);
}

void zombie_acid::make_hit_false() {
  if (Animator* a = anim_controller.get()) a->set_bool("hit", false);
}

const std::string& zombie_acid::attacking_phase() const {
  return states.empty() ? kAttacking : states[0];
}

const std::string& zombie_acid::walk_phase() const {
  // The walk name is entry 1, so a list with a single name still gives "walk" here while
  // attacking_phase() uses that one entry.
  return states.size() < 2 ? kWalk : states[1];
}

void zombie_acid::face_player() {
  if (player_obj) soldier::face(transform(), player_obj->transform().position());
}

}  // namespace brack
