#include "player/gun_zoom.h"

#include <nlohmann/json.hpp>

#include "platform/anim/animator.h"
#include "platform/core/class_wide.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "player/camera_controller.h"

namespace brack {

bool gun_zoom_shared::Zooming = false;
int gun_zoom_shared::IndexZoom = 0;

// Under the gun's name: that is how the rest of the game knows them.
static detail::ClassWideRegistrar<bool> brack_class_wide_Gun_Zooming("Gun.Zooming",
                                                                     &gun_zoom_shared::Zooming);
static detail::ClassWideRegistrar<int> brack_class_wide_Gun_IndexZoom("Gun.IndexZoom",
                                                                      &gun_zoom_shared::IndexZoom);

namespace {
void set_active(GameObject* o, bool active) {
  if (o) o->set_active(active);
}
}  // namespace

void gun_zoom::zoom_toggle(const gun_zoom_context& c) {
  gun_zoom_shared::Zooming = !gun_zoom_shared::Zooming;
  if (!gun_zoom_shared::Zooming) {
    zoom_pressed = false;
    once = false;
    zoom_temp_bool = false;
    if (c.animator) c.animator->set_bool("zooming", false);
    set_active(c.zoom_panel, false);
    set_active(c.non_zoom_panel, true);
    return;
  }
  if (c.animator) c.animator->set_bool("zooming", true);
  zoom_pressed = true;
  // The machine gun keeps its overlays until the slider opens the scope.
  if (c.is_machine_gun) return;
  set_active(c.non_zoom_panel, false);
  if (!c.SemiAuto && !c.is_rocket_launcher) set_active(c.zoom_panel, true);
}

void gun_zoom::zoom_delta(int plus, bool active) const {
  if (!active) return;
  int& index = gun_zoom_shared::IndexZoom;
  if (plus > 0) {
    if (index < static_cast<int>(ZoomFOVLists.size()) - 1) ++index;
  } else if (index > 0) {
    --index;
  }
}

void gun_zoom::zoom_hide_gun(const gun_zoom_context& c) const {
  if (!c.HideGunWhileZooming || !c.controller || !c.view_camera) return;
  if (!c.view_camera->is_active_and_enabled()) return;
  c.controller->HideGun(!gun_zoom_shared::Zooming);
}

void gun_zoom::zoom_animation_check(const gun_zoom_context& c) {
  if (!zoom_pressed || !c.animator) return;
  if (c.animator->is_name("state1") && c.animator->state_normalized_time() >= 1.0f && !once) {
    zoom_temp_bool = true;
    once = true;
    zoom_pressed = false;
  }
}

void gun_zoom::zoom_view(const gun_zoom_context& c) {
  const bool zooming = gun_zoom_shared::Zooming;
  if (c.controller) {
    const float mult = zooming ? MouseSensitiveZoom : MouseSensitive;
    c.controller->sensitivityXMult = mult;
    c.controller->sensitivityYMult = mult;
    c.controller->Noise = zooming;
  }
  if (!c.view_camera) return;
  float& fov = c.view_camera->field_of_view;
  if (!zooming) {
    fov += (fovTemp - fov) / 10.0f;
    return;
  }
  if (ZoomFOVLists.empty()) return;
  int index = gun_zoom_shared::IndexZoom;
  // The step buttons allow more steps than a short list has; stay on the last.
  if (index < 0) index = 0;
  if (index >= static_cast<int>(ZoomFOVLists.size())) index = static_cast<int>(ZoomFOVLists.size()) - 1;
  const float step_fov = ZoomFOVLists[static_cast<std::size_t>(index)];
  MouseSensitiveZoom = MouseSensitive * 0.16f / 10.0f * step_fov;
  fov += (step_fov - fov) / 10.0f;
  // Divided, not multiplied by 0.01: a slider at 5 gives exactly 0.05.
  const float w = value_radial_slider / 100.0f;
  slider_threshold(c, w);
  fov = slider_fov(value_radial_slider, zoom_threshold);
  if (c.is_machine_gun) {
    set_active(c.non_zoom_panel, false);
    set_active(c.zoom_panel, true);
  }
}

void gun_zoom::slider_threshold(const gun_zoom_context& c, float w) {
  if (!c.gun_object) return;
  World& world = c.gun_object->world();
  GameObject* fade = world.find_with_tag("fade");
  // Exactly 0.05 is the unzoomed side: entering needs more, leaving takes
  // that much, so a slider resting on the line cannot flip the scope back
  // and forth every frame.
  if (w > kSliderThreshold && !called) {
    if (fade) world.send(*fade, "fade_in");
    called = true;
  } else if (w <= kSliderThreshold && called) {
    if (fade) world.send(*fade, "fade_in");
    // The input controller toggles the zoom off; the look may use every
    // finger again.
    world.send_upwards(*c.gun_object, "zoom_pressed");
    if (GameObject* player = world.find_with_tag("Player")) world.send(*player, "now_move", None{}, true);
    called = false;
  }
}

}  // namespace brack
