/*
 * Turns a posed model into jointed rigid bodies and back again. Starting switches the animators
 * off, gives the model's solid parts a collider and a dynamic body with a share of the total mass,
 * then joins each body to its nearest ancestor with a body and applies the push. What was built is
 * remembered as joint ids, added components and part objects, and stopping uses those lists to
 * undo it. Part indices tie the model's parts, the bodies and the hit list together; a riding part
 * is resolved to its carrier before mass or force is given.
 */
#include "platform/physics/ragdoll.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/assets/model_instance.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace brack {

// joints_, added_ and part_objects_ are not registered: they hold what start() built for the
// running world.
void Ragdoll::reflect(TypeBuilder<Ragdoll>& t) {
  t.field("total_mass", &Ragdoll::total_mass)
      .field("swing_limit", &Ragdoll::swing_limit)
      .field("twist_limit", &Ragdoll::twist_limit)
      .field("drag", &Ragdoll::drag)
      .field("angular_drag", &Ragdoll::angular_drag)
      .field("is_active", &Ragdoll::is_active)
      .field("hit_parts", &Ragdoll::hit_parts)
      .field("push", &Ragdoll::push);
}
BRACK_REGISTER(Ragdoll)

namespace {

// Treats size times scale as full extents, so a sphere's x is its diameter. A capsule counts as a
// full cylinder: x 0.2 and y 0.5 give about 0.0157. Shapes outside the cases give 0, which makes
// start() pass over them.
float part_volume(const MeshPart& mp, const Vec3& scale) {
  const Vec3 s = glm::abs(mp.size * scale);
  constexpr float pi = std::numbers::pi_v<float>;
  switch (mp.shape) {
    case PartShape::box: return s.x * s.y * s.z;
    case PartShape::sphere: return pi / 6.0f * s.x * s.x * s.x;
    case PartShape::cylinder:
    case PartShape::capsule: return pi / 4.0f * s.x * s.x * s.y;
    default: return 0.0f;
  }
}

// Knees and elbows bend one way; everything else swings in a cone.
bool hinge_like(const std::string& name) {
  // Matches case-sensitively anywhere in the name, so "left_forearm" is a hinge.
  for (const char* k : {"knee", "elbow", "shin", "forearm", "calf", "lower"})
    if (name.find(k) != std::string::npos) return true;
  return false;
}

// Triggers, disabled and destroyed colliders don't count, so a part that has only those still gets
// a new collider from start().
Collider* solid_collider(GameObject& o) {
  for (const auto& b : o.behaviours())
    if (auto* c = dynamic_cast<Collider*>(b.get()))
      if (!c->destroyed() && !c->is_trigger && c->enabled()) return c;
  return nullptr;
}

// Where the child's shape meets the line to its parent's centre: the joint.
Vec3 joint_point(GameObject& child, const MeshPart& mp, const Vec3& toward) {
  const Transform& t = child.transform();
  const Vec3 c = t.position();
  const Vec3 d = toward - c;
  // With both centres in one place there is no direction to normalize, so the child's centre
  // serves as the joint.
  if (glm::length(d) < 1e-6f) return c;
  const Vec3 local = glm::normalize(t.inverse_transform_direction(d));
  const Vec3 half = glm::abs(mp.size * t.lossy_scale()) * 0.5f;
  // Distance from the centre to the surface along `local`. For non-spheres it is the nearest face
  // of the bounding box: half extents (0.1, 0.4, 0.1) and direction (0.6, 0.8, 0) give min(0.167,
  // 0.5) = 0.167. Near-zero components are skipped to avoid dividing by them.
  float reach = 1e30f;
  if (mp.shape == PartShape::sphere) {
    reach = half.x;
  } else {
    for (int i = 0; i < 3; ++i)
      if (std::abs(local[i]) > 1e-6f) reach = std::min(reach, half[i] / std::abs(local[i]));
  }
  // The clamp keeps the joint from passing the target when the child's shape reaches beyond it.
  return c + glm::normalize(d) * std::min(reach, glm::length(d));
}

}  // namespace

ModelInstance* Ragdoll::model_instance() const {
  return game_object().get_component_in_children<ModelInstance>(true);
}

// Walks this object and its whole subtree with an explicit stack, and finds animators by type
// name, so no animation header is needed here.
void Ragdoll::set_animation_enabled(bool enabled) {
  std::vector<GameObject*> stack{&game_object()};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    for (const auto& b : o->behaviours()) {
      const std::string& name = b->type().name;
      if ((name == "Animator" || name == "Animation") && !b->destroyed()) b->set_enabled(enabled);
    }
    for (GameObject* c : o->children()) stack.push_back(c);
  }
}

