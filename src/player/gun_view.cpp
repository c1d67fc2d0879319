// What the gun does to the view: the kick and roll it hands the camera rig,
// the weapon sway, the scope (zoom toggle, steps, field of view, the slider's
// fade), hiding the gun while zoomed, and the crosshair colour.
#include "player/Gun.h"

#include "core/player_options.h"
#include "core/stored_keys.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "player/camera_controller.h"

namespace brack {

namespace {
// The crosshair of a semi-automatic gun only turns red this close.
constexpr float kSemiAutoCrosshairReach = 250.0f;
// The field of view closes a tenth of the gap each frame.
constexpr float kFovEase = 10.0f;
// Scoped look sensitivity: this much at a step of kScopeSensitivityFov degrees.
constexpr float kScopeSensitivity = 0.16f;
constexpr float kScopeSensitivityFov = 10.0f;
// The zoom slider (percent) fades the view when it crosses this weight.
constexpr float kSliderFadeWeight = 0.05f;
constexpr float kSliderPercent = 0.01f;
// Field of view with the slider at rest while scoped.
constexpr float kScopeWideFov = 40.0f;
// Weapon sway: the carrier's speed (scaled, capped) picks the bob's amplitude
// and frequency; the rest pose is followed at these rates.
constexpr float kSwaySpeedScale = 0.5f;
constexpr float kSwaySpeedCap = 10.0f;
constexpr float kSwayFastSpeed = 2.0f;
constexpr float kSwaySlowSpeed = 1.0f;
constexpr float kSwayAmplitude = 0.1f, kSwayFrequency = 1.0f;
constexpr float kSwayFastAmplitude = 0.2f, kSwayFastFrequency = 1.4f;
constexpr float kSwaySlowAmplitude = 0.05f, kSwaySlowFrequency = 0.0f;
constexpr float kSwayVerticalRate = 10.0f, kSwaySideRate = 5.0f;
constexpr float kSwaySideScale = 0.2f, kSwayVerticalScale = 0.3f;
constexpr float kSwayFollowPosition = 4.0f, kSwayFollowRotation = 3.0f;
// Degrees of roll per unit of sideways travel.
constexpr float kSwayRoll = 7.0f;

const Color kClearCrosshair{0.0f, 1.0f, 0.0f, 1.0f};
}  // namespace

// --- the camera rig ----------------------------------------------------------------

camera_controller* Gun::camera_rig() {
  if (rig_) return rig_.get();
  if (rig_searched_) return nullptr;
  rig_searched_ = true;
  GameObject* root = game_object().root();
  if (GameObject* player = find_with_tag("Player")) root = player;
  rig_ = Ref<camera_controller>(root->get_component_in_children<camera_controller>(true));
  return rig_.get();
}

void Gun::bolt_roll(float roll, float kick) {
  camera_controller* rig = camera_rig();
  if (!rig) return;
  rig->localCameraRotationOffset = Vec3(0.0f, 0.0f, roll);
  rig->stunY = kick;
}

void Gun::hide_gun_while_zooming() {
  if (!HideGunWhileZooming || !NormalCamera || !NormalCamera->is_active_and_enabled()) return;
  camera_controller* rig = camera_rig();
  if (rig && rig->game_object().active_in_hierarchy()) rig->HideGun(!Zooming);
}

// --- weapon sway ---------------------------------------------------------------------

void Gun::fixed_update() {
  if (!is_firearm() || !Active) return;
  camera_controller* rig = camera_rig();
  if (!rig) return;
  const float speed = std::clamp(glm::length(rig->velocity) * kSwaySpeedScale, 0.0f, kSwaySpeedCap);
  float a = kSwayAmplitude, f = kSwayFrequency;
  if (speed > kSwayFastSpeed) {
    a = kSwayFastAmplitude;
    f = kSwayFastFrequency;
  } else if (speed < kSwaySlowSpeed) {
    a = kSwaySlowAmplitude;
    f = kSwaySlowFrequency;
  }
  const float now = static_cast<float>(time().time);
  const float c = std::cos(f * now * kSwayVerticalRate), d = std::sin(f * now * kSwaySideRate);
  const float step = time().fixed_delta_time;
  const Vec3 target_pos = positionTemp + Vec3(a * d * kSwaySideScale, a * c * kSwayVerticalScale, 0.0f);
  transform().set_local_position(lerp(transform().local_position(), target_pos, kSwayFollowPosition * step));
  const Vec3 rest = to_euler_degrees(rotationTemp);
  const Vec3 dif = rig->rotationDif;
  const Vec3 dir = rig->direction;
  const Quat target_rot = euler_degrees(Vec3(rest.x + dif.x, rest.y + dif.y, rest.z + dir.x * kSwayRoll));
  transform().set_local_rotation(slerp(transform().local_rotation(), target_rot, kSwayFollowRotation * step));
}

// --- zoom --------------------------------------------------------------------------------

void Gun::Zoom() {
  Zooming = !Zooming;
  if (!Zooming) {
    zoom_pressed = once = zoom_temp_bool = false;
    set_animator_bool("zooming", false);
    show(zoom_panel, false);
    show(non_zoom_panel, true);
    return;
  }
  set_animator_bool("zooming", true);
  zoom_pressed = true;
  if (is_machine_gun) return;
  show(non_zoom_panel, false);
  if (!SemiAuto && !is_rocket_launcher) show(zoom_panel, true);
}

void Gun::ZoomDelta(int plus) {
  if (!Active) return;
  const int last = static_cast<int>(ZoomFOVLists.size()) - 1;
  if (plus > 0) {
    if (IndexZoom < last) ++IndexZoom;
  } else if (IndexZoom > 0) {
    --IndexZoom;
  }
}

void Gun::fov_radial_slider_value(float value) { value_radial_slider = value; }

// The animator's zoom-in state has played through once since the scope went up.
void Gun::zoom_in_check() {
  if (!zoom_pressed) return;
  Animator* an = animator();
  if (an && an->is_name("state1") && an->state_normalized_time() >= 1.0f && !once) {
    zoom_temp_bool = true;
    once = true;
    zoom_pressed = false;
  }
}

void Gun::zoom_view() {
  if (camera_controller* rig = camera_rig()) {
    rig->sensitivityXMult = Zooming ? MouseSensitiveZoom : MouseSensitive;
    rig->sensitivityYMult = Zooming ? MouseSensitiveZoom : MouseSensitive;
    rig->Noise = Zooming;
  }
  if (!NormalCamera) return;
  Camera& cam = *NormalCamera;
  if (!Zooming) {
    cam.field_of_view += (fovTemp - cam.field_of_view) / kFovEase;
    return;
  }
  if (ZoomFOVLists.empty()) return;
  // The scope step is shared by every gun; a shorter list takes its last step.
  const int index = std::clamp(IndexZoom, 0, static_cast<int>(ZoomFOVLists.size()) - 1);
  const float step_fov = ZoomFOVLists[static_cast<std::size_t>(index)];
  MouseSensitiveZoom = MouseSensitive * kScopeSensitivity / kScopeSensitivityFov * step_fov;
  cam.field_of_view += (step_fov - cam.field_of_view) / kFovEase;
  const float w = value_radial_slider * kSliderPercent;
  GameObject* fade = find_with_tag("fade");
  // Exactly on the line counts as out both ways (as on the plain slider).
  if (w > kSliderFadeWeight && !called) {
    if (fade) world().send(*fade, "fade_in", None{}, true);
    called = true;
  } else if (w <= kSliderFadeWeight && called) {
    if (fade) world().send(*fade, "fade_in", None{}, true);
    world().send_upwards(game_object(), "zoom_pressed", None{}, true);
    if (GameObject* player = find_with_tag("Player")) world().send(*player, "now_move", None{}, true);
    called = false;
  }
  cam.field_of_view = kScopeWideFov - w * zoom_threshold;
  if (is_machine_gun) {
    show(non_zoom_panel, false);
    show(zoom_panel, true);
  }
}

// --- crosshair ---------------------------------------------------------------------------

void Gun::crosshair_colour() {
  if (!crosshair) return;
  auto* image = crosshair->get_component<Image>();
  if (!image) return;
  ShotHit shot = cast_centre_ray(SemiAuto ? kSemiAutoCrosshairReach : kRayReach);
  if (!shot.hit) return;
  const bool enemy = shot.object->root()->compare_tag("enemy_soldier");
  // The colour over an enemy is the player's choice (red unless they chose).
  const auto choice = static_cast<CrosshairColour>(option_value(world().prefs(), keys::crosshair_colour));
  image->color = enemy ? crosshair_enemy_colour(choice) : kClearCrosshair;
}

}  // namespace brack
