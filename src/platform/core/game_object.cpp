/*
 * Links scene objects into a tree and tells the World when they change. A parent pointer and the
 * parent's child list are two halves of one link, both updated in set_parent. The effective active
 * state is only read here: when it should flip on an attached object, the World's on_became_active
 * or on_became_inactive is called.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace brack {

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), anchor_(std::make_shared<ObjectAnchor>()) {
  anchor_->object = this;
}

// Handles share the anchor and can outlive the object, so clearing it makes them read null instead
// of a dangling pointer.
GameObject::~GameObject() { anchor_->object = nullptr; }

void GameObject::set_tag(std::string_view tag) {
  const Name old = tag_;
  tag_ = Name(tag.empty() ? std::string_view("Untagged") : tag);
  if (attached_ && !(old == tag_)) world_.tag_changed(*this, old);
}

void GameObject::set_layer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void GameObject::set_active(bool active) {
  if (active_self_ != active) world_.note_change(*this);
  if (active_self_ == active || destroyed_) {
    active_self_ = active;
    return;
  }
  const bool was = active_in_hierarchy_;
  active_self_ = active;
  if (!attached_) return;
  const bool now = active && (!parent_ || parent_->active_in_hierarchy_);
  if (was == now) return;
  if (now) world_.on_became_active(*this);
  else world_.on_became_inactive(*this);
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

void GameObject::set_parent(GameObject* parent, bool keep_world) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->is_descendant_of(*this)) return;  // would make a cycle
  // The world pose must be read before the links change, since it is computed through the old
  // parent.
  const Vec3 wp = transform_.position();
  const Quat wr = transform_.rotation();
  const Vec3 ws = transform_.lossy_scale();
  world_.note_change(*this);
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // The first note_change ran under the old parent, this one under the new, so ancestors on both
  // sides see the change.
  world_.note_change(*this);
  Transform::note_reparent();
  if (keep_world) {
    transform_.set_position(wp);
    transform_.set_rotation(wr);
    // Divides per axis: world scale 6 under a parent scale of 2 gives local 3. A zero parent axis
    // keeps the world value, avoiding a division by zero.
    const Vec3 ps = parent_ ? parent_->transform_.lossy_scale() : Vec3(1.0f);
    transform_.set_local_scale(Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                                    ps.z != 0 ? ws.z / ps.z : ws.z));
  }
  if (!attached_ || destroyed_) return;
  const bool was = active_in_hierarchy_;
  const bool now = active_self_ && (!parent_ || parent_->active_in_hierarchy_);
  if (was != now) {
    if (now) world_.on_became_active(*this);
    else world_.on_became_inactive(*this);
  }
}

GameObject* GameObject::find_child(std::string_view name) const {
  for (GameObject* c : children_)
    if (!c->destroyed_ && c->name_ == name) return c;
  return nullptr;
}

GameObject* GameObject::find_path(std::string_view path) const {
  const GameObject* o = this;
  while (!path.empty() && o) {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    o = o->find_child(head);
    // For "a/b", finds a, then b below it. An empty path returns this object.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(o);
}

std::string GameObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

bool GameObject::is_descendant_of(const GameObject& ancestor) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

Behaviour* GameObject::add_component(const TypeInfo& type) {
  Behaviour* b = type.create();
  b->object_ = this;
  b->type_info_ = &b->type();
  behaviours_.emplace_back(b);
  // Pushed in step with behaviours_, so one index serves both lists.
  message_bits_.push_back(b->type_info_->message_bits);
  if (attached_) world_.register_behaviour(*b);
  return b;
}

Behaviour* GameObject::get_component(const TypeInfo& type) const {
  // Matches the exact type by descriptor address; unlike the template version, a derived type does
  // not count.
  for (const auto& b : behaviours_)
    if (!b->destroyed() && &b->type() == &type) return b.get();
  return nullptr;
}

}  // namespace brack
