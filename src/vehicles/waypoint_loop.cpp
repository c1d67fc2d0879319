/*
 * Builds the list recursively, each object before its children; a destroyed child is skipped with
 * its whole subtree.
 */
#include "vehicles/waypoint_loop.h"

#include "platform/core/game_object.h"

namespace brack {

namespace {
void collect(GameObject& o, std::vector<ObjectRef>& out) {
  out.push_back(o.ref());
  for (GameObject* child : o.children())
    if (!child->destroyed()) collect(*child, out);
}
}  // namespace

std::vector<ObjectRef> waypoint_loop(GameObject& container) {
  std::vector<ObjectRef> out;
  collect(container, out);
  return out;
}

}  // namespace brack
