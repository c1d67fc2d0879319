// The view rig the gun talks to, on the view camera's object (a child of the
// look object that carries MouseLook). It adds what the gun asks of the view
// on top of the touch look: the vertical kick of a shot with a short shake
// of the view (a few degrees of yaw and roll gone in a tenth of a second or
// so, stronger for a harder-kicking gun), a roll while the bolt
// is worked, and, while the scope is up, a slow breathing sway. It also
// measures what the weapon sway needs: the look's rotation change and the
// carrier's velocity and direction of travel.
//
// Scene fields: `gun_camera` (the gun-view camera object that HideGun shows
// and hides); optional `look` (the object MouseLook turns; its parent when
// left empty) and `carrier` (the object that moves the player; the root when
// left empty).
#pragma once

#include "platform/core/math.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class camera_controller : public Behaviour {
  BRACK_BEHAVIOUR(camera_controller)
 public:
  static void reflect(TypeBuilder<camera_controller>& t);

  float sensitivityXMult = 1.0f;  // desktop mouse look multipliers
  float sensitivityYMult = 1.0f;
  bool Noise = false;             // scope sway on
  float stunY = 0.0f;             // vertical kick, decays by a twentieth a frame
  Vec3 localCameraRotationOffset{0.0f};  // roll offset (degrees, z)
  Vec3 rotationDif{0.0f};         // last look rotation change (degrees)
  Vec3 direction{0.0f};           // carrier's direction of travel, look space
  Vec3 velocity{0.0f};            // carrier's velocity, world
  float breath = 1.0f;            // sway scale, eases toward breath_target
  float breath_target = 1.0f;
  float sway_scale = 1.0f;        // the weapon's steadiness: 1 at stability level 1, less above
  float kick_scale = 0.3f;        // degrees of pitch per unit of stunY
  Vec2 noise{0.0f};               // current breathing sway (degrees)
  float shake = 0.0f;             // seconds of a shot's shake left
  float shake_seconds = 0.15f;
  float shake_scale = 0.12f;      // degrees of shake per unit of kick power
  float shake_strength = 0.0f;    // degrees, at the start of this shake
  float shake_side = 1.0f;        // which way this shot throws the view first
  Vec2 shake_offset{0.0f};        // current shake (yaw, roll), degrees
  ObjectRef gun_camera;
  ObjectRef look;
  ObjectRef carrier;

  void awake() override;
  void late_update() override;

  // A shot of the player's own gun: the upward kick and the shake.
  void kick(float power);

  // Shows (true) or hides the gun-view camera.
  void HideGun(bool visible);
  // The breath the scope sway follows (from the holder's HoldBreath).
  void HoldBreath(int noise_mult) { breath_target = static_cast<float>(noise_mult); }

  // Speed of the carrier, for the weapon bob.
  float carrier_speed() const;

 private:
  void measure_motion();
  void desktop_look();
  void apply_view();

  Vec3 last_carrier_position_{0.0f};
  Quat last_look_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 roll_{0.0f};
  bool measured_ = false;
};

}  // namespace brack
