// A zombie's spit of acid, shared by the spitter and the acid-throwing
// walker: the acid's effect where the zombie spits from, and the blow to the
// player.
#pragma once

#include <string_view>

#include "platform/core/asset_ref.h"
#include "platform/core/object_ref.h"

namespace brack {

class Behaviour;

// Instantiates `particles` at `from` (the zombie itself when unset), tells
// the effect who made it, and sends the player `damage` from the zombie's
// position. A zombie without particles is logged and still hurts.
void spit_acid(Behaviour& zombie, std::string_view kind, const TemplateRef& particles, const ObjectRef& from,
               const ObjectRef& player, int damage);

}  // namespace brack
