/*
 * Simulates rigid bodies with Bullet and answers ray and sphere queries. add() only lists a
 * collider or body; the next sync() turns it into Bullet objects, a collider either joining its
 * body's compound or standing alone. A step syncs, applies what code asked of the bodies, lets
 * Bullet advance, writes the poses back to the Transforms, then compares the touching pairs with
 * those of the step before to queue enter and exit events. Queries sync first too, cheaply when
 * nothing has moved. Removal only marks an entry dead and takes it out of Bullet; compact() frees
 * it later, so the raw pointers between entries hold until then.
 */
#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/bullet.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace brack {

namespace {

struct BodyEntry;

// What a Bullet collision object's user pointer leads back to.
struct Proxy {
  // Decides which entry type a Proxy is cast down to. It stays false for a ColliderEntry;
  // add(Rigidbody&) sets it for a body.
  bool is_body = false;
};

// The physics side of one registered collider, owned by Impl::colliders. It is placed in at most
// one way at a time: `body` is set, or `object` is, or neither while it has no shape or waits for
// a sync.
struct ColliderEntry : Proxy {
  Collider* c = nullptr;
  // Copied from the collider's own serial, which survives removal and re-adding, so pair keys and
  // result order stay stable.
  std::uint32_t serial = 0;
  // Set on removal. The entry stays allocated until compact(), so loops must skip it.
  bool dead = false;
  // The shape as built, scale baked in.
  bool built = false;
  ColliderShape built_shape;
  Vec3 built_scale{1.0f};
  // Whether the shape was built for a body. A mesh becomes a hull on a body and a triangle mesh
  // alone, so gaining or losing a body forces a rebuild even when nothing else changed.
  bool built_convex_mesh = false;
  std::unique_ptr<btCollisionShape> shape;
  // The triangles a standalone mesh shape reads through a raw pointer, so they must last as long
  // as the shape is in use. Empty for the other kinds.
  std::unique_ptr<btTriangleMesh> mesh;
  btVector3 offset{0, 0, 0};  // centre, in the object's frame, scaled
  // Placement: a child of a body's compound, or a standalone object.
  BodyEntry* body = nullptr;
  std::unique_ptr<btCollisionObject> object;
  int layer = 0;
  bool trigger = false;
  // Pose bookkeeping for standalone objects.
  btTransform placed;
  bool has_placed = false;
  btTransform checked;  // pose at the last contact check (swept from there)
  bool has_checked = false;
  // The object's Transform::chain_version when its pose and scale were last
  // read: unchanged means the object has not moved since.
  std::uint64_t pose_version = ~0ull;
  // Kept apart from pose_version because scale_changed() runs before sync_poses(): with one shared
  // reading, the first to look would hide the move from the second.
  std::uint64_t scale_version = ~0ull;

  GameObject& owner() const { return c->game_object(); }
  bool convex() const { return shape && shape->isConvex(); }
};

// The physics side of one Rigidbody. The Bullet body is thrown away and made again when its
// colliders or basic settings change, so `body` may be null between syncs while the entry lives
// on.
struct BodyEntry : Proxy {
  Rigidbody* rb = nullptr;
  bool dead = false;
  // collider_of() picks from this by Bullet's child number, so the order must not change while the
  // compound stands.
  std::vector<ColliderEntry*> children;
  // The Bullet body points at this without owning it, so the body has to go first.
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  // What the body was built from.
  float mass = 0.0f;
  bool kinematic = false;
  bool gravity = true;
  bool freeze = false;
  int layer = 0;
  // Bodies with the same non-zero group do not collide with each other; 0 means no group.
  int group = 0;
  float drag = -1.0f, angular_drag = -1.0f;  // as the body's damping was last set
  // The object's pose as the physics last left it (to spot moves by code).
  Vec3 pos{0.0f};
  Quat rot{1.0f, 0.0f, 0.0f, 0.0f};
  int depth = 0;                   // parents above it, when last ordered
  std::uint64_t order_key = 0;     // its object's creation index, ditto
  std::uint64_t pose_version = ~0ull;  // as for colliders
  bool kinematic_target = false;  // move_position/move_rotation pending
  bool moved_to_target = false;   // ... and applied this step: the object follows
  // Only meaningful while kinematic_target or moved_to_target is set.
  btTransform target;

  GameObject& owner() const { return rb->game_object(); }
  // False until the Bullet body exists, even for a body that will be dynamic.
  bool dynamic() const { return body && !kinematic; }
};

// A joint as asked for. It outlives its constraint: tearing down either body drops the constraint,
// and build_joint() makes a new one from the frames and limits kept here.
struct JointEntry {
  int id = 0;
  Rigidbody* a = nullptr;
  Rigidbody* b = nullptr;
  JointKind kind = JointKind::cone_twist;
  JointLimits limits;
  btTransform frame_a, frame_b;  // in each body's frame
  std::unique_ptr<btTypedConstraint> constraint;
  // The Bullet bodies the constraint was made with. A difference from the current ones tells
  // build_joint() that a body was rebuilt, and tear_down() finds the constraints to drop by them.
  btRigidBody* built_a = nullptr;
  btRigidBody* built_b = nullptr;
};

// One touching pair as found in a step. It points at entries, so end_pairs_of() has to drop it
// before either entry is freed.
struct PairRecord {
  ColliderEntry* a = nullptr;  // lower serial
  ColliderEntry* b = nullptr;
  bool trigger = false;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};  // from b towards a
};

// An event waiting for deliver(). It holds the colliders and not their entries, since an entry may
// be freed before the event goes out; forget() takes out events whose collider is going away.
struct PendingEvent {
  Collider* a;
  Collider* b;
  bool trigger;
  bool enter;
  Vec3 point;
  Vec3 normal;  // from b towards a
};

// Gives the same key whichever way round the pair comes: serials (7, 3) and (3, 7) both give 3 in
// the high half and 7 in the low half. Maps keyed by it therefore run in serial order, which makes
// the order of events repeatable.
std::uint64_t pair_key(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

// Destroyed objects stay registered until the next sweep, so anything that reports a collider has
// to check this first. Null counts as not alive.
bool alive(const Behaviour* b) { return b && !b->destroyed() && !b->game_object().destroyed(); }

// True along one line of ancestors only; two children of the same parent are not related.
bool related(const GameObject& a, const GameObject& b) {
  return a.is_descendant_of(b) || b.is_descendant_of(a);
}

// The user pointer is a void pointer, so it must have been stored as a Proxy* for this cast to
// hold; both places that set it cast first. An object that was never given one, such as a query
// probe, yields null.
Proxy* proxy_of(const btCollisionObject* o) {
  return o ? static_cast<Proxy*>(o->getUserPointer()) : nullptr;
}

bool near(const Vec3& a, const Vec3& b) { return glm::length(a - b) <= 1e-5f; }
bool near(const Quat& a, const Quat& b) { return std::abs(glm::dot(a, b)) >= 1.0f - 1e-7f; }
bool near(const btTransform& a, const btTransform& b) {
  // Squared length against a squared limit: 1e-10 is the 1e-5 used for plain vectors.
  return (a.getOrigin() - b.getOrigin()).length2() <= 1e-10f &&
         std::abs(a.getRotation().dot(b.getRotation())) >= 1.0f - 1e-7f;
}

// Whether a shape moved from `from` to `to` may have passed through something
// that neither pose touches: its points moved more than half its smallest
// extent, the rule a body's swept tests go by too. A smaller move leaves
// nothing of size between the two poses, and those are tested every step.
bool may_pass_through(const btCollisionShape& shape, const btTransform& from, const btTransform& to) {
  btVector3 mn, mx;
  shape.getAabb(btTransform::getIdentity(), mn, mx);
  const btVector3 ext = mx - mn;
  // The floor keeps a flat shape from giving a threshold of zero, at which the slightest move
  // would count.
  const float smallest = std::max(0.01f, std::min({ext.x(), ext.y(), ext.z()}));
  btVector3 centre;
  btScalar radius = 0.0f;
  shape.getBoundingSphere(centre, radius);
  btVector3 axis;
  btScalar angle = 0.0f;
  btTransformUtil::calculateDiffAxisAngle(from, to, axis, angle);
  // An upper bound on how far any point of the shape travelled. Turning moves a point by at most
  // the angle times its distance from the origin, and no point lies further out than the sphere's
  // radius plus the distance to its centre. A 1 m cube (radius 0.866) that moves 0.3 m and turns
  // 0.3 rad gives 0.3 + 0.26 = 0.56, over its limit of 0.5.
  const float moved = (to.getOrigin() - from.getOrigin()).length() + std::abs(angle) * (radius + centre.length());
  return moved > 0.5f * smallest;
}

// Bullet keeps contact manifolds and pair algorithms in pools made up front
// (4,096 of each by default, 4.4 MB resident from the start); a level has a
// few hundred at most, and past the pool Bullet takes them from the heap.
btDefaultCollisionConstructionInfo pool_sizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 1024;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  return info;
}

