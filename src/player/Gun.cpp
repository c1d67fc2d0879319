#include "player/Gun.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/foreign_behaviours.h"
#include "core/game_data.h"
#include "core/game_manager.h"
#include "core/stored_keys.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/assets/model_instance.h"
#include "platform/audio/audio_source.h"
#include "platform/core/class_wide.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/ragdoll.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "player/bullet_manager.h"
#include "player/player_bullet_mover.h"

namespace brack {

int Gun::IndexZoom = 0;
bool Gun::Zooming = false;
bool Gun::flag_alarmed = false;
int Gun::head_shot_count = 0;
BRACK_CLASS_WIDE(Gun, IndexZoom);
BRACK_CLASS_WIDE(Gun, Zooming);
BRACK_CLASS_WIDE(Gun, flag_alarmed);
BRACK_CLASS_WIDE(Gun, head_shot_count);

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
  if (auto* a = game_object().get_component<Animation>()) return a;
  return game_object().get_component_in_children<Animation>();
}

Animator* Gun::animator() const {
  if (auto* a = game_object().get_component<Animator>()) return a;
  return game_object().get_component_in_children<Animator>();
}

AudioSource* Gun::audio() const { return game_object().get_component<AudioSource>(); }

Behaviour* Gun::camera_rig() {
  if (rig_) return rig_.get();
  if (rig_searched_) return nullptr;
  rig_searched_ = true;
  GameObject* root = game_object().root();
  if (GameObject* player = find_with_tag("Player")) root = player;
  if (Behaviour* b = foreign::find_behaviour_with_field(*root, "stunY")) rig_ = Ref<Behaviour>(b);
  return rig_.get();
}

void Gun::set_rig_field(const char* field, const nlohmann::json& value) {
  if (Behaviour* rig = camera_rig()) foreign::set_field(*rig, field, value);
}

void Gun::set_animator_bool(const char* name, bool value) {
  if (!gun_with_animator) return;
  Animator* a = animator();
  if (a && a->parameter_index(name) >= 0) a->set_bool(name, value);
}

void Gun::play_sound(const SoundRef& sound) {
  if (!sound) return;
  if (AudioSource* source = audio()) source->play_one_shot(sound);
}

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

void Gun::report_clip() {
  if (clip_size_panel) world().send(*clip_size_panel, "set_bullet_active", Clip, true);
}

void Gun::bullet_fired() { report_clip(); }

// --- lifecycle -------------------------------------------------------------------

void Gun::awake() {
  positionTemp = transform().local_position();
  rotationTemp = transform().local_rotation();
}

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
  gunState = 0;
  if (gun_view)
    if (auto* cam = gun_view->get_component<Camera>()) cam->set_enabled(true);
}

void Gun::on_disable() {
  if (!is_rocket_launcher) show(muzzle, false);
}

void Gun::start() {
  if (is_firearm()) first_frame_setup();
  run_in();
  setup_done_ = true;
}

void Gun::first_frame_setup() {
  head_shot_count = 0;
  flag_alarmed = false;
  IndexZoom = 0;
  Zooming = false;
  show(zoom_panel, false);
  if (NormalCamera) fovTemp = NormalCamera->field_of_view;

  game_data* data = game_data::Instance(world());
  int clip = data->ist_clip_size;
  if (SemiAuto && InfinityAmmo) clip *= is_machine_gun ? 100 : 25;
  clip_size_bullets = Clip = ClipSize = AmmoIn = clip;
  data->current_clipszie = clip;

  if (is_rocket_launcher) {
    Clip = 0;
    ClipSize = 1;
    clip_size_bullets = 1;
    AmmoIn = 1;
    update_rocket();
  }

  const Vec2 screen = world().screen_size();
  screen_width_mid = static_cast<float>(static_cast<int>(screen.x) / 2);
  screen_height_mid = static_cast<float>(static_cast<int>(screen.y) / 2);
  zoom_threshold = static_cast<float>(data->zoom) * 5.0f + 20.0f;

  if (is_machine_gun) gun_assign_speed = 500.0f;
  if (zoom_btn)
    if (auto* image = zoom_btn->get_component<Image>()) image->set_enabled(!hide_zoom);
}

