/*
 * Moves a patrolling soldier along its spawn id's route by setting the transform directly, and
 * lets the animator decide when each pause ends. await notes one state name, update waits until
 * that state has been entered and then left, and check_end_state picks what follows: the next
 * route point, a reaction, or the hand-over to enemy_attacking_1. Alarms and hits use the same
 * single wait, so a newer one replaces whatever was pending.
 */
#include "enemies/enemy_movement_route.h"

#include <array>

#include "core/level_state.h"
#include "enemies/enemy_attacking_1.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace brack {

namespace {
constexpr float kRouteArrival = 0.2f;
constexpr int kRouteCheckEvery = 5;
constexpr float kWalking = 0.2f;  // "mover_speed" while walking or running
constexpr float kIdling = 0.1f;   // "mover_speed" while standing
// The values index both the states list and kStateNames, so all three must keep the same order.
enum State { idle_state, hit_state, first_reaction_state, hit_state_2 };
const std::array<std::string, 4> kStateNames{"idle_state", "hit_state", "first_reaction_state",
                                             "hit_state_2"};
}  // namespace

void enemy_movement_route::start() {
  if (!anim_controller) anim_controller = game_object().get_component_in_children<Animator>();
  if (!wandering_class_trans)
    if (GameObject* wand = find_with_tag("dest_wand"))
      wandering_class_trans = wand->get_component<array_class_of_trans>();
  first_frame();
}

void enemy_movement_route::first_frame() {
  // The random delay spreads the first steps of soldiers that start together.
  invoke("request_for_next_pos", random().range(0.01f, 0.3f));
}

// --- the route ------------------------------------------------------------------

void enemy_movement_route::request_for_next_pos() {
  const class_of_trans* route =
      wandering_class_trans ? wandering_class_trans->route(my_spawn_id_is) : nullptr;
  // The first point must exist because both fallbacks below, the wrap and the empty point, return
  // to it.
  if (!route || route->trasn.empty() || !route->trasn[0]) {
    // Nowhere to patrol: the soldier stands where it was placed, so the first
    // alarm sends it to fight from there.
    if (!no_route_logged)
      log().warning(game_object().name() + ": no patrol route for spawn id " +
                    std::to_string(my_spawn_id_is));
    no_route_logged = true;
    set_float("mover_speed", kIdling);
    return;
  }
  ++switcher;
  // Wraps at the end of the route: with three points, 2 becomes 3 and then 0. Since an empty point
  // also leads back to 0, a gap at index 2 makes the soldier walk 0, 1, 0, 1 and never reach index
  // 3.
  if (switcher < 0 || static_cast<std::size_t>(switcher) >= route->trasn.size()) switcher = 0;
  ObjectRef next = route->trasn[static_cast<std::size_t>(switcher)];
  // A point left empty in the content: back to the start of the route.
  if (!next) {
    switcher = 0;
    next = route->trasn[0];
  }
  next_pos_is(next, switcher);
}

void enemy_movement_route::next_pos_is(ObjectRef target_transform_is, int) {
  target_transform = target_transform_is;
  set_float("mover_speed", kWalking);
  is_normal_moving = true;
}

void enemy_movement_route::move_to_next_pos() {
  set_float("mover_speed", kWalking);
  is_normal_moving = true;
}

void enemy_movement_route::play_idle_anim() {
  set_float("rand_idle", static_cast<float>(random().range(0, 3)));
  set_float("mover_speed", kIdling);
  // When this idle ends, check_end_state requests the next point, which keeps the patrol going.
  await(idle_state);
}

// --- each frame -------------------------------------------------------------------

void enemy_movement_route::update() {
  before_frame();
  // Tested after before_frame, so that being disabled there takes effect in the same frame. During
  // the golden bullet both the walk and the animation wait stand still.
  if (!is_active_and_enabled() || level_state::is_golden_bullet) return;
  // Set by stop_movement and used up on the first frame that gets past the golden bullet test,
  // which sets the soldier walking again.
  if (golden_bullet_start) {
    golden_bullet_start = false;
    is_normal_moving = true;
    walk();
  } else if (is_normal_moving) {
    walk();
  }
  if (!waiting_end_state) return;
  // The state must be seen once before its end is looked for. Right after await the animator may
  // still report the previous state, which would pass for an end that has already happened.
  if (wait_for_anim_start) {
    if (anim_controller && anim_controller->is_name(current_state_name)) wait_for_anim_start = false;
    return;
  }
  check_end_state();
}

