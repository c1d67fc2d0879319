/*
 * Turns damage into a single swap of models. apply_damage lowers health, sets is_destroyed when it
 * runs out, picks the wrecked model and has the mesh colliders rebuild from the new parts, which
 * must follow the swap.
 */
#include "platform/physics/destructible.h"

#include "platform/assets/model_instance.h"
#include "platform/core/log.h"
#include "platform/physics/mesh_collider.h"

namespace brack {

void Destructible::reflect(TypeBuilder<Destructible>& t) {
  t.field("health", &Destructible::health)
      .field("wrecked", &Destructible::wrecked)
      .field("is_destroyed", &Destructible::is_destroyed)
      .message<&Destructible::apply_damage>("apply_damage");
}
BRACK_REGISTER(Destructible)

void Destructible::apply_damage(float amount) {
  if (is_destroyed) return;
  health -= amount;
  if (health > 0.0f) return;
  // Set before looking for a model, so a missing one is reported once and later damage returns
  // early.
  is_destroyed = true;
  ModelInstance* mi = game_object().get_component_in_children<ModelInstance>(true);
  ModelRef target = wrecked;
  if (target.empty() && mi && mi->loaded()) target.path = mi->loaded()->wrecked;
  if (!mi || target.empty()) {
    log().error("Destructible on \"" + game_object().path() + "\": no wrecked model to show");
    return;
  }
  if (!mi->set_model(target)) return;  // set_model logged why
  for (MeshCollider* m : game_object().get_components_in_children<MeshCollider>(true)) m->rebuild();
}

}  // namespace brack
