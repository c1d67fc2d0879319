/*
 * Runs a soldier that plays named clips, from placement to corpse. While is_running is set,
 * update() only steps a paratrooper's descent; once it is cleared the soldier turns to the player.
 * In both phases the current clip is started again when it has ended, and starting the shooting
 * clip is what fires a bullet. Hits come in as messages or through the trigger, lower health_value
 * and end in die(), which runs once because is_soldier_dead is set there and tested by its
 * callers. After a death is_dead holds update() back, so the death clip is not restarted.
 */
#include "enemies/enemy_controller.h"

#include "core/game_manager.h"
#include "core/interface_mode.h"
#include "core/level_state.h"
#include "core/projectile_damage.h"
#include "core/saturating.h"
#include "enemies/dest_positions.h"
#include "enemies/enemy_bullet_mover.h"
#include "enemies/soldier_common.h"
#include "platform/anim/animation.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace brack {

// The message names are what senders pass to send(). on_trigger_enter() below reaches other
// soldiers through "explode", so renaming one here breaks such a link without a compile error.
void enemy_controller::reflect(TypeBuilder<enemy_controller>& t) {
  t.field("health_value", &enemy_controller::health_value)
      .field("is_dead", &enemy_controller::is_dead)
      .field("is_soldier_dead", &enemy_controller::is_soldier_dead)
      .field("is_running", &enemy_controller::is_running)
      .field("is_paratrooper", &enemy_controller::is_paratrooper)
      .field("parachute_obj", &enemy_controller::parachute_obj)
      .field("animations", &enemy_controller::animations)
      .field("current_animation", &enemy_controller::current_animation)
      .field("anim", &enemy_controller::anim)
      .field("bullet_template", &enemy_controller::bullet_template)
      .field("bullet_fire_pos", &enemy_controller::bullet_fire_pos)
      .field("blood_template", &enemy_controller::blood_template)
      .field("blood_ins_pos", &enemy_controller::blood_ins_pos)
      .field("air_strike_explosion", &enemy_controller::air_strike_explosion)
      .field("arrow_ptr", &enemy_controller::arrow_ptr)
      .field("health_dis_contrl", &enemy_controller::health_dis_contrl)
      .field("player", &enemy_controller::player)
      .field("player_pos", &enemy_controller::player_pos)
      .field("cam_transform", &enemy_controller::cam_transform)
      .field("target_point", &enemy_controller::target_point)
      .field("counter", &enemy_controller::counter)
      .field("bullet_count", &enemy_controller::bullet_count)
      .field("my_pos_id", &enemy_controller::my_pos_id)
      .field("gui_script", &enemy_controller::gui_script)
      .field("gameobject_rigid", &enemy_controller::gameobject_rigid)
      .message<&enemy_controller::damage_is>("damage_is")
      .message<&enemy_controller::damage>("damage")
      .message<&enemy_controller::die_with_air_strike>("die_with_air_strike")
      .message<&enemy_controller::explode>("explode")
      .message<&enemy_controller::start_shooting>("start_shooting")
      .message<&enemy_controller::my_spawn_id>("my_spawn_id");
}
BRACK_REGISTER(enemy_controller)

namespace {
constexpr Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// How many firing positions the level's registry holds.
int firing_position_count(World& world) {
  // A missing holder or registry counts as zero positions, and start() then leaves my_pos_id as it
  // is.
  GameObject* holder = world.find_with_tag("dest_pos");
  const dest_positions* registry = holder ? holder->get_component<dest_positions>() : nullptr;
  return registry ? static_cast<int>(registry->dest_pos.size()) : 0;
}
}  // namespace

const std::string& enemy_controller::clip(int slot) const {
  // The method returns a reference, so the empty fallback has to outlive the call. Callers test
  // for an empty name before they play it.
  static const std::string none;
  if (slot < 0 || static_cast<std::size_t>(slot) >= animations.size()) {
    log().warning(game_object().path() + ": enemy_controller has no clip " + std::to_string(slot));
    return none;
  }
  return animations[static_cast<std::size_t>(slot)];
}

void enemy_controller::awake() {
  if (!is_paratrooper) return;
  const Vec3 placed = transform().position();
  // The landing point is taken before the lift: a trooper placed at height 10 starts at 60 and
  // comes down to 9.7.
  target_point = placed - Vec3(0.0f, 0.3f, 0.0f);
  transform().set_position(placed + Vec3(0.0f, 50.0f, 0.0f));
}

