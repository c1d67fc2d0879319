/*
 * Cycles a rifle's clips as a small state machine: idle until idle_time has passed, shoot, then
 * bolt or reload, and back to idle. Each update makes at most one change of step, and the progress
 * of the clip, not step_time, ends every step but idle.
 */
#include "app/demo/anim_demo_rifle.h"

#include "platform/core/log.h"

namespace brack {

void AnimDemoRifle::reflect(TypeBuilder<AnimDemoRifle>& t) {
  t.field("animation", &AnimDemoRifle::animation)
      .field("idle_time", &AnimDemoRifle::idle_time)
      .field("shots_per_clip", &AnimDemoRifle::shots_per_clip)
      .field("step", &AnimDemoRifle::step)
      .field("step_time", &AnimDemoRifle::step_time)
      .field("shots", &AnimDemoRifle::shots);
}
BRACK_REGISTER(AnimDemoRifle)

void AnimDemoRifle::start() {
  if (!animation) animation = Ref<Animation>(game_object().get_component_in_children<Animation>());
  if (!animation) log().error("AnimDemoRifle on \"" + game_object().path() + "\": no Animation");
}

void AnimDemoRifle::update() {
  Animation* a = animation.get();
  if (!a) return;
  step_time += delta_time();
  switch (step) {
    case idle:
      a->cross_fade("Idle", 0.3f);
      if (step_time >= idle_time) {
        a->stop();
        a->play("Shoot");
        ++shots;
        step = shoot;
        step_time = 0.0f;
      }
      break;
    case shoot:
      if (a->normalized_time("Shoot") >= 0.9f) {
        // shots already includes this one, so with 3 per clip shots 3 and 6 reload; zero or less
        // turns reloading off and keeps the modulo from dividing by zero.
        bool empty = shots_per_clip > 0 && shots % shots_per_clip == 0;
        a->cross_fade(empty ? "Reload" : "Bolt", 0.15f);
        step = empty ? reload : bolt;
        step_time = 0.0f;
      }
      break;
    case bolt:
    case reload:
      if (a->normalized_time(step == bolt ? "Bolt" : "Reload") >= 0.9f) {
        step = idle;
        step_time = 0.0f;
      }
      break;
    default:
      step = idle;
  }
}

}  // namespace brack
