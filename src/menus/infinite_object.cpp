/*
 * Lets the first instance to wake survive scene loads, with a class-wide flag telling later
 * instances to destroy their own object.
 */
#include "menus/infinite_object.h"

#include "platform/core/class_wide.h"
#include "platform/core/world.h"

namespace brack {

bool infinite_object::objCreated = false;
BRACK_CLASS_WIDE(infinite_object, objCreated);

void infinite_object::reflect(TypeBuilder<infinite_object>&) {}
BRACK_REGISTER(infinite_object)

void infinite_object::awake() {
  if (objCreated) {
    destroy(game_object());
    // Without this return the duplicate would be kept across loads too.
    return;
  }
  world().keep_across_loads(game_object());
  objCreated = true;
}

}  // namespace brack