void enemy_controller::start() {
  if (GameObject* p = find_with_tag("Player")) {
    player = p->ref();
    player_pos = p->transform().position();
  }
  if (Camera* cam = Camera::main(world())) cam_transform = cam->game_object().ref();
  const int positions = firing_position_count(world());
  // An id already given through my_spawn_id() is kept if it fits: with 6 positions, 4 stays and 6
  // is drawn anew.
  if (positions > 0 && (my_pos_id == -1 || my_pos_id >= positions))
    my_pos_id = random().range(0, positions);
  is_running = true;
  // awake() has already set a paratrooper's landing point, so it must not be cleared here.
  if (!is_paratrooper) target_point = Vec3(0.0f);
  if (!anim) anim = Ref<Animation>(game_object().get_component_in_children<Animation>());
  current_animation = clip(kFirstClip);
  if (Animation* a = anim.get(); a && !current_animation.empty())
    a->cross_fade(current_animation, 0.01f);
  if (GameObject* gui = find_with_tag("ingamegui")) gui_script = gui->ref();
  if (GameManager::level_no <= 9 && arrow_ptr) arrow_ptr->set_active(true);
  transform().set_euler_angles(Vec3(0.0f, static_cast<float>(random().range(0, 360)), 0.0f));
  if (!gameobject_rigid)
    gameobject_rigid = Ref<Rigidbody>(game_object().get_component<Rigidbody>());
}

void enemy_controller::face(const Vec3& point) {
  Vec3 to = point - transform().position();
  // Without the height difference the soldier turns about the vertical and does not lean. The
  // length test keeps a zero vector out of normalize, which would divide by zero.
  to.y = 0.0f;
  if (glm::dot(to, to) > 1e-8f) transform().set_rotation(look_rotation(glm::normalize(to)));
}

void enemy_controller::update() {
  // Any mode other than playing freezes the soldier. A dead paratrooper still has its body
  // released, and the gravity test keeps that from being repeated every frame.
  if (is_dead || interface_mode::Mode != interface_mode::playing) {
    if (is_dead && is_paratrooper) {
      if (parachute_obj) parachute_obj->set_active(false);
      if (Rigidbody* body = gameobject_rigid.get(); body && !body->use_gravity) make_body_fall();
    }
    return;
  }
  if (is_running) {
    // The descent moves on every fifth frame, by one frame's time: at 60 frames a second a step is
    // 45 / 60 = 0.75 units, with 12 steps a second, so about 9 units a second.
    if (++counter >= 5) {
      counter = 0;
      if (is_paratrooper) run_descent();
    }
  } else {
    face(player_pos);
  }
  Animation* a = anim.get();
  // Nothing happens while the clip still plays, so the length of the shooting clip sets the rate
  // of fire, and the first shot leaves when that clip first starts.
  if (!a || current_animation.empty() || a->is_playing(current_animation)) return;
  a->cross_fade(current_animation, 0.01f);
  if (current_animation == clip(kShootClip) && !level_state::is_golden_bullet)
    fire_bullet();
}

void enemy_controller::run_descent() {
  transform().set_position(
      move_towards(transform().position(), target_point, 45.0f * delta_time()));
  face(player_pos);
  // update() keeps calling this during the half second before the routine clears is_running;
  // landing_ keeps a second routine from being started meanwhile.
  if (landing_ || glm::distance(transform().position(), target_point) >= 0.2f) return;
  landing_ = true;
  start_routine(start_shooting_paraTrooper());
  if (parachute_obj) parachute_obj->set_active(false);
}

Routine enemy_controller::start_shooting_paraTrooper() {
  co_await wait_seconds(0.5f);
  is_running = false;
  current_animation = clip(kShootClip);
}

void enemy_controller::fire_bullet() {
  if (!bullet_template) return;
  const Vec3 from =
      bullet_fire_pos ? bullet_fire_pos->transform().position() : transform().position();
  GameObject* bullet = world().instantiate(bullet_template, from, kIdentity);
  if (!bullet) return;
  const Vec3 cam = cam_transform ? cam_transform->transform().position() : player_pos;
  Vec3 aim = soldier::quick_shot_aim(cam);
  // Shots 5, 10, 15 and so on swap the quick-shot aim for player_pos, the position that start()
  // stored.
  ++bullet_count;
  // Now and then a shot is dead on.
  if (bullet_count % 5 == 0) aim = player_pos;
  if (auto* mover = bullet->get_component<enemy_bullet_mover>()) mover->target = aim;
}

