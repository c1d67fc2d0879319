/*
 * Finds a behaviour by scanning the object's list for a registered type name, then switches it
 * through Behaviour::set_enabled, so the World is told as usual.
 */
#include "platform/core/behaviour_by_name.h"

#include "platform/core/behaviour.h"
#include "platform/core/type_registry.h"

namespace brack {

Behaviour* find_behaviour_by_type_name(const GameObject& object, std::string_view type_name) {
  for (const auto& b : object.behaviours())
    if (!b->destroyed() && b->type().name == type_name) return b.get();
  // Null lets set_behaviour_enabled answer false instead of failing.
  return nullptr;
}

bool set_behaviour_enabled(GameObject& object, std::string_view type_name, bool enabled) {
  Behaviour* b = find_behaviour_by_type_name(object, type_name);
  if (!b) return false;
  b->set_enabled(enabled);
  return true;
}

}  // namespace brack
