// The gun's shot: check that it may fire, kick the view, cast the
// centre-screen ray, resolve what it hit into a bullet (or a golden bullet),
// and consume the cartridge.
#include "player/Gun.h"

#include "core/game_manager.h"
#include "enemies/enemy_damage.h"
#include "platform/anim/animation.h"
#include "platform/assets/model_instance.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/ragdoll.h"
#include "platform/physics/rigidbody.h"
#include "player/bullet_manager.h"
#include "player/camera_controller.h"
#include "player/player_bullet_mover.h"

namespace brack {

namespace {
// How long a semi-automatic gun shows its muzzle flash, seconds.
constexpr float kMuzzleFlashSeconds = 0.05f;
// Each axis of a bullet's aim point scatters by up to this around the hit.
constexpr float kAimScatter = 0.35f;
// A shot into empty sky aims this far ahead of the camera.
constexpr float kSkyAimDistance = 150.0f;
// Consecutive misses after the alarm that cost the player health, and what
// they cost on the early levels and after them.
constexpr int kMissesForPenalty = 2;
constexpr int kLastEarlyLevel = 7;
constexpr float kEarlyMissPenalty = 12.0f;
constexpr float kLateMissPenalty = 6.0f;
// The ejected case: push along the spawn point's right, spin, lifetime.
constexpr float kShellPush = 2.0f;
constexpr float kShellSpin = 10.0f;
constexpr float kShellSeconds = 5.0f;
constexpr float kFullTurn = 360.0f;

}  // namespace

// can_fire() comes first so that a refused shot changes nothing. consume() comes last because it
// rewrites the ammunition, state and time stamps that can_fire() tests.
void Gun::Shoot() {
  if (!can_fire()) return;
  kick();
  const ShotHit shot = cast_centre_ray(kRayReach);
  resolve(shot);
  consume();
}

// --- check -----------------------------------------------------------------------

bool Gun::can_fire() const {
  if (is_gernade || !Active) return false;
  const float now = static_cast<float>(time().time);
  // With a FireRate of 0.2, a shot at 10.0 s blocks another at 10.1 s. The gun must also be ready
  // and hold a cartridge, so cooling, bolting and reloading all block the trigger.
  return now - timefire >= FireRate && gunState == GunState::ready && AmmoIn >= 1;
}

// --- kick ------------------------------------------------------------------------

void Gun::kick() {
  if (!is_rocket_launcher && non_zoom_panel) {
    if (auto* a = non_zoom_panel->get_component<Animation>()) a->set_enabled(true);
    non_zoom_panel->transform().set_local_scale(Vec3(1.0f));
  }
  if (camera_controller* rig = camera_rig()) rig->kick(KickPower);
  play_sound(SoundGunFire);
  if (is_rocket_launcher) {
    show(rocket, false);
    send_interface("rocket_used");
  }
  if (SemiAuto) {
    show(muzzle, true);
    invoke("hide_muzzle", kMuzzleFlashSeconds);
  }
}

// --- cast ------------------------------------------------------------------------

Gun::ShotHit Gun::cast_centre_ray(float reach) const {
  ShotHit shot;
  Camera* cam = Camera::main(world());
  if (!cam) return shot;
  shot.ray = cam->screen_point_to_ray(Vec3(screen_width_mid, screen_height_mid, 0.0f));
  RaycastHit hit;
  // hit is set only together with point and object, which is why the later steps use shot.object
  // without a null check once shot.hit is true.
  if (Physics::raycast(world(), shot.ray.origin, shot.ray.direction, reach, hit,
                       ~layer_bit(kPlayerLayer)) &&
      hit.object) {
    shot.hit = true;
    shot.point = hit.point;
    shot.object = hit.object;
  }
  return shot;
}

// --- resolve ---------------------------------------------------------------------

void Gun::resolve(const ShotHit& shot) {
  ++shots_fired;
  const int missed_before = bullet_missed;
  resolve_hit(shot);
  // A miss is recognised by a rise in bullet_missed. A shot at a wall has shot.hit true, but
  // count_miss() takes bullet_missed from 3 to 4, so shots_hit stays as it was.
  if (shot.hit && bullet_missed == missed_before) ++shots_hit;
}

void Gun::resolve_hit(const ShotHit& shot) {
  if (!shot.hit) {
    fire_bullet(shot, nullptr, 0.0f);
    miss_penalty();
    tracer();
    return;
  }
  alarm_once();
  const HitOutcome outcome = classify_hit(shot);
  if (outcome.ordinary_bullet) fire_bullet(shot, outcome.target, outcome.damage * damage_scale, outcome.head);
  miss_penalty();
}

void Gun::alarm_once() {
  if (flag_alarmed) return;
  flag_alarmed = true;
  alarm_enemies();
}

// Head, blocker, golden, body or miss, in that order. The golden test looks
// at the object after the head step: a head hit tests the soldier's root.
Gun::HitOutcome Gun::classify_hit(const ShotHit& shot) {
  HitOutcome out{shot.object, 0.0f, true};
  if (out.target->compare_tag("head")) {
    out.target = head_hit(*out.target);
    out.damage = kHeadDamage;
    out.head = true;
  }
  if (out.target->compare_tag("blocker")) {
    count_miss();
    return out;
  }
  if (turns_golden(*out.target)) {
    fire_golden(shot, *out.target);
    out.ordinary_bullet = is_rocket_launcher;  // the rocket flies as well
    return out;
  }
  if (out.target->compare_tag("Enemy") || out.target->compare_tag("enemy_soldier") ||
      out.target->compare_tag("body")) {
    record_ragdoll_hit(*shot.object, shot.ray);
    out.target = &owner_of(*out.target);
    cons_bullet_miss = 0;
    out.damage += kBodyDamage;
  } else {
    count_miss();
  }
  return out;
}

GameObject* Gun::head_hit(GameObject& head) {
  if (head_shot_obj) {
    ++head_shot_count;
    show(head_shot_obj, true);
    if (GameObject* voice = find_with_tag("interactive_sound"))
      world().send(*voice, "play_head_shot", None{}, true);
  } else {
    log().warning("head shot blip is missing");
  }
  cons_bullet_miss = 0;
  return &owner_of(head);
}

// What a hit collider belongs to: its soldier, or else the root it is part of.
// A gunner rides inside a helicopter's tree; a shot at the gunner is the
// gunner's, never a hit on the helicopter that carries it.
GameObject& Gun::owner_of(GameObject& part) {
  for (GameObject* o = &part; o; o = o->parent())
    if (o->compare_tag("enemy_soldier") || o->compare_tag("dead_soldier")) return *o;
  return *part.root();
}

bool Gun::turns_golden(GameObject& target) const {
  // The tags are tested first, so bullet_manager is asked only about shots that struck a soldier
  // or a body.
  return (target.compare_tag("enemy_soldier") || target.root()->compare_tag("body")) &&
         bullet_manager::Instance(world())->should_golden_bullet();
}

void Gun::count_miss() {
  ++bullet_missed;
  ++cons_bullet_miss;
}

void Gun::fire_golden(const ShotHit& shot, GameObject& target) {
  for (GameObject* soldier : world().find_all_with_tag("enemy_soldier"))
    world().send(*soldier, "golden_shot_stop_navmesh_agent", None{}, true);
  cons_bullet_miss = 0;
  if (golden_bullet_obj) {
    const Vec3 at = golden_bullet_pos ? golden_bullet_pos->transform().position() : transform().position();
    if (GameObject* golden = world().instantiate(golden_bullet_obj, at, kNoRotation)) {
      // The object must already stand at its spawn point here, because set_final_target() works
      // out the bullet's direction from its position.
      world().send(*golden, "set_final_target", shot.point);
      world().send(*golden, "set_final_gb", ObjectRef(&target));
    }
  }
  record_ragdoll_hit(*shot.object, shot.ray);
}

// The soldier's damage receiver, found upward from the collider, learns the
// shot's ray and the body part it hit, for the push of its ragdoll.
void Gun::record_ragdoll_hit(GameObject& collider_object, const Ray& ray) {
  // Without a ragdoll above the collider or under its root there is nothing to push, and the
  // receiver's earlier ray and parts are left alone.
  if (!collider_object.get_component_in_parent<Ragdoll>() &&
      !collider_object.root()->get_component_in_children<Ragdoll>())
    return;
  for (GameObject* o = &collider_object; o; o = o->parent()) {
    auto* receiver = o->get_component<enemy_damage>();
    if (!receiver) continue;
    receiver->ray = ray;
    // The list describes the latest hit only. It stays empty when the collider has no MeshPart or
    // its part_index is negative.
    receiver->parts.clear();
    if (auto* part = collider_object.get_component<MeshPart>(); part && part->part_index >= 0)
      receiver->parts.push_back(part->part_index);
    return;
  }
}

void Gun::fire_bullet(const ShotHit& shot, GameObject* target, float damage, bool head) {
  if (!player_bullet) return;
  const Vec3 from = MissileOuter ? MissileOuter->transform().position() : transform().position();
  GameObject* bullet = world().instantiate(player_bullet, from, kNoRotation);
  if (!bullet) return;
  auto* mover = bullet->get_component<player_bullet_mover>();
  if (!mover) return;
  if (target) {
    mover->target_object = ObjectRef(target);
    mover->damage_is = damage;
    mover->head_shot = head;
  }
  if (shot.hit) {
    Random& r = random();
    mover->target = shot.point + Vec3(r.range(-kAimScatter, kAimScatter), r.range(-kAimScatter, kAimScatter),
                                      r.range(-kAimScatter, kAimScatter));
  } else {
    Camera* cam = Camera::main(world());
    const Vec3 eye = cam ? cam->transform().position() : transform().position();
    mover->target = eye + transform().forward() * kSkyAimDistance;
  }
}

void Gun::miss_penalty() {
  if (cons_bullet_miss < kMissesForPenalty || !flag_alarmed) return;
  // The run is cleared before the gun type is checked, so exempt guns start again from 0 too. For
  // the others, the second miss in a row costs 12 on level 7 and 6 on level 8.
  cons_bullet_miss = 0;
  if (is_machine_gun || SemiAuto || !InfinityAmmo) return;
  if (GameObject* player = find_with_tag("Player"))
    world().send(*player, "make_damage",
                 GameManager::level_no <= kLastEarlyLevel ? kEarlyMissPenalty : kLateMissPenalty, true);
}

void Gun::tracer() {
  if (Bullets) {
    Camera* cam = NormalCamera ? NormalCamera.get() : Camera::main(world());
    if (cam) {
      const Vec3 at = cam->screen_to_world_point(Vec3(0.0f, 0.0f, cam->near_clip_plane));
      if (GameObject* t = world().instantiate(Bullets, at, cam->transform().rotation())) {
        t->transform().set_rotation(look_rotation(cam->transform().forward()));
        destroy(*t, LifeTimeBullet);
      }
    }
  }
  // Counted outside the checks above, so the miss is recorded even when no tracer is made.
  ++bullet_missed;
}

// --- consume ---------------------------------------------------------------------

void Gun::consume() {
  if (is_machine_gun) {
    // The speed uses lerper as it stood before this shot; the step below takes effect at the next
    // one. Each shot moves lerper closer to 1, where the spin is full.
    spinner_speed = lerp(0.0f, kBarrelSpin, lerper);
    lerper = move_towards(lerper, 1.0f, kBarrelSpinUp * delta_time());
  }
  // state_bolting() ejects a case only while boltout is false, so clearing it here allows one case
  // for the next bolt action.
  boltout = false;
  if (Animation* a = anim()) {
    a->stop();
    a->play(ShootPose);
  }
  // One moment serves two waits: can_fire() measures FireRate from timefire, and
  // state_cooling_down() measures CooldownTime from cooldowntime.
  timefire = cooldowntime = static_cast<float>(time().time);

  // A semi-automatic gun refills AmmoIn from Clip at once and stays ready, so FireRate alone paces
  // it. With Clip at 2, two shots take it to 1 and then 0, and the third asks for the reload.
  if (SemiAuto) {
    eject_case();
    if (Clip < 1) {
      gunState = GunState::reload_requested;
    } else {
      AmmoIn = clip_size_bullets;
      report_clip();
      Clip -= 1;
    }
  } else {
    // After the cooldown the gun returns to ready, where state_ready() starts the bolt or asks for
    // a reload once AmmoIn is below 1.
    gunState = GunState::cooling_down;
    AmmoIn -= 1;
  }
  report_clip();
}

void Gun::eject_case() {
  if (!Shell || !ShellSpawn) return;
  Transform& spawn = ShellSpawn->transform();
  GameObject* shell = world().instantiate(Shell, spawn.position(), spawn.rotation());
  if (!shell) return;
  if (auto* body = shell->get_component<Rigidbody>()) {
    body->add_force(spawn.right() * kShellPush);
    Random& r = random();
    const Vec3 spin = to_euler_degrees(euler_degrees(
        Vec3(r.range(0.0f, kFullTurn), r.range(0.0f, kFullTurn), r.range(0.0f, kFullTurn))));
    body->add_torque(spin * kShellSpin);
  }
  destroy(*shell, kShellSeconds);
}

}  // namespace brack
