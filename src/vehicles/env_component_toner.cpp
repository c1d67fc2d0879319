/*
 * Works in two passes: the meshes with the colliders beside them, then the colliders on objects
 * without a mesh.
 */
#include "vehicles/env_component_toner.h"

#include "platform/assets/model_instance.h"
#include "platform/core/world.h"
#include "platform/physics/mesh_collider.h"

namespace brack {

BRACK_REGISTER(env_component_toner)

void env_component_toner::start() {
  for (MeshPart* mesh : world().find_objects_of_type<MeshPart>()) {
    mesh->cast_shadows = false;
    mesh->receive_shadows = false;
    if (auto* collider = mesh->game_object().get_component<MeshCollider>()) world().destroy(*collider);
  }
  // Colliders destroyed in the first pass may still be listed, so they are skipped.
  for (MeshCollider* collider : world().find_objects_of_type<MeshCollider>())
    if (!collider->destroyed()) world().destroy(*collider);
}

}  // namespace brack
