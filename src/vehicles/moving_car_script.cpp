/*
 * Keeps a car facing the current entry of its route and steps through that list. On arrival
 * update() raises stop_for_seconds and starts advance(), which picks the next point a frame later
 * and lowers the flag. While it is raised, update() does nothing, so only one advance() is started
 * at a time.
 */
#include "vehicles/moving_car_script.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace brack {

void moving_car_script::reflect(TypeBuilder<moving_car_script>& t) {
  using M = moving_car_script;
  t.field("position", &M::position)
      .field("i", &M::i)
      .field("target_transform", &M::target_transform)
      .field("counter", &M::counter)
      .field("stop_for_seconds", &M::stop_for_seconds);
}
BRACK_REGISTER(moving_car_script)

void moving_car_script::start() {
  if (position.empty()) {
    log().warning("moving_car_script: " + game_object().path() + " has no route");
    return;
  }
  i = std::clamp(i, 0, static_cast<int>(position.size()) - 1);
  target_transform = position[i];
}

void moving_car_script::update() {
  if (stop_for_seconds || !target_transform) return;
  const Vec3 target = target_transform->transform().position();
  transform().look_at(target);
  if (++counter < kCheckEvery) return;
  counter = 0;
  if (glm::distance(transform().position(), target) > kArrived) return;
  stop_for_seconds = true;
  pending_ = start_routine(advance());
}

Routine moving_car_script::advance() {
  co_await next_frame();
  pending_ = 0;
  if (position.empty()) co_return;  // the route was taken away meanwhile
  // The route may have become shorter during the wait.
  i = std::clamp(i, 0, static_cast<int>(position.size()) - 1);
  if (target_transform.get() == position[i].get()) {
    ++i;
    // On a route A, B, C, passing C gives C, B, A with index 0; C is then reached again and index
    // 1 leads to B.
    if (i >= static_cast<int>(position.size())) {
      i = 0;
      // Back the way it came: the point it stands on comes first.
      std::reverse(position.begin(), position.end());
    }
  }
  target_transform = position[i];
  stop_for_seconds = false;
}

void moving_car_script::on_destroy() {
  if (pending_) stop_routine(pending_);
}

}  // namespace brack
