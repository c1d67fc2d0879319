// A point list on a scene object (the vehicles' spawn and end points): one
// ordered list of positions. Content knows it as `class_of_trans`, the same
// name as the route record the registries carry in their lists.
#pragma once

#include <vector>

#include "platform/core/type_registry.h"

namespace brack {

class point_list : public Behaviour {
  BRACK_BEHAVIOUR(point_list)
 public:
  static void reflect(TypeBuilder<point_list>& t);

  std::vector<ObjectRef> trasn;
};

}  // namespace brack