void enemy_controller::start_shooting() {
  // A paratrooper ignores the alarm; run_descent() brings it to the shooting clip after landing.
  if (is_paratrooper) return;
  is_running = false;
  current_animation = clip(kShootClip);
}

void enemy_controller::my_spawn_id(int id) {
  my_pos_id = id;
}

void enemy_controller::after_hit() {
  if (health_dis_contrl) send(*health_dis_contrl, "change_health", health_value);
  if (blood_template) {
    const Vec3 at = blood_ins_pos ? blood_ins_pos->transform().position() : transform().position();
    world().instantiate(blood_template, at, kIdentity);
  }
}

// Shared ending for damage that comes as a message. Without an Animation the kill is still counted
// and the body removed, since die() lies outside the test.
void enemy_controller::fall_dead(int death_slot, float fade, float speed) {
  is_dead = true;
  if (Animation* a = anim.get()) {
    const std::string& name = clip(death_slot);
    if (!name.empty()) {
      a->cross_fade(name, fade);
      if (speed != 1.0f) a->set_clip_speed(name, speed);
    }
    current_animation = name;
  }
  die();
}

void enemy_controller::damage_is(float amount) {
  if (is_soldier_dead) return;
  // The cast drops the fraction: a hit of 2.9 takes 2, and one below 1 takes nothing.
  health_value -= static_cast<int>(amount);
  after_hit();
  if (health_value <= 0) fall_dead(kDeathClip, 0.01f);
}

void enemy_controller::damage() {
  damage_is(200.0f);
}

void enemy_controller::die_with_air_strike() {
  if (is_soldier_dead) return;
  health_value -= 1000;
  after_hit();
  // Only a soldier with more than 1000 health gets past this blow, and then no explosion is
  // placed.
  if (health_value > 0) return;
  if (air_strike_explosion)
    world().instantiate(air_strike_explosion, transform().position(), kIdentity);
  fall_dead(kDeathClip, 0.01f);
}

void enemy_controller::explode(const Vec3& blast_point) {
  if (is_soldier_dead) return;
  if (glm::distance(transform().position(), blast_point) > kBlastReach) return;
  // The body is handed to physics before health is checked, so a soldier that survives the blast
  // is released too.
  make_body_fall();
  health_value -= 100;
  after_hit();
  if (health_value <= 0) fall_dead(kBlastDeathClip, 0.01f, 0.8f);
}

void enemy_controller::make_body_fall() {
  if (Rigidbody* body = gameobject_rigid.get()) {
    body->is_kinematic = false;
    body->use_gravity = true;
  }
}

void enemy_controller::on_trigger_enter(const Contact& contact) {
  if (contact.tag != "Bullet" || !contact.other) return;
  GameObject& projectile = *contact.other;
  if (const auto* carrier = projectile.get_component<projectile_damage>()) {
    // From 81 up, the other soldiers are sent this position and each measures its own distance
    // against kBlastReach. explode() sends nothing on, so the shock does not chain.
    const float dealt = carrier->damage_value();
    health_value -= static_cast<int>(dealt);
    if (health_dis_contrl) send(*health_dis_contrl, "change_health", health_value);
    // A heavy round shakes everyone standing near.
    if (dealt >= 81.0f)
      for (GameObject* other : world().find_all_with_tag("enemy_soldier"))
        if (other != &game_object()) send(*other, "explode", transform().position(), true);
  } else {
    // A projectile without projectile_damage counts as a flat 50, so two such hits finish a
    // soldier of 100.
    health_value -= 50;
  }
  if (blood_template) {
    const Vec3 at = blood_ins_pos ? blood_ins_pos->transform().position() : transform().position();
    world().instantiate(blood_template, at, kIdentity);
  }
  // A corpse still bleeds when hit, but the steps below run for the first death only.
  if (health_value > 0 || is_soldier_dead) return;
  is_dead = true;
  if (Animation* a = anim.get()) {
    a->stop();
    const std::string& name = clip(kDeathClip);
    if (!name.empty()) a->cross_fade(name, 0.1f);
    current_animation = name;
  }
  die();
  send(projectile, "Active", None{}, true);
}

void enemy_controller::die() {
  is_soldier_dead = true;
  // The new tag takes the corpse out of the "enemy_soldier" search in on_trigger_enter().
  game_object().set_tag("dead_soldier");
  GameManager::soldier_killed = saturating_add(GameManager::soldier_killed, 1);
  if (gui_script) send(*gui_script, "update_soldier_killed", None{}, true);
  destroy(game_object(), kCorpseSeconds);
}

}  // namespace brack
