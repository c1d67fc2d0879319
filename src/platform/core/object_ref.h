// Weak handles to scene objects and behaviours. A handle tests false from the
// moment its object's destruction is requested, so "if it still exists" is
// `if (ref)`.
#pragma once

#include <memory>

namespace brack {

class GameObject;
class Behaviour;

// Shared between an object and every handle to it; cleared when the object goes.
struct ObjectAnchor {
  GameObject* object = nullptr;
};

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(std::nullptr_t) {}
  ObjectRef(const GameObject* object);  // NOLINT: handles convert from objects
  GameObject* get() const { return anchor_ ? anchor_->object : nullptr; }
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.get() == b.get(); }
  friend bool operator==(const ObjectRef& a, const GameObject* b) { return a.get() == b; }

 private:
  std::shared_ptr<ObjectAnchor> anchor_;
};

// A handle to one behaviour on a scene object; false once the object or the
// behaviour is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* behaviour);  // NOLINT
  T* get() const;
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectRef object() const { return object_; }

 private:
  ObjectRef object_;
  T* behaviour_ = nullptr;
};

}  // namespace brack
