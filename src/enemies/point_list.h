// A point list on a scene object: the humvee and helicopter spawn points,
// the humvee end points. Spawn point i and end point i form a lane. Content
// names it "class_of_trans", like the routes the registries carry inside
// their lists; this one is a behaviour of its own on a marker holder.
#pragma once

#include <vector>

#include "platform/core/type_registry.h"

namespace brack::points {

class class_of_trans : public Behaviour {
  BRACK_BEHAVIOUR(class_of_trans)
 public:
  static void reflect(TypeBuilder<class_of_trans>& t);

  std::vector<ObjectRef> trasn;

  int size() const { return static_cast<int>(trasn.size()); }
  // The point at `index`, or null when it is out of range or left empty.
  GameObject* at(int index) const {
    if (index < 0 || index >= size()) return nullptr;
    return trasn[static_cast<std::size_t>(index)].get();
  }
};

// The point list on the object tagged `tag`; null when there is none.
class_of_trans* find_point_list(World& world, std::string_view tag);

}  // namespace brack::points