void Gun::run_in() {
  if (!world().has_prefs()) return;
  PrefStore& prefs = world().prefs();
  if (prefs.get_int(keys::run, 0) == 0) {
    if (gun_with_animator) {
      set_animator_bool("running", true);
      if (GameObject* voice = find_with_tag("interactive_sound"))
        world().send(*voice, "play_breath_sound", None{}, true);
    } else if (Animation* a = anim()) {
      a->stop();
      a->cross_fade(Run_anim, 0.1f);
    }
  }
  prefs.set_int(keys::run, 1);
}

void Gun::update_rocket() {
  if (!is_rocket_launcher) return;
  AmmoPack = world().has_prefs() ? world().prefs().get_int(keys::rocket_count, 0) : 0;
  send_interface("update_rocket_value", AmmoPack);
}

// --- each frame ---------------------------------------------------------------------

void Gun::update() {
  crosshair_colour();
  thrower_frame();
  if (go_for_gen) {
    go_for_gen = false;
    world().send_upwards(game_object(), "SwitchGun", kThrowerIndex);
  }
  if (is_gernade) return;

  Animation* a = anim();
  if (is_rocket_launcher && AmmoPack == 0 && !(rocket && rocket->active_self())) {
    send_interface("rocket_finished");
    return;
  }

  // Gun hiding while zoomed.
  if (HideGunWhileZooming && NormalCamera && NormalCamera->is_active_and_enabled())
    if (Behaviour* rig = camera_rig()) world().send(rig->game_object(), "HideGun", !Zooming, true);

  if (a && a->has_clip(BoltPose) && a->normalized_time(BoltPose) > 0.9f) {
    show(zoom_btn, true);
    show(shoot_btn, true);
  }
  if (a && is_rocket_launcher && AmmoPack > 0 && a->has_clip(ReloadPose) &&
      a->normalized_time(ReloadPose) >= 0.4f)
    show(rocket, true);
  if (zoom_pressed) {
    Animator* an = animator();
    if (an && an->is_name("state1") && an->state_normalized_time() >= 1.0f && !once) {
      zoom_temp_bool = true;
      once = true;
      zoom_pressed = false;
    }
  }

  if (!a || !Active) return;

  if (is_machine_gun) {
    spinner_speed = lerp(0.0f, gun_assign_speed, lerper);
    if (GameObject* barrel = game_object().find_path("barrel"))
      barrel->transform().rotate(Vec3(0.0f, 0.0f, spinner_speed * delta_time()));
    lerper = move_towards(lerper, 0.0f, delta_time());
  }

  state_machine();
  zoom_view();

  if (AudioSource* source = audio()) source->set_pitch(std::max(0.5f, time().time_scale));
}

void Gun::thrower_frame() {
  if (!is_gernade) return;
  Animation* a = anim();
  if (!a || !a->has_clip(gen_trow)) return;
  const bool past = a->normalized_time(gen_trow) > 0.7f;
  if (past && !allow_to_gen_gernade) {
    allow_to_gen_gernade = true;
    if (gernade_obj && gernade_pos) {
      GameObject* thrown = world().instantiate(gernade_obj, gernade_pos->transform().position(),
                                               Quat(1.0f, 0.0f, 0.0f, 0.0f));
      if (thrown) world().send(*thrown, "set_target");
    }
  }
  if (past && checker) {
    checker = false;
    world().send_upwards(game_object(), "back_to_gun");
  }
}

void Gun::state_machine() {
  switch (gunState) {
    case 0: state_ready(); break;
    case 1:
      if (time().time - cooldowntime >= CooldownTime) gunState = 0;
      break;
    case 2: state_bolting(); break;
    case 3: state_reload_requested(); break;
    case 4: state_reloading(); break;
    default: break;
  }
}

void Gun::state_ready() {
  cross_fade(SemiAuto && InfinityAmmo ? ShootPose : IdlePose, 1.0f);
  if (AmmoIn >= 1) return;
  if (Clip < 1) {
    gunState = 3;
    return;
  }
  cross_fade(BoltPose, 0.5f);
  gunState = 2;
  if (Zooming) {
    set_rig_field("localCameraRotationOffset", nlohmann::json::array({0, 0, 20}));
    set_rig_field("stunY", 0.2f);
  }
  play_sound(SoundBoltStart);
  Clip -= 1;
}

