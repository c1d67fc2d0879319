/*
 * Takes a vehicle from its arrival to a firing position and then to its wreck. start() picks the
 * end point and sets is_moving, update() measures the remaining distance, and arrive() halts the
 * agent and wakes the gun. damage() and explode() both pass through count_destruction(), whose
 * is_destroyed flag lets the vehicle count only once. The lane id is read once, in start(), so
 * set_spawn_id has to come before that to have an effect.
 */
#include "vehicles/humvee_controller.h"

#include "core/game_manager.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace brack {

namespace {
point_list* point_list_tagged(World& world, std::string_view tag) {
  GameObject* holder = world.find_with_tag(tag);
  return holder ? holder->get_component<point_list>() : nullptr;
}

int size_of(const point_list* list) { return list ? static_cast<int>(list->trasn.size()) : 0; }

// Null stands for an index out of range as well as for an empty slot, so start() has one failure
// to handle.
GameObject* point_at(const point_list* list, int index) {
  if (index < 0 || index >= size_of(list)) return nullptr;
  return list->trasn[static_cast<std::size_t>(index)].get();
}
}  // namespace

void humvee_controller::reflect(TypeBuilder<humvee_controller>& t) {
  using H = humvee_controller;
  t.field("start_pos_script", &H::start_pos_script)
      .field("end_pos_script", &H::end_pos_script)
      .field("max_start_pos", &H::max_start_pos)
      .field("max_end_pos", &H::max_end_pos)
      .field("agent", &H::agent)
      .field("my_pos_id", &H::my_pos_id)
      .field("target_point", &H::target_point)
      .field("is_moving", &H::is_moving)
      .field("counter", &H::counter)
      .field("stopping_distance", &H::stopping_distance)
      .field("total_health", &H::total_health)
      .field("is_destroyed", &H::is_destroyed)
      .field("weapon", &H::weapon)
      .field("destroyed_car", &H::destroyed_car)
      .field("air_strike_explosion", &H::air_strike_explosion)
      .message<&H::set_spawn_id>("set_spawn_id")
      .message<&H::damage>("damage")
      .message<&H::damage_is>("damage_is")
      .message<&H::explode>("explode");
}
BRACK_REGISTER(humvee_controller)

// --- set-up ------------------------------------------------------------------

void humvee_controller::start() {
  is_destroyed = false;
  start_pos_script = point_list_tagged(world(), "humvee_spawn_pos");
  end_pos_script = point_list_tagged(world(), "humvee_end_pos");
  // Both counts are 0 when the tagged holder or its list is absent.
  max_start_pos = size_of(start_pos_script.get());
  max_end_pos = size_of(end_pos_script.get());
  agent = game_object().get_component<NavMeshAgent>();

  // With no end points, point_at() turns down whatever index is drawn, and the branch below takes
  // over.
  GameObject* end = point_at(end_pos_script.get(), choose_end_index());
  if (!end) {
    // Nowhere to drive: it fights from where it came in.
    log().warning(game_object().name() + ": no humvee end point to drive to");
    arrive();
    return;
  }
  target_point = end->transform().position();
  if (agent) {
    agent->set_destination(target_point);
    agent->speed = random().range(kMinSpeed, kMaxSpeed);
  }
  is_moving = true;
  stopping_distance = static_cast<float>(random().range(kMinStop, kMaxStop));
}

// The upper bound of the draw is exclusive. With 4 end points, id 2 returns 2, while id -1 or 4
// draws from 0 to 3.
int humvee_controller::choose_end_index() {
  // The end point of the lane it came in by; any one when it has none.
  if (my_pos_id == -1 || my_pos_id >= max_end_pos) return random().range(0, max_end_pos);
  return my_pos_id;
}

// --- each frame ---------------------------------------------------------------

void humvee_controller::update() {
  if (!is_moving) return;
  if (++counter < kCheckEvery) return;
  counter = 0;
  if (glm::distance(transform().position(), target_point) <= stopping_distance) arrive();
}

void humvee_controller::arrive() {
  // The agent's destination is the end point itself, so without this stop it would drive on
  // through the last 5 to 14 m.
  if (agent) agent->stop();
  is_moving = false;
  if (weapon) send(*weapon, "start_firing");
}

// --- destruction ----------------------------------------------------------------

void humvee_controller::damage(int damage_amount) {
  if (is_destroyed) return;
  total_health -= damage_amount;
  // Health of exactly 0 still holds: from 100, two hits of 50 leave 0 and the next one destroys
  // it.
  if (total_health >= 0) return;
  count_destruction();
  leave_wreck();
  spawn_here(air_strike_explosion);
  destroy(game_object());
}

void humvee_controller::explode() {
  if (is_destroyed) return;
  count_destruction();
  leave_wreck();
  destroy(game_object());
}

// Runs before the wreck and the explosion are made, so a further hit on this object returns early
// and cannot raise the count again.
void humvee_controller::count_destruction() {
  is_destroyed = true;
  ++GameManager::humvee_destroyed;
}

// Must run before destroy(), as it reads this object's position and angles.
void humvee_controller::leave_wreck() {
  if (!destroyed_car) return;
  if (GameObject* wreck = world().instantiate(destroyed_car, transform().position(), Quat(1.0f, 0.0f, 0.0f, 0.0f)))
    wreck->transform().set_local_euler_angles(transform().local_euler_angles());
}

void humvee_controller::spawn_here(const TemplateRef& what) {
  if (what) world().instantiate(what, transform().position(), Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace brack
