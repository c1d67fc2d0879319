/*
 * awake hides the mesh before start can schedule its return; for a boat start stops early and
 * schedules nothing.
 */
#include "vehicles/enable_after.h"

#include "platform/assets/model_instance.h"
#include "platform/core/world.h"

namespace brack {

void enable_after::reflect(TypeBuilder<enable_after>& t) {
  t.field("is_boat", &enable_after::is_boat)
      .field("mesh", &enable_after::mesh)
      .message<&enable_after::enable_mesh>("enable_mesh");
}
BRACK_REGISTER(enable_after)

void enable_after::awake() {
  // A mesh on the object itself takes precedence over the one set in the scene, which is kept
  // otherwise.
  if (auto* m = game_object().get_component<MeshPart>()) mesh = Ref<MeshPart>(m);
  if (mesh) mesh->set_enabled(false);
}

void enable_after::start() {
  if (is_boat) return;
  game_object().set_parent(nullptr, true);
  invoke("enable_mesh", kShowAfter);
}

void enable_after::enable_mesh() {
  if (mesh) mesh->set_enabled(true);
}

}  // namespace brack
