/*
 * Takes a soldier through a loop of running, volley and crouch, paced by its animator.
 * start_attack() sets the animator's bools and await() names the state to expect. update() then
 * waits for that state to be entered, which is when bullets leave, and after that for it to end,
 * when check_end_state() chooses what comes next. The variant given at construction picks the
 * opening move, the volley length and the way of shooting, while two virtual hooks let a subclass
 * change what follows a volley and a crouch.
 */
#include "enemies/enemy_attacker.h"

#include "core/game_data.h"
#include "core/level_state.h"
#include "enemies/dest_positions.h"
#include "enemies/enemy_bullet_mover.h"
#include "enemies/soldier_common.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace brack {

// --- set-up -----------------------------------------------------------------

void enemy_attacker::awake() {
  if (!anim_controller)
    anim_controller = Ref<Animator>(game_object().get_component_in_children<Animator>(true));
  // Has to come before start(): the opening run reads its route from the registry, and without one
  // the soldier attacks from where it stands.
  if (variant_.registry_at_creation) find_registry();
}

void enemy_attacker::on_enable() {
  if (variant_.detaches_when_enabled && game_object().parent()) game_object().set_parent(nullptr);
}

void enemy_attacker::start() {
  if (variant_.runs_first)
    request_for_next_attacking_pos();
  else
    start_attack();
  if (GameObject* p = find_with_tag("Player")) player_transform = p->ref();
  if (GameObject* c = find_with_tag("MainCamera")) cam_transform = c->ref();
}

void enemy_attacker::find_registry() {
  if (GameObject* registry = find_with_tag("dest_pos"))
    attacking_pos_class = Ref<dest_positions>(registry->get_component<dest_positions>());
}

ObjectRef enemy_attacker::attack_route_start() const {
  if (!attacking_pos_class) return {};
  return ObjectRef(attacking_pos_class->attack_position(my_spawn_id_is));
}

// --- interface --------------------------------------------------------------

void enemy_attacker::request_for_next_attacking_pos() {
  ObjectRef first = attack_route_start();
  if (!first) {
    // Without a route the soldier still fights, from where it stands.
    log().warning(game_object().path() + ": no attack route for spawn id " +
                  std::to_string(my_spawn_id_is) + ", attacking from here");
    start_attack();
    return;
  }
  target_transform = first;
  move_to_next_pos();
}

void enemy_attacker::move_to_next_pos() {
  is_running = true;
  set_bool("running", true);
  set_float("rand_running", 0.0f);
}

void enemy_attacker::next_pos_is(ObjectRef target_transform_is, int) {
  target_transform = target_transform_is;
  move_to_next_pos();
}

void enemy_attacker::start_attack() {
  is_running = false;
  // range() leaves out its upper bound, hence the + 1: bounds of 5 and 7 give 5, 6 or 7.
  max_shooting_allowed = random().range(variant_.volley_min, variant_.volley_max + 1);
  set_bool("hide", true);
  set_bool("attack", true);
  set_bool("shoot", true);
  await(kShootingState);
  face_player();
}

void enemy_attacker::check_end_state() {
  // The animator is still in the awaited state, so there is nothing to decide yet.
  if (in_state(current_state_name)) return;
  // Cleared before the branches because await() inside them raises it again; cleared afterwards,
  // it would stop the loop for good.
  waiting_end_state = false;
  if (current_state_name == states[kShootingState]) {
    ++shoot_counter;
    // Counts finished shooting states. With a maximum of 5 the counter reaches 6 when the sixth
    // state ends, and that closes the volley.
    if (shoot_counter > max_shooting_allowed) {
      shoot_counter = 0;
      set_bool("shoot", false);
      wait_ = false;
      set_bool("attack", false);
      after_full_volley();
      await(kCrouchState);
    } else {
      await(kShootingState);
    }
  } else if (current_state_name == states[kCrouchState]) {
    after_crouch();
  } else if (current_state_name == states[kHitState]) {
    // The hit state is awaited only when a hit broke off a run, so the soldier now resumes running
    // to the same target.
    is_running = true;
    set_bool("being_hit", false);
  }
}

void enemy_attacker::true_bool() {
  // Runs a moment after entry_phase() asked for it. If the volley has ended meanwhile, the attack
  // bool is off and no further shot is armed.
  if (get_bool("attack")) wait_ = true;
}

Routine enemy_attacker::flash_the_muzzel() {
  if (muzzle) muzzle->set_active(true);
  co_await wait_seconds(variant_.muzzle_seconds);
  // Tested again because the flash object may have gone during the wait.
  if (muzzle) muzzle->set_active(false);
}

const AnimClip* enemy_attacker::GetAnimationClipFromAnimatorByName(const Animator* animator,
                                                                   const std::string& name) {
  const AnimClip* clip = animator ? animator->clip(name) : nullptr;
  if (!clip) log().error("Animation clip: " + name + " not found");
  return clip;
}

// --- the frame ----------------------------------------------------------------

bool enemy_attacker::frozen() const {
  if (level_state::is_golden_bullet) return true;
  return variant_.stops_at_level_end && game_data::is_game_end;
}