void Ragdoll::start(const std::vector<int>& parts, const Vec3& push_vector) {
  hit_parts = parts;
  push = push_vector;
  // A call while active builds nothing again; it only replaces the stored hit and pushes the
  // existing bodies.
  if (is_active) {
    push_parts();
    return;
  }
  Physics* physics = world().service<Physics>();
  ModelInstance* mi = model_instance();
  if (mi && mi->broken()) return;  // its model's load has said why
  if (!physics || !mi || mi->parts.empty()) {
    log().error("Ragdoll on \"" + game_object().path() + "\": " +
                (!physics ? "no physics in this world" : "no model parts to move"));
    return;
  }
  set_animation_enabled(false);
  is_active = true;

  // Every part with a solid shape becomes a body, but for those the model
  // says ride on their parent (a ball at a joint): they move with it and
  // their volume is its. Mass follows volume.
  const std::size_t n = mi->parts.size();
  // These three arrays are indexed by part number; a null entry in `bodies` later means the part
  // has no body of its own.
  std::vector<Rigidbody*> bodies(n, nullptr);
  std::vector<MeshPart*> meshes(n, nullptr);
  std::vector<float> volumes(n, 0.0f);
  float total_volume = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    GameObject* p = mi->part(static_cast<int>(i));
    MeshPart* mp = p ? p->get_component<MeshPart>() : nullptr;
    if (!mp) continue;
    const float v = part_volume(*mp, p->transform().lossy_scale());
    if (v <= 0.0f) continue;
    // Rider volume counts in the total too, so the carriers' shares are measured against the whole
    // model.
    total_volume += v;
    if (rides(*mi, static_cast<int>(i))) {
      if (const int carrier = body_part(*mi, static_cast<int>(i)); carrier >= 0)
        volumes[static_cast<std::size_t>(carrier)] += v;
      continue;
    }
    meshes[i] = mp;
    // Adds rather than assigns, since a rider with a lower index may already have put its volume
    // here.
    volumes[i] += v;
  }
  // One number shared by all parts of this ragdoll. The modulo and the +1 keep it positive and
  // within int: creation index 41 gives 42, and 0 gives 1.
  const int group = static_cast<int>(game_object().creation_index() % 0x7fffffff) + 1;
  part_objects_.clear();
  for (std::size_t i = 0; i < n; ++i) {
    MeshPart* mp = meshes[i];
    if (!mp) {
      // A rider's hit collider stays kinematic on its carrier and must not
      // hold its own ragdoll's bodies apart.
      if (GameObject* p = mi->part(static_cast<int>(i)))
        if (auto* rb = p->get_component<Rigidbody>()) rb->ignore_group = group;
      continue;
    }
    GameObject& p = mp->game_object();
    // Recorded for every part with a body, even one that had its own Rigidbody, because stop()
    // makes those kinematic again.
    part_objects_.push_back(p.ref());
    // An existing solid collider is kept as it is. Otherwise one is made from the part's unscaled
    // size; cylinders share the capsule branch.
    if (!solid_collider(p)) {
      Collider* made = nullptr;
      if (mp->shape == PartShape::box) {
        auto* c = p.add_component<BoxCollider>();
        c->size = mp->size;
        made = c;
      } else if (mp->shape == PartShape::sphere) {
        auto* c = p.add_component<SphereCollider>();
        c->radius = mp->size.x * 0.5f;
        made = c;
      } else {
        auto* c = p.add_component<CapsuleCollider>();
        c->radius = mp->size.x * 0.5f;
        c->height = mp->size.y;
        made = c;
      }
      // Only components made here go into added_, so stop() destroys these and leaves the part's
      // own ones in place.
      added_.push_back(Ref<Behaviour>(made));
    }
    Rigidbody* rb = p.get_component<Rigidbody>();
    if (!rb) {
      rb = p.add_component<Rigidbody>();
      added_.push_back(Ref<Behaviour>(rb));
    }
    rb->set_enabled(true);
    rb->is_kinematic = false;
    rb->use_gravity = true;
    // With total_mass 70, a part holding 0.02 of a total volume of 0.1 weighs 14. The 0.05 floor
    // keeps tiny parts from becoming nearly massless, so the sum can slightly exceed total_mass.
    rb->mass = std::max(0.05f, total_mass * volumes[i] / std::max(total_volume, 1e-6f));
    rb->drag = drag;
    rb->angular_drag = angular_drag;
    rb->velocity = Vec3(0.0f);
    rb->angular_velocity = Vec3(0.0f);
    rb->ignore_group = group;
    bodies[i] = rb;
  }

  // Joints where the model joins parts; a part whose parent has no body
  // hangs from the nearest ancestor that has one, at the point facing its
  // own parent (the shoulder ball an arm hangs from).
  const JointLimits limits{swing_limit, twist_limit};
  // A separate pass, because a joint needs both bodies and a parent may have a higher index than
  // its child.
  for (std::size_t i = 0; i < n; ++i) {
    if (!bodies[i]) continue;
    // `direct` stays the part's own parent while `parent` climbs to one with a body. For an arm on
    // a riding shoulder ball on a torso, the joint links arm and torso but sits towards the ball.
    const int direct = parent_part(*mi, static_cast<int>(i));
    int parent = direct;
    while (parent >= 0 && !bodies[static_cast<std::size_t>(parent)]) parent = parent_part(*mi, parent);
    // A part with no ancestor body is a root and gets no joint.
    if (parent < 0) continue;
    Rigidbody& pb = *bodies[static_cast<std::size_t>(parent)];
    GameObject& child = bodies[i]->game_object();
    GameObject* toward = mi->part(direct);
    const Vec3 pivot = joint_point(child, *meshes[i], (toward ? toward->transform() : pb.transform()).position());
    Vec3 axis = child.transform().position() - pivot;
    // The pivot can coincide with the child's centre, which leaves no direction; the object's up
    // axis stands in.
    if (glm::length(axis) < 1e-5f) axis = child.transform().up();
    const JointKind kind = hinge_like(child.name()) ? JointKind::hinge : JointKind::cone_twist;
    Vec3 joint_axis = axis;
    if (kind == JointKind::hinge) {
      // Bend about the limb's sideways axis.
      joint_axis = glm::cross(axis, child.transform().forward());
      // The cross product vanishes when the limb points along its own forward axis, so the right
      // axis is used instead.
      if (glm::length(joint_axis) < 1e-5f) joint_axis = child.transform().right();
    }
    // An id of 0 means the joint was refused, so only real ids are kept for removal.
    if (int id = physics->add_joint(pb, *bodies[i], pivot, joint_axis, kind, limits)) joints_.push_back(id);
  }
  push_parts();
}

