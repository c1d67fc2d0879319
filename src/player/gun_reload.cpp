// The gun's state machine between shots: cooling down, working the bolt
// (ejecting the case), asking for and playing the reload, and reporting the
// clip to its display.
#include "player/Gun.h"

#include <algorithm>

#include "platform/anim/animation.h"
#include "platform/core/world.h"

namespace brack {

namespace {
// Cross-fade into the bolt clip, seconds.
constexpr float kBoltFade = 0.5f;
// While zoomed the view rolls (degrees) and kicks as the bolt starts, and
// rolls back and kicks less as the case leaves.
constexpr float kBoltStartRoll = 20.0f;
constexpr float kBoltStartKick = 0.2f;
constexpr float kBoltEjectRoll = -5.0f;
constexpr float kBoltEjectKick = 0.1f;
}  // namespace

void Gun::state_machine() {
  switch (gunState) {
    case GunState::ready: state_ready(); break;
    case GunState::cooling_down: state_cooling_down(); break;
    case GunState::bolting: state_bolting(); break;
    case GunState::reload_requested: state_reload_requested(); break;
    case GunState::reloading: state_reloading(); break;
    case GunState::running: break;
  }
}

void Gun::state_ready() {
  cross_fade(SemiAuto && InfinityAmmo ? ShootPose : IdlePose, kPoseFade);
  if (AmmoIn >= 1) return;
  if (Clip < 1) {
    gunState = GunState::reload_requested;
    return;
  }
  cross_fade(BoltPose, kBoltFade);
  gunState = GunState::bolting;
  if (Zooming) bolt_roll(kBoltStartRoll, kBoltStartKick);
  play_sound(SoundBoltStart);
  Clip -= 1;
}

void Gun::state_cooling_down() {
  if (time().time - cooldowntime >= CooldownTime) gunState = GunState::ready;
}

void Gun::state_bolting() {
  Animation* a = anim();
  if (!a) return;
  if (!a->is_playing(BoltPose) && a->normalized_time(BoltPose) < kClipDone) a->cross_fade(BoltPose, kBoltFade);
  const float t = a->normalized_time(BoltPose);
  if (t > BoltTime && Shell && ShellSpawn && !boltout) {
    eject_case();
    boltout = true;
    if (Zooming) bolt_roll(kBoltEjectRoll, kBoltEjectKick);
  }
  if (t > kClipDone) {
    gunState = GunState::ready;
    show(zoom_btn, true);
    show(shoot_btn, true);
    AmmoIn = clip_size_bullets;
    report_clip();
    a->cross_fade(IdlePose, kPoseFade);
    play_sound(SoundBoltEnd);
  }
}

void Gun::state_reload_requested() {
  // Leave the scope so its panels close before the reload plays.
  if (Zooming) Zoom();
  const bool no_rocket_left = is_rocket_launcher && AmmoPack <= 0 && !(rocket && rocket->active_self());
  show(zoom_btn, no_rocket_left);
  show(shoot_btn, no_rocket_left);
  Animation* a = anim();
  if (a && a->has_clip(ReloadPose) && AmmoPack > 0) {
    a->cross_fade(ReloadPose, kPoseFade);
    gunState = GunState::reloading;
    Zooming = false;
    play_sound(SoundReloadStart);
  }
}

void Gun::state_reloading() {
  Animation* a = anim();
  if (!a || a->normalized_time(ReloadPose) < kClipDone) return;
  gunState = GunState::ready;
  if (SemiAuto && InfinityAmmo) {
    show(zoom_btn, true);
    show(shoot_btn, true);
  }
  if (!InfinityAmmo) {
    const int take = std::min(ClipSize, AmmoPack);
    Clip = take;
    AmmoPack -= take;
    if (is_rocket_launcher) send_interface("update_rocket_value", AmmoPack);
  } else {
    Clip = ClipSize;
  }
  play_sound(SoundReloadEnd);
  report_clip();
}

void Gun::Reload() {
  set_animator_bool("zooming", false);
  if (gunState == GunState::ready) gunState = GunState::reload_requested;
}

void Gun::report_clip() {
  if (clip_size_panel) world().send(*clip_size_panel, "set_bullet_active", Clip, true);
}

void Gun::bullet_fired() { report_clip(); }

}  // namespace brack
