// The --bot player: plays the level through the same input path a person
// uses. It never writes game state; it reads what a player sees (where a
// soldier's head shows through the main camera, what the crosshair covers,
// which widgets are up, whether the scope is up, the interface mode and the
// level's verdict) and answers only with fingers on the touch list:
//   finger 0  drags on the left half to turn the view onto a head,
//   finger 1  holds the fire button while the crosshair covers a head,
//   finger 2  taps buttons (start, scope),
//   finger 3  drags the arc zoom slider when the target is far.
// The aim is a closed loop: each frame it measures where the head is, allows
// for the turn it has already asked for but not yet seen (the look eases
// after the finger), and drags the rest.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/math.h"
#include "platform/core/object_ref.h"
#include "platform/core/service.h"

namespace brack {

class Camera;
class GameObject;

struct BotOptions {
  std::string start_button = "Canvas/StartPanel/StartButton";
  std::string fire_button = "Canvas/Hud/FireButton";
  std::string scope_button = "Canvas/Hud/ZoomButton";
  std::string zoom_slider = "Canvas/Hud/ZoomArc";
  float zoom_distance = 45.0f;    // heads further than this are worth the scope
  float zoom_slider_value = 70.0f;  // how far down the arc it drags (0..100)
  double give_up_seconds = 900.0;   // unscaled seconds before it stops trying
  bool quit_at_end = true;          // ask the loop to stop once the level ended
};

class Bot : public EngineService {
 public:
  enum class Phase { starting, playing, ended };

  explicit Bot(BotOptions options = {});
  void on_input(World& world) override;

  Phase phase() const { return phase_; }
  bool finished() const { return phase_ == Phase::ended; }
  // What the bot did, for its closing log line and for tests.
  int fire_presses() const { return fire_presses_; }
  int targets_engaged() const { return targets_engaged_; }
  int zoom_toggles() const { return zoom_toggles_; }

  // Fingers the bot uses (kept apart from each other and from a person's).
  static constexpr int kLookFinger = 0;
  static constexpr int kFireFinger = 1;
  static constexpr int kTapFinger = 2;
  static constexpr int kSliderFinger = 3;

 private:
  struct Target {
    ObjectRef root;
    ObjectRef head;
    Vec3 point{0.0f};     // where to aim, world
    float radius = 0.0f;  // how big the mark is, world units
    float distance = 0.0f;
    bool visible = false;
    bool body_only = false;  // the head is covered; the body shows
  };

  void press_start(World& world);
  void play(World& world);
  bool level_over(World& world);
  void finish(World& world, const char* why = nullptr);

  bool pick_target(World& world, const Camera& camera, Target& out);
  bool head_of(World& world, GameObject& soldier, const Vec3& eye, Target& out) const;
  bool hull(World& world, GameObject& vehicle, const Vec3& eye, Target& out) const;
  bool mark_of(World& world, GameObject& enemy, const Vec3& eye, Target& out) const;
  bool line_of_sight(World& world, const Vec3& eye, const Target& t) const;
  bool crosshair_on(World& world, const Camera& camera, bool body_too) const;

  void aim(World& world, const Camera& camera, const Target& t, bool may_drag);
  // How fast the mark moves across the carrier's frame (degrees per second).
  Vec2 track_drift(const Camera& camera, const Target& t, const Vec3& to_mark, float dt);
  bool drag_look(World& world, Vec2 delta);
  void lift_look(World& world);
  void hold_fire(World& world, bool want);
  void manage_zoom(World& world, const Target& t);
  void drive_slider(World& world);
  bool tap(World& world, const std::string& path);
  void release_all(World& world);

  BotOptions options_;
  Phase phase_ = Phase::starting;
  double begun_at_ = -1.0;    // unscaled time of the first frame
  double decided_at_ = -1.0;  // when the level manager decided the end

  // Taps: a press this frame is lifted the next.
  bool tap_down_ = false;
  Vec2 tap_at_{0.0f};
  double next_start_tap_ = 0.0;

  // Look finger and the turn still owed by the look's easing (degrees).
  bool look_down_ = false;
  Vec2 look_at_{0.0f};
  Vec2 pending_{0.0f};  // yaw, pitch
  int still_frames_ = 0;
  // The mark's drift across a flying carrier's frame.
  ObjectRef drift_target_;
  Vec2 drift_angle_{0.0f};
  Vec2 drift_{0.0f};
  static constexpr float kDriftSmoothing = 0.25f;

  // Fire finger.
  bool fire_down_ = false;
  int off_target_frames_ = 0;

  // The soldier being engaged and how long it has been tried.
  ObjectRef target_;
  double target_since_ = 0.0;
  ObjectRef shunned_;  // given up on; tried again once others are gone
  double shunned_until_ = 0.0;

  // Scope and arc slider.
  double next_zoom_toggle_ = 0.0;
  bool slider_down_ = false;
  int slider_step_ = 0;
  Vec2 slider_at_{0.0f};
  bool slider_done_ = false;

  int fire_presses_ = 0;
  int targets_engaged_ = 0;
  int zoom_toggles_ = 0;
};

}  // namespace brack
