// Everything an enemy fires at the player: a small object flown straight to
// the point its shooter gave it, hurting the player when it passes through
// the player's collider, and removed on arrival or 5 s after its first frame.
// The shooter decides where it goes; the bullet decides how much it hurts.
//
// Template: a trigger collider (moved by code, so it sweeps and never skips
// the player), this behaviour with `is_rocket` / `on_boat` and, for rockets,
// the explosion that answers "show_explosion" and "Active".
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class enemy_bullet_mover : public Behaviour {
  BRACK_BEHAVIOUR(enemy_bullet_mover)
 public:
  static void reflect(TypeBuilder<enemy_bullet_mover>& t);

  Vec3 target{0.0f};  // (0,0,0): not set yet
  float damage = 2.0f;
  bool is_rocket = false;
  bool on_boat = false;
  Vec3 origin{0.0f};  // where it was fired from, for the player's hit direction
  ObjectRef player;

  void awake() override;
  void start() override;
  void update() override;
  void on_trigger_enter(const Contact& contact) override;

  // Sets the target and turns the bullet to it (the shooter's call).
  void aim_at(const Vec3& point);

  static constexpr float kSpeed = 150.0f;
  static constexpr float kLifetime = 5.0f;
  static constexpr float kBoatDamage = 3.0f;
  static constexpr float kRocketSplashDamage = 4.0f;
  // Bullet damage by level: level / 2, kept within these.
  static constexpr int kMinDamage = 3;
  static constexpr int kMaxDamage = 6;
  static float damage_for_level(int level_no);

 private:
  bool target_set() const;
  void face_target();
  void take_boat_target();
};

}  // namespace brack