// Bullet multiplies velocity by (1 - damping) to the power dt, so this makes a drag of d decay as
// exp(-d * dt) whatever the step length. A drag of 1 gives 0.632, and a 0.02 s step then keeps 98%
// of the speed. Negative drag counts as none.
float damping(float per_second) { return 1.0f - std::exp(-std::max(0.0f, per_second)); }

}  // namespace

// All the state behind Physics. Bullet holds raw pointers to shapes, bodies and constraints that
// the entries here own, so whatever frees one must take it out of the world first: unplace(),
// tear_down() and drop_constraint() do this.
struct Physics::Impl {
  Physics& owner;
  btDefaultCollisionConfiguration config{pool_sizes()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  // Declared after the four parts it points to, so it is made after them and destroyed before
  // them.
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  struct Filter : btOverlapFilterCallback {
    Impl* impl = nullptr;
    // Bullet asks when two bounding boxes begin to overlap and then keeps the pair. A change to
    // something the answer depends on, such as a layer or group, therefore takes effect only once
    // the object is removed and added again.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      return impl->solid_pair_allowed(static_cast<btCollisionObject*>(p0->m_clientObject),
                                      static_cast<btCollisionObject*>(p1->m_clientObject));
    }
  } filter;

  std::vector<std::unique_ptr<ColliderEntry>> colliders;  // add order
  // Live entries only: remove_collider() erases the key at once, while the dead entry waits in
  // `colliders`.
  std::unordered_map<const Collider*, ColliderEntry*> collider_index;
  std::vector<std::unique_ptr<BodyEntry>> bodies;
  std::unordered_map<const Rigidbody*, BodyEntry*> body_index;
  // Parents first, then in creation order. It holds until a body comes or
  // goes or anything is re-parented: bodies new since the last order are
  // sorted among themselves and merged in, gone ones dropped before their
  // entries are freed, and a re-parenting anywhere sorts them all again.
  std::vector<BodyEntry*> write_order;
  std::vector<BodyEntry*> unordered_bodies;  // added since the last order
  bool bodies_gone = false;                  // removed since write_order was tidied
  std::uint64_t ordered_hierarchy = ~0ull;
  std::vector<std::unique_ptr<JointEntry>> joints;
  // Starts at 1 because add_joint() returns 0 for a refused joint.
  int next_joint = 1;
  // Starts at 1 because a serial of 0 marks a collider that has none yet.
  std::uint32_t next_serial = 1;
  // Bit b of row a is set when layers a and b collide. set_layer_collision() writes both rows, so
  // the matrix stays symmetric.
  std::uint32_t layer_matrix[32];
  // The pairs touching at the end of the last step, less those of colliders removed since.
  std::map<std::uint64_t, PairRecord> pairs;
  std::vector<PendingEvent> queue;
  bool delivering = false;
  // Set when something is added, removed or re-layered, so that the next sync, even one for a
  // query, rebuilds what Bullet holds.
  bool structure_dirty = true;
  // Transform::pose_epoch() at the last sync. While it is unchanged, no pose needs reading and a
  // query goes straight to Bullet.
  std::uint64_t synced_epoch = ~0ull;
  std::uint64_t hierarchy_seen = ~0ull;  // Transform::hierarchy_epoch at the last pose sync
  bool in_step = false;

  explicit Impl(Physics& p) : owner(p) {
    filter.impl = this;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Bullet now refreshes the bounding boxes of active objects only. Static colliders are kept
    // asleep, so code here that moves an object has to call updateSingleAabb() itself.
    world.setForceUpdateAllAabbs(false);
    for (auto& row : layer_matrix) row = kAllLayers;
  }

  ~Impl() {
    // Constraints refer to bodies and bodies to shapes, so they leave the world in that order,
    // before the members are destroyed.
    for (auto& j : joints) drop_constraint(*j);
    for (auto& b : bodies) tear_down(*b);
    for (auto& c : colliders) unplace(*c);
  }

  // --- lookups ---------------------------------------------------------------

  ColliderEntry* entry(const Collider& c) const {
    auto it = collider_index.find(&c);
    return it == collider_index.end() ? nullptr : it->second;
  }
  BodyEntry* entry(const Rigidbody& b) const {
    auto it = body_index.find(&b);
    return it == body_index.end() ? nullptr : it->second;
  }
  // Null for no rigidbody, for one that is not registered and for one already removed, so callers
  // need a single test.
  BodyEntry* body_for(Rigidbody* rb) const {
    if (!rb) return nullptr;
    BodyEntry* be = entry(*rb);
    return be && !be->dead ? be : nullptr;
  }
  // The collider a Bullet object stands for; `child` picks within a compound.
  static ColliderEntry* collider_of(const btCollisionObject* o, int child) {
    Proxy* p = proxy_of(o);
    if (!p) return nullptr;
    if (!p->is_body) return static_cast<ColliderEntry*>(p);
    auto* be = static_cast<BodyEntry*>(p);
    if (be->children.empty()) return nullptr;
    // Bullet gives -1 when it names no child; the body's first collider then stands for the whole.
    if (child < 0 || child >= static_cast<int>(be->children.size())) child = 0;
    return be->children[static_cast<std::size_t>(child)];
  }

  bool layers_collide(int a, int b) const {
    // The masks keep the index and the shift in range while an entry carries the layer -1 that
    // set_layer_collision() leaves until the next rebuild: -1 & 31 is 31.
    return (layer_matrix[a & 31] & layer_bit(b & 31)) != 0;
  }

  // Decides which pairs reach the solver. Both objects must lead back to an entry, neither may be
  // a trigger, at least one must be a dynamic body, and layers, ignore groups and kinship must
  // allow it.
  bool solid_pair_allowed(const btCollisionObject* o0, const btCollisionObject* o1) const {
    Proxy* p0 = proxy_of(o0);
    Proxy* p1 = proxy_of(o1);
    if (!p0 || !p1) return false;
    auto layer = [](Proxy* p) {
      return p->is_body ? static_cast<BodyEntry*>(p)->layer : static_cast<ColliderEntry*>(p)->layer;
    };
    auto dynamic = [](Proxy* p) { return p->is_body && static_cast<BodyEntry*>(p)->dynamic(); };
    auto trigger = [](Proxy* p) { return !p->is_body && static_cast<ColliderEntry*>(p)->trigger; };
    auto object = [](Proxy* p) -> GameObject& {
      return p->is_body ? static_cast<BodyEntry*>(p)->owner() : static_cast<ColliderEntry*>(p)->owner();
    };
    // Triggers are found by queries, never by the solver.
    if (trigger(p0) || trigger(p1)) return false;
    const bool d0 = dynamic(p0), d1 = dynamic(p1);
    // With no dynamic body in the pair there is nothing the solver could move.
    if (!d0 && !d1) return false;
    if (!layers_collide(layer(p0), layer(p1))) return false;
    if (d0 && d1) {
      const int g0 = static_cast<BodyEntry*>(p0)->group, g1 = static_cast<BodyEntry*>(p1)->group;
      // Group 0 is excluded here, or all bodies without a group would pass through one another.
      if (g0 != 0 && g0 == g1) return false;
    }
    // A rig does not collide with itself, except its own dynamic parts with
    // each other (a ragdoll's limbs).
    if (!(d0 && d1) && related(object(p0), object(p1))) return false;
    return true;
  }

  // Whether a trigger (or a moved collider) meets `other` in a query.
  bool query_pair_allowed(const ColliderEntry& self, const ColliderEntry& other) const {
    // Objects destroyed earlier in the frame may still be in the Bullet world, so they are refused
    // here.
    if (&self == &other || other.dead || !alive(other.c)) return false;
    if (!layers_collide(self.layer, other.layer)) return false;
    if (related(self.owner(), other.owner())) return false;
    return true;
  }

  // --- building ----------------------------------------------------------------

  void build_shape(ColliderEntry& e, const ColliderShape& s, const Vec3& scale, bool for_body) {
    // The shape goes before the mesh it reads from. The caller must have called unplace() already,
    // since a Bullet object would still point at the old shape.
    e.shape.reset();
    e.mesh.reset();
    e.built = true;
    e.built_shape = s;
    e.built_scale = scale;
    e.built_convex_mesh = for_body;
    // A mirrored (negative) scale must not turn sizes negative; the offset below uses the signed
    // scale, so a centre does move to the other side.
    const Vec3 a = glm::abs(scale);
    const float max_scale = std::max({a.x, a.y, a.z});
    // Smallest half extent or radius, so that a size or scale of zero still gives Bullet a solid
    // shape.
    constexpr float kMin = 0.001f;
    e.offset = bt::vec(s.center * scale);
    switch (s.kind) {
      case ColliderShape::Kind::box: {
        const Vec3 half = glm::max(glm::abs(s.size * a) * 0.5f, Vec3(kMin));
        e.shape = std::make_unique<btBoxShape>(bt::vec(half));
        break;
      }
      case ColliderShape::Kind::sphere:
        // A sphere cannot be stretched, so the largest axis wins: radius 0.5 under scale (1, 2, 1)
        // becomes 1.0.
        e.shape = std::make_unique<btSphereShape>(std::max(kMin, std::abs(s.radius) * max_scale));
        break;
      case ColliderShape::Kind::capsule: {
        const float r = std::max(kMin, std::abs(s.radius) * std::max(a.x, a.z));
        // The height includes both round ends, while btCapsuleShape wants only the straight part.
        // Radius 0.5 and height 2 give 1; a height of 1 leaves nothing between the ends and
        // becomes a sphere.
        const float h = std::abs(s.height) * a.y - 2.0f * r;
        if (h <= 0.0f) e.shape = std::make_unique<btSphereShape>(r);
        else e.shape = std::make_unique<btCapsuleShape>(r, h);
        break;
      }
      case ColliderShape::Kind::mesh: {
        // Without one whole triangle the entry stays marked as built but has no shape; it is then
        // neither placed alone nor added to a compound.
        if (!s.triangles || s.triangles->size() < 3) break;
        const auto& t = *s.triangles;
        if (for_body) {
          // A moving body needs a convex shape: the hull of the mesh.
          auto hull = std::make_unique<btConvexHullShape>();
          // The false puts off the bounding box, which is worked out once after the last point
          // instead of after each.
          for (const Vec3& v : t) hull->addPoint(bt::vec(v * scale), false);
          hull->recalcLocalAabb();
          e.shape = std::move(hull);
        } else {
          e.mesh = std::make_unique<btTriangleMesh>();
          // Leftover corners that do not make a triangle are dropped: 7 points give 2 triangles.
          for (std::size_t i = 0; i + 2 < t.size(); i += 3)
            e.mesh->addTriangle(bt::vec(t[i] * scale), bt::vec(t[i + 1] * scale),
                                bt::vec(t[i + 2] * scale), false);
          e.shape = std::make_unique<btBvhTriangleMeshShape>(e.mesh.get(), true);
        }
        break;
      }
    }
  }

  // Position and rotation only. Scale is baked into the shapes, so a change of scale needs a
  // rebuild and not just a new pose.
  btTransform object_pose(const GameObject& o) const {
    return bt::pose(o.transform().position(), o.transform().rotation());
  }

  btTransform standalone_pose(const ColliderEntry& e) const {
    btTransform t = object_pose(e.owner());
    // Moves the origin to the shape's centre, turned with the object, and leaves the rotation
    // alone. An object at (5, 0, 0) turned 90 degrees about Y with offset (0, 0, 1) puts the shape
    // at (6, 0, 0).
    t.setOrigin(t * e.offset);
    return t;
  }

  void place_standalone(ColliderEntry& e) {
    if (!e.shape) return;
    e.object = std::make_unique<btCollisionObject>();
    e.object->setCollisionShape(e.shape.get());
    e.object->setUserPointer(static_cast<Proxy*>(&e));
    // Static for Bullet even when code moves the object: sync_poses() then sets the new pose
    // directly.
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.object->setCollisionFlags(flags);
    e.object->setActivationState(ISLAND_SLEEPING);
    e.object->setFriction(0.6f);
    e.placed = standalone_pose(e);
    e.has_placed = true;
    e.pose_version = ~0ull;
    e.object->setWorldTransform(e.placed);
    // The group and mask are not what decides here: once an overlap filter is set, Bullet asks
    // that instead.
    world.addCollisionObject(e.object.get(), static_cast<int>(layer_bit(e.layer)), -1);
    world.updateSingleAabb(e.object.get());
    // A body already asleep where this collider appears would otherwise not notice it.
    wake_around(*e.object);
  }

  // Takes a collider out of the world whichever way it was placed, and does nothing if it was not.
  // The shape itself is kept, so it can be placed again.
  void unplace(ColliderEntry& e) {
    if (e.object) {
      // Must come before the removal, while the object still has its shape and pose to search
      // around.
      wake_around(*e.object);
      world.removeCollisionObject(e.object.get());
      e.object.reset();
    }
    if (e.body) {
      // The compound holds this collider's shape, so the whole body comes down;
      // rebuild_structure() makes it again from the children that are left.
      tear_down(*e.body);
      auto& ch = e.body->children;
      ch.erase(std::remove(ch.begin(), ch.end(), &e), ch.end());
      e.body = nullptr;
    }
  }

  // Wakes sleeping bodies near a collider that moved or went away.
  void wake_around(const btCollisionObject& o) {
    struct Waker : btBroadphaseAabbCallback {
      bool process(const btBroadphaseProxy* p) override {
        auto* obj = static_cast<btCollisionObject*>(p->m_clientObject);
        // Static and kinematic objects are passed over, which includes the standalone collider the
        // search started from.
        if (auto* rb = btRigidBody::upcast(obj); rb && !rb->isStaticOrKinematicObject())
          rb->activate(true);
        return true;
      }
    } waker;
    btVector3 mn, mx;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), mn, mx);
    broadphase.aabbTest(mn, mx, waker);
  }

  // Only the constraint goes; the joint stays listed and is built again at a rebuild once both
  // bodies exist.
  void drop_constraint(JointEntry& j) {
    if (!j.constraint) return;
    world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.built_a = j.built_b = nullptr;
  }

  // May be called more than once, since it returns when there is no body. It leaves the children
  // list and the Rigidbody's velocity alone, so build_body() can carry on from both.
  void tear_down(BodyEntry& be) {
    if (!be.body) return;
    // Constraints hold references to the body, so they have to leave the world before it does.
    for (auto& j : joints)
      if (j->built_a == be.body.get() || j->built_b == be.body.get()) drop_constraint(*j);
    world.removeRigidBody(be.body.get());
    be.body.reset();
    be.compound.reset();
  }

  // Makes the Bullet body from the Rigidbody's current settings and its children's shapes, and
  // notes the settings so that rebuild_structure() can tell when they change. The children must
  // have their shapes by now, and an earlier body must have been torn down.
  void build_body(BodyEntry& be) {
    Rigidbody& rb = *be.rb;
    GameObject& o = be.owner();
    // Children are appended in whatever order they were attached; sorting by serial gives the same
    // compound each time.
    std::sort(be.children.begin(), be.children.end(),
              [](const ColliderEntry* x, const ColliderEntry* y) { return x->serial < y->serial; });
    be.compound = std::make_unique<btCompoundShape>();
    for (ColliderEntry* c : be.children)
      if (c->shape) be.compound->addChildShape(btTransform(btQuaternion::getIdentity(), c->offset), c->shape.get());
    be.mass = rb.mass;
    be.kinematic = rb.is_kinematic;
    be.gravity = rb.use_gravity;
    be.freeze = rb.freeze_rotation;
    be.layer = o.layer();
    be.group = rb.ignore_group;
    // Bullet reads a mass of zero as immovable. A kinematic body gets exactly that, while a
    // dynamic one is kept just above it even if its mass is set to 0.
    const float mass = be.kinematic ? 0.0f : std::max(rb.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    // Bullet works out a compound's inertia from its bounding box, so a lone centred shape is
    // asked directly and a ball keeps a ball's inertia. With no shape at all, mass 2 gives 0.4 * 2
    // * 0.25 = 0.2 about each axis.
    if (mass > 0.0f) {
      if (be.compound->getNumChildShapes() == 1 && be.children.front()->offset.isZero())
        be.compound->getChildShape(0)->calculateLocalInertia(mass, inertia);
      else if (be.compound->getNumChildShapes() > 0)
        be.compound->calculateLocalInertia(mass, inertia);
      else
        inertia = btVector3(0.4f, 0.4f, 0.4f) * mass * 0.25f;  // a 0.5 m ball
    }
    // There is no motion state, so poses pass through the world transform: sync_poses() and
    // apply_inputs() set it and write_back() reads it.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, be.compound.get(), inertia);
    info.m_startWorldTransform = object_pose(o);
    info.m_friction = 0.6f;
    info.m_rollingFriction = 0.0f;
    info.m_restitution = 0.0f;
    info.m_linearDamping = damping(rb.drag);
    info.m_angularDamping = damping(rb.angular_drag);
    be.drag = rb.drag;
    be.angular_drag = rb.angular_drag;
    be.body = std::make_unique<btRigidBody>(info);
    btRigidBody& b = *be.body;
    b.setUserPointer(static_cast<Proxy*>(&be));
    // Has to be set before addRigidBody(), which gives the world's gravity to a dynamic body
    // without this flag.
    if (!be.gravity) b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (be.kinematic) {
      b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      // Only active objects have their bounding boxes refreshed during a step, so a kinematic body
      // must never fall asleep or its moves would go unseen.
      b.setActivationState(DISABLE_DEACTIVATION);
    }
    if (be.freeze) b.setAngularFactor(0.0f);
    world.addRigidBody(&b, static_cast<int>(layer_bit(be.layer)), -1);
    if (!be.gravity) b.setGravity(btVector3(0, 0, 0));
    if (!be.kinematic) {
      // The Rigidbody holds the velocity last read back, so a body rebuilt in mid-flight flies on
      // at the same speed.
      b.setLinearVelocity(bt::vec(rb.velocity));
      b.setAngularVelocity(bt::vec(rb.angular_velocity));
      // Small fast things (bullets, debris) must not pass through walls.
      btVector3 mn, mx;
      be.compound->getAabb(btTransform::getIdentity(), mn, mx);
      const btVector3 ext = mx - mn;
      const float smallest = std::max(0.01f, std::min({ext.x(), ext.y(), ext.z()}));
      // A smallest extent of 0.1 m turns on swept tests once a step moves the body more than 0.05
      // m, using a sphere of radius 0.04 that fits inside the shape.
      b.setCcdMotionThreshold(smallest * 0.5f);
      b.setCcdSweptSphereRadius(smallest * 0.4f);
    }
    // Marks these velocities as already passed on, so apply_inputs() does not take them for a
    // change made by code and wake the body.
    rb.synced_velocity_ = rb.velocity;
    rb.synced_angular_velocity_ = rb.angular_velocity;
    be.pos = o.transform().position();
    be.rot = o.transform().rotation();
    be.kinematic_target = false;
  }

  void build_joint(JointEntry& j) {
    BodyEntry* ea = j.a ? body_for(j.a) : nullptr;
    BodyEntry* eb = j.b ? body_for(j.b) : nullptr;
    // Not an error: the joint waits until both bodies have been built.
    if (!ea || !eb || !ea->body || !eb->body) return;
    if (j.constraint && j.built_a == ea->body.get() && j.built_b == eb->body.get()) return;
    drop_constraint(j);
    const float swing = glm::radians(j.limits.swing_degrees);
    const float twist = glm::radians(j.limits.twist_degrees);
    if (j.kind == JointKind::hinge) {
      auto h = std::make_unique<btHingeConstraint>(*ea->body, *eb->body, j.frame_a, j.frame_b);
      // A hinge has a single angle, so it uses the swing limit both ways and ignores twist. Zero
      // is the pose the bodies had in add_joint().
      h->setLimit(-swing, swing);
      j.constraint = std::move(h);
    } else {
      auto c = std::make_unique<btConeTwistConstraint>(*ea->body, *eb->body, j.frame_a, j.frame_b);
      c->setLimit(swing, swing, twist);
      j.constraint = std::move(c);
    }
    // The true stops the two joined bodies from colliding with each other.
    world.addConstraint(j.constraint.get(), true);
    j.built_a = ea->body.get();
    j.built_b = eb->body.get();
  }

  // --- sync ------------------------------------------------------------------

  void sweep_dead() {
    // These loops only mark entries dead; erasing here would upset the iteration, so compact()
    // does it after both.
    for (auto& e : colliders)
      if (!e->dead && !alive(e->c)) remove_collider(*e, true);
    for (auto& b : bodies)
      if (!b->dead && !alive(b->rb)) remove_body(*b);
    compact();
  }

  void compact() {
    // The ordering lists hold raw pointers to body entries, so they must let go of the dead ones
    // before the entries are freed below.
    if (bodies_gone) {
      auto dead = [](const BodyEntry* b) { return b->dead; };
      std::erase_if(write_order, dead);
      std::erase_if(unordered_bodies, dead);
      bodies_gone = false;
    }
    std::erase_if(colliders, [](const std::unique_ptr<ColliderEntry>& e) { return e->dead; });
    std::erase_if(bodies, [](const std::unique_ptr<BodyEntry>& b) { return b->dead; });
  }

  // Brings Bullet in line with the components: colliders first, then bodies, then joints. Each
  // stage needs the one before, and a body is built once, after all its colliders have been sorted
  // out.
  void rebuild_structure() {
    for (auto& up : colliders) {
      ColliderEntry& e = *up;
      if (e.dead) continue;
      GameObject& o = e.owner();
      const bool trigger = e.c->is_trigger;
      // A trigger stands alone even on an object with a body, because the solver must not see it.
      BodyEntry* want = trigger ? nullptr : body_for(e.c->attached_rigidbody());
      const ColliderShape s = e.c->shape();
      const Vec3 scale = o.transform().lossy_scale();
      const bool for_body = want != nullptr && s.kind == ColliderShape::Kind::mesh;
      const bool shape_changed = !e.built || !e.built_shape.same_as(s) ||
                                 !near(e.built_scale, scale) || e.built_convex_mesh != for_body;
      const bool placed = e.body != nullptr || e.object != nullptr;
      // Nothing to do if the collider is where it should be. The last test catches one whose body
      // was removed: it wants no body and has none, but it still needs a standalone object.
      if (want == e.body && !shape_changed && e.layer == o.layer() && e.trigger == trigger &&
          (placed || !e.shape))
        continue;
      // Before build_shape(), which frees the shape that the Bullet object or compound is still
      // using.
      unplace(e);
      if (shape_changed) build_shape(e, s, scale, for_body);
      e.c->note_changed();
      e.layer = o.layer();
      e.trigger = trigger;
      if (want) {
        // Taken down now and built again in the loop below, so several new colliders cost one
        // rebuild.
        tear_down(*want);
        e.body = want;
        want->children.push_back(&e);
      } else {
        place_standalone(e);
      }
    }
    for (auto& up : bodies) {
      BodyEntry& be = *up;
      if (be.dead) continue;
      const Rigidbody& rb = *be.rb;
      // These are fixed when the body is made or added to the world, so a change means a new body.
      // Drag can be set on a living body and is handled on its own further down.
      if (be.body && (be.mass != rb.mass || be.kinematic != rb.is_kinematic ||
                      be.gravity != rb.use_gravity || be.freeze != rb.freeze_rotation ||
                      be.layer != be.owner().layer() || be.group != rb.ignore_group))
        tear_down(be);
      if (!be.body) build_body(be);
      if (be.drag != rb.drag || be.angular_drag != rb.angular_drag) {
        be.drag = rb.drag;
        be.angular_drag = rb.angular_drag;
        be.body->setDamping(damping(rb.drag), damping(rb.angular_drag));
      }
    }
    for (auto& j : joints) build_joint(*j);
    order_bodies();
    structure_dirty = false;
  }

  void order_bodies() {
    // Both keys are stored in the entry so that sorting does not walk up the parents at each
    // comparison. A root has depth 0.
    auto take_key = [](BodyEntry& b) {
      int depth = 0;
      for (GameObject* p = b.owner().parent(); p; p = p->parent()) ++depth;
      b.depth = depth;
      b.order_key = b.owner().creation_index();
    };
    auto before = [](const BodyEntry* x, const BodyEntry* y) {
      return x->depth != y->depth ? x->depth < y->depth : x->order_key < y->order_key;
    };
    // A body whose object went with the last scene waits for the next step's
    // sweep; its owner is already freed.
    auto dead = [](const BodyEntry* b) { return b->dead; };
    // A re-parenting may change any body's depth, so all keys are taken again. Otherwise the kept
    // list is still in order and only the newcomers need sorting.
    if (ordered_hierarchy != Transform::hierarchy_epoch()) {
      write_order.clear();
      for (auto& b : bodies)
        if (!b->dead) {
          take_key(*b);
          write_order.push_back(b.get());
        }
      std::sort(write_order.begin(), write_order.end(), before);
    } else {
      std::erase_if(unordered_bodies, dead);
      if (bodies_gone) std::erase_if(write_order, dead);
      for (BodyEntry* b : unordered_bodies) take_key(*b);
      std::sort(unordered_bodies.begin(), unordered_bodies.end(), before);
      // Kept as a count because the insert may reallocate and leave iterators dangling. It marks
      // where the two sorted runs meet for the merge.
      const auto kept = static_cast<std::ptrdiff_t>(write_order.size());
      write_order.insert(write_order.end(), unordered_bodies.begin(), unordered_bodies.end());
      std::inplace_merge(write_order.begin(), write_order.begin() + kept, write_order.end(), before);
    }
    unordered_bodies.clear();
    bodies_gone = false;
    ordered_hierarchy = Transform::hierarchy_epoch();
  }

  // Whether an object may have moved since `seen` was taken (and takes the
  // new reading). Re-parenting anywhere makes every reading stale.
  bool may_have_moved(const Transform& t, std::uint64_t& seen) {
    const std::uint64_t v = t.chain_version();
    if (v == seen && hierarchy_seen == Transform::hierarchy_epoch()) return false;
    seen = v;
    return true;
  }

  // Passes on poses set by code to Bullet. It must not mistake the physics' own writes for such
  // moves, which is why write_back() records the pose it left behind.
  void sync_poses() {
    const bool reparented = hierarchy_seen != Transform::hierarchy_epoch();
    for (BodyEntry* be : write_order) {
      if (be->dead || !be->body) continue;
      const Transform& t = be->owner().transform();
      if (!may_have_moved(t, be->pose_version)) continue;
      const Vec3 p = t.position();
      const Quat q = t.rotation();
      // The recorded pose is left as it was, so a slow drift adds up against it until it passes
      // the tolerance and is applied.
      if (near(p, be->pos) && near(q, be->rot)) continue;
      const btTransform pose = bt::pose(p, q);
      btRigidBody& b = *be->body;
      b.setWorldTransform(pose);
      // For a dynamic body this is a jump, so Bullet's previous pose is moved as well. For a
      // kinematic one it is left behind on purpose: Bullet derives the body's velocity from the
      // difference and can push things with it.
      if (!be->kinematic) {
        b.setInterpolationWorldTransform(pose);
        b.activate(true);
      }
      world.updateSingleAabb(&b);
      be->pos = p;
      be->rot = q;
    }
    for (auto& up : colliders) {
      ColliderEntry& e = *up;
      if (e.dead || !e.object) continue;
      if (e.has_placed && !may_have_moved(e.owner().transform(), e.pose_version)) continue;
      const btTransform pose = standalone_pose(e);
      if (e.has_placed && near(pose, e.placed)) continue;
      // Wakes what rested on the collider where it was; the second call, after the move, wakes
      // what it has come up against.
      wake_around(*e.object);
      e.object->setWorldTransform(pose);
      world.updateSingleAabb(e.object.get());
      wake_around(*e.object);
      e.placed = pose;
      e.has_placed = true;
      e.c->note_changed();  // static geometry that moved
    }
    // Only now, because may_have_moved() compares against it: set any earlier, the remaining
    // objects would pass as unmoved.
    if (reparented) hierarchy_seen = Transform::hierarchy_epoch();
  }

  // Tells sync() whether a scale has changed since the shapes were built, which a pose update
  // alone cannot handle. Full syncs do not need it, since rebuild_structure() compares the scales
  // itself.
  bool scale_changed() {
    const bool reparented = hierarchy_seen != Transform::hierarchy_epoch();
    bool changed = false;
    for (auto& e : colliders) {
      if (e->dead || !e->built) continue;
      const std::uint64_t v = e->owner().transform().chain_version();
      if (v == e->scale_version && !reparented) continue;
      e->scale_version = v;
      if (!near(e->built_scale, e->owner().transform().lossy_scale())) {
        changed = true;
        e->scale_version = ~0ull;  // looked at again once rebuilt
      }
    }
    return changed;
  }

  // Steps ask for a full sync, which also removes destroyed objects. Queries ask for the short
  // one, which rebuilds only if something is marked dirty or a scale changed, and stops early if
  // no Transform has moved since.
  void sync(bool full) {
    // Rays skip destroyed objects by themselves; only steps tidy up.
    if (full) sweep_dead();
    if (full || structure_dirty) rebuild_structure();
    if (!full && synced_epoch == Transform::pose_epoch()) return;
    if (!full && scale_changed()) rebuild_structure();
    sync_poses();
    synced_epoch = Transform::pose_epoch();
  }

  // --- removal -----------------------------------------------------------------

  void end_pairs_of(ColliderEntry& e, bool events) {
    // Goes through every pair, as the map is keyed by both serials. With `events` off the pairs
    // end silently, for a collider that is about to be freed.
    for (auto it = pairs.begin(); it != pairs.end();) {
      const PairRecord& p = it->second;
      if (p.a == &e || p.b == &e) {
        if (events) queue.push_back({p.a->c, p.b->c, p.trigger, false, p.point, p.normal});
        it = pairs.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Takes the collider out of the pairs, the world and the index, leaving nothing that leads to
  // the entry except the `colliders` list. Exit events are only queued here; deliver() sends them.
  void remove_collider(ColliderEntry& e, bool events) {
    if (e.dead) return;
    end_pairs_of(e, events);
    unplace(e);
    e.dead = true;
    collider_index.erase(e.c);
    structure_dirty = true;
  }

  void remove_body(BodyEntry& be) {
    if (be.dead) return;
    tear_down(be);
    for (ColliderEntry* c : be.children) c->body = nullptr;  // placed alone at the next sync
    be.children.clear();
    be.dead = true;
    bodies_gone = true;
    body_index.erase(be.rb);
    structure_dirty = true;
  }

  // --- the step -----------------------------------------------------------------

  void apply_inputs(float dt) {
    // Hands over what code asked for since the last step. It runs after the sync, so a body that
    // was just rebuilt gets its forces as well.
    for (auto& up : bodies) {
      BodyEntry& be = *up;
      if (be.dead || !be.body) continue;
      Rigidbody& rb = *be.rb;
      btRigidBody& b = *be.body;
      if (be.kinematic) {
        if (be.kinematic_target) {
          // Bullet works out the velocity of this move from the body's previous pose, so things
          // standing on it or in its way are pushed and not just overlapped.
          b.setWorldTransform(be.target);
          be.kinematic_target = false;
          be.moved_to_target = true;
        }
        rb.pending_force_ = rb.pending_torque_ = rb.pending_impulse_ = rb.pending_angular_impulse_ =
            Vec3(0.0f);
        continue;
      }
      bool touched = rb.wake_requested_;
      rb.wake_requested_ = false;
      // write_back() sets both fields to the same value, so any difference means that code
      // assigned a new velocity in between. Without this test each step would overwrite Bullet's
      // value and wake the body.
      if (rb.velocity != rb.synced_velocity_) {
        b.setLinearVelocity(bt::vec(rb.velocity));
        touched = true;
      }
      if (rb.angular_velocity != rb.synced_angular_velocity_) {
        b.setAngularVelocity(bt::vec(rb.angular_velocity));
        touched = true;
      }
      // A force acts over the coming step and Bullet clears it afterwards; an impulse changes the
      // velocity at once.
      if (rb.pending_force_ != Vec3(0.0f) || rb.pending_impulse_ != Vec3(0.0f)) {
        b.applyCentralForce(bt::vec(rb.pending_force_));
        b.applyCentralImpulse(bt::vec(rb.pending_impulse_));
        touched = true;
      }
      if (rb.pending_torque_ != Vec3(0.0f) || rb.pending_angular_impulse_ != Vec3(0.0f)) {
        b.applyTorque(bt::vec(rb.pending_torque_));
        b.applyTorqueImpulse(bt::vec(rb.pending_angular_impulse_));
        touched = true;
      }
      // Added straight to the spin, so the result does not depend on mass or inertia: 10 rad/s2
      // over a 0.02 s step adds 0.2 rad/s.
      const Vec3 dw = rb.pending_angular_acceleration_ * dt + rb.pending_angular_velocity_change_;
      if (dw != Vec3(0.0f) && !be.freeze) {
        b.setAngularVelocity(b.getAngularVelocity() + bt::vec(dw));
        touched = true;
      }
      rb.pending_force_ = rb.pending_torque_ = rb.pending_impulse_ = rb.pending_angular_impulse_ =
          Vec3(0.0f);
      rb.pending_angular_acceleration_ = rb.pending_angular_velocity_change_ = Vec3(0.0f);
      if (rb.max_angular_velocity > 0.0f) {
        // The spin this step's torque gives, held to the limit before the
        // step integrates it.
        const btVector3 spin =
            b.getAngularVelocity() + b.getInvInertiaTensorWorld() * b.getTotalTorque() * btScalar(dt);
        if (const btScalar rate = spin.length(); rate > rb.max_angular_velocity) {
          // clearForces() drops force and torque alike. The force is put back; the torque is not,
          // since its effect is already in `spin`. With a limit of 7, a spin of 6 that the torque
          // would raise to 8 is scaled by 7/8.
          const btVector3 force = b.getTotalForce();
          b.clearForces();
          b.applyCentralForce(force);
          b.setAngularVelocity(spin * (rb.max_angular_velocity / rate));
        }
      }
      // Bullet does not move a sleeping body whatever is applied to it. A body nobody touched is
      // left to sleep.
      if (touched) b.activate(true);
    }
  }

  void write_back() {
    // Parents come first because moving a parent carries its children along; each child body then
    // sets its own world pose on top.
    for (BodyEntry* be : write_order) {
      if (be->dead || !be->body) continue;
      btRigidBody& b = *be->body;
      Rigidbody& rb = *be->rb;
      // A kinematic body normally follows its object, so nothing is copied back unless
      // move_position or move_rotation drove it this step.
      if (!be->kinematic || be->moved_to_target) {
        be->moved_to_target = false;
        const btTransform& t = b.getWorldTransform();
        be->owner().transform().set_position_and_rotation(bt::vec(t.getOrigin()),
                                                          bt::quat(t.getRotation()));
      }
      // Collisions may have spun it past its limit.
      const btScalar spin = b.getAngularVelocity().length();
      if (rb.max_angular_velocity > 0.0f && spin > rb.max_angular_velocity)
        b.setAngularVelocity(b.getAngularVelocity() * (rb.max_angular_velocity / spin));
      // Both fields get the same value, so only a later change by code makes them differ.
      rb.velocity = rb.synced_velocity_ = bt::vec(b.getLinearVelocity());
      rb.angular_velocity = rb.synced_angular_velocity_ = bt::vec(b.getAngularVelocity());
      rb.sleeping_ = b.getActivationState() == ISLAND_SLEEPING;
    }
    // Read back after every write: children move with their parents.
    for (BodyEntry* be : write_order) {
      if (be->dead || !be->body) continue;
      be->pos = be->owner().transform().position();
      be->rot = be->owner().transform().rotation();
      be->pose_version = be->owner().transform().chain_version();  // read just now
    }
  }

  void collect_manifolds(std::map<std::uint64_t, PairRecord>& now) {
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const btManifoldPoint* deepest = nullptr;
      for (int k = 0; k < m->getNumContacts(); ++k) {
        const btManifoldPoint& pt = m->getContactPoint(k);
        // A manifold also keeps points that are close but still apart, with a positive distance;
        // only actual contact counts. The most negative distance is the deepest.
        if (pt.getDistance() <= 0.0f && (!deepest || pt.getDistance() < deepest->getDistance()))
          deepest = &pt;
      }
      if (!deepest) continue;
      ColliderEntry* a = collider_of(m->getBody0(), deepest->m_index0);
      ColliderEntry* b = collider_of(m->getBody1(), deepest->m_index1);
      if (!a || !b || a == b || a->dead || b->dead) continue;
      PairRecord rec{a, b, false, bt::vec(deepest->getPositionWorldOnB()),
                     bt::vec(deepest->m_normalWorldOnB)};
      // PairRecord wants the lower serial in `a` with the normal towards it. Bullet's normal
      // points towards body 0, so swapping the two means turning it round.
      if (a->serial > b->serial) {
        std::swap(rec.a, rec.b);
        rec.normal = -rec.normal;
      }
      // Two bodies can share several manifolds; emplace keeps the first one found for a pair.
      now.emplace(pair_key(a->serial, b->serial), rec);
    }
  }

  // Whether a query from `self` may count what `o` stands for. A standalone
  // collider is judged whole here, before Bullet's narrow phase works on it
  // (the ground, a wall of another layer); a body's colliders are judged one
  // by one as they are met. Triggers are never a body's.
  bool query_may_meet(const ColliderEntry& self, const btCollisionObject* o, bool triggers_only) const {
    // The collider's own object is in the world too and would be found touching itself.
    if (o == self.object.get()) return false;
    Proxy* p = proxy_of(o);
    if (!p) return false;
    // A body is let through whole, as its colliders may sit on different layers; addSingleResult()
    // then checks the one that was met.
    if (p->is_body) return !triggers_only;
    const auto& other = *static_cast<const ColliderEntry*>(p);
    return (!triggers_only || other.trigger) && query_pair_allowed(self, other);
  }

  // Records `other` meeting `self` (a trigger, or a collider moved by code
  // that met a trigger) into `now`.
  static void note_query_pair(std::map<std::uint64_t, PairRecord>& now, ColliderEntry& self,
                              ColliderEntry& other, const Vec3& point, const Vec3& normal_to_self) {
    PairRecord rec{&self, &other, true, point, normal_to_self};
    if (self.serial > other.serial) {
      std::swap(rec.a, rec.b);
      rec.normal = -rec.normal;
    }
    now.emplace(pair_key(self.serial, other.serial), rec);
  }

  // Gathers what touches one standalone collider where it now stands.
  struct TouchCollector : btCollisionWorld::ContactResultCallback {
    Impl* impl = nullptr;
    ColliderEntry* self = nullptr;
    bool triggers_only = false;
    std::map<std::uint64_t, PairRecord>* now = nullptr;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return impl->query_may_meet(*self, static_cast<btCollisionObject*>(proxy->m_clientObject), triggers_only);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
      if (cp.getDistance() > 0.0f) return 0;
      // Bullet may hand over the two objects in either order, so the other object, its child index
      // and the normal's direction all depend on this.
      const bool self_first = w0->getCollisionObject() == self->object.get();
      const btCollisionObject* other_obj = self_first ? w1->getCollisionObject() : w0->getCollisionObject();
      ColliderEntry* other = collider_of(other_obj, self_first ? i1 : i0);
      if (!other || !impl->query_pair_allowed(*self, *other)) return 0;
      if (triggers_only && !other->trigger) return 0;
      // The normal points from the second object to the first.
      Vec3 normal = bt::vec(cp.m_normalWorldOnB);
      if (!self_first) normal = -normal;
      note_query_pair(*now, *self, *other, bt::vec(cp.getPositionWorldOnB()), normal);
      return 0;
    }
  };

  // Gathers what a standalone collider met on its way between two checks, for moves too long for
  // the touch test alone.
  struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    Impl* impl = nullptr;
    ColliderEntry* self = nullptr;
    bool triggers_only = false;
    std::map<std::uint64_t, PairRecord>* now = nullptr;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return impl->query_may_meet(*self, static_cast<btCollisionObject*>(proxy->m_clientObject), triggers_only);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
      // No shape info means the object was hit as a whole, and collider_of() then falls back on
      // the first collider.
      const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      ColliderEntry* other = collider_of(r.m_hitCollisionObject, child);
      if (other && impl->query_pair_allowed(*self, *other) && (!triggers_only || other->trigger)) {
        Vec3 normal = bt::vec(r.m_hitNormalLocal);
        // Bullet sometimes gives the normal in the hit object's frame; the basis turns it into the
        // world's.
        if (!normal_in_world)
          normal = bt::vec(r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
        note_query_pair(*now, *self, *other, bt::vec(r.m_hitPointLocal), -normal);
      }
      // Every hit along the way counts, not just the first.
      return m_closestHitFraction;
    }
  };

  void collect_queries(std::map<std::uint64_t, PairRecord>& now) {
    bool any_trigger = false;
    // Worked out once, because sweeps cost more than touch tests and are pointless in a world
    // without triggers.
    for (auto& up : colliders) any_trigger = any_trigger || (!up->dead && up->trigger && up->object);
    for (auto& up : colliders) {
      ColliderEntry& e = *up;
      if (e.dead || !e.object) continue;
      const btTransform pose = e.object->getWorldTransform();
      // A collider that has not been checked before has no earlier pose to sweep from, so its
      // first appearance counts as no move.
      const bool moved = e.has_checked && !near(pose, e.checked);
      if (e.trigger) {
        TouchCollector touch;
        touch.impl = this;
        touch.self = &e;
        touch.now = &now;
        world.contactTest(e.object.get(), touch);
      }
      if (moved && e.convex() && any_trigger && may_pass_through(*e.shape, e.checked, pose)) {
        // Whatever it passed through since the last check.
        SweepCollector sweep;
        sweep.impl = this;
        sweep.self = &e;
        // A moving trigger records everything on its way, a moving solid collider only triggers. A
        // solid one that stops inside a trigger is found by that trigger's own touch test.
        sweep.triggers_only = !e.trigger;
        sweep.now = &now;
        world.convexSweepTest(static_cast<const btConvexShape*>(e.shape.get()), e.checked, pose,
                              sweep, 0.0f);
      }
      // Updated last, since the sweep above starts from the old value.
      e.checked = pose;
      e.has_checked = true;
    }
  }

  // A joint between two kinematic bodies (a ragdoll while its soldier is
  // animated) can move neither, yet the solver would work it out every step:
  // it sleeps until one of its bodies is dynamic again.
  void rest_kinematic_joints() {
    for (auto& j : joints) {
      if (!j->constraint || !j->built_a || !j->built_b) continue;
      const bool moves = !j->built_a->isStaticOrKinematicObject() || !j->built_b->isStaticOrKinematicObject();
      if (j->constraint->isEnabled() != moves) j->constraint->setEnabled(moves);
    }
  }

  void step(float dt) {
    // Destroyed objects go first, so their exit events are queued and the solver never sees them.
    sync(true);
    apply_inputs(dt);
    rest_kinematic_joints();
    in_step = true;
    // With zero substeps allowed, Bullet makes exactly one step of length dt; keeping the step
    // fixed is up to the caller.
    world.stepSimulation(dt, 0, dt);
    in_step = false;
    write_back();
    // Standalone colliders on children of a moved body have moved with it, and the trigger tests
    // below need them in their new places.
    sync_poses();
    synced_epoch = Transform::pose_epoch();

    std::map<std::uint64_t, PairRecord> now;
    collect_manifolds(now);
    collect_queries(now);
    for (const auto& [key, rec] : now) {
      auto it = pairs.find(key);
      // A pair that turned from solid to trigger, or back, ends as the one and begins as the
      // other, so handlers get a matching exit before the new enter.
      if (it == pairs.end() || it->second.trigger != rec.trigger) {
        if (it != pairs.end())
          queue.push_back({it->second.a->c, it->second.b->c, it->second.trigger, false,
                           it->second.point, it->second.normal});
        queue.push_back({rec.a->c, rec.b->c, rec.trigger, true, rec.point, rec.normal});
      }
    }
    for (const auto& [key, rec] : pairs)
      if (!now.count(key))
        queue.push_back({rec.a->c, rec.b->c, rec.trigger, false, rec.point, rec.normal});
    // Before delivery, because a handler may remove a collider, and end_pairs_of() must then find
    // the current pairs.
    pairs.swap(now);
    deliver();
  }

  // --- events ------------------------------------------------------------------

  static Contact contact_for(Collider& other, const Vec3& point, const Vec3& normal) {
    Contact c;
    c.other_collider = &other;
    c.other = other.game_object().ref();
    c.tag = other.game_object().tag();
    c.layer = other.game_object().layer();
    c.point = point;
    c.normal = normal;
    return c;
  }

  static Vec3 velocity_of(Collider& c) {
    // A collider without a body counts as still, even if code is moving its object.
    Rigidbody* rb = c.attached_rigidbody();
    return rb ? rb->velocity : Vec3(0.0f);
  }

  static void tell(Collider& self, Collider& other, const PendingEvent& ev, const Vec3& normal) {
    GameObject& o = self.game_object();
    if (o.destroyed() || !o.active_in_hierarchy()) return;
    Contact contact = contact_for(other, ev.point, normal);
    // How the other moves as seen from this one: hitting a still wall at +5 gives -5. It is read
    // at delivery, so after a step it reflects speeds the solver has already changed.
    contact.relative_velocity = velocity_of(other) - velocity_of(self);
    // A snapshot: a handler may add behaviours to its object.
    std::vector<Behaviour*> list;
    for (const auto& b : o.behaviours()) list.push_back(b.get());
    for (Behaviour* b : list) {
      // Checked before each call, since the handler before may have destroyed or switched off the
      // object or one of its behaviours.
      if (b->destroyed() || o.destroyed() || !o.active_in_hierarchy()) continue;
      if (ev.trigger) {
        if (ev.enter) b->on_trigger_enter(contact);
        else b->on_trigger_exit(contact);
      } else {
        if (ev.enter) b->on_collision_enter(contact);
        else b->on_collision_exit(contact);
      }
    }
  }

  void deliver() {
    if (delivering) return;  // the running loop picks new events up
    delivering = true;
    // Goes by index and copies the event, because a handler may add to the queue, and its growth
    // would leave iterators and references dangling.
    for (std::size_t i = 0; i < queue.size(); ++i) {
      const PendingEvent ev = queue[i];
      tell(*ev.a, *ev.b, ev, ev.normal);
      // Each side is given the normal pointing towards itself, so the second call turns it round.
      tell(*ev.b, *ev.a, ev, -ev.normal);
    }
    queue.clear();
    delivering = false;
  }
};