void Gun::state_bolting() {
  Animation* a = anim();
  if (!a) return;
  if (!a->is_playing(BoltPose) && a->normalized_time(BoltPose) < 0.9f) a->cross_fade(BoltPose, 0.5f);
  const float t = a->normalized_time(BoltPose);
  if (t > BoltTime && Shell && ShellSpawn && !boltout) {
    eject_case();
    boltout = true;
    if (Zooming) {
      set_rig_field("localCameraRotationOffset", nlohmann::json::array({0, 0, -5}));
      set_rig_field("stunY", 0.1f);
    }
  }
  if (t > 0.9f) {
    gunState = 0;
    show(zoom_btn, true);
    show(shoot_btn, true);
    AmmoIn = clip_size_bullets;
    report_clip();
    a->cross_fade(IdlePose, 1.0f);
    play_sound(SoundBoltEnd);
  }
}

void Gun::state_reload_requested() {
  // Leave the scope so its panels close before the reload plays.
  if (Zooming) Zoom();
  const bool out_of_rockets = is_rocket_launcher && AmmoPack <= 0 && !(rocket && rocket->active_self());
  show(zoom_btn, out_of_rockets);
  show(shoot_btn, out_of_rockets);
  Animation* a = anim();
  if (a && a->has_clip(ReloadPose) && AmmoPack > 0) {
    a->cross_fade(ReloadPose, 1.0f);
    gunState = 4;
    Zooming = false;
    play_sound(SoundReloadStart);
  }
}

