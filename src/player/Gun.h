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
// The camera rig is the camera_controller in the player's tree; the holder
// must take the upward message "SwitchGun" (int).
//
// The class is split by concern: Gun.cpp holds registration, lifecycle and the
// frame, gun_shoot.cpp the shot, gun_reload.cpp the state machine with bolt,
// clip and reload, gun_view.cpp kick, sway, zoom and crosshair.
#pragma once

#include <string>
#include <vector>

#include "platform/core/type_registry.h"
#include "platform/render/camera.h"

namespace brack {

class Animation;
class Animator;
class AudioSource;
class camera_controller;

class Gun : public Behaviour {
  BRACK_BEHAVIOUR(Gun)
 public:
  static void reflect(TypeBuilder<Gun>& t);

  // The gun's states (`gunState`), dumped and set from content by these
  // values; a plain enum so the values still compare as numbers.
  enum GunState : int {
    ready = 0,             // may fire
    cooling_down = 1,      // after a shot of a non-semi-automatic gun
    bolting = 2,           // working the bolt; a case is ejected
    reload_requested = 3,  // waits for a reload clip and a reserve
    reloading = 4,
    running = 100,         // carrier moving or not yet enabled: does nothing
  };

  // Damage values handed to the bullet.
  static constexpr float kHeadDamage = 100.0f;
  static constexpr float kBodyDamage = 50.0f;
  // Reach of the centre-screen ray, and the layer it ignores (the player's).
  static constexpr float kRayReach = 1500.0f;
  static constexpr int kPlayerLayer = 8;
  // The holder's index of the grenade/radio thrower.
  static constexpr int kThrowerIndex = 7;
  // Normalised clip time at which a bolt or reload counts as done.
  static constexpr float kClipDone = 0.9f;
  // Cross-fade of the idle and shoot poses, seconds.
  static constexpr float kPoseFade = 1.0f;
  // Machine-gun barrel at full spin, degrees per second.
  static constexpr float kBarrelSpin = 500.0f;
  // How fast firing (or holding the desktop key F) winds the barrel up, as a
  // multiple of the frame time; it winds down at one frame time a frame.
  static constexpr float kBarrelSpinUp = 50.0f;
  static constexpr const char* kSpinKey = "F";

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
  GunState gunState = GunState::running;
  float timefire = 0.0f;
  float cooldowntime = 0.0f;
  bool boltout = false;
  int clip_size_bullets = 1;
  int bullet_missed = 0;
  int cons_bullet_miss = 0;
  GunState temp_gun_state = GunState::ready;  // state when the run began
  bool go_for_gen = false;
  bool allow_to_gen_gernade = false;
  bool checker = false;
  float lerper = 0.0f;
  float gun_assign_speed = 0.0f;
  float screen_width_mid = 0.0f;
  float screen_height_mid = 0.0f;
  float zoom_threshold = 25.0f;
  // The damage upgrade's share on every hit (game_data::damage_factor).
  float damage_scale = 1.0f;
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
  // Shots fired and shots that hit in this level (the end panel's stars).
  static int shots_fired;
  static int shots_hit;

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

 private:
  // Lifecycle and frame (Gun.cpp).
  void first_frame_setup();
  void run_in();
  void thrower_frame();
  bool out_of_rockets() const;
  void clip_cues();
  void spin_barrel();
  bool is_firearm() const { return !is_gernade; }

  // The shot (gun_shoot.cpp): check, kick, cast, resolve, consume.
  struct ShotHit {
    bool hit = false;
    Vec3 point{0.0f};
    GameObject* object = nullptr;
    Ray ray;
  };
  // What a hit becomes: the bullet's target and damage, and whether an
  // ordinary bullet flies at all (a golden shot replaces it).
  struct HitOutcome {
    GameObject* target = nullptr;
    float damage = 0.0f;
    bool ordinary_bullet = true;
    bool head = false;
  };
  bool can_fire() const;
  void kick();
  ShotHit cast_centre_ray(float reach) const;
  void resolve(const ShotHit& shot);
  void resolve_hit(const ShotHit& shot);
  HitOutcome classify_hit(const ShotHit& shot);
  GameObject* head_hit(GameObject& head);
  static GameObject& owner_of(GameObject& part);
  bool turns_golden(GameObject& target) const;
  void count_miss();
  void alarm_once();
  void consume();
  void record_ragdoll_hit(GameObject& collider_object, const Ray& ray);
  void fire_bullet(const ShotHit& shot, GameObject* target, float damage, bool head = false);
  void fire_golden(const ShotHit& shot, GameObject& target);
  void miss_penalty();
  void tracer();
  void eject_case();

  // State machine, bolt, clip and reload (gun_reload.cpp).
  void state_machine();
  void state_ready();
  void state_cooling_down();
  void state_bolting();
  void state_reload_requested();
  void state_reloading();
  void report_clip();

  // Kick, sway, zoom and crosshair (gun_view.cpp).
  camera_controller* camera_rig();
  void bolt_roll(float roll, float kick);
  void hide_gun_while_zooming();
  void zoom_in_check();
  void zoom_view();
  void crosshair_colour();

  // Small helpers (Gun.cpp).
  Animation* anim() const;
  Animator* animator() const;
  AudioSource* audio() const;
  void set_animator_bool(const char* name, bool value);
  void play_sound(const SoundRef& sound);
  void show(const ObjectRef& o, bool visible);
  void send_interface(const char* message, const Value& arg = None{});
  void cross_fade(const std::string& clip, float seconds);

  Ref<camera_controller> rig_;
  bool rig_searched_ = false;
  bool setup_done_ = false;
};

}  // namespace brack