// --- Physics -----------------------------------------------------------------

Physics::Physics() : impl_(std::make_unique<Impl>(*this)) { impl_->world.setGravity(bt::vec(gravity_)); }

// Colliders and bodies may outlive the service, so their pointers to it are cleared. Dead entries
// are skipped because their component may be freed already.
Physics::~Physics() {
  for (auto& e : impl_->colliders)
    if (!e->dead) e->c->physics_ = nullptr;
  for (auto& b : impl_->bodies)
    if (!b->dead) b->rb->physics_ = nullptr;
}

Physics* Physics::of(const World& world) { return world.service<Physics>(); }

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attached_rigidbody() : nullptr; }

void Physics::set_gravity(const Vec3& g) {
  gravity_ = g;
  impl_->world.setGravity(bt::vec(g));
  // Bullet's world call passes the new gravity on to awake bodies only; this loop reaches the
  // sleeping ones and wakes them, so that they start to fall.
  for (auto& b : impl_->bodies)
    if (b->body && b->gravity) {
      b->body->setGravity(bt::vec(g));
      b->body->activate(true);
    }
}

void Physics::set_layer_collision(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    log().error("Physics: layer out of range in set_layer_collision (" + std::to_string(a) + ", " +
                std::to_string(b) + ")");
    return;
  }
  auto set = [&](int x, int y) {
    if (collide) impl_->layer_matrix[x] |= layer_bit(y);
    else impl_->layer_matrix[x] &= ~layer_bit(y);
  };
  set(a, b);
  set(b, a);
  // Pairs already found were filtered with the old matrix.
  for (auto& e : impl_->colliders)
    if (e->object) e->layer = -1;
  // No layer in the valid range equals -1, so the next rebuild removes and adds every body and
  // standalone collider again, and Bullet asks the filter afresh.
  for (auto& be : impl_->bodies) be->layer = -1;
  impl_->structure_dirty = true;
}

