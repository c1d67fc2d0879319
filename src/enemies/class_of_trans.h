// One route: an ordered list of marker transforms (patrol routes, attack
// routes, lanes, spawn points). Carried inside the registries' lists, not a
// behaviour of its own.
#pragma once

#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/object_ref.h"

namespace brack {

struct class_of_trans {
  std::vector<ObjectRef> trasn;

  static void reflect(StructFields<class_of_trans>& f) { f.field("trasn", &class_of_trans::trasn); }
};

// The route at `index`, or null when the index falls outside the list.
inline const class_of_trans* route_at(const std::vector<class_of_trans>& routes, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= routes.size()) return nullptr;
  return &routes[static_cast<std::size_t>(index)];
}

}  // namespace brack