void enemy_attacker::update() {
  // A corpse waiting to be removed fires no more.
  if (game_object().compare_tag("dead_soldier")) return;
  if (frozen()) return;
  if (is_running) run_to_target();
  if (!waiting_end_state) return;
  // The end of a state is looked for only once its start was seen. Otherwise a state the animator
  // has not reached yet would pass for one already left, and the volley would be cut short.
  if (!wait_for_anim_start) {
    check_end_state();
    return;
  }
  if (variant_.simple_shots)
    entry_phase_simple();
  else
    entry_phase();
}

void enemy_attacker::run_to_target() {
  if (!target_transform) return;
  const Vec3 target = target_transform->transform().position();
  transform().set_position(move_towards(transform().position(), target, speed * delta_time()));
  face(target);
  // Arrival is tested on every fifth running frame. The delay does no harm, as move_towards()
  // stops at the target instead of passing it.
  if (++counter < kFramesPerArrivalCheck) return;
  counter = 0;
  if (glm::distance(transform().position(), target) <= kArrivalDistance) {
    is_running = false;
    start_attack();
  }
}

// Keeps firing over several frames of one state. temp counts those frames: with a maximum of 5 it
// climbs from 0 to 6 in six frames, and the seventh ends the phase. The crouch state passes
// through here as well, but the attack bool is off by then, so no shot is armed.
void enemy_attacker::entry_phase() {
  if (!in_state(current_state_name)) return;
  if (temp > max_shooting_allowed) {
    temp_pos = volley_aim_point();
    wait_for_anim_start = false;
    temp = 0;
  } else {
    ++temp;
  }
  // temp_pos starts at the origin, so the first phase picks its aim here. After that, each phase
  // picks the aim for the next one as it ends.
  if (pos_bool) {
    temp_pos = volley_aim_point();
    pos_bool = false;
  }
  // Each arming of wait_ is used up by one shot.
  if (wait_) {
    wait_ = false;
    face_player();
    if (!level_state::is_golden_bullet) {
      if (variant_.slows_animation && anim_controller) anim_controller->speed = kShotAnimationSpeed;
      if (fire_bullet(temp_pos) && variant_.muzzle_seconds > 0.0f)
        start_routine(flash_the_muzzel());
    }
  }
  // Arms the shot for a later frame; asking again each frame is what lets several bullets leave
  // during one state.
  invoke("true_bool", kTrueBoolDelay);
}

void enemy_attacker::entry_phase_simple() {
  if (!in_state(current_state_name)) return;
  // Dropped before the shot, so the next frame no longer comes here and one state yields at most
  // one bullet.
  wait_for_anim_start = false;
  if (current_state_name != states[kShootingState]) return;
  face_player();
  if (!level_state::is_golden_bullet) fire_bullet(simple_aim_point());
}

// --- helpers ------------------------------------------------------------------

void enemy_attacker::await(int state_index) {
  current_state_name = states[static_cast<std::size_t>(state_index)];
  waiting_end_state = true;
  wait_for_anim_start = true;
}

void enemy_attacker::set_bool(const char* name, bool value) {
  if (anim_controller) anim_controller->set_bool(name, value);
}

void enemy_attacker::set_float(const char* name, float value) {
  if (anim_controller) anim_controller->set_float(name, value);
}

bool enemy_attacker::get_bool(const char* name) const {
  return anim_controller && anim_controller->get_bool(name);
}

bool enemy_attacker::in_state(const std::string& name) const {
  // Without an animator this is false for every name, so the entry phase never gets past its first
  // test and the soldier does not fire.
  return anim_controller && anim_controller->is_name(name);
}

void enemy_attacker::face(const Vec3& point) {
  soldier::face(transform(), point);
}

void enemy_attacker::face_player() {
  if (player_transform) face(player_transform->transform().position());
}

Vec3 enemy_attacker::player_position() const {
  return player_transform ? player_transform->transform().position() : Vec3(0.0f);
}

Vec3 enemy_attacker::camera_position() const {
  // Falls back to the player, and through player_position() to the origin when neither object was
  // found.
  return cam_transform ? cam_transform->transform().position() : player_position();
}

Vec3 enemy_attacker::volley_aim_point() const {
  const int m = max_shooting_allowed;
  // With a maximum of 5, each offset is a whole number from -5 to 4, since the upper bound is left
  // out.
  const float x = static_cast<float>(random().range(-m, m));
  const float y = static_cast<float>(random().range(-m, m));
  return camera_position() + Vec3(x, y, 0.0f);
}

Vec3 enemy_attacker::simple_aim_point() const { return soldier::quick_shot_aim(camera_position()); }

GameObject* enemy_attacker::fire_bullet(const Vec3& aim) {
  if (!bullet_template) {
    log().warning(game_object().path() + ": " + type().name + " has no bullet_template");
    return nullptr;
  }
  const Vec3 from =
      bullet_fire_pos ? bullet_fire_pos->transform().position() : transform().position();
  // Created unrotated; aim_at() below turns it towards its target.
  GameObject* bullet = world().instantiate(bullet_template, from, Quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (!bullet) return nullptr;
  enemy_bullet_mover* mover = bullet->get_component<enemy_bullet_mover>();
  if (mover) mover->aim_at(aim);
  play_fire_sound();
  ++bullet_count;
  if (mover && bullet_count % 5 == 0) mover->aim_at(player_position());
  return bullet;
}

void enemy_attacker::play_fire_sound() {
  if (GameObject* cues = find_with_tag("interactive_sound")) send(*cues, "play_fire_sound");
}

}  // namespace brack
