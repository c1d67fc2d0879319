// Template members of GameObject and Ref<T>.
#pragma once

#include "platform/core/behaviour.h"

#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace brack {

namespace detail {

// `b` as a T, or null. Whether a behaviour's class is a T never changes, so
// the answer of the first cast is kept per class: a search through an
// object's behaviours costs a look at each one's type instead of a walk of
// its class hierarchy. Kept per thread, so no thread waits on another.
template <class T>
T* as_component(Behaviour* b) {
  thread_local std::vector<std::pair<const std::type_info*, bool>> known;
  const std::type_info* type = &typeid(*b);
  for (const auto& [seen, is_t] : known)
    if (seen == type) {
      if (!is_t) return nullptr;
      if constexpr (std::is_base_of_v<Behaviour, T>) return static_cast<T*>(b);
      else return dynamic_cast<T*>(b);
    }
  T* t = dynamic_cast<T*>(b);
  known.emplace_back(type, t != nullptr);
  return t;
}

}  // namespace detail

// The cast is unchecked: it relies on T::static_type() describing T itself, so that the overload
// really makes a T.
template <class T>
T* GameObject::add_component() {
  return static_cast<T*>(add_component(T::static_type()));
}

template <class T>
T* GameObject::get_component() const {
  for (const auto& b : behaviours_)
    if (!b->destroyed())
      if (auto* t = detail::as_component<T>(b.get())) return t;
  return nullptr;
}

template <class T>
void GameObject::collect_in_children(std::vector<T*>& out, bool include_inactive) const {
  if (destroyed_ || (!include_inactive && !active_in_hierarchy_)) return;
  for (const auto& b : behaviours_)
    if (!b->destroyed())
      if (auto* t = detail::as_component<T>(b.get())) out.push_back(t);
  for (const GameObject* c : children_) c->collect_in_children(out, include_inactive);
}

template <class T>
std::vector<T*> GameObject::get_components_in_children(bool include_inactive) const {
  std::vector<T*> out;
  collect_in_children(out, include_inactive);
  return out;
}

// Depth first: the object's own behaviours, then each child's full subtree before the next
// sibling.
template <class T>
T* GameObject::get_component_in_children(bool include_inactive) const {
  if (destroyed_ || (!include_inactive && !active_in_hierarchy_)) return nullptr;
  if (T* t = get_component<T>()) return t;
  for (const GameObject* c : children_)
    if (T* t = c->get_component_in_children<T>(include_inactive)) return t;
  return nullptr;
}

// The search begins at this object itself and ignores active flags.
template <class T>
T* GameObject::get_component_in_parent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (T* t = o->get_component<T>()) return t;
  return nullptr;
}

template <class T>
Ref<T>::Ref(T* behaviour)
    : object_(behaviour ? ObjectRef(&behaviour->game_object()) : ObjectRef()),
      behaviour_(behaviour) {}

template <class T>
T* Ref<T>::get() const {
  // The object is tested first because behaviour_ is a plain pointer, to be read only while its
  // owner exists.
  if (!object_ || !behaviour_ || behaviour_->destroyed()) return nullptr;
  return behaviour_;
}

}  // namespace brack
