/*
 * Steers an object round a list of waypoints by turning its nose and moving it forward. start()
 * collects the list and next_pt() chooses a target, copying its position and its record; update()
 * then flies until arrive() sends the messages and calls next_pt() again. is_moving links these
 * steps: nothing flies until a waypoint has been chosen.
 */
#include "vehicles/loop_flyer.h"

#include "core/game_manager.h"
#include "core/level_state.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "vehicles/speed_giver.h"
#include "vehicles/waypoint_loop.h"

namespace brack {

// --- set-up ------------------------------------------------------------------

void loop_flyer::start() {
  GameObject* container = find_with_tag(variant_.container_tag);
  if (!container) {
    // The boat says the same: the line names the helicopter's container.
    log().warning("heli_wandering_pos Container Could not found");
    return;
  }
  way_points = waypoint_loop(*container);
  next_pt();
}

GameObject* loop_flyer::env() const { return find_with_tag("env"); }

// --- choosing the next waypoint -------------------------------------------------

void loop_flyer::next_pt() {
  const int count = static_cast<int>(way_points.size());
  if (count < 2) return;  // the container alone: nowhere to fly
  // With 4 entries the index runs 1, 2, 3 and then wraps to 1, passing over the container at 0.
  if (++rand_pt >= count) rand_pt = 1;
  current_pt = rand_pt;
  GameObject* point = way_points[static_cast<std::size_t>(current_pt)].get();
  if (point) current_target = point->transform().position();
  is_moving = true;

  GameObject* level_env = env();
  if (!level_env) {
    log().warning("Bird_Movement_1 ::: Not able to get env");
    return;
  }
  if (variant_.shows_enemy_on_choice) send(*level_env, "show_enemy", None{}, true);
  // A waypoint without a record leaves the speed and both arrival flags as they were.
  const speed_giver* record = point ? point->get_component<speed_giver>() : nullptr;
  if (record) take_record(*record);
}

// Runs when a waypoint is chosen, not when it is reached. Boosting at 10, an ordinary record of 4
// changes nothing; an interjection record of 6 then sets 6 for the whole leg towards it.
void loop_flyer::take_record(const speed_giver& record) {
  slow_speed = record.interjection_point;
  if (record.interjection_point && increase_speed_bool) {
    // The boost ends here.
    if (GameObject* level_env = env()) send(*level_env, "show_enemy", None{}, true);
    slow_speed = false;
    increase_speed_bool = false;
    chasing_speed = record.speed;
  }
  // During a boost, ordinary waypoints keep the boost speed.
  if (!record.interjection_point && !increase_speed_bool) chasing_speed = record.speed;
  if (slow_speed) chasing_speed = record.speed;
  can_alert_local = record.can_alert;
  can_fail_level_local = record.can_fail_level;
}

void loop_flyer::increase_speed() {
  increase_speed_bool = true;
  chasing_speed = kBoostSpeed;
}

// --- each frame ---------------------------------------------------------------

bool loop_flyer::holds_still() const {
  if (level_state::is_golden_bullet || level_state::is_tut_running) return true;
  if (!is_moving) return true;
  return variant_.still_on_level_1 && GameManager::level_no == 1;
}

void loop_flyer::update() {
  if (holds_still()) return;
  turn_and_fly();
  // Every fifth frame tests against 3.3 and goes through arrive(); the frames between accept only
  // practically exact contact and go straight to next_pt().
  if (++frame_counter >= kCheckEvery) {
    frame_counter = 0;
    if (glm::distance(transform().position(), current_target) <= kArrival) arrive();
    return;
  }
  if (glm::distance(transform().position(), current_target) <= kExactly) {
    is_moving = false;
    next_pt();
  }
}

void loop_flyer::turn_and_fly() {
  const float dt = delta_time();
  // A vector of no length gives no direction to look along, so the turn is skipped on top of the
  // target.
  const Vec3 to_target = current_target - transform().position();
  if (glm::dot(to_target, to_target) > 1e-10f)
    transform().set_rotation(slerp(transform().rotation(), look_rotation(to_target), dt * damping));
  // Moves along its own nose rather than straight at the target, which makes the path an arc. At
  // 60 frames a second the turn closes 0.9 / 60 = 0.015 of the remaining angle each frame.
  transform().set_position(transform().position() + transform().forward() * (chasing_speed * dt));
}

// The flags belong to the waypoint just reached, so they are acted on before next_pt(), which may
// overwrite them with the next record's.
void loop_flyer::arrive() {
  is_moving = false;
  if (can_fail_level_local)
    if (GameObject* gui = find_with_tag("ingamegui")) send(*gui, "game_lost_called");
  if (can_alert_local)
    for (GameObject* soldier : world().find_all_with_tag("enemy_soldier"))
      send(*soldier, "start_action", None{}, true);
  next_pt();
}

}  // namespace brack
