// A popup that grows from `initial_scale_factor` to `final_scale_factor`
// along `curve` each time it appears, optionally timed to `hit_sound` (with
// an effect spawned a third of the way), and then reveals its follow-up
// objects (buttons, texts). It also runs while the game is paused, at a
// fixed step a frame, because the pause and end panels appear at time
// scale 0.
//
// Variants (popup_scaling_disable) change where the follow-ups appear and
// what the sound-timed mid-point does, through the hooks below.
#pragma once

#include <vector>

#include "platform/anim/anim_curve.h"
#include "platform/core/asset_ref.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class AudioSource;

class popup_scaling : public Behaviour {
  BRACK_BEHAVIOUR(popup_scaling)
 public:
  static void reflect(TypeBuilder<popup_scaling>& t);

  // Paused (time scale at or below kPausedScale) the step grows this much a frame.
  static constexpr float kPausedStep = 0.03f;
  static constexpr float kPausedScale = 0.1f;
  static constexpr float kMidPoint = 0.3f;

  AnimCurve curve;
  float speed = 1.0f;
  float incrementStep = 0.0f;
  bool QuickSlideWhenShown = true;
  bool first_time = true;
  std::vector<ObjectRef> next_obj;
  bool once = false;
  float initial_scale_factor = 0.0f;
  float final_scale_factor = 1.0f;
  bool is_sound_depended = false;
  SoundRef hit_sound;
  float sound_time = 0.0f;
  TemplateRef sound_end_effect;
  float instantiate_z_pos = -22.0f;
  // Kept for the scenes that set them; the animation does not read them.
  Vec3 targetToReach{0.0f};
  Vec3 currentPosition{0.0f};
  Vec3 quickSlideDistance{-200.0f, 0.0f, 0.0f};
  Vec3 start_scale{0.0f};
  Vec3 final_scale{1.0f};

  void on_enable() override;
  void start() override;
  void update() override;

 protected:
  template <class T>
  static void reflect_common(TypeBuilder<T>& t);

  // Step at which the follow-ups appear, and whether the animation stops there.
  virtual float reveal_step() const { return 1.0f; }
  virtual bool stops_at_reveal() const { return true; }
  // The sound-timed mid-point.
  virtual void mid_point();

  void begin();
  void reveal();
  void spawn_effect(Vec3 where);
  AudioSource* source() const;
  float sound_length() const;

 private:
  void scale_towards_final();
  void advance_step();
};


template <class T>
void popup_scaling::reflect_common(TypeBuilder<T>& t) {
  using P = popup_scaling;
  t.field("curve", &P::curve)
      .field("speed", &P::speed)
      .field("incrementStep", &P::incrementStep)
      .field("QuickSlideWhenShown", &P::QuickSlideWhenShown)
      .field("first_time", &P::first_time)
      .field("next_obj", &P::next_obj)
      .field("once", &P::once)
      .field("initial_scale_factor", &P::initial_scale_factor)
      .field("final_scale_factor", &P::final_scale_factor)
      .field("is_sound_depended", &P::is_sound_depended)
      .field("hit_sound", &P::hit_sound)
      .field("sound_time", &P::sound_time)
      .field("sound_end_effect", &P::sound_end_effect)
      .field("instantiate_z_pos", &P::instantiate_z_pos)
      .field("targetToReach", &P::targetToReach)
      .field("currentPosition", &P::currentPosition)
      .field("quickSlideDistance", &P::quickSlideDistance)
      .field("start_scale", &P::start_scale)
      .field("final_scale", &P::final_scale);
}

}  // namespace brack