bool Physics::layers_collide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return impl_->layers_collide(a, b);
}

// A full sync outside a step. Exit events of destroyed colliders are queued by it and go out with
// the next delivery.
void Physics::sync() { impl_->sync(true); }

std::size_t Physics::collider_count() const {
  std::size_t n = 0;
  // Dead entries stay in the list until they are compacted, so its size would count too many.
  for (auto& e : impl_->colliders) n += e->dead ? 0 : 1;
  return n;
}

std::size_t Physics::body_count() const {
  std::size_t n = 0;
  for (auto& b : impl_->bodies) n += b->dead ? 0 : 1;
  return n;
}

// --- queries -----------------------------------------------------------------

namespace {

// Takes in ray hits, either every one or only ever nearer ones. Triggers are never hit, and a body
// is filtered by its own object's layer, not by those of its colliders.
struct RayCollector : btCollisionWorld::RayResultCallback {
  std::uint32_t mask = kAllLayers;
  bool all = false;
  struct Hit {
    const btCollisionObject* object;
    int child;
    float fraction;
    btVector3 normal;
  };
  std::vector<Hit> hits;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    Proxy* p = proxy_of(o);
    if (!p) return false;
    if (p->is_body) {
      auto* be = static_cast<BodyEntry*>(p);
      return !be->dead && alive(be->rb) && (mask & layer_bit(be->owner().layer()));
    }
    auto* e = static_cast<ColliderEntry*>(p);
    return !e->dead && !e->trigger && alive(e->c) && (mask & layer_bit(e->owner().layer()));
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    btVector3 n = r.m_hitNormalLocal;
    if (!normal_in_world) n = r.m_collisionObject->getWorldTransform().getBasis() * n;
    const Proxy* p = proxy_of(r.m_collisionObject);
    // The number names a child only within a body; for a standalone mesh it would be a triangle,
    // so it is dropped.
    hits.push_back({r.m_collisionObject, p && p->is_body ? child : -1, r.m_hitFraction, n});
    m_collisionObject = r.m_collisionObject;
    // Shortening the ray to this hit lets Bullet skip whatever lies further away. With `all` it
    // keeps its full length.
    if (!all) m_closestHitFraction = r.m_hitFraction;
    return all ? m_closestHitFraction : r.m_hitFraction;
  }
};

}  // namespace

