/*
 * Loops a soldier through walk, crouch, aim, fire and fall on a timer. update adds up phase_time
 * and calls enter once the phase's duration is reached; enter sets the animator's flags for the
 * new phase.
 */
#include "app/demo/anim_demo_soldier.h"

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace brack {

void AnimDemoSoldier::reflect(TypeBuilder<AnimDemoSoldier>& t) {
  t.field("animator", &AnimDemoSoldier::animator)
      .field("walk_speed", &AnimDemoSoldier::walk_speed)
      .field("durations", &AnimDemoSoldier::durations)
      .field("phase", &AnimDemoSoldier::phase)
      .field("phase_time", &AnimDemoSoldier::phase_time)
      .field("start_position", &AnimDemoSoldier::start_position);
}
BRACK_REGISTER(AnimDemoSoldier)

void AnimDemoSoldier::start() {
  if (!animator) animator = Ref<Animator>(game_object().get_component_in_children<Animator>());
  if (!animator) log().error("AnimDemoSoldier on \"" + game_object().path() + "\": no Animator");
  // update indexes durations by phase, so a short list is padded with 3 seconds for each missing
  // phase.
  if (durations.size() < static_cast<std::size_t>(count)) durations.resize(count, 3.0f);
  // Must come before enter(walk), which moves the soldier to this position.
  start_position = transform().position();
  enter(walk);
}

void AnimDemoSoldier::enter(int next) {
  // Wraps after the last phase: fall is 4, so 5 % 5 gives walk.
  phase = next % count;
  phase_time = 0.0f;
  Animator* a = animator.get();
  if (!a) return;
  // Each phase states every parameter it cares about, so the loop never
  // depends on what the previous one left behind.
  a->set_bool("dead", phase == fall);
  a->set_bool("crouch", phase == crouch);
  a->set_bool("aim", phase == aim || phase == fire);
  a->set_bool("shoot", phase == fire);
  if (phase == walk) transform().set_position(start_position);
}

void AnimDemoSoldier::update() {
  phase_time += delta_time();
  if (phase == walk) transform().translate(kForward * walk_speed * delta_time());
  if (phase_time >= durations[static_cast<std::size_t>(phase)]) enter(phase + 1);
}

}  // namespace brack
