// The zombie kinds and what sets each apart, as data: the melee attacker is
// one state machine, and a template picks its kind and whether it spits
// acid. Content names the kind ("regular", "strong", "fat") or its number.
#pragma once

#include "platform/core/field_codec.h"
#include "platform/ui/ui_enum_codec.h"

namespace brack {

enum class zombie_type { regular = 0, strong = 1, fat = 2 };

BRACK_UI_ENUM_CODEC(zombie_type, "regular", "strong", "fat")

namespace zombie_kind {

// Damage to the player per completed attack cycle, by kind.
constexpr int kDamage[] = {5, 10, 20};
inline int damage(zombie_type t) {
  const int i = static_cast<int>(t);
  return i >= 0 && i < 3 ? kDamage[i] : kDamage[0];
}

// What the acid variant adds: its own splash before the kind's blow, and a
// longer reach (it stops further out to spit).
constexpr int kAcidDamage = 10;
constexpr float kAcidReach = 6.0f;
constexpr float kMeleeReach = 4.0f;

}  // namespace zombie_kind
}  // namespace brack
