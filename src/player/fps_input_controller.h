// The input controller on the player (tag "Player"): the fire and zoom
// commands of the HUD go through it to the gun holder, and it watches the
// plain zoom slider, toggling the scope when the slider crosses 0.05.
//
// Scene fields: `gunHanddle` (the holder, usually on the same object);
// optional `zoom_slider` (a plain Slider).
//
// On the desktop the keys press the same controls: Escape pauses, R
// reloads, the wheel puts the scope up and drags the zoom arc; a gamepad's
// start pauses, X reloads and the left trigger holds the scope up. (Space
// and the right trigger hold FIRE, E and Q the scope steps: see
// continous_clicked and ZoomInOut.)
#pragma once

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class GunHanddle;
class Slider;

class FPSInputController : public Behaviour {
  BRACK_BEHAVIOUR(FPSInputController)
 public:
  static void reflect(TypeBuilder<FPSInputController>& t);

  // The plain zoom slider's value where the scope goes in and out.
  static constexpr float kScopeEdge = 0.05f;

  Ref<GunHanddle> gunHanddle;
  Ref<Slider> zoom_slider;
  bool called = false;
  float native_width = 1280.0f;
  float native_height = 800.0f;
  float rx = 1.0f;
  float ry = 1.0f;
  ObjectRef gui;  // the interface's object (tag "ingamegui")
  bool pad_scope = false;  // the left trigger was held last frame

  // How far one wheel notch drags the zoom arc (its value runs 0 to 100).
  static constexpr float kWheelStep = 10.0f;

  void start() override;
  void update() override;

  void shoot_pressed();
  void zoom_pressed();

 private:
  void desktop_keys();
};

}  // namespace brack
