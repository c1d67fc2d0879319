/*
 * Drives a zombie through a chase and then an endless attack. `is_running` and `attacking` say
 * which of the two it is in, while `current_state_name` and the two wait flags say which animation
 * it is waiting to finish. Each update() chases if it should, then steps the wait; when the
 * awaited animation ends, state_ended() picks the handler that strikes, chooses a gait or recovers
 * from a hit. begin_attack() leaves the chase for good. The freeze flag is shared by the level,
 * but each zombie keeps its own flag and saved speeds.
 */
#include "zombies/zombie_attacking.h"

#include "platform/core/log.h"
#include "zombies/acid_spit.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "zombies/zombie_anim_wait.h"
#include "core/level_state.h"

namespace brack {

namespace {
constexpr float kDefaultAnimationSpeed = 1.0f;
// walk_done() draws one of three gaits from [1, 4).
constexpr int kGaitSlow = 1;
constexpr int kGaitDrag = 2;
constexpr int kGaitFast = 3;
}  // namespace

void zombie_attacking::reflect(TypeBuilder<zombie_attacking>& t) {
  using Z = zombie_attacking;
  t.field("zombie_type_selected", &Z::zombie_type_selected)
      .field("is_acid", &Z::is_acid)
      .field("anim_controller", &Z::anim_controller)
      .field("animtor_obj", &Z::animtor_obj)
      .field("acid_particles", &Z::acid_particles)
      .field("pos_to_spawn_acid", &Z::pos_to_spawn_acid)
      .field("agent", &Z::agent)
      .field("states", &Z::states)
      .field("current_state_name", &Z::current_state_name)
      .field("waiting_end_state", &Z::waiting_end_state)
      .field("wait_for_anim_start", &Z::wait_for_anim_start)
      .field("counter", &Z::counter)
      .field("is_running", &Z::is_running)
      .field("attacking", &Z::attacking)
      .field("distance_to_attack", &Z::distance_to_attack)
      .field("can_throw_acid", &Z::can_throw_acid)
      .field("is_freez_local_var", &Z::is_freez_local_var)
      .field("previous_speed_animator", &Z::previous_speed_animator)
      .field("previous_speed_animation", &Z::previous_speed_animation)
      .field("golden_bullet_start", &Z::golden_bullet_start)
      .field("player_transform", &Z::player_transform)
      .field("player_obj", &Z::player_obj)
      .field("target_transform", &Z::target_transform)
      .message<&Z::freez_called>("freez_called")
      .message<&Z::return_default_speed>("return_default_speed")
      .message<&Z::make_hit_false>("make_hit_false")
      .message<&Z::play_hit_2>("play_hit_2")
      .message<&Z::stop_movement>("stop_movement")
      .message<&Z::stop_every_thing>("stop_every_thing")
      .message<&Z::start_movement>("start_movement");
}
BRACK_REGISTER(zombie_attacking)

// --- set-up -------------------------------------------------------------------

void zombie_attacking::awake() {
  if (!anim_controller)
    anim_controller = Ref<Animator>(game_object().get_component_in_children<Animator>(true));
  if (!agent) agent = Ref<NavMeshAgent>(game_object().get_component<NavMeshAgent>());
}

void zombie_attacking::start() {
  if (GameObject* p = find_with_tag("Player")) {
    player_transform = p->ref();
    player_obj = p->ref();
    target_transform = p->ref();
  }
  if (NavMeshAgent* a = agent.get()) {
    if (!a->enabled()) a->set_enabled(true);
    if (player_obj) a->set_destination(player_position());
    a->resume();
  }
  await(kWalkState);
  is_running = true;
  // The kind sets the reach, replacing whatever value `distance_to_attack` held before.
  if (is_acid) {
    distance_to_attack = zombie_kind::kAcidReach;
    can_throw_acid = true;
  } else {
    distance_to_attack = zombie_kind::kMeleeReach;
  }
}

// --- the frame ------------------------------------------------------------------

void zombie_attacking::update() {
  // A corpse waiting to be removed neither walks nor claws.
  if (game_object().compare_tag("dead_soldier")) {
    // Returning here also leaves the animation wait unstepped, so a blow still pending at death is
    // never dealt.
    if (NavMeshAgent* a = agent.get(); a && a->enabled()) a->set_enabled(false);
    return;
  }
  if (level_state::is_golden_bullet) {
    golden_bullet_start = true;
    return;
  }
  golden_bullet_start = false;
  // chase() raises the same counter again, so the distance is tested every second frame of a
  // chase. From 0: this line makes it 1 and chase() 2; next frame 3 and then 4, which passes
  // kDistanceCheck and resets it to 0.
  if (++counter >= kCounterWrap) counter = 0;
  if (is_running) chase();
  track_animation();
  // Runs after track_animation(), so a gait speed set this frame is what gets saved: 2.0 is kept
  // and the agent drops to 0.2. The local flag makes this happen once per freeze.
  if (level_state::is_freez && !is_freez_local_var) {
    freez_called();
    is_freez_local_var = true;
  }
}

void zombie_attacking::chase() {
  NavMeshAgent* a = agent.get();
  if (a && player_obj) a->set_destination(player_position());
  if (++counter < kDistanceCheck) return;
  counter = 0;
  if (!player_obj) return;
  if (glm::distance(transform().position(), player_position()) > distance_to_attack) return;
  if (a) a->reset_path();
  is_running = false;
  begin_attack();
}

void zombie_attacking::track_animation() {
  using zombie_wait::Step;
  // Without an animator the awaited state never begins: the wait stays at `entering` and no
  // handler runs.
  const Step s = zombie_wait::step(anim_controller.get(), current_state_name, waiting_end_state,
                                   wait_for_anim_start);
  // Every blow starts a new wait for this state, so the zombie turns again to a player who moved
  // since the last one.
  if (s == Step::began && current_state_name == state(kAttackingState)) face_player();
  if (s == Step::left) state_ended();
}

// --- attacks --------------------------------------------------------------------

void zombie_attacking::begin_attack() {
  is_running = false;
  set_bool("attack", true);
  if (GameObject* cues = find_with_tag("interactive_sound")) send(*cues, "play_attack_sound");
  set_float("attack_multiple", random().value());
  attacking = true;
  await(kAttackingState);
  face_player();
}

void zombie_attacking::state_ended() {
  // The acid of the last blow is still about: the blow that follows waits
  // for it to go, and the handler comes back next frame.
  if (is_acid && !can_throw_acid) return;
  // Cleared before the handler, because deal_damage() and hit_done() set it again through await();
  // clearing it afterwards would cancel their wait.
  waiting_end_state = false;
  // The handler is chosen by name, so the entries of `states` must differ: of two equal names only
  // the first would be matched.
  if (current_state_name == state(kAttackingState))
    attack_cycle_done();
  else if (current_state_name == state(kWalkState))
    walk_done();
  else if (current_state_name == state(kHitState))
    hit_done();
}

void zombie_attacking::attack_cycle_done() {
  deal_damage();
  set_float("attack_multiple", random().value());
  // Lowered after the blow, so the next end of the attack animation is held in state_ended() until
  // the flag is up again.
  if (is_acid) can_throw_acid = false;
}

void zombie_attacking::deal_damage() {
  // spit_acid() sends the player its own damage, so an acid blow delivers kAcidDamage and then the
  // damage of the zombie's type.
  if (is_acid) spawn_acid();
  if (player_obj) {
    send(*player_obj, "damage_from", transform().position(), true);
    send(*player_obj, "make_damage", zombie_kind::damage(zombie_type_selected));
  }
  // One blow per animation cycle, for as long as the zombie lives.
  await(kAttackingState);
}

void zombie_attacking::spawn_acid() {
  spit_acid(*this, "zombie_attacking", acid_particles, pos_to_spawn_acid, player_obj, zombie_kind::kAcidDamage);
}

// Only start() awaits the walk state, so this runs at most once. It starts no new wait; the next
// comes from an attack or a hit.
void zombie_attacking::walk_done() {
  if (GameObject* cues = find_with_tag("interactive_sound")) send(*cues, "play_walk_sound");
  NavMeshAgent* a = agent.get();
  const int gait = random().range(1, 4);
  if (gait == kGaitFast) {
    set_bool("walk_2", true);
    if (a) a->speed = kFastWalkSpeed;
  } else if (gait == kGaitDrag) {
    set_bool("walk_3", true);
  } else if (gait == kGaitSlow) {
    set_bool("walk_1", true);
    if (a) a->speed = kSlowWalkSpeed;
  }
  if (!is_freez_local_var) return;
  // Frozen while it picked its gait: the freeze now keeps the gait's speed
  // for when it ends. The dragging gait keeps the speed it had, which is the
  // one saved before the freeze, not the crawl of the freeze itself.
  const float walk_speed = gait == kGaitDrag ? previous_speed_animator : (a ? a->speed : 0.0f);
  // This call saves the agent's present speed over `previous_speed_animator`, so `walk_speed` is
  // read before it and written back after. Dragging with 1.5 saved and the agent at 0.2: the call
  // saves 0.2, the next line puts back 1.5.
  freez_called();
  previous_speed_animator = walk_speed;
}

void zombie_attacking::hit_done() {
  if (is_running && !attacking) {
    set_bool("hit_walk", false);
    if (NavMeshAgent* a = agent.get()) a->resume();
  } else if (!is_running && attacking) {
    set_bool("hit_firing", false);
    // The flinch took the place of the attack cycle being waited for: wait
    // for the next one, so the blows go on after the hit.
    await(kAttackingState);
  }
}

// --- interface --------------------------------------------------------------------

void zombie_attacking::play_hit_2() {
  // Until start() raises `is_running` both flags are down, and a hit causes no flinch.
  if (is_running && !attacking) {
    if (NavMeshAgent* a = agent.get()) a->stop();
    set_bool("hit_walk", true);
    await(kHitState);
  } else if (!is_running && attacking) {
    set_bool("hit_firing", true);
    // Replaces the wait for the attack animation, so the interrupted cycle deals no damage.
    await(kHitState);
  }
}

void zombie_attacking::make_hit_false() { set_bool("hit", false); }

// Despite the names, `previous_speed_animator` holds the agent's speed and
// `previous_speed_animation` the animator's. Calling this while already frozen saves the crawl
// speed in both.
void zombie_attacking::freez_called() {
  if (NavMeshAgent* a = agent.get()) {
    previous_speed_animator = a->speed;
    a->speed = kFrozenSpeed;
  }
  if (Animator* anim = anim_controller.get()) {
    previous_speed_animation = anim->speed;
    anim->speed = kFrozenSpeed;
  }
}

void zombie_attacking::return_default_speed() {
  // Only a zombie that froze has speeds to give back; one that was not yet
  // acting when the freeze began keeps its own.
  if (is_freez_local_var) {
    // Goes back to a fixed 1, since `previous_speed_animation` may hold 0.2 after a second
    // freez_called().
    if (Animator* anim = anim_controller.get()) anim->speed = kDefaultAnimationSpeed;
    if (NavMeshAgent* a = agent.get()) a->speed = previous_speed_animator;
  }
  // Both flags must drop together: with the level's still up, the next update() would freeze this
  // zombie again.
  is_freez_local_var = false;
  level_state::is_freez = false;
}

void zombie_attacking::stop_movement() {
  if (NavMeshAgent* a = agent.get()) {
    a->set_velocity(Vec3(0.0f));
    a->stop();
  }
}

// `is_running` stays as it is, so a chasing zombie goes on setting its destination and testing its
// reach while held.
void zombie_attacking::stop_every_thing() { stop_movement(); }

void zombie_attacking::start_movement() {
  if (NavMeshAgent* a = agent.get()) a->resume();
}

// --- helpers ------------------------------------------------------------------------

const std::string& zombie_attacking::state(int index) const {
  // Fills in for a short `states` list: with one entry, state(1) gives "walk". The index must be 0
  // to 2, as the defaults are not bounds-checked. Static, because a reference is returned.
  static const std::vector<std::string> kDefaults{"attacking", "walk", "hit"};
  const auto i = static_cast<std::size_t>(index);
  return i < states.size() ? states[i] : kDefaults[i];
}

void zombie_attacking::await(int state_index) {
  zombie_wait::await(state(state_index), current_state_name, waiting_end_state,
                     wait_for_anim_start);
}

Vec3 zombie_attacking::player_position() const {
  // With no player the distance to this point is 0, which would count as within reach; chase()
  // therefore checks `player_obj` first.
  return player_obj ? player_obj->transform().position() : transform().position();
}

void zombie_attacking::face_player() {
  if (!player_obj) return;
  Vec3 at = player_position();
  for (GameObject* o : {&game_object(), animtor_obj.get()}) {
    if (!o) continue;
    Vec3 level = at;
    level.y = o->transform().position().y;
    const Vec3 d = level - o->transform().position();
    // Level with the object, so it turns without tilting. Closer than 0.0001 horizontally there is
    // no usable direction, and the turn is skipped.
    if (d.x * d.x + d.z * d.z > 1e-8f) o->transform().look_at(level);
  }
}

void zombie_attacking::set_bool(const char* name, bool value) {
  if (Animator* a = anim_controller.get()) a->set_bool(name, value);
}

void zombie_attacking::set_float(const char* name, float value) {
  if (Animator* a = anim_controller.get()) a->set_float(name, value);
}

}  // namespace brack