static std::vector<RaycastHit> cast(Physics::Impl& impl, const Vec3& origin, const Vec3& direction,
                             float reach, std::uint32_t mask, bool all) {
  std::vector<RaycastHit> out;
  const float len = glm::length(direction);
  // Written as negated comparisons so that NaN is refused too. An infinite reach has no end point
  // to give to Bullet.
  if (!(len > 1e-8f) || !(reach > 0.0f) || !std::isfinite(reach)) return out;
  // Takes in moves and additions made since the last step, so a ray sees the scene as code has
  // left it.
  impl.sync(false);
  const Vec3 dir = direction / len;
  const btVector3 from = bt::vec(origin), to = bt::vec(origin + dir * reach);
  RayCollector cb;
  cb.mask = mask;
  cb.all = all;
  impl.world.rayTest(from, to, cb);
  std::sort(cb.hits.begin(), cb.hits.end(),
            [](const RayCollector::Hit& a, const RayCollector::Hit& b) { return a.fraction < b.fraction; });
  // A ray can cross many triangles of one mesh. The hits are sorted by distance, so the first for
  // a collider is its nearest and later ones are dropped.
  std::vector<const Collider*> seen;
  for (const auto& h : cb.hits) {
    ColliderEntry* e = Physics::Impl::collider_of(h.object, h.child);
    if (!e || std::find(seen.begin(), seen.end(), e->c) != seen.end()) continue;
    seen.push_back(e->c);
    RaycastHit hit;
    // The fraction runs from 0 to 1 along the ray: 0.25 of a reach of 40 is 10.
    hit.distance = h.fraction * reach;
    hit.point = origin + dir * hit.distance;
    // A zero normal is passed on as it is, since normalising it would divide by zero.
    const btVector3 n = h.normal.length2() > 0 ? h.normal.normalized() : h.normal;
    hit.normal = bt::vec(n);
    hit.collider = e->c;
    hit.object = &e->c->game_object();
    out.push_back(hit);
    if (!all) break;
  }
  return out;
}

