// The scope of a gun: zoom on and off, scope steps, the look sensitivity
// while zoomed and the field of view the slider sweeps. Every firearm carries
// this state (a gun derives from gun_zoom and lists its fields with
// reflect_zoom); the gun's own frame calls the steps below in its order:
// zoom_hide_gun before its state machine, then zoom_animation_check, then
// zoom_view after it.
//
// Zooming and IndexZoom are shared by every gun (one scope on screen at a
// time), so the holder, the scope-step buttons and the touch look reach them
// without knowing which gun is in the hand.
#pragma once

#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class Animator;
class Camera;
class camera_controller;

struct gun_zoom_shared {
  static bool Zooming;   // shown as Gun.Zooming
  static int IndexZoom;  // shown as Gun.IndexZoom
};

// What the zoom steps need to know of the gun that carries them.
struct gun_zoom_context {
  GameObject* gun_object = nullptr;  // messages go up from here
  Animator* animator = nullptr;      // "zooming" parameter, zoom-in state
  GameObject* zoom_panel = nullptr;  // scope overlay
  GameObject* non_zoom_panel = nullptr;
  Camera* view_camera = nullptr;     // NormalCamera: the field of view it drives
  camera_controller* controller = nullptr;
  bool is_machine_gun = false;
  bool is_rocket_launcher = false;
  bool SemiAuto = false;
  bool Active = true;
  bool HideGunWhileZooming = true;
};

class gun_zoom {
 public:
  virtual ~gun_zoom() = default;

  std::vector<float> ZoomFOVLists;  // field of view of each scope step
  bool zoom_pressed = false;        // waiting for the zoom-in animation to end
  bool once = false;
  bool zoom_temp_bool = false;      // the zoom-in animation has ended
  float value_radial_slider = 0.0f; // last arc-slider value, 0..100 in normal use
  bool called = false;              // on the zoomed-in side of the slider threshold
  float zoom_threshold = 25.0f;     // game_data.zoom * 5 + 20
  float fovTemp = 60.0f;            // unzoomed field of view
  float MouseSensitive = 1.0f;
  float MouseSensitiveZoom = 0.5f;

  template <class T>
  static void reflect_zoom(TypeBuilder<T>& t) {
    t.field("ZoomFOVLists", &gun_zoom::ZoomFOVLists)
        .field("zoom_pressed", &gun_zoom::zoom_pressed)
        .field("once", &gun_zoom::once)
        .field("zoom_temp_bool", &gun_zoom::zoom_temp_bool)
        .field("value_radial_slider", &gun_zoom::value_radial_slider)
        .field("called", &gun_zoom::called)
        .field("zoom_threshold", &gun_zoom::zoom_threshold)
        .field("fovTemp", &gun_zoom::fovTemp)
        .field("MouseSensitive", &gun_zoom::MouseSensitive)
        .field("MouseSensitiveZoom", &gun_zoom::MouseSensitiveZoom);
  }

  // Zoom(): toggles the scope.
  void zoom_toggle(const gun_zoom_context& c);
  // ZoomDelta(plus): one scope step in or out, only while the gun is active.
  void zoom_delta(int plus, bool active) const;
  // "fov_radial_slider_value" from the arc slider.
  void fov_radial_slider_value(float value) { value_radial_slider = value; }

  // Each frame, before the gun's state machine: the gun model hides while
  // the scope is up.
  void zoom_hide_gun(const gun_zoom_context& c) const;
  // Each frame while waiting for the zoom-in animation.
  void zoom_animation_check(const gun_zoom_context& c);
  // Each frame after the state machine: look sensitivity and field of view.
  void zoom_view(const gun_zoom_context& c);

  // Slider weight (value / 100) that separates the unzoomed side from the
  // zoomed-in one.
  static constexpr float kSliderThreshold = 0.05f;

  // The field of view the slider gives: 40 wide open, narrowing by the
  // threshold across the slider's range.
  static float slider_fov(float slider_value, float threshold) {
    return 40.0f - slider_value / 100.0f * threshold;
  }

 private:
  void slider_threshold(const gun_zoom_context& c, float w);
};

}  // namespace brack
