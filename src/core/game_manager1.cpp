/*
 * Copies the stored mute settings into class-wide flags on awake; writing a preference later does
 * not by itself change them.
 */
#include "core/game_manager1.h"

#include "core/stored_keys.h"
#include "platform/core/class_wide.h"
#include "platform/core/world.h"

namespace brack {

bool GameManager1::isMusicMute = false;
bool GameManager1::isSoundMute = false;
bool GameManager1::make_weapon_selection = false;
BRACK_CLASS_WIDE(GameManager1, isMusicMute);
BRACK_CLASS_WIDE(GameManager1, isSoundMute);
BRACK_CLASS_WIDE(GameManager1, make_weapon_selection);

// There are no per-instance fields: the three flags are static and go through BRACK_CLASS_WIDE.
void GameManager1::reflect(TypeBuilder<GameManager1>&) {}
BRACK_REGISTER(GameManager1)

void GameManager1::awake() {
  isMusicMute = read_muted(world().prefs(), keys::Music);
  isSoundMute = read_muted(world().prefs(), keys::Sound);
}

}  // namespace brack