// `hit` is written only when something was hit, so on false it keeps what it held.
bool Physics::raycast(const Vec3& origin, const Vec3& direction, float reach, RaycastHit& hit,
                      std::uint32_t layer_mask) {
  auto hits = cast(*impl_, origin, direction, reach, layer_mask, false);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

std::optional<RaycastHit> Physics::raycast(const Vec3& origin, const Vec3& direction, float reach,
                                           std::uint32_t layer_mask) {
  RaycastHit hit;
  if (raycast(origin, direction, reach, hit, layer_mask)) return hit;
  return std::nullopt;
}

std::vector<RaycastHit> Physics::raycast_all(const Vec3& origin, const Vec3& direction, float reach,
                                             std::uint32_t layer_mask) {
  return cast(*impl_, origin, direction, reach, layer_mask, true);
}

bool Physics::raycast(const World& world, const Vec3& origin, const Vec3& direction, float reach,
                      RaycastHit& hit, std::uint32_t layer_mask) {
  Physics* p = of(world);
  // A world without a Physics service simply reports no hit.
  return p && p->raycast(origin, direction, reach, hit, layer_mask);
}

std::vector<Collider*> Physics::overlap_sphere(const Vec3& center, float radius,
                                               std::uint32_t layer_mask, bool include_triggers) {
  std::vector<Collider*> out;
  if (!(radius > 0.0f)) return out;
  impl_->sync(false);
  btSphereShape sphere(radius);
  // Never added to the world. Having no user pointer, it belongs to no entry.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt::vec(center)));
  struct Cb : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    std::uint32_t mask = kAllLayers;
    bool triggers = false;
    std::vector<ColliderEntry*> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      // Lets through any registered object. Layers and triggers are judged for each collider
      // further down, because a body can hold colliders on several layers.
      return proxy_of(static_cast<btCollisionObject*>(proxy->m_clientObject)) != nullptr;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
      if (cp.getDistance() > 0.0f) return 0;
      const bool probe_first = w0->getCollisionObject() == probe;
      ColliderEntry* e = Physics::Impl::collider_of(
          probe_first ? w1->getCollisionObject() : w0->getCollisionObject(), probe_first ? i1 : i0);
      if (!e || e->dead || !alive(e->c) || (e->trigger && !triggers) || !(mask & layer_bit(e->layer)))
        return 0;
      // A collider may report several contact points but is listed once.
      if (std::find(found.begin(), found.end(), e) == found.end()) found.push_back(e);
      return 0;
    }
  } cb;
  cb.probe = &probe;
  cb.mask = layer_mask;
  cb.triggers = include_triggers;
  impl_->world.contactTest(&probe, cb);
  // Bullet's order depends on its internal tree; sorting by serial makes the result repeatable.
  std::sort(cb.found.begin(), cb.found.end(),
            [](const ColliderEntry* a, const ColliderEntry* b) { return a->serial < b->serial; });
  for (ColliderEntry* e : cb.found) out.push_back(e->c);
  return out;
}

