/*
 * Flattens the tagged container's hierarchy into a list by recursion, leaving out a destroyed
 * child together with everything below it.
 */
#include "vehicles/move_point_chain.h"

#include "platform/core/world.h"

namespace brack::move_points {

namespace {
void add_tree(GameObject& o, std::vector<ObjectRef>& out) {
  out.push_back(o.ref());
  for (GameObject* child : o.children())
    if (child && !child->destroyed()) add_tree(*child, out);
}
}  // namespace

std::vector<ObjectRef> take(World& world) {
  std::vector<ObjectRef> out;
  if (GameObject* container = world.find_with_tag(kTag)) add_tree(*container, out);
  return out;
}

}  // namespace brack::move_points
