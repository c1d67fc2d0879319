/*
 * Runs the golden bullet's flight from launch to impact. awake() slows the world and raises
 * level_state::is_golden_bullet, start() takes the flight length from the camera clip, and
 * start_moving() lets update() carry speed_lerper up to 1. The flight then closes through
 * finish(), by way of impact() when the target still exists. finish() gives back the time scale,
 * the camera and the scope panel before it destroys the bullet.
 */
#include "player/golden_effect_controller.h"

#include <nlohmann/json.hpp>

#include "core/level_state.h"
#include "enemies/enemy_damage.h"
#include "platform/anim/animation.h"
#include "platform/core/class_wide.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace brack {

void golden_effect_controller::reflect(TypeBuilder<golden_effect_controller>& t) {
  t.field("cam_object", &golden_effect_controller::cam_object)
      .field("final_target", &golden_effect_controller::final_target)
      .field("final_gb", &golden_effect_controller::final_gb)
      .field("start_position", &golden_effect_controller::start_position)
      .field("speed_lerper", &golden_effect_controller::speed_lerper)
      .field("time_of_lerper", &golden_effect_controller::time_of_lerper)
      .field("start_movement", &golden_effect_controller::start_movement)
      .field("zoom_panel", &golden_effect_controller::zoom_panel)
      .message<&golden_effect_controller::set_final_target>("set_final_target")
      .message<&golden_effect_controller::set_final_gb>("set_final_gb")
      .message<&golden_effect_controller::start_moving>("start_moving");
}
BRACK_REGISTER(golden_effect_controller)

namespace {
Animation* cam_animation(const ObjectRef& cam) {
  return cam ? cam->get_component<Animation>() : nullptr;
}
}  // namespace

void golden_effect_controller::awake() {
  // The gun already froze them; soldiers it could not reach in time (made
  // during the same frame) are told again.
  for (GameObject* soldier : world().find_all_with_tag("enemy_soldier"))
    send(*soldier, "golden_shot_stop_navmesh_agent", None{}, true);
  // The time scale belongs to the whole world, so a flight has to end through finish(), which sets
  // it back to 1.
  world().set_time_scale(kSlowMotion);
  level_state::is_golden_bullet = true;
  if (GameObject* panel = find_with_tag("zoom_panel")) {
    // The reference is kept so that finish() can show the panel again without searching for it.
    zoom_panel = panel->ref();
    panel->set_active(false);
  }
}

void golden_effect_controller::on_enable() {
  send(game_object(), "play_fire_sound", None{}, true);
}

void golden_effect_controller::start() {
  if (GameObject* sound = find_with_tag("interactive_sound")) send(*sound, "play_golden_shot");
  Animation* anim = cam_animation(cam_object);
  const float length = anim ? anim->length(kCamClip) : 0.0f;
  if (length <= 0.0f) {
    // Without its clip the flight still has to end: a short, plain one.
    log().warning("golden bullet: camera clip cam_anim1 is not found");
    time_of_lerper = 0.25f;
  } else {
    // A clip of 5.8 s gives a flight of 5.8 / 14.5 = 0.4 scaled seconds, while the clip at speed
    // 2.5 would need 2.32. The flight therefore ends first, and finish() stops the clip.
    time_of_lerper = length / 14.5f;
    anim->set_clip_speed(kCamClip, 2.5f);
  }
  // update() interpolates from this fixed point, not from the moving position, so the bullet
  // covers the path at an even rate per scaled second.
  start_position = transform().position();
}

void golden_effect_controller::set_final_target(const Vec3& point) {
  final_target = point;
  const Vec3 to = point - transform().position();
  // A target closer than 0.0001 units (1e-8 squared) keeps the present rotation, since a zero
  // vector has no direction to normalize.
  if (glm::dot(to, to) > 1e-8f) transform().set_rotation(look_rotation(glm::normalize(to)));
}

void golden_effect_controller::set_final_gb(const ObjectRef& target) {
  // An empty reference leaves the earlier target in place.
  if (target) final_gb = target;
}

void golden_effect_controller::start_moving() {
  start_movement = true;
  send(game_object(), "fade_out", None{}, true);
  world().set_time_scale(kSlowMotion);
  if (Animation* anim = cam_animation(cam_object)) anim->cross_fade(kCamClip, 0.01f);
}

void golden_effect_controller::update() {
  // While the world's time is stopped the flight waits and leaves the time scale alone.
  if (world().time().time_scale <= 0.0f || !start_movement) return;
  const float dt = delta_time();
  speed_lerper += dt / time_of_lerper;
  // Going from 0.5 down to 0.1 at 0.5 per second takes 0.8 s of delta time, so a shorter flight
  // lands before the slowest speed is reached.
  world().set_time_scale(move_towards(world().time().time_scale, kSlowestMotion, 0.5f * dt));
  transform().set_position(lerp(start_position, final_target, speed_lerper));
  if (speed_lerper < 1.0f) return;
  if (final_gb) {
    impact();
  } else {
    // The target went before the bullet arrived (another shot, a blast):
    // close the sequence the same way, with nobody left to kill.
    finish();
  }
}

void golden_effect_controller::impact() {
  GameObject& target = *final_gb;
  // A soldier takes the damage itself. A body part passes it to the nearest enemy_damage at or
  // above it, and a target with neither tag is not damaged.
  if (target.compare_tag("enemy_soldier") || target.compare_tag("body")) {
    GameObject* receiver = &target;
    if (target.compare_tag("body")) {
      enemy_damage* health = target.get_component_in_parent<enemy_damage>();
      receiver = health ? &health->game_object() : nullptr;
      if (!receiver) log().warning("golden bullet: enemy_damage is not found on the target");
    }
    if (receiver) send(*receiver, "damage_is", kKillDamage);
  }
  finish();
}

void golden_effect_controller::finish() {
  // Cleared first, so that update() cannot close the flight a second time if it runs again before
  // the object is gone.
  start_movement = false;
  world().set_time_scale(1.0f);
  send(game_object(), "play_hit_sound", None{}, true);
  if (GameObject* cam = cam_object.get()) {
    // The camera is a child of the bullet and would be destroyed with it unless detached first. On
    // this branch is_golden_bullet stays set, as the camera still has its way back to make.
    cam->set_parent(nullptr);
    if (Animation* anim = cam_animation(cam_object)) anim->stop();
    send(*cam, "start_backing", game_object().ref());
  } else {
    // No camera to bring home: the freeze ends here.
    level_state::is_golden_bullet = false;
  }
  if (zoom_panel) zoom_panel->set_active(true);
  destroy(game_object());
}

}  // namespace brack