// --- joints ------------------------------------------------------------------

int Physics::add_joint(Rigidbody& parent, Rigidbody& child, const Vec3& world_pivot,
                       const Vec3& axis, JointKind kind, const JointLimits& limits) {
  if (&parent == &child || glm::length(axis) < 1e-6f) return 0;
  auto j = std::make_unique<JointEntry>();
  j->id = impl_->next_joint++;
  j->a = &parent;
  j->b = &child;
  j->kind = kind;
  j->limits = limits;
  // The joint frame: its X axis (cone-twist) or Z axis (hinge) along `axis`.
  const btVector3 from = kind == JointKind::hinge ? btVector3(0, 0, 1) : btVector3(1, 0, 0);
  const btVector3 to = bt::vec(glm::normalize(axis));
  // When the two directions are nearly opposite, the shortest arc has no definite axis. A half
  // turn about Y serves for both kinds, as Y is perpendicular to X and to Z.
  btQuaternion q = from.dot(to) < -0.9999f ? btQuaternion(btVector3(0, 1, 0), SIMD_PI)
                                           : shortestArcQuat(from, to);
  const btTransform frame(q, bt::vec(world_pivot));
  auto pose = [](Rigidbody& rb) {
    return bt::pose(rb.transform().position(), rb.transform().rotation());
  };
  // The same world frame seen from each body, so the two agree exactly in the present pose, and
  // the limits are measured from it. With an unrotated parent at (0, 1, 0), a pivot at (0, 1.5, 0)
  // becomes (0, 0.5, 0).
  j->frame_a = pose(parent).inverse() * frame;
  j->frame_b = pose(child).inverse() * frame;
  const int id = j->id;
  impl_->joints.push_back(std::move(j));
  // The constraint is made at the next sync, as the bodies may not have been built yet.
  impl_->structure_dirty = true;
  return id;
}

