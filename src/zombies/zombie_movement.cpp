/*
 * Brings a zombie in with a jump and then gives control to enemy_attacking_1. start() awaits the
 * idle state; once the animator has left it, can_jump lets jump_step() carry the zombie along an
 * arc to the first landing spot until landing_check() stops it. hand_over() is reached from
 * start_action() or, after a hit on a standing zombie, from the end of the throw state. A golden
 * bullet suspends the whole of update().
 */
#include "zombies/zombie_movement.h"

#include <cmath>
#include <numbers>

#include "enemies/enemy_attacking_1.h"
#include "enemies/soldier_common.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "zombies/zombie_anim_wait.h"
#include "core/level_state.h"

namespace brack {

void zombie_movement::reflect(TypeBuilder<zombie_movement>& t) {
  using Z = zombie_movement;
  t.field("anim_controller", &Z::anim_controller)
      .field("positions_to_jump", &Z::positions_to_jump)
      .field("states", &Z::states)
      .field("current_state_name", &Z::current_state_name)
      .field("waiting_end_state", &Z::waiting_end_state)
      .field("wait_for_anim_start", &Z::wait_for_anim_start)
      .field("startPos", &Z::startPos)
      .field("height", &Z::height)
      .field("inc", &Z::inc)
      .field("can_jump", &Z::can_jump)
      .field("counter", &Z::counter)
      .field("is_hitted", &Z::is_hitted)
      .message<&Z::start_action>("start_action")
      .message<&Z::hit_play_2>("hit_play_2");
}
BRACK_REGISTER(zombie_movement)

void zombie_movement::awake() {
  if (!anim_controller)
    anim_controller = Ref<Animator>(game_object().get_component_in_children<Animator>(true));
}

void zombie_movement::start() {
  startPos = transform().position();
  await(kIdleState);
  // Has to run before the front entry is taken, as it fills an empty list. If no spot turns up,
  // landing_ stays unset and jump_step() drops the jump.
  find_landing_spots();
  if (!positions_to_jump.empty()) landing_ = positions_to_jump.front();
}

// The point list tagged "for_jummping": its child markers in order, or the
// object itself when it has none.
void zombie_movement::find_landing_spots() {
  if (!positions_to_jump.empty()) return;
  GameObject* list = find_with_tag("for_jummping");
  if (!list) {
    log().warning(game_object().path() + ": no landing spot (tag \"for_jummping\"), the zombie stays");
    return;
  }
  for (GameObject* point : list->children()) positions_to_jump.push_back(point->ref());
  if (positions_to_jump.empty()) positions_to_jump.push_back(list->ref());
}

// --- the frame ------------------------------------------------------------------

void zombie_movement::update() {
  if (level_state::is_golden_bullet) return;
  if (can_jump) jump_step();
  landing_check();
  // Comes last, so when it raises can_jump the zombie starts moving on the next frame.
  track_animation();
}

void zombie_movement::jump_step() {
  if (!landing_) {
    can_jump = false;
    return;
  }
  // The spot is read anew each frame, so a marker that moves is followed, while startPos stays
  // where start() took it. At inc 0.5 the zombie is midway between the two, raised by the full
  // height.
  const Vec3 spot = landing_spot();
  if (Animator* a = anim_controller.get()) soldier::face(a->transform(), spot);
  inc = std::min(inc + kJumpStep, 1.0f);
  if (inc >= kJumpAnimFrom) set_bool("jump", true);
  const float lift = height * std::sin(inc * std::numbers::pi_v<float>);
  transform().set_position(glm::mix(startPos, spot, inc) + Vec3(0.0f, lift, 0.0f));
}

void zombie_movement::landing_check() {
  // Counts each update that gets here, jumping or not, so a landing may be noticed a few frames
  // after the zombie comes within kLanded.
  if (++counter < kLandingCheck) return;
  counter = 0;
  if (!landing_ || glm::distance(transform().position(), landing_spot()) > kLanded) return;
  can_jump = false;
  set_bool("jump", false);
  inc = 0.0f;
}

void zombie_movement::track_animation() {
  if (zombie_wait::step(anim_controller.get(), current_state_name, waiting_end_state,
                        wait_for_anim_start) != zombie_wait::Step::left)
    return;
  // Neither branch awaits again, so after this the tracking stays idle until hit_play_2() sets a
  // new wait.
  waiting_end_state = false;
  if (current_state_name == state(kIdleState)) {
    can_jump = true;
  } else if (current_state_name == state(kThrowState)) {
    set_float("mover_speed", kMoving);
    set_bool("being_hit", false);
    hand_over();
  }
}

// --- interface --------------------------------------------------------------------

void zombie_movement::hit_play_2() {
  // Set even when the zombie is not standing. From then on start_action() returns at once, and a
  // standing zombie is handed over when its throw state ends.
  is_hitted = true;
  if (!standing()) return;
  set_bool("being_hit", true);
  await(kThrowState);
}

void zombie_movement::start_action() {
  if (is_hitted || !standing()) return;
  set_float("mover_speed", kMoving);
  set_bool("running", true);
  set_bool("being_hit", false);
  hand_over();
}

// --- helpers ------------------------------------------------------------------------

void zombie_movement::hand_over() {
  // This behaviour switches itself off whether or not the object has an enemy_attacking_1 to take
  // over.
  set_enabled(false);
  if (auto* attack = game_object().get_component<enemy_attacking_1>()) attack->set_enabled(true);
}

// Without an animator the answer is false, so neither a hit nor start_action() sets off an
// animation or a hand-over.
bool zombie_movement::standing() const {
  const Animator* a = anim_controller.get();
  return a && a->get_float("mover_speed") < kIdleBelow;
}

Vec3 zombie_movement::landing_spot() const {
  return landing_ ? landing_->transform().position() : transform().position();
}

// Valid indexes are 0 to 3; entries missing from states come from kDefaults by position, so its
// order must match the index constants.
const std::string& zombie_movement::state(int index) const {
  static const std::vector<std::string> kDefaults{"idle", "hit_state", "jumpandfall",
                                                  "Throwing_rock"};
  const auto i = static_cast<std::size_t>(index);
  return i < states.size() ? states[i] : kDefaults[i];
}

void zombie_movement::await(int state_index) {
  zombie_wait::await(state(state_index), current_state_name, waiting_end_state,
                     wait_for_anim_start);
}

void zombie_movement::set_bool(const char* name, bool value) {
  if (Animator* a = anim_controller.get()) a->set_bool(name, value);
}

void zombie_movement::set_float(const char* name, float value) {
  if (Animator* a = anim_controller.get()) a->set_float(name, value);
}

}  // namespace brack
