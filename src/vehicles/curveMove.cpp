/*
 * One progress value, incrementStep, drives the slide: begin displaces the panel and zeroes it,
 * update advances it and closes part of the remaining gap, and reveal fires once per run when the
 * threshold is passed. awake has to record the home place before begin moves the panel away from
 * it.
 */
#include "vehicles/curveMove.h"

#include "platform/core/world.h"
#include "platform/ui/ui_rect.h"

namespace brack {

void curveMove::reflect(TypeBuilder<curveMove>& t) {
  using C = curveMove;
  t.field("curve", &C::curve)
      .field("speed", &C::speed)
      .field("QuickSlideWhenShown", &C::QuickSlideWhenShown)
      .field("quickSlideDistance", &C::quickSlideDistance)
      .field("next_obj", &C::next_obj)
      .field("effect_completed_msg", &C::effect_completed_msg)
      .field("targetToReach", &C::targetToReach)
      .field("incrementStep", &C::incrementStep)
      .field("first_time", &C::first_time)
      .field("once", &C::once);
}
BRACK_REGISTER(curveMove)

// A widget is placed by its rectangle, not its transform: there the slide
// moves the anchored position.
Vec3 curveMove::place() const {
  if (auto* r = game_object().get_component<UIRect>()) return Vec3(r->anchored_position, 0.0f);
  return transform().local_position();
}

void curveMove::set_place(const Vec3& p) {
  // An anchored position has no depth, so z is dropped here and read back as 0 by place.
  if (auto* r = game_object().get_component<UIRect>()) r->anchored_position = Vec2(p.x, p.y);
  else transform().set_local_position(p);
}

void curveMove::awake() { targetToReach = place(); }

// The enabling that comes with creation is left to the first frame.
void curveMove::on_enable() {
  if (first_time) {
    first_time = false;
    return;
  }
  begin();
}

void curveMove::start() { begin(); }

void curveMove::begin() {
  once = false;
  for (const ObjectRef& o : next_obj)
    if (o) o->set_active(false);
  // Without the slide, progress is not reset: a panel that had already finished reveals its
  // follow-ups on the next update.
  if (!QuickSlideWhenShown) return;
  const Quat turn = transform().local_rotation();
  // The offset turns with the panel: (-200, 0, 0) under a quarter turn about z becomes (0, -200,
  // 0).
  set_place(targetToReach + turn * quickSlideDistance);
  incrementStep = 0.0f;
}

void curveMove::reveal() {
  once = true;
  for (const ObjectRef& o : next_obj)
    if (o) o->set_active(true);
  if (!effect_completed_msg) return;
  // The level interface sits above the scenery; it answers by name.
  if (GameObject* gui = find_with_tag("ingamegui")) send(*gui, "success_effect_completed");
}

// t is a share of the gap still left, not of the whole way, so calls compound: two with 0.5 leave
// a quarter.
void curveMove::move_home(float t) {
  const Vec3 now = place();
  set_place(now + (targetToReach - now) * t);
}

void curveMove::update() {
  // Tested before the finish check, so a long frame that jumps from 0.3 to 1.2 still reveals on
  // the next one.
  if (incrementStep >= kRevealStep && !once) reveal();
  if (incrementStep >= 1.0f) return;
  if (world().time().time_scale <= kPausedScale) {
    incrementStep += kPausedStep;
    move_home(incrementStep);
  }
  move_home(curve.evaluate(incrementStep));
  incrementStep += speed * delta_time();
}

}  // namespace brack
