// A helicopter flight model on a rigid body: lift that fades to nothing at
// `EffectiveHeight`, a small steady forward thrust, yaw from the sideways
// input (hard turns past 0.9 get an extra kick) and a visual tilt into the
// turn. While it stands on something only lift is applied; it becomes
// airborne when its last contact ends.
//
// Scene fields: `HelicopterModel` (the body), `right_left_val` (the
// sideways input), `engine_force_text`, and the force constants.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class Rigidbody;
class Text;

class heli_mov : public Behaviour {
  BRACK_BEHAVIOUR(heli_mov)
 public:
  static void reflect(TypeBuilder<heli_mov>& t);

  Ref<Rigidbody> HelicopterModel;
  float right_left_val = 0.0f;
  float TurnForce = 3.0f;
  float ForwardForce = 10.0f;
  float ForwardTiltForce = 20.0f;
  float TurnTiltForce = 30.0f;
  float EffectiveHeight = 100.0f;
  float turnTiltForcePercent = 1.5f;
  Ref<Text> engine_force_text;
  float _engineForce = 0.0f;
  float factor_y = 0.0f;
  Vec2 hMove{0.0f};
  Vec2 hTilt{0.0f};
  float hTurn = 0.0f;
  float intial_turn_force = 0.0f;
  bool IsOnGround = true;

  void start() override;
  void fixed_update() override;
  void on_collision_enter(const Contact&) override { IsOnGround = true; }
  void on_collision_exit(const Contact&) override { IsOnGround = false; }

  // The EngineForce property.
  float EngineForce() const { return _engineForce; }
  void set_EngineForce(float value);
  void forward_backward_values(float recieve) { hMove.y = recieve; }
  void right_left_values(float recieve) { hMove.x = recieve; }

  static constexpr float kHardTurn = 0.9f;
  static constexpr float kHardTurnForce = 10.0f;
  static constexpr float kHardTurnTorque = 5000.0f;
  static constexpr float kLevelRate = 1.5f;     // factor_y back to 0, per second
  static constexpr float kBackTiltRate = 1000.0f;
  static constexpr float kLevelStep = 5.0f;     // degrees per step the model rights itself

 private:
  void take_inputs(float dt);
  void lift(Rigidbody& body);
  void move(Rigidbody& body, float dt);
  void tilt(float dt);
};

}  // namespace brack