// Reads the parent from the loaded model's part list when it covers `i`; otherwise looks for the
// part whose object is the direct scene parent. A negative result means no parent part, and
// callers test for that.
int Ragdoll::parent_part(ModelInstance& mi, int i) const {
  const Model* model = mi.loaded();
  if (model && i >= 0 && static_cast<std::size_t>(i) < model->parts.size()) return model->parts[static_cast<std::size_t>(i)].parent;
  GameObject* p = mi.part(i);
  for (std::size_t k = 0; p && p->parent() && k < mi.parts.size(); ++k)
    if (mi.part(static_cast<int>(k)) == p->parent()) return static_cast<int>(k);
  return -1;
}

// Without a loaded model, or with an index outside it, nothing rides and each part stands for
// itself.
bool Ragdoll::rides(ModelInstance& mi, int i) const {
  const Model* model = mi.loaded();
  return model && i >= 0 && static_cast<std::size_t>(i) < model->parts.size() &&
         model->parts[static_cast<std::size_t>(i)].rides;
}

// Climbs from rider to parent until a part doesn't ride. The step count is capped at the number of
// parts, so a loop in the parent links can't hang it. The result is negative when a rider has no
// parent part.
int Ragdoll::body_part(ModelInstance& mi, int i) const {
  for (std::size_t k = 0; i >= 0 && rides(mi, i) && k < mi.parts.size(); ++k) i = parent_part(mi, i);
  return i;
}

// A zero push does nothing, and an empty hit list means part 0. Each entry gets the full impulse,
// not a share: if parts 3 and 4 are hit and 4 rides on 3, body 3 is pushed twice.
void Ragdoll::push_parts() {
  ModelInstance* mi = model_instance();
  if (!mi || push == Vec3(0.0f)) return;
  std::vector<int> targets = hit_parts;
  if (targets.empty()) targets.push_back(0);
  for (int index : targets) {
    // A shot on a rider pushes the part that carries it.
    GameObject* p = mi->part(body_part(*mi, index));
    Rigidbody* rb = p ? p->get_component<Rigidbody>() : nullptr;
    if (!rb) {
      log().warning("Ragdoll on \"" + game_object().path() + "\": no body part " +
                    std::to_string(index) + " to push");
      continue;
    }
    rb->add_force(push, ForceMode::impulse);
  }
}

void Ragdoll::stop() {
  if (!is_active) return;
  is_active = false;
  // Joints go before the components below, while the bodies they link still exist.
  if (Physics* physics = world().service<Physics>())
    for (int id : joints_) physics->remove_joint(id);
  joints_.clear();
  // An added component may have been destroyed in the meantime, so each reference is tested first.
  for (auto& b : added_)
    if (b) world().destroy(*b);
  added_.clear();
  // Bodies the parts had before the ragdoll are kept but made kinematic, so the simulation stops
  // moving them before the animators are switched on again.
  for (auto& o : part_objects_)
    if (o)
      if (auto* rb = o->get_component<Rigidbody>()) rb->is_kinematic = true;
  part_objects_.clear();
  set_animation_enabled(true);
}

// The joints belong to the physics world and would outlive this behaviour, so they are removed
// here even when stop() was not called.
void Ragdoll::on_destroy() {
  if (Physics* physics = world().service<Physics>())
    for (int id : joints_) physics->remove_joint(id);
  joints_.clear();
}

}  // namespace brack
