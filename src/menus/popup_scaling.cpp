/*
 * Drives a growth animation from one counter, incrementStep, which update() raises each frame
 * until the follow-up objects are due. A run starts in begin(), reached from start() for the first
 * appearance and from on_enable() for later ones. The flag `once` is shared by reveal() and the
 * mid-point check, so a variant that sets it in mid_point() also keeps reveal() from acting.
 */
#include "menus/popup_scaling.h"

#include "core/game_manager1.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"

namespace brack {

void popup_scaling::reflect(TypeBuilder<popup_scaling>& t) { reflect_common(t); }
BRACK_REGISTER(popup_scaling)

float popup_scaling::sound_length() const {
  auto* audio = world().service<AudioSystem>();
  // A length of 0 sends advance_step() to the speed-based timing, which also keeps it from
  // dividing by zero.
  if (!audio) return 0.0f;
  auto clip = audio->clip(world(), hit_sound);
  return clip ? clip->length() : 0.0f;
}

AudioSource* popup_scaling::source() const { return game_object().get_component<AudioSource>(); }

// The enabling that comes with the scene, before the first frame, is left to start().
void popup_scaling::on_enable() {
  if (first_time) {
    first_time = false;
    return;
  }
  begin();
}

void popup_scaling::start() { begin(); }

void popup_scaling::begin() {
  targetToReach = transform().position();
  once = false;
  for (const ObjectRef& o : next_obj)
    if (o) o->set_active(false);
  // Without this flag the scale and step stay as the last run left them, so a popup that had
  // finished reveals again on its next update.
  if (QuickSlideWhenShown) {
    transform().set_local_scale(Vec3(initial_scale_factor));
    incrementStep = 0.0f;
  }
  if (is_sound_depended && !GameManager1::isSoundMute) {
    if (AudioSource* s = source(); s && !hit_sound.empty()) {
      s->play_one_shot(hit_sound, 1.0f);
      sound_time = sound_length();
    }
  }
}

void popup_scaling::reveal() {
  if (once) return;
  once = true;
  for (const ObjectRef& o : next_obj)
    if (o) o->set_active(true);
}

void popup_scaling::update() {
  if (incrementStep >= reveal_step()) {
    reveal();
    if (stops_at_reveal() || incrementStep >= 1.0f) return;
  }
  // There is no return in this branch: a paused frame goes on to the ordinary scaling and step
  // below. At 0.03 a frame, 34 frames alone take the step from 0 past 1.
  if (world().time().time_scale <= kPausedScale) {
    incrementStep += kPausedStep;
    scale_towards_final();
  }
  scale_towards_final();
  advance_step();
}

void popup_scaling::scale_towards_final() {
  const Vec3 now = transform().local_scale();
  const Vec3 target(final_scale_factor);
  // Covers a share of the distance still left, not of the whole range: at scale 0.5 with target 1
  // and a curve value of 0.2, the new scale is 0.6.
  transform().set_local_scale(now + (target - now) * curve.evaluate(incrementStep));
}

void popup_scaling::advance_step() {
  // Sound timing needs a clip length; a muted popup (no clip played) runs on `speed`.
  if (is_sound_depended && sound_time > 0.0f) {
    // A 2 second clip reaches the mid-point of 0.3 after about 0.6 seconds.
    incrementStep += delta_time() / sound_time;
    if (incrementStep >= kMidPoint && !once) mid_point();
    return;
  }
  incrementStep += speed * delta_time();
}

void popup_scaling::mid_point() {
  if (AudioSource* s = source(); s && !hit_sound.empty() && !GameManager1::isSoundMute)
    s->play_one_shot(hit_sound, 1.0f);
  const Vec3 p = transform().position();
  spawn_effect(Vec3(p.x, p.y, instantiate_z_pos));
  // Ends the sound timing, so the rest of the growth advances by `speed`.
  is_sound_depended = false;
}

void popup_scaling::spawn_effect(Vec3 where) {
  if (sound_end_effect) world().instantiate(sound_end_effect, where, Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace brack
