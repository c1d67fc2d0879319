// The physics world: Bullet underneath, scene objects on top. Colliders and
// Rigidbodies register themselves when enabled; before every step and every
// ray the world takes the poses of their objects, after every step dynamic
// bodies move their objects, then trigger and collision enter/exit events go
// to the behaviours of both objects.
//
// Events: collision events need a dynamic body on one side; trigger events
// come from any collider meeting a trigger, and a trigger moved by code also
// meets whatever it swept through since the last step. Each goes to every
// behaviour of both objects (disabled ones too, so a handler can wake one),
// once when the contact starts and once when it ends, also when a collider
// is disabled or its object deactivated or destroyed (the survivor hears of
// it; a destroyed object's handle in the Contact already tests false).
//
// Layers: an object's layer (0..31) is its collision group; two colliders
// meet only when the layer matrix lets their layers collide (all do by
// default). Ray and overlap queries take a layer mask (bit n = layer n).
//
//   Physics* physics = world.service<Physics>();
//   RaycastHit hit;
//   if (physics->raycast(origin, dir, 1500.0f, hit, ~layer_bit(8))) ...
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/service.h"
#include "platform/physics/collider.h"

namespace brack {

class World;
class GameObject;
class Collider;
class Rigidbody;

inline constexpr std::uint32_t kAllLayers = 0xffffffffu;
constexpr std::uint32_t layer_bit(int layer) {
  return layer >= 0 && layer < 32 ? (1u << layer) : 0u;
}

struct RaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  GameObject* object = nullptr;  // the collider's object
  Rigidbody* rigidbody() const;
};

enum class JointKind { cone_twist, hinge };

struct JointLimits {
  float swing_degrees = 35.0f;  // cone half-angle (cone-twist) or hinge range
  float twist_degrees = 20.0f;  // cone-twist only
};

class Physics : public EngineService {
 public:
  Physics();
  ~Physics() override;
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // The world's physics, or null when it has none.
  static Physics* of(const World& world);

  // --- queries (they ignore triggers) --------------------------------------
  // The nearest hit along `direction` within `reach`; false when none.
  bool raycast(const Vec3& origin, const Vec3& direction, float reach, RaycastHit& hit,
               std::uint32_t layer_mask = kAllLayers);
  std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float reach,
                                    std::uint32_t layer_mask = kAllLayers);
  // Every collider along the ray, nearest first.
  std::vector<RaycastHit> raycast_all(const Vec3& origin, const Vec3& direction, float reach,
                                      std::uint32_t layer_mask = kAllLayers);
  // Colliders (triggers included when asked) touching a sphere.
  std::vector<Collider*> overlap_sphere(const Vec3& center, float radius,
                                        std::uint32_t layer_mask = kAllLayers,
                                        bool include_triggers = false);

  // Free helpers for game code: no physics in the world means no hit.
  static bool raycast(const World& world, const Vec3& origin, const Vec3& direction, float reach,
                      RaycastHit& hit, std::uint32_t layer_mask = kAllLayers);

  // --- settings ------------------------------------------------------------
  Vec3 gravity() const { return gravity_; }
  void set_gravity(const Vec3& g);
  void set_layer_collision(int a, int b, bool collide);
  bool layers_collide(int a, int b) const;

  // --- joints (the ragdoll's) ----------------------------------------------
  // Joins two bodies at a world point; `axis` is the twist (cone) or hinge
  // axis in world space. Returns an id for remove_joint, 0 on bad input.
  int add_joint(Rigidbody& parent, Rigidbody& child, const Vec3& world_pivot, const Vec3& axis,
                JointKind kind, const JointLimits& limits = {});
  void remove_joint(int id);

  // Takes the poses of every collider's object now (steps and rays do this
  // themselves).
  void sync();
  std::size_t collider_count() const;
  std::size_t body_count() const;

  // --- EngineService -------------------------------------------------------
  void on_fixed_step(World& world, float fixed_dt) override;
  void on_object_freed(World& world, GameObject& object) override;

  // --- used by Collider and Rigidbody ---------------------------------------
  void add(Collider& c);
  void remove(Collider& c);  // contacts end with exit events
  void forget(Collider& c);  // silent (teardown)
  void add(Rigidbody& b);
  void remove(Rigidbody& b);
  void forget(Rigidbody& b);
  bool is_sleeping(const Rigidbody& b) const;
  void set_kinematic_target(Rigidbody& b, const Vec3* position, const Quat* rotation);
  void on_end_of_frame(World& world) override;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  Vec3 gravity_{0.0f, -9.81f, 0.0f};
};

}  // namespace brack
