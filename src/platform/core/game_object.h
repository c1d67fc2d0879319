// A scene object: a name, one tag, a layer, an active flag, a transform,
// children and behaviours.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/name.h"
#include "platform/core/object_ref.h"
#include "platform/core/transform.h"

namespace brack {

class Behaviour;
class World;
struct TypeInfo;

class GameObject {
 public:
  GameObject(World& world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_.str(); }
  Name tag_name() const { return tag_; }
  bool compare_tag(std::string_view tag) const { return tag_.str() == tag; }
  void set_tag(std::string_view tag);
  int layer() const { return layer_; }
  void set_layer(int layer);  // clamped to 0..31

  // Active flags: active_self is this object's own flag; the object is active
  // in the hierarchy only when it and all its parents are.
  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void set_active(bool active);

  // Gone for the game from the moment destruction was requested.
  bool destroyed() const { return destroyed_; }
  bool kept_across_loads() const { return keep_across_loads_; }

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject* root();
  // Re-parents; keeps the world pose unless keep_world is false.
  void set_parent(GameObject* parent, bool keep_world = true);
  GameObject* find_child(std::string_view name) const;  // direct child by name
  // Descendant by relative path "a/b/c".
  GameObject* find_path(std::string_view relative_path) const;
  std::string path() const;  // "Root/Child/Name"
  bool is_descendant_of(const GameObject& ancestor) const;  // true for itself too

  // Behaviours.
  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }
  Behaviour* add_component(const TypeInfo& type);
  template <class T>
  T* add_component();
  template <class T>
  T* get_component() const;
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const;
  template <class T>
  T* get_component_in_parent() const;
  template <class T>
  std::vector<T*> get_components_in_children(bool include_inactive = false) const;
  Behaviour* get_component(const TypeInfo& type) const;

  ObjectRef ref() const { return ObjectRef(this); }
  const std::shared_ptr<ObjectAnchor>& anchor() const { return anchor_; }
  std::uint64_t creation_index() const { return creation_index_; }
  // Rises whenever this object or one below it is activated, deactivated,
  // re-parented, destroyed, or gains, loses, enables or disables a behaviour
  // (the same events as the world's change watch), so what was found under
  // an object holds while the number does.
  std::uint64_t subtree_changes() const { return subtree_changes_; }

 private:
  friend class World;
  friend class Behaviour;
  template <class T>
  void collect_in_children(std::vector<T*>& out, bool include_inactive) const;

  World& world_;
  std::string name_;
  Name tag_{"Untagged"};
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;  // set when attached to the world
  bool attached_ = false;             // part of the world's lists
  bool destroyed_ = false;
  bool keep_across_loads_ = false;
  bool awoken_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  // Beside each behaviour, its type's message bits (TypeInfo::message_bits),
  // 0 once it is destroyed: a send reads these in a row and looks at a
  // behaviour itself only where its type may take the message.
  std::vector<std::uint64_t> message_bits_;
  // Where `b` is in behaviours_ (and message_bits_); behaviours_.size() when absent.
  std::size_t slot_of(const Behaviour& b) const {
    std::size_t i = 0;
    while (i < behaviours_.size() && behaviours_[i].get() != &b) ++i;
    return i;
  }
  Transform transform_{*this};
  std::shared_ptr<ObjectAnchor> anchor_;
  std::uint64_t creation_index_ = 0;
  std::uint64_t watch_stamp_ = 0;  // the world's change watch (see World::watch)
  mutable std::uint64_t subtree_changes_ = 0;
};

}  // namespace brack

// Template members are in game_object_inl.h, included by behaviour.h.
