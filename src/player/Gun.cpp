// The gun's registration, lifecycle and frame; the shot, the reload and the
// view live in gun_shoot.cpp, gun_reload.cpp and gun_view.cpp.
#include "player/Gun.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/game_data.h"
#include "core/stored_keys.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/class_wide.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/image.h"
#include "player/camera_controller.h"
#include "player/mouse_look.h"

namespace brack {

namespace {
// First-frame clip size of a semi-automatic gun with infinite ammunition, in
// stored clip sizes.
constexpr int kMachineGunClipScale = 100;
constexpr int kRifleClipScale = 25;
// Scope reach of the zoom slider: stored zoom upgrade x step + base.
constexpr float kZoomThresholdStep = 5.0f;
constexpr float kZoomThresholdBase = 20.0f;
// The lowest upgrade level a weapon has.
constexpr int kFirstUpgradeLevel = 1;
// Cross-fade into the run clip, seconds.
constexpr float kRunFade = 0.1f;
// Normalised time of the throw clip at which the thrown object leaves.
constexpr float kThrowRelease = 0.7f;
// Normalised time of the reload clip at which the new rocket shows.
constexpr float kRocketShownAt = 0.4f;
// How far the gun view moves toward `move_gun` when the run begins.
constexpr float kRunViewStep = 5.0f;
// Lowest pitch of the gun's sounds in slow motion.
constexpr float kMinPitch = 0.5f;
// The music the first hit of the level switches to.
constexpr int kAlarmMusic = 2;

// The menus hand the selected weapon's upgrade levels over in game_data. A
// level below the first (a bar that filled the record wrongly, a stored key
// gone bad) would give an empty clip or a scope that zooms out, so it plays
// as the first level. The record is mended in place: the rig's other guns and
// the HUD's clip bar then read the same level, and the warning is written once.
void mend_upgrade_levels(game_data& data) {
  // The text doubles as the flag for the warning: it stays empty while the levels are good. With
  // clip size 0, damage 3 and stability -1 it ends as "clip size 0, stability -1", both bad levels
  // become 1 and the damage stays 3.
  std::string mended;
  const std::pair<const char*, int*> levels[] = {
      {"clip size", &data.ist_clip_size}, {"damage", &data.ist_damage}, {"stability", &data.zoom}};
  // Each entry points into the record itself, so writing through the pointer mends game_data and
  // not a copy.
  for (const auto& [name, level] : levels) {
    if (*level >= kFirstUpgradeLevel) continue;
    // The bad level goes into the message before the next line overwrites it.
    mended += std::string(mended.empty() ? "" : ", ") + name + " " + std::to_string(*level);
    *level = kFirstUpgradeLevel;
  }
  if (!mended.empty())
    log().warning("gun: upgrade levels below the first play as the first level (" + mended + ")");
}
}  // namespace

int Gun::IndexZoom = 0;
bool Gun::Zooming = false;
bool Gun::flag_alarmed = false;
int Gun::head_shot_count = 0;
int Gun::shots_fired = 0;
int Gun::shots_hit = 0;
// These six are statics, shared by the guns of the rig instead of held per gun, so they are listed
// here and not with the per-object fields in reflect. A write through one gun, such as Zooming in
// SetActive, is seen by the others.
BRACK_CLASS_WIDE(Gun, IndexZoom);
BRACK_CLASS_WIDE(Gun, Zooming);
BRACK_CLASS_WIDE(Gun, flag_alarmed);
BRACK_CLASS_WIDE(Gun, head_shot_count);
BRACK_CLASS_WIDE(Gun, shots_fired);
BRACK_CLASS_WIDE(Gun, shots_hit);

// Content and message senders reach the gun by these strings, not by the C++ names. Renaming a
// member is harmless as long as its string stays; changing a string cuts off whatever still uses
// the old one. The private rig and set-up members are left out, so they are not reachable this
// way.
void Gun::reflect(TypeBuilder<Gun>& t) {
  t.field("is_gernade", &Gun::is_gernade)
      .field("is_machine_gun", &Gun::is_machine_gun)
      .field("is_rocket_launcher", &Gun::is_rocket_launcher)
      .field("Active", &Gun::Active)
      .field("Bullets", &Gun::Bullets)
      .field("LifeTimeBullet", &Gun::LifeTimeBullet)
      .field("Shell", &Gun::Shell)
      .field("ShellSpawn", &Gun::ShellSpawn)
      .field("NormalCamera", &Gun::NormalCamera)
      .field("FireRate", &Gun::FireRate)
      .field("KickPower", &Gun::KickPower)
      .field("ZoomFOVLists", &Gun::ZoomFOVLists)
      .field("CooldownTime", &Gun::CooldownTime)
      .field("BoltTime", &Gun::BoltTime)
      .field("HideGunWhileZooming", &Gun::HideGunWhileZooming)
      .field("SoundGunFire", &Gun::SoundGunFire)
      .field("SoundBoltStart", &Gun::SoundBoltStart)
      .field("SoundBoltEnd", &Gun::SoundBoltEnd)
      .field("SoundReloadStart", &Gun::SoundReloadStart)
      .field("SoundReloadEnd", &Gun::SoundReloadEnd)
      .field("MouseSensitive", &Gun::MouseSensitive)
      .field("SemiAuto", &Gun::SemiAuto)
      .field("InfinityAmmo", &Gun::InfinityAmmo)
      .field("Clip", &Gun::Clip)
      .field("ClipSize", &Gun::ClipSize)
      .field("AmmoIn", &Gun::AmmoIn)
      .field("AmmoPack", &Gun::AmmoPack)
      .field("AmmoPackMax", &Gun::AmmoPackMax)
      .field("IdlePose", &Gun::IdlePose)
      .field("ShootPose", &Gun::ShootPose)
      .field("ReloadPose", &Gun::ReloadPose)
      .field("BoltPose", &Gun::BoltPose)
      .field("gen_trow", &Gun::gen_trow)
      .field("hide_anim", &Gun::hide_anim)
      .field("Run_anim", &Gun::Run_anim)
      .field("gun_with_animator", &Gun::gun_with_animator)
      .field("hide_zoom", &Gun::hide_zoom)
      .field("player_bullet", &Gun::player_bullet)
      .field("MissileOuter", &Gun::MissileOuter)
      .field("golden_bullet_obj", &Gun::golden_bullet_obj)
      .field("golden_bullet_pos", &Gun::golden_bullet_pos)
      .field("head_shot_obj", &Gun::head_shot_obj)
      .field("muzzle", &Gun::muzzle)
      .field("rocket", &Gun::rocket)
      .field("gernade_obj", &Gun::gernade_obj)
      .field("gernade_pos", &Gun::gernade_pos)
      .field("zoom_btn", &Gun::zoom_btn)
      .field("shoot_btn", &Gun::shoot_btn)
      .field("zoom_panel", &Gun::zoom_panel)
      .field("non_zoom_panel", &Gun::non_zoom_panel)
      .field("clip_size_panel", &Gun::clip_size_panel)
      .field("gun_view", &Gun::gun_view)
      .field("move_gun", &Gun::move_gun)
      .field("ingame_music", &Gun::ingame_music)
      .field("crosshair", &Gun::crosshair)
      .field("zoom_slider", &Gun::zoom_slider)
      .field("gunState", &Gun::gunState)
      .field("timefire", &Gun::timefire)
      .field("cooldowntime", &Gun::cooldowntime)
      .field("boltout", &Gun::boltout)
      .field("clip_size_bullets", &Gun::clip_size_bullets)
      .field("bullet_missed", &Gun::bullet_missed)
      .field("cons_bullet_miss", &Gun::cons_bullet_miss)
      .field("temp_gun_state", &Gun::temp_gun_state)
      .field("go_for_gen", &Gun::go_for_gen)
      .field("allow_to_gen_gernade", &Gun::allow_to_gen_gernade)
      .field("checker", &Gun::checker)
      .field("lerper", &Gun::lerper)
      .field("gun_assign_speed", &Gun::gun_assign_speed)
      .field("screen_width_mid", &Gun::screen_width_mid)
      .field("screen_height_mid", &Gun::screen_height_mid)
      .field("zoom_threshold", &Gun::zoom_threshold)
      .field("damage_scale", &Gun::damage_scale)
      .field("positionTemp", &Gun::positionTemp)
      .field("rotationTemp", &Gun::rotationTemp)
      .field("gun_view_rest", &Gun::gun_view_rest)
      .field("fovTemp", &Gun::fovTemp)
      .field("zoom_pressed", &Gun::zoom_pressed)
      .field("once", &Gun::once)
      .field("zoom_temp_bool", &Gun::zoom_temp_bool)
      .field("value_radial_slider", &Gun::value_radial_slider)
      .field("called", &Gun::called)
      .field("MouseSensitiveZoom", &Gun::MouseSensitiveZoom)
      .field("spinner_speed", &Gun::spinner_speed)
      .message<&Gun::Shoot>("Shoot")
      .message<&Gun::Zoom>("Zoom")
      .message<&Gun::Reload>("Reload")
      .message<&Gun::ZoomDelta>("ZoomDelta")
      .message<&Gun::SetActive>("SetActive")
      .message<&Gun::run>("run")
      .message<&Gun::stop>("stop")
      .message<&Gun::active_panel>("active_panel")
      .message<&Gun::play_hide_anim>("play_hide_anim")
      .message<&Gun::fov_radial_slider_value>("fov_radial_slider_value")
      .message<&Gun::update_rocket>("update_rocket")
      .message<&Gun::bullet_fired>("bullet_fired")
      .message<&Gun::alarm_enemies>("alarm_enemies")
      .message<&Gun::hide_muzzle>("hide_muzzle");
}
BRACK_REGISTER(Gun)

// --- small helpers -------------------------------------------------------------

Animation* Gun::anim() const {
  // The gun's own component wins over one further down the tree. The result is null when neither
  // place has one, so callers test it before use.
  if (auto* a = game_object().get_component<Animation>()) return a;
  return game_object().get_component_in_children<Animation>();
}

Animator* Gun::animator() const {
  if (auto* a = game_object().get_component<Animator>()) return a;
  return game_object().get_component_in_children<Animator>();
}

AudioSource* Gun::audio() const { return game_object().get_component<AudioSource>(); }

// Does nothing for a gun without an animator, and skips a parameter the animator does not have, so
// shared code such as run can set "zooming" on guns whose animator lacks it.
void Gun::set_animator_bool(const char* name, bool value) {
  if (!gun_with_animator) return;
  Animator* a = animator();
  if (a && a->parameter_index(name) >= 0) a->set_bool(name, value);
}

void Gun::play_sound(const SoundRef& sound) {
  if (!sound) return;
  if (AudioSource* source = audio()) source->play_one_shot(sound);
}

// References a scene left unset are skipped, which lets the callers switch optional interface
// objects without testing each one.
void Gun::show(const ObjectRef& o, bool visible) {
  if (o) o->set_active(visible);
}

void Gun::send_interface(const char* message, const Value& arg) {
  // The interface may come from a later part of the game; without it the
  // notices simply are not shown.
  if (GameObject* gui = find_with_tag("ingamegui")) world().send(*gui, message, arg, true);
}

void Gun::cross_fade(const std::string& clip, float seconds) {
  if (Animation* a = anim()) a->cross_fade(clip, seconds);
}

// --- lifecycle -------------------------------------------------------------------

void Gun::awake() {
  positionTemp = transform().local_position();
  rotationTemp = transform().local_rotation();
}

// Runs each time the holder switches to this gun, not just at the start. Setting the state to
// ready drops whatever a previous turn in the hand left behind, such as a half-done bolt or the
// initial running state. The thrower leaves at once: it has no shooting state to prepare and does
// not bring the shooting buttons up.
void Gun::on_enable() {
  if (!is_firearm()) return;
  show(zoom_btn, true);
  show(shoot_btn, true);
  show(non_zoom_panel, true);
  if (!is_rocket_launcher) {
    if (GameObject* gui = find_with_tag("ingamegui"))
      world().send(*gui, "disbale_out_of_rocket", None{}, true);
  } else {
    update_rocket();
  }
  gunState = GunState::ready;
  if (gun_view)
    if (auto* cam = gun_view->get_component<Camera>()) cam->set_enabled(true);
}

// Switching guns in the middle of a flash would otherwise leave the muzzle object active, and it
// would show again when the gun comes back.
void Gun::on_disable() {
  if (!is_rocket_launcher) show(muzzle, false);
}

// The set-up comes before the run-in, and setup_done_ is raised last, so it means that both have
// finished. The thrower skips the firearm set-up but still takes part in the run-in.
void Gun::start() {
  if (is_firearm()) first_frame_setup();
  run_in();
  setup_done_ = true;
}

// Statics outlive the gun objects, so the tallies, the alarm flag and the zoom state are cleared
// here and not left to their initial values. The rest derives this gun's clip, scope reach and
// damage from the upgrade record.
void Gun::first_frame_setup() {
  head_shot_count = 0;
  shots_fired = 0;
  shots_hit = 0;
  flag_alarmed = false;
  IndexZoom = 0;
  Zooming = false;
  show(zoom_panel, false);
  // The unzoomed field of view is kept here so that SetActive can put it back after a scope was in
  // use.
  if (NormalCamera) fovTemp = NormalCamera->field_of_view;

  game_data* data = game_data::Instance(world());
  // Has to come before the clip size, damage and stability are read below, or a level under 1
  // would reach the clip and the scope.
  mend_upgrade_levels(*data);
  int clip = data->ist_clip_size;
  // Both flags are needed for the larger clip. A stored size of 5 gives 500 rounds for the machine
  // gun and 125 for another semi-automatic gun; a gun lacking either flag keeps 5.
  if (SemiAuto && InfinityAmmo) clip *= is_machine_gun ? kMachineGunClipScale : kRifleClipScale;
  clip_size_bullets = Clip = ClipSize = AmmoIn = clip;
  data->current_clipszie = clip;

  // Replaces the clip values just set: the launcher holds one rocket at a time and starts with
  // none in the clip. Its reserve does not come from the upgrades but from the saved rocket count,
  // which update_rocket reads.
  if (is_rocket_launcher) {
    Clip = 0;
    ClipSize = 1;
    clip_size_bullets = 1;
    AmmoIn = 1;
    update_rocket();
  }

  // The cast to int before halving drops fractions, so the middle falls on a whole pixel: a width
  // of 1081 gives 540, not 540.5.
  const Vec2 screen = world().screen_size();
  screen_width_mid = static_cast<float>(static_cast<int>(screen.x) / 2);
  screen_height_mid = static_cast<float>(static_cast<int>(screen.y) / 2);
  // Level 1 gives 1 x 5 + 20 = 25, the same as the field's default, and level 3 gives 35.
  zoom_threshold = static_cast<float>(data->zoom) * kZoomThresholdStep + kZoomThresholdBase;
  // The upgrades are felt: harder hits, and a steadier scope with stability.
  damage_scale = game_data::damage_factor(data->ist_damage);
  if (camera_controller* rig = camera_rig()) rig->sway_scale = game_data::sway_factor(data->zoom);

  // For other guns the target speed stays as the scene set it, but spin_barrel returns before
  // using it.
  if (is_machine_gun) gun_assign_speed = kBarrelSpin;
  // hide_zoom switches off just the picture. The button object itself stays under the control of
  // show, which on_enable and clip_cues call on it.
  if (zoom_btn)
    if (auto* image = zoom_btn->get_component<Image>()) image->set_enabled(!hide_zoom);
}

// Plays the running entrance when the stored flag is 0 or missing, then stores 1, so guns that
// start later skip it until something sets the flag back to 0. An animator gun also asks for the
// breathing sound; a plain-clip gun stops its current clip and fades into the run.
void Gun::run_in() {
  PrefStore& prefs = world().prefs();
  if (prefs.get_int(keys::run, 0) == 0) {
    if (gun_with_animator) {
      set_animator_bool("running", true);
      if (GameObject* voice = find_with_tag("interactive_sound"))
        world().send(*voice, "play_breath_sound", None{}, true);
    } else if (Animation* a = anim()) {
      a->stop();
      a->cross_fade(Run_anim, kRunFade);
    }
  }
  prefs.set_int(keys::run, 1);
}

// The saved count is the source and AmmoPack a copy of it, so code that changes the saved count
// must call this again for out_of_rockets and the interface to notice. A count that was not saved
// reads as 0. Other guns keep their own AmmoPack.
void Gun::update_rocket() {
  if (!is_rocket_launcher) return;
  AmmoPack = world().prefs().get_int(keys::rocket_count, 0);
  send_interface("update_rocket_value", AmmoPack);
}

// --- each frame ---------------------------------------------------------------------

void Gun::update() {
  // The crosshair and the thrower are served before the early returns below, since the thrower
  // leaves at is_gernade and would not get its frame after it.
  crosshair_colour();
  thrower_frame();
  // Set by play_hide_anim and consumed once. It is cleared before the message goes out, because
  // the holder may switch this gun off while handling it, and a flag left set would ask for the
  // thrower again on the gun's return.
  if (go_for_gen) {
    go_for_gen = false;
    world().send_upwards(game_object(), "SwitchGun", kThrowerIndex);
  }
  if (is_gernade) return;
  // An empty launcher stops here each frame, so neither its state machine nor its zoom runs, and
  // the notice is repeated until rockets arrive.
  if (out_of_rockets()) {
    send_interface("rocket_finished");
    return;
  }
  hide_gun_while_zooming();
  clip_cues();
  zoom_in_check();
  // The states are timed by clips, so a gun without an Animation component gets no state machine,
  // even if it has an Animator.
  if (!anim() || !Active) return;
  spin_barrel();
  state_machine();
  zoom_view();
  // Sounds drop with slow motion down to a floor: a time scale of 0.8 gives pitch 0.8, while 0.2
  // gives 0.5.
  if (AudioSource* source = audio()) source->set_pitch(std::max(kMinPitch, time().time_scale));
}

// A reserve of 0 is not yet the end: while the rocket object is still showing, the last one is
// loaded and can be fired.
bool Gun::out_of_rockets() const {
  return is_rocket_launcher && AmmoPack == 0 && !(rocket && rocket->active_self());
}

// Polls clip progress instead of relying on clip events. Repeating the calls in later frames does
// no harm, as they set the same visibility again.
void Gun::clip_cues() {
  Animation* a = anim();
  if (!a) return;
  // The zoom and shoot buttons come back once the bolt clip has passed kClipDone, 0.9 of its
  // length.
  if (a->has_clip(BoltPose) && a->normalized_time(BoltPose) > kClipDone) {
    show(zoom_btn, true);
    show(shoot_btn, true);
  }
  // The reserve test keeps a reload clip from showing a rocket that the player does not own.
  if (is_rocket_launcher && AmmoPack > 0 && a->has_clip(ReloadPose) &&
      a->normalized_time(ReloadPose) >= kRocketShownAt)
    show(rocket, true);
}

// lerper is the share of full spin, from 0 to 1. At 0.5 the barrel turns 250 degrees per second,
// or 5 degrees in a 0.02 s frame. The key winds it up by 50 x 0.02 = 1 in such a frame, so full
// spin is there at once, while winding down from full takes about a second. The turn uses the
// share left by the frame before.
void Gun::spin_barrel() {
  if (!is_machine_gun) return;
  spinner_speed = lerp(0.0f, gun_assign_speed, lerper);
  if (GameObject* barrel = game_object().find_path("barrel"))
    barrel->transform().rotate(Vec3(0.0f, 0.0f, spinner_speed * delta_time()));
  if (world().input().key(kSpinKey))
    lerper = move_towards(lerper, 1.0f, kBarrelSpinUp * delta_time());
  else
    lerper = move_towards(lerper, 0.0f, delta_time());
}

// Watches the throw clip that SetActive starts and does two things once it passes 0.7: it creates
// the thrown object and hands the gun back. Each has its own flag, because the clip stays past
// that point for many frames.
void Gun::thrower_frame() {
  if (!is_gernade) return;
  Animation* a = anim();
  if (!a || !a->has_clip(gen_trow)) return;
  const bool past = a->normalized_time(gen_trow) > kThrowRelease;
  // Despite its name, allow_to_gen_gernade is true once the throw has been made. It is set even if
  // the template or the position is missing, so a missing one is not tried again each frame.
  if (past && !allow_to_gen_gernade) {
    allow_to_gen_gernade = true;
    if (gernade_obj && gernade_pos) {
      GameObject* thrown = world().instantiate(gernade_obj, gernade_pos->transform().position(),
                                               Quat(1.0f, 0.0f, 0.0f, 0.0f));
      // A grenade takes its landing point; a strike aircraft needs none.
      if (thrown) world().send(*thrown, "set_target", None{}, true);
    }
  }
  // Comes after the throw, so the object already exists when the holder takes the thrower out of
  // the hand.
  if (past && checker) {
    checker = false;
    world().send_upwards(game_object(), "back_to_gun");
  }
}

// --- operations ------------------------------------------------------------------------

void Gun::SetActive(bool active) {
  // Active is the gun's own switch, read by update, and is kept in step with the object's. For a
  // firearm, taking it up and putting it away both leave the scope, so a zoom does not carry over
  // to the next gun.
  Active = active;
  game_object().set_active(active);
  if (is_firearm()) {
    Zooming = false;
    show(zoom_panel, false);
    IndexZoom = 0;
    // fovTemp is 0 until first_frame_setup has recorded it. The test keeps a gun that is switched
    // before then from giving the camera a zero field of view.
    if (NormalCamera && fovTemp > 0.0f) NormalCamera->field_of_view = fovTemp;
  } else {
    // Arms both one-time steps of thrower_frame again; without this a second call-in would neither
    // throw nor hand the gun back.
    checker = true;
    allow_to_gen_gernade = false;
    // Taken into the hand, the thrower throws at once: the throw clip is
    // what releases the call-in and hands the gun back.
    if (active)
      if (Animation* a = anim()) {
        a->stop();
        a->play(gen_trow);
      }
  }
}

// The scope is left first, while the gun is still in its old state. After that gunState is
// running, in which the gun does nothing until stop is called.
void Gun::run() {
  set_animator_bool("zooming", false);
  if (Zooming) Zoom();
  if (!gun_with_animator) {
    cross_fade(Run_anim, kRunFade);
    // Has to be taken before gunState is overwritten below; stop reads it to tell whether a reload
    // was cut short.
    temp_gun_state = gunState;
    if (gun_view && move_gun) {
      Transform& view = gun_view->transform();
      view.set_position(move_towards(view.position(), move_gun->transform().position(), kRunViewStep));
    }
  } else {
    set_animator_bool("running", true);
  }
  gunState = GunState::running;
  send_interface("deactive_ingame_panel");
}

void Gun::stop() {
  // A reload that the run interrupted goes back to being requested, so it begins anew and does not
  // count as finished. Other remembered states, such as bolting, resume as ready.
  gunState = temp_gun_state == GunState::reloading ? GunState::reload_requested : GunState::ready;
  if (GameObject* player = find_with_tag("Player"))
    if (auto* look = player->get_component<MouseLook>()) look->set_enabled(true);
}

// The counterpart of run for the display: it brings the panel back and ends the running pose. For
// a gun without an animator it returns the view, which run moved toward move_gun, to
// gun_view_rest.
void Gun::active_panel() {
  send_interface("activeate_ingame_panel");
  flag_alarmed = false;
  if (gun_with_animator) set_animator_bool("running", false);
  else if (gun_view) gun_view->transform().set_local_position(gun_view_rest);
  cross_fade(ShootPose, kPoseFade);
}

// Does not wait for the clip: the flag makes the next update ask the holder for the thrower.
void Gun::play_hide_anim() {
  cross_fade(hide_anim, kPoseFade);
  go_for_gen = true;
}

void Gun::alarm_enemies() {
  for (GameObject* soldier : world().find_all_with_tag("enemy_soldier"))
    world().send(*soldier, "start_shooting", None{}, true);
  if (ingame_music) world().send(*ingame_music, "change_music", kAlarmMusic, true);
}

void Gun::hide_muzzle() {
  show(muzzle, false);
  // The panel's animation may be cut off in mid-swing, so its scale is put back to 1; otherwise
  // the panel would stay at whatever size the clip had reached.
  if (non_zoom_panel) {
    if (auto* a = non_zoom_panel->get_component<Animation>()) a->set_enabled(false);
    non_zoom_panel->transform().set_local_scale(Vec3(1.0f));
  }
}

}  // namespace brack
