/*
 * Each physics step takes the inputs, applies lift and, once airborne, adds thrust and yaw torque
 * before tilting the model. Lift and thrust are multiplied by the body's mass, so their constants
 * act as accelerations. hTurn and hTilt carry over from step to step to smooth the motion, and
 * TurnForce carries the turn strength into the next step. start saves TurnForce first, because
 * move overwrites it.
 */
#include "vehicles/heli_mov.h"

#include <cmath>
#include <string>

#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"

namespace brack {

void heli_mov::reflect(TypeBuilder<heli_mov>& t) {
  t.field("HelicopterModel", &heli_mov::HelicopterModel)
      .field("right_left_val", &heli_mov::right_left_val)
      .field("TurnForce", &heli_mov::TurnForce)
      .field("ForwardForce", &heli_mov::ForwardForce)
      .field("ForwardTiltForce", &heli_mov::ForwardTiltForce)
      .field("TurnTiltForce", &heli_mov::TurnTiltForce)
      .field("EffectiveHeight", &heli_mov::EffectiveHeight)
      .field("turnTiltForcePercent", &heli_mov::turnTiltForcePercent)
      .field("engine_force_text", &heli_mov::engine_force_text)
      .field("_engineForce", &heli_mov::_engineForce)
      .field("factor_y", &heli_mov::factor_y)
      .field("hMove", &heli_mov::hMove)
      .field("hTilt", &heli_mov::hTilt)
      .field("hTurn", &heli_mov::hTurn)
      .field("intial_turn_force", &heli_mov::intial_turn_force)
      .field("IsOnGround", &heli_mov::IsOnGround)
      .message<&heli_mov::set_EngineForce>("EngineForce")
      .message<&heli_mov::forward_backward_values>("forward_backward_values")
      .message<&heli_mov::right_left_values>("right_left_values");
}
BRACK_REGISTER(heli_mov)

void heli_mov::start() { intial_turn_force = TurnForce; }

// The value is stored whole, while the readout drops the fraction: 12.9 shows as 12.
void heli_mov::set_EngineForce(float value) {
  _engineForce = value;
  if (engine_force_text)
    engine_force_text->text = "Engine value [ " + std::to_string(static_cast<int>(value)) + " ] ";
}

void heli_mov::fixed_update() {
  Rigidbody* body = HelicopterModel.get();
  if (!body) return;
  const float dt = time().fixed_delta_time;
  take_inputs(dt);
  // Lift comes before the ground check, since without it a standing helicopter could not rise.
  lift(*body);
  if (IsOnGround) return;
  move(*body, dt);
  tilt(dt);
}

void heli_mov::take_inputs(float dt) {
  // The forward input is always the step length: a small steady push.
  hMove.y = dt;
  hMove.x = right_left_val;
}

void heli_mov::lift(Rigidbody& body) {
  const float height = body.transform().position().y;
  // With an engine force of 20 and an EffectiveHeight of 100, a height of 25 gives k = 0.25 and a
  // force of 15 per unit of mass. The clamp gives full lift below height 0 and none above 100,
  // never a downward push.
  const float k = std::clamp(height / EffectiveHeight, 0.0f, 1.0f);
  const float force = lerp(0.0f, _engineForce, 1.0f - k);
  body.add_relative_force(Vec3(0.0f, force * body.mass, 0.0f));
}

void heli_mov::move(Rigidbody& body, float dt) {
  // The forward input is the blend weight: for a sideways input of 1, a step of 0.02 and a percent
  // of 1.5, the result is 1 + 0.02 * (1.48 - 1) = 1.0096.
  const float turn = lerp(hMove.x, hMove.x * (turnTiltForcePercent - std::abs(hMove.y)), std::max(0.0f, hMove.y));
  // TurnForce sets both the target and the rate: at 3 and a step of 0.02, 6 % of the gap closes
  // per step, and at 10 it is 20 %.
  hTurn = lerp(hTurn, turn * TurnForce, dt * TurnForce);
  body.add_relative_torque(Vec3(0.0f, hTurn * body.mass, 0.0f));
  body.add_relative_force(Vec3(0.0f, 0.0f, std::max(0.0f, hMove.y * ForwardForce * body.mass)));
  // The new TurnForce is first used on the next step, as hTurn has already been worked out; the
  // extra torque acts at once, with the sign of the input.
  if (std::abs(hMove.x) > kHardTurn) {
    TurnForce = kHardTurnForce;
    body.add_relative_torque(Vec3(0.0f, hMove.x > 0.0f ? kHardTurnTorque : -kHardTurnTorque, 0.0f));
  } else {
    // Back to the value saved at start, or one hard turn would leave later gentle ones at the
    // stronger setting.
    TurnForce = intial_turn_force;
  }
}

void heli_mov::tilt(float dt) {
  Transform& model = HelicopterModel->transform();
  // Yaw is read first and written back unchanged with the roll, so the tilt does not undo the turn
  // made by the physics.
  const float yaw = model.local_euler_angles().y;
  // The roll closes a dt share of its gap: full input aims for 30 degrees, and a 0.02 step from 0
  // gives 0.6.
  hTilt.x = lerp(hTilt.x, hMove.x * TurnTiltForce, dt);
  hTilt.y = lerp(hTilt.y, hMove.y * ForwardTiltForce, dt);
  if (hMove.y > 0.0f) {
    model.set_local_euler_angles(Vec3(0.0f, yaw, -hTilt.x));
  } else if (hMove.y < 0.0f) {
    factor_y = move_towards(factor_y, hMove.y, dt * kBackTiltRate);
    hTilt.y = lerp(hTilt.y, factor_y * ForwardTiltForce, dt);
    model.set_local_euler_angles(Vec3(hTilt.y, yaw, -hTilt.x));
  }
  // Levelling out once the push ends.
  const Vec3 euler = model.local_euler_angles();
  if (hMove.y >= 0.0f && (factor_y != 0.0f || euler != Vec3(0.0f))) {
    factor_y = move_towards(factor_y, 0.0f, dt * kLevelRate);
    hTilt.y = lerp(hTilt.y, factor_y * ForwardTiltForce, dt);
    model.set_local_euler_angles(Vec3(hTilt.y, yaw, -hTilt.x));
    if (factor_y == 0.0f)
      model.set_local_euler_angles(move_towards(model.local_euler_angles(), Vec3(0.0f), kLevelStep));
  }
}

}  // namespace brack