// An unknown id, including the 0 of a refused joint, does nothing.
void Physics::remove_joint(int id) {
  auto& js = impl_->joints;
  for (auto it = js.begin(); it != js.end(); ++it)
    if ((*it)->id == id) {
      impl_->drop_constraint(**it);
      js.erase(it);
      return;
    }
}

// --- registration --------------------------------------------------------------

void Physics::add(Collider& c) {
  if (ColliderEntry* e = impl_->entry(c); e && !e->dead) return;
  auto e = std::make_unique<ColliderEntry>();
  e->c = &c;
  // A collider that was removed and added again keeps its first serial, and so its place in the
  // order.
  if (c.serial_ == 0) c.serial_ = impl_->next_serial++;
  e->serial = c.serial_;
  impl_->collider_index[&c] = e.get();
  impl_->colliders.push_back(std::move(e));
  impl_->structure_dirty = true;
}

void Physics::remove(Collider& c) {
  if (ColliderEntry* e = impl_->entry(c)) {
    impl_->remove_collider(*e, true);
    // Exit events go out at once, unless this is called from a handler; the delivery already
    // running then sends them.
    impl_->deliver();
  }
}

// For a collider that is going away for good: its pairs end without events and no pointer to it is
// kept.
void Physics::forget(Collider& c) {
  if (ColliderEntry* e = impl_->entry(c)) impl_->remove_collider(*e, false);
  // Events already queued for it would point at a freed collider.
  auto& q = impl_->queue;
  std::erase_if(q, [&](const PendingEvent& ev) { return ev.a == &c || ev.b == &c; });
  c.physics_ = nullptr;
}

void Physics::add(Rigidbody& b) {
  if (BodyEntry* e = impl_->entry(b); e && !e->dead) return;
  auto e = std::make_unique<BodyEntry>();
  e->is_body = true;
  e->rb = &b;
  impl_->body_index[&b] = e.get();
  // Only queued for ordering here; order_bodies() takes its depth at the next rebuild, when its
  // parents are settled.
  impl_->unordered_bodies.push_back(e.get());
  impl_->bodies.push_back(std::move(e));
  impl_->structure_dirty = true;
}

// Its joints stay listed without a constraint and come back if the body is added again; forget()
// is what deletes them.
void Physics::remove(Rigidbody& b) {
  if (BodyEntry* e = impl_->entry(b)) impl_->remove_body(*e);
}

void Physics::forget(Rigidbody& b) {
  remove(b);
  auto& js = impl_->joints;
  for (auto& j : js)
    if (j->a == &b || j->b == &b) impl_->drop_constraint(*j);
  std::erase_if(js, [&](const std::unique_ptr<JointEntry>& j) { return j->a == &b || j->b == &b; });
  b.physics_ = nullptr;
}

bool Physics::is_sleeping(const Rigidbody& b) const {
  BodyEntry* e = impl_->entry(b);
  return e && e->body && e->body->getActivationState() == ISLAND_SLEEPING;
}

void Physics::set_kinematic_target(Rigidbody& b, const Vec3* position, const Quat* rotation) {
  BodyEntry* e = impl_->entry(b);
  if (!e || !e->body) return;
  // Starts from a target that is already waiting, so a position and a rotation set separately
  // before the same step both count.
  btTransform t = e->kinematic_target ? e->target : e->body->getWorldTransform();
  if (position) t.setOrigin(bt::vec(*position));
  if (rotation) t.setRotation(bt::quat(*rotation));
  e->target = t;
  e->kinematic_target = true;
}

// --- EngineService -------------------------------------------------------------

void Physics::on_fixed_step(World&, float fixed_dt) {
  if (fixed_dt > 0.0f) impl_->step(fixed_dt);
}

void Physics::on_end_of_frame(World&) {
  // Objects destroyed this frame leave now, while the survivors can still be
  // told and before anything is freed.
  impl_->sweep_dead();
  impl_->deliver();
}

void Physics::on_object_freed(World&, GameObject& object) {
  // Behaviours' destructors unregister them; nothing of this object may stay.
  for (const auto& b : object.behaviours()) {
    if (auto* c = dynamic_cast<Collider*>(b.get())) {
      // No events: the object is being freed and could not be passed to a handler. The entry
      // itself remains, marked dead, until the next sweep.
      if (ColliderEntry* e = impl_->entry(*c)) impl_->remove_collider(*e, false);
    } else if (auto* rb = dynamic_cast<Rigidbody*>(b.get())) {
      remove(*rb);
    }
  }
}

}  // namespace brack
