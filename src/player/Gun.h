// One weapon in the player's hand: bolt-action and semi-automatic rifles, the
// machine gun, the rocket launcher, or the grenade/radio thrower used to call
// an air strike. The holder (GunHanddle) enables exactly one gun; this
// behaviour runs its state machine (ready, cooling down, bolting, reload
// requested, reloading, running), fires the centre-screen ray, classifies the
// hit and hands the damage to a player_bullet_mover (or to the golden bullet
// when the last soldier is hit), ejects cases, shows the muzzle flash, keeps
// ammunition, and drives the scope zoom, field of view and crosshair colour.
//
// The scene fills, per gun: the kind flags (`is_gernade`, `is_machine_gun`,
// `is_rocket_launcher`, `SemiAuto`, `InfinityAmmo`), the timings, `player_bullet`
// and `MissileOuter` (where bullets start), `Bullets` (tracer for misses),
// `Shell` + `ShellSpawn`, `muzzle`, `golden_bullet_obj` + `golden_bullet_pos`,
// `head_shot_obj`, the sounds, the clip names and a plain-clip Animation (and
// an Animator when `gun_with_animator`) on the gun object or below it, an
// AudioSource on the gun object, `ZoomFOVLists`, the interface objects
// (`zoom_btn`, `shoot_btn`, `zoom_panel`, `non_zoom_panel`, `clip_size_panel`,
// `crosshair` with an Image), `gun_view` (object with the gun-view Camera),
// `move_gun`, `ingame_music`; the launcher its `rocket`, the thrower
// `gernade_obj` + `gernade_pos`. `NormalCamera` is filled by the holder.
// The camera rig is found in the player's tree as the behaviour registering
// "stunY"; the holder must take the upward message "SwitchGun" (int).
#pragma once

#include <string>
#include <vector>

#include "platform/core/type_registry.h"
#include "platform/render/camera.h"

namespace brack {

class Animation;
class Animator;
class AudioSource;

class Gun : public Behaviour {
  BRACK_BEHAVIOUR(Gun)
 public:
  static void reflect(TypeBuilder<Gun>& t);

  // --- configuration ---------------------------------------------------------
  bool is_gernade = false;
  bool is_machine_gun = false;
  bool is_rocket_launcher = false;
  bool Active = true;
  TemplateRef Bullets;
  float LifeTimeBullet = 5.0f;
  TemplateRef Shell;
  ObjectRef ShellSpawn;
  Ref<Camera> NormalCamera;
  float FireRate = 0.2f;
  float KickPower = 10.0f;
  std::vector<float> ZoomFOVLists;
  float CooldownTime = 0.8f;
  float BoltTime = 0.35f;
  bool HideGunWhileZooming = true;
  SoundRef SoundGunFire, SoundBoltStart, SoundBoltEnd, SoundReloadStart, SoundReloadEnd;
  float MouseSensitive = 1.0f;
  bool SemiAuto = false;
  bool InfinityAmmo = true;
  int Clip = 30;
  int ClipSize = 30;
  int AmmoIn = 1;
  int AmmoPack = 90;
  int AmmoPackMax = 90;
  std::string IdlePose = "Idle";
  std::string ShootPose = "Shoot";
  std::string ReloadPose = "Reload";
  std::string BoltPose = "Bolt";
  std::string gen_trow = "gen_throw_anim";
  std::string hide_anim = "hide_anim";
  std::string Run_anim = "Run";
  bool gun_with_animator = true;
  bool hide_zoom = false;
  TemplateRef player_bullet;
  ObjectRef MissileOuter;
  TemplateRef golden_bullet_obj;
  ObjectRef golden_bullet_pos;
  ObjectRef head_shot_obj;
  ObjectRef muzzle;
  ObjectRef rocket;
  TemplateRef gernade_obj;
  ObjectRef gernade_pos;
  ObjectRef zoom_btn, shoot_btn, zoom_panel, non_zoom_panel, clip_size_panel;
  ObjectRef gun_view, move_gun;
  ObjectRef ingame_music;
  ObjectRef crosshair, zoom_slider;

  // --- running state -----------------------------------------------------------
  int gunState = 100;
  float timefire = 0.0f;
  float cooldowntime = 0.0f;
  bool boltout = false;
  int clip_size_bullets = 1;
  int bullet_missed = 0;
  int cons_bullet_miss = 0;
  int temp_gun_state = 0;
  bool go_for_gen = false;
  bool allow_to_gen_gernade = false;
  bool checker = false;
  float lerper = 0.0f;
  float gun_assign_speed = 0.0f;
  float screen_width_mid = 0.0f;
  float screen_height_mid = 0.0f;
  float zoom_threshold = 25.0f;
  Vec3 positionTemp{0.0f};
  Quat rotationTemp{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 gun_view_rest{-0.114f, 0.156f, -0.311f};
  float fovTemp = 0.0f;
  // Zoom state (scope, slider, zoom-in animation).
  bool zoom_pressed = false;
  bool once = false;
  bool zoom_temp_bool = false;
  float value_radial_slider = 0.0f;
  bool called = false;
  float MouseSensitiveZoom = 0.5f;
  float spinner_speed = 0.0f;  // machine-gun barrel, degrees per second

  // --- class-wide ------------------------------------------------------------
  static int IndexZoom;
  static bool Zooming;
  static bool flag_alarmed;
  static int head_shot_count;

  // --- lifecycle ---------------------------------------------------------------
  void awake() override;
  void on_enable() override;
  void start() override;
  void update() override;
  void fixed_update() override;
  void on_disable() override;

  // --- operations (holder, carrier, interface) ----------------------------------
  void Shoot();
  void Zoom();
  void Reload();
  void ZoomDelta(int plus);
  void SetActive(bool active);
  void run();
  void stop();
  void active_panel();
  void play_hide_anim();
  void fov_radial_slider_value(float value);
  void update_rocket();
  void bullet_fired();
  void alarm_enemies();
  void hide_muzzle();

  // Damage values handed to the bullet.
  static constexpr float kHeadDamage = 100.0f;
  static constexpr float kBodyDamage = 50.0f;
  static constexpr float kRayReach = 1500.0f;
  static constexpr int kPlayerLayer = 8;
  static constexpr int kThrowerIndex = 7;

 private:
  void first_frame_setup();
  void run_in();
  void state_machine();
  void state_ready();
  void state_bolting();
  void state_reload_requested();
  void state_reloading();
  void zoom_view();
  void crosshair_colour();
  void thrower_frame();
  bool is_firearm() const { return !is_gernade; }

  struct ShotHit {
    bool hit = false;
    Vec3 point{0.0f};
    GameObject* object = nullptr;
    Ray ray;
  };
  ShotHit cast_centre_ray(float reach) const;
  void record_ragdoll_hit(GameObject& collider_object, const Ray& ray);
  void fire_bullet(const ShotHit& shot, GameObject* target, float damage);
  void fire_golden(const ShotHit& shot, GameObject& target);
  void miss_penalty();
  void tracer();
  void eject_case();
  void report_clip();

  Animation* anim() const;
  Animator* animator() const;
  AudioSource* audio() const;
  Behaviour* camera_rig();
  void set_animator_bool(const char* name, bool value);
  void play_sound(const SoundRef& sound);
  void set_rig_field(const char* field, const nlohmann::json& value);
  void show(const ObjectRef& o, bool visible);
  void send_interface(const char* message, const Value& arg = None{});
  void cross_fade(const std::string& clip, float seconds);

  Ref<Behaviour> rig_;
  bool rig_searched_ = false;
  bool setup_done_ = false;
};

}  // namespace brack