void Gun::state_reloading() {
  Animation* a = anim();
  if (!a || a->normalized_time(ReloadPose) < 0.9f) return;
  gunState = 0;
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

// --- zoom and view -------------------------------------------------------------------

void Gun::Zoom() {
  Zooming = !Zooming;
  if (!Zooming) {
    zoom_pressed = once = zoom_temp_bool = false;
    set_animator_bool("zooming", false);
    show(zoom_panel, false);
    show(non_zoom_panel, true);
    return;
  }
  set_animator_bool("zooming", true);
  zoom_pressed = true;
  if (is_machine_gun) return;
  show(non_zoom_panel, false);
  if (!SemiAuto && !is_rocket_launcher) show(zoom_panel, true);
}

void Gun::ZoomDelta(int plus) {
  if (!Active) return;
  const int last = static_cast<int>(ZoomFOVLists.size()) - 1;
  if (plus > 0) {
    if (IndexZoom < last) ++IndexZoom;
  } else if (IndexZoom > 0) {
    --IndexZoom;
  }
}

void Gun::fov_radial_slider_value(float value) { value_radial_slider = value; }

void Gun::zoom_view() {
  set_rig_field("sensitivityXMult", Zooming ? MouseSensitiveZoom : MouseSensitive);
  set_rig_field("sensitivityYMult", Zooming ? MouseSensitiveZoom : MouseSensitive);
  set_rig_field("Noise", Zooming);
  if (!NormalCamera) return;
  Camera& cam = *NormalCamera;
  if (!Zooming) {
    cam.field_of_view += (fovTemp - cam.field_of_view) / 10.0f;
    return;
  }
  if (ZoomFOVLists.empty()) return;
  // The scope step is shared by every gun; a shorter list takes its last step.
  const int index = std::clamp(IndexZoom, 0, static_cast<int>(ZoomFOVLists.size()) - 1);
  const float step_fov = ZoomFOVLists[static_cast<std::size_t>(index)];
  MouseSensitiveZoom = MouseSensitive * 0.16f / 10.0f * step_fov;
  cam.field_of_view += (step_fov - cam.field_of_view) / 10.0f;
  const float w = value_radial_slider * 0.01f;
  GameObject* fade = find_with_tag("fade");
  if (w >= 0.05f && !called) {
    if (fade) world().send(*fade, "fade_in", None{}, true);
    called = true;
  } else if (w <= 0.05f && called) {
    if (fade) world().send(*fade, "fade_in", None{}, true);
    world().send_upwards(game_object(), "zoom_pressed", None{}, true);
    if (GameObject* player = find_with_tag("Player")) world().send(*player, "now_move", None{}, true);
    called = false;
  }
  cam.field_of_view = 40.0f - w * zoom_threshold;
  if (is_machine_gun) {
    show(non_zoom_panel, false);
    show(zoom_panel, true);
  }
}

void Gun::crosshair_colour() {
  if (!crosshair) return;
  auto* image = crosshair->get_component<Image>();
  if (!image) return;
  ShotHit shot = cast_centre_ray(SemiAuto ? 250.0f : kRayReach);
  if (!shot.hit) return;
  const bool enemy = shot.object->root()->compare_tag("enemy_soldier");
  image->color = enemy ? Color(1.0f, 0.0f, 0.0f, 1.0f) : Color(0.0f, 1.0f, 0.0f, 1.0f);
}

void Gun::fixed_update() {
  if (!is_firearm() || !Active) return;
  Behaviour* rig = camera_rig();
  if (!rig) return;
  const float speed = std::clamp(glm::length(foreign::vec3_field(*rig, "velocity").value_or(Vec3(0.0f))) * 0.5f,
                                 0.0f, 10.0f);
  float a = 0.1f, f = 1.0f;
  if (speed > 2.0f) {
    a = 0.2f;
    f = 1.4f;
  } else if (speed < 1.0f) {
    a = 0.05f;
    f = 0.0f;
  }
  const float now = static_cast<float>(time().time);
  const float c = std::cos(f * now * 10.0f), d = std::sin(f * now * 5.0f);
  const float step = time().fixed_delta_time;
  const Vec3 target_pos = positionTemp + Vec3(a * d * 0.2f, a * c * 0.3f, 0.0f);
  transform().set_local_position(lerp(transform().local_position(), target_pos, 4.0f * step));
  const Vec3 rest = to_euler_degrees(rotationTemp);
  const Vec3 dif = foreign::vec3_field(*rig, "rotationDif").value_or(Vec3(0.0f));
  const Vec3 dir = foreign::vec3_field(*rig, "direction").value_or(Vec3(0.0f));
  const Quat target_rot = euler_degrees(Vec3(rest.x + dif.x, rest.y + dif.y, rest.z + dir.x * 7.0f));
  transform().set_local_rotation(slerp(transform().local_rotation(), target_rot, 3.0f * step));
}

// --- operations ------------------------------------------------------------------------

void Gun::SetActive(bool active) {
  Active = active;
  game_object().set_active(active);
  if (is_firearm()) {
    Zooming = false;
    show(zoom_panel, false);
    IndexZoom = 0;
    if (NormalCamera && fovTemp > 0.0f) NormalCamera->field_of_view = fovTemp;
  } else {
    checker = true;
    allow_to_gen_gernade = false;
  }
}

void Gun::Reload() {
  set_animator_bool("zooming", false);
  if (gunState == 0) gunState = 3;
}

void Gun::run() {
  set_animator_bool("zooming", false);
  if (Zooming) Zoom();
  if (!gun_with_animator) {
    cross_fade(Run_anim, 0.1f);
    temp_gun_state = gunState;
    if (gun_view && move_gun) {
      Transform& view = gun_view->transform();
      view.set_position(move_towards(view.position(), move_gun->transform().position(), 5.0f));
    }
  } else {
    set_animator_bool("running", true);
  }
  gunState = 100;
  send_interface("deactive_ingame_panel");
}

void Gun::stop() {
  gunState = temp_gun_state == 4 ? 3 : 0;
  if (GameObject* player = find_with_tag("Player")) foreign::set_enabled(*player, "MouseLook", true);
}

void Gun::active_panel() {
  send_interface("activeate_ingame_panel");
  flag_alarmed = false;
  if (gun_with_animator) set_animator_bool("running", false);
  else if (gun_view) gun_view->transform().set_local_position(gun_view_rest);
  cross_fade(ShootPose, 1.0f);
}

void Gun::play_hide_anim() {
  cross_fade(hide_anim, 1.0f);
  go_for_gen = true;
}

void Gun::alarm_enemies() {
  for (GameObject* soldier : world().find_all_with_tag("enemy_soldier"))
    world().send(*soldier, "start_shooting", None{}, true);
  if (ingame_music) world().send(*ingame_music, "change_music", 2, true);
}

void Gun::hide_muzzle() {
  show(muzzle, false);
  if (non_zoom_panel) {
    if (auto* a = non_zoom_panel->get_component<Animation>()) a->set_enabled(false);
    non_zoom_panel->transform().set_local_scale(Vec3(1.0f));
  }
}

// --- firing ----------------------------------------------------------------------------

Gun::ShotHit Gun::cast_centre_ray(float reach) const {
  ShotHit shot;
  Camera* cam = Camera::main(world());
  if (!cam) return shot;
  shot.ray = cam->screen_point_to_ray(Vec3(screen_width_mid, screen_height_mid, 0.0f));
  RaycastHit hit;
  if (Physics::raycast(world(), shot.ray.origin, shot.ray.direction, reach, hit,
                       ~layer_bit(kPlayerLayer)) &&
      hit.object) {
    shot.hit = true;
    shot.point = hit.point;
    shot.object = hit.object;
  }
  return shot;
}

void Gun::Shoot() {
  if (is_gernade || !Active) return;
  const float now = static_cast<float>(time().time);
  if (now - timefire < FireRate || gunState != 0 || AmmoIn < 1) return;

  if (!is_rocket_launcher && non_zoom_panel) {
    if (auto* a = non_zoom_panel->get_component<Animation>()) a->set_enabled(true);
    non_zoom_panel->transform().set_local_scale(Vec3(1.0f));
  }
  set_rig_field("stunY", KickPower);
  play_sound(SoundGunFire);
  if (is_rocket_launcher) {
    show(rocket, false);
    send_interface("rocket_used");
  }
  if (SemiAuto) {
    show(muzzle, true);
    invoke("hide_muzzle", 0.05f);
  }

  const ShotHit shot = cast_centre_ray(kRayReach);
  bool fire_ordinary = true;
  if (shot.hit) {
    if (!flag_alarmed) {
      flag_alarmed = true;
      alarm_enemies();
    }
    float damage = 0.0f;
    GameObject* target = shot.object;
    bool decided = false;
    if (target->compare_tag("head")) {
      if (head_shot_obj) {
        ++head_shot_count;
        show(head_shot_obj, true);
        if (GameObject* voice = find_with_tag("interactive_sound"))
          world().send(*voice, "play_head_shot", None{}, true);
      } else {
        log().warning("head shot blip is missing");
      }
      target = target->root();
      cons_bullet_miss = 0;
      damage = kHeadDamage;
    }
    if (target->compare_tag("blocker")) {
      ++bullet_missed;
      ++cons_bullet_miss;
      decided = true;
    }
    if (!decided && (target->compare_tag("enemy_soldier") || target->root()->compare_tag("body")) &&
        bullet_manager::Instance(world())->should_golden_bullet()) {
      fire_golden(shot, *target);
      decided = true;
      fire_ordinary = is_rocket_launcher;
    }
    if (!decided) {
      if (target->compare_tag("Enemy") || target->compare_tag("enemy_soldier") ||
          target->compare_tag("body")) {
        record_ragdoll_hit(*shot.object, shot.ray);
        target = target->root();
        cons_bullet_miss = 0;
        damage += kBodyDamage;
      } else {
        ++bullet_missed;
        ++cons_bullet_miss;
      }
    }
    if (fire_ordinary) fire_bullet(shot, target, damage);
  } else {
    fire_bullet(shot, nullptr, 0.0f);
  }

  miss_penalty();
  if (!shot.hit) tracer();

  if (is_machine_gun) {
    spinner_speed = lerp(0.0f, 500.0f, lerper);
    lerper = move_towards(lerper, 1.0f, 50.0f * delta_time());
  }
  boltout = false;
  if (Animation* a = anim()) {
    a->stop();
    a->play(ShootPose);
  }
  timefire = cooldowntime = now;

  if (SemiAuto) {
    eject_case();
    if (Clip < 1) {
      gunState = 3;
    } else {
      AmmoIn = clip_size_bullets;
      report_clip();
      Clip -= 1;
    }
  } else {
    gunState = 1;
    AmmoIn -= 1;
  }
  report_clip();
}

void Gun::fire_golden(const ShotHit& shot, GameObject& target) {
  for (GameObject* soldier : world().find_all_with_tag("enemy_soldier"))
    world().send(*soldier, "golden_shot_stop_navmesh_agent", None{}, true);
  cons_bullet_miss = 0;
  if (golden_bullet_obj) {
    const Vec3 at = golden_bullet_pos ? golden_bullet_pos->transform().position() : transform().position();
    if (GameObject* golden = world().instantiate(golden_bullet_obj, at, Quat(1.0f, 0.0f, 0.0f, 0.0f))) {
      world().send(*golden, "set_final_target", shot.point);
      world().send(*golden, "set_final_gb", ObjectRef(&target));
    }
  }
  record_ragdoll_hit(*shot.object, shot.ray);
}

void Gun::record_ragdoll_hit(GameObject& collider_object, const Ray& ray) {
  if (!collider_object.get_component_in_parent<Ragdoll>() &&
      !collider_object.root()->get_component_in_children<Ragdoll>())
    return;
  for (GameObject* o = &collider_object; o; o = o->parent()) {
    Behaviour* receiver = foreign::find_behaviour(*o, "enemy_damage");
    if (!receiver) continue;
    foreign::set_field(*receiver, "ray",
                       {{"origin", {ray.origin.x, ray.origin.y, ray.origin.z}},
                        {"direction", {ray.direction.x, ray.direction.y, ray.direction.z}}});
    nlohmann::json parts = nlohmann::json::array();
    if (auto* part = collider_object.get_component<MeshPart>(); part && part->part_index >= 0)
      parts.push_back(part->part_index);
    foreign::set_field(*receiver, "parts", parts);
    return;
  }
}

void Gun::fire_bullet(const ShotHit& shot, GameObject* target, float damage) {
  if (!player_bullet) return;
  const Vec3 from = MissileOuter ? MissileOuter->transform().position() : transform().position();
  GameObject* bullet = world().instantiate(player_bullet, from, Quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (!bullet) return;
  auto* mover = bullet->get_component<player_bullet_mover>();
  if (!mover) return;
  if (target) {
    mover->target_object = ObjectRef(target);
    mover->damage_is = damage;
  }
  if (shot.hit) {
    Random& r = random();
    mover->target = shot.point + Vec3(r.range(-0.35f, 0.35f), r.range(-0.35f, 0.35f), r.range(-0.35f, 0.35f));
  } else {
    Camera* cam = Camera::main(world());
    const Vec3 eye = cam ? cam->transform().position() : transform().position();
    mover->target = eye + transform().forward() * 150.0f;
  }
}

void Gun::miss_penalty() {
  if (cons_bullet_miss < 2 || !flag_alarmed) return;
  cons_bullet_miss = 0;
  if (is_machine_gun || SemiAuto || !InfinityAmmo) return;
  if (GameObject* player = find_with_tag("Player"))
    world().send(*player, "make_damage", GameManager::level_no <= 7 ? 12.0f : 6.0f, true);
}

void Gun::tracer() {
  if (Bullets) {
    Camera* cam = NormalCamera ? NormalCamera.get() : Camera::main(world());
    if (cam) {
      const Vec3 at = cam->screen_to_world_point(Vec3(0.0f, 0.0f, cam->near_clip_plane));
      if (GameObject* t = world().instantiate(Bullets, at, cam->transform().rotation())) {
        t->transform().set_rotation(look_rotation(cam->transform().forward()));
        destroy(*t, LifeTimeBullet);
      }
    }
  }
  ++bullet_missed;
}

void Gun::eject_case() {
  if (!Shell || !ShellSpawn) return;
  Transform& spawn = ShellSpawn->transform();
  GameObject* shell = world().instantiate(Shell, spawn.position(), spawn.rotation());
  if (!shell) return;
  if (auto* body = shell->get_component<Rigidbody>()) {
    body->add_force(spawn.right() * 2.0f, ForceMode::impulse);
    Random& r = random();
    const Vec3 spin = to_euler_degrees(euler_degrees(
        Vec3(r.range(0.0f, 360.0f), r.range(0.0f, 360.0f), r.range(0.0f, 360.0f))));
    body->add_torque(spin * 10.0f);
  }
  destroy(*shell, 5.0f);
}

}  // namespace brack
