// The flight of a carrier round a waypoint loop, shared by the helicopter
// (bird_movement_1) and the boat (bird_movement_Boat): turn smoothly towards
// the next waypoint while flying forward, and on arrival take the waypoint's
// record: its speed, and whether it alerts the enemy or loses the level.
// The loop is flown 1, 2, ..., n-1, 1, 2, ... while the mover is enabled.
//
// It holds still while the kill-cam or the tutorial runs. "increase_speed"
// (a wave went out) flies at 10 until the first interjection point.
#pragma once

#include <vector>

#include "platform/core/type_registry.h"

namespace brack {

class speed_giver;

class loop_flyer : public Behaviour {
 public:
  // What sets the two movers apart.
  struct Variant {
    const char* container_tag = "heli_wandering_pos";
    bool shows_enemy_on_choice = true;  // "show_enemy" to "env" each time a waypoint is chosen
    bool still_on_level_1 = false;
  };

  std::vector<ObjectRef> way_points;
  int rand_pt = 0;
  int current_pt = -1;
  Vec3 current_target{0.0f};
  float chasing_speed = 10.0f;
  float damping = 0.9f;
  bool is_moving = false;
  int frame_counter = 0;
  bool can_alert_local = false;
  bool can_fail_level_local = false;
  bool slow_speed = false;
  bool increase_speed_bool = false;

  void start() override;
  void update() override;

  void increase_speed();
  void next_pt();

  static constexpr float kArrival = 3.3f;      // a waypoint is reached this close
  static constexpr int kCheckEvery = 5;        // arrival is measured every fifth frame
  static constexpr float kBoostSpeed = 10.0f;  // speed during a boost
  static constexpr float kExactly = 0.00001f;  // "at the waypoint" between the checks

 protected:
  explicit loop_flyer(Variant v) : variant_(v) {}
  template <class T>
  static void reflect_flyer(TypeBuilder<T>& t);

 private:
  bool holds_still() const;
  void turn_and_fly();
  void arrive();
  void take_record(const speed_giver& record);
  GameObject* env() const;

  Variant variant_;
};

template <class T>
void loop_flyer::reflect_flyer(TypeBuilder<T>& t) {
  t.field("way_points", &loop_flyer::way_points)
      .field("rand_pt", &loop_flyer::rand_pt)
      .field("current_pt", &loop_flyer::current_pt)
      .field("current_target", &loop_flyer::current_target)
      .field("chasing_speed", &loop_flyer::chasing_speed)
      .field("damping", &loop_flyer::damping)
      .field("is_moving", &loop_flyer::is_moving)
      .field("frame_counter", &loop_flyer::frame_counter)
      .field("can_alert_local", &loop_flyer::can_alert_local)
      .field("can_fail_level_local", &loop_flyer::can_fail_level_local)
      .field("slow_speed", &loop_flyer::slow_speed)
      .field("increase_speed_bool", &loop_flyer::increase_speed_bool)
      .template message<&loop_flyer::increase_speed>("increase_speed")
      .template message<&loop_flyer::next_pt>("next_pt");
}

}  // namespace brack