void enemy_movement_route::walk() {
  if (target_transform) {
    const Vec3 goal = target_transform->transform().position();
    transform().set_position(move_towards(transform().position(), goal, speed * delta_time()));
    soldier::face(transform(), goal);
  }
  // The soldier moves every frame, but arrival is measured only on every fifth.
  if (++counter < kRouteCheckEvery) return;
  counter = 0;
  if (!target_transform ||
      glm::distance(transform().position(), target_transform->transform().position()) > kRouteArrival)
    return;
  is_normal_moving = false;
  play_idle_anim();
}

void enemy_movement_route::check_end_state() {
  if (anim_controller && anim_controller->is_name(current_state_name)) return;
  // Cleared before the branches, because some of them call await, which raises it again.
  waiting_end_state = false;
  if (current_state_name == state_name(idle_state)) {
    set_float("mover_speed", kWalking);
    request_for_next_pos();
  } else if (current_state_name == state_name(hit_state)) {
    set_bool("being_hit", false);
    // is_chukanna lets the first reaction play once, whether an alarm or a hit brought it on.
    if (!is_chukanna) {
      is_chukanna = true;
      set_bool("being_react", true);
      choose_reaction();
      await(first_reaction_state);
    }
  } else if (current_state_name == state_name(first_reaction_state)) {
    set_bool("being_react", false);
    hand_over_after_reaction();
  } else if (current_state_name == state_name(hit_state_2)) {
    set_float("mover_speed", kWalking);
    set_bool("being_hit", false);
    hand_over_after_reaction();
  }
}

// --- alarm and hits ------------------------------------------------------------------

void enemy_movement_route::start_action() {
  // A hit soldier ignores the alarm, as its hit already has its own follow-up in check_end_state.
  if (is_hitted) return;
  // Kept because the flag is cleared below, and after_alarm_reaction needs to know which case this
  // was: a walking soldier reacts first, an idle one goes straight to the attack.
  const bool was_walking = is_normal_moving;
  if (was_walking) {
    is_normal_moving = false;
    if (!is_chukanna) {
      is_chukanna = true;
      set_bool("being_react", true);
      choose_reaction();
      await(first_reaction_state);
    }
  }
  after_alarm_reaction(was_walking);
}

void enemy_movement_route::after_alarm_reaction(bool was_walking) {
  // A soldier in the middle of a reaction or a hit ignores the alarm.
  if (was_walking || !is_idle()) return;
  set_float("mover_speed", kWalking);
  set_bool("running", true);
  set_bool("being_hit", false);
  hand_to<enemy_attacking_1>(true);
}

void enemy_movement_route::hand_over_after_reaction() { hand_to<enemy_attacking_1>(true); }

void enemy_movement_route::hit_play_2() {
  is_hitted = true;
  // A soldier hit while walking flinches and then reacts before it attacks; one hit while idle is
  // handed over as soon as the flinch ends. In any other state the running animation goes on
  // undisturbed.
  if (is_normal_moving) {
    is_normal_moving = false;
    await(hit_state);
  } else if (is_idle()) {
    await(hit_state_2);
  } else {
    return;
  }
  set_bool("being_hit", true);
}

void enemy_movement_route::stop_movement() {
  is_normal_moving = false;
  golden_bullet_start = true;
}

// --- helpers ----------------------------------------------------------------------------

const std::string& enemy_movement_route::state_name(int state) const {
  // The list is template data; a short list falls back to the usual names.
  if (state >= 0 && static_cast<std::size_t>(state) < states.size())
    return states[static_cast<std::size_t>(state)];
  // Not range-checked, so callers must pass one of the State values, 0 to 3.
  return kStateNames[static_cast<std::size_t>(state)];
}

void enemy_movement_route::await(int state) {
  current_state_name = state_name(state);
  waiting_end_state = true;
  wait_for_anim_start = true;
}

void enemy_movement_route::choose_reaction() {
  // Only a draw of exactly 1 selects reaction 1, so reaction 0 is the more frequent one.
  set_float("rand_reaction", random().range(0, 3) == 1 ? 1.0f : 0.0f);
}

}  // namespace brack
