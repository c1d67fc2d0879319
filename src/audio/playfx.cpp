/*
 * The cue methods pass one clip and a fixed volume to play_interface_sound, the function that
 * holds the mute rule, so muting has no test of its own here. They keep no state and can be called
 * in any order. reflect ties the clips to content field names and the methods to message names,
 * which lets a sender trigger a cue without knowing this type.
 */
#include "audio/playfx.h"

#include "audio/play_fx.h"
#include "audio/sound_lists.h"

namespace brack {

void PlayFX::reflect(TypeBuilder<PlayFX>& t) {
  // The quoted names are what content and senders depend on. Renaming a C++ member alone leaves
  // them working, while changing a quoted name cuts off whoever still uses the old one.
  t.field("click", &PlayFX::click)
      .field("click2", &PlayFX::click2)
      .field("coin_sound", &PlayFX::coin_sound)
      .field("weapon_selection_sound", &PlayFX::weapon_selection_sound)
      .field("play_buttn_sound", &PlayFX::play_buttn_sound)
      .field("air_strike_sound", &PlayFX::air_strike_sound)
      .field("request_air_strike", &PlayFX::request_air_strike)
      .field("open_fire", &PlayFX::open_fire)
      .field("mission_accomplish", &PlayFX::mission_accomplish)
      .field("under_heavy_fire", &PlayFX::under_heavy_fire)
      .field("player_killed", &PlayFX::player_killed)
      .message<&PlayFX::Click>("Click")
      .message<&PlayFX::Click2>("Click2")
      .message<&PlayFX::Coin>("Coin")
      .message<&PlayFX::weapon_select_sound>("weapon_select_sound")
      .message<&PlayFX::play_button_sound>("play_button_sound")
      .message<&PlayFX::play_air_strike_sound>("play_air_strike_sound")
      .message<&PlayFX::play_request_air_strike>("play_request_air_strike")
      .message<&PlayFX::play_open_fire_sound>("play_open_fire_sound")
      .message<&PlayFX::play_mission_accomplish_sound>("play_mission_accomplish_sound")
      .message<&PlayFX::play_under_heavy_fire>("play_under_heavy_fire")
      .message<&PlayFX::play_player_killed_sound>("play_player_killed_sound");
}
BRACK_REGISTER(PlayFX)

void PlayFX::Click() { play_interface_sound(*this, click, 1.0f); }
// The back buttons' click is a soft one.
void PlayFX::Click2() { play_interface_sound(*this, click2, 0.3f); }
void PlayFX::Coin() { play_interface_sound(*this, coin_sound, 0.8f); }
void PlayFX::weapon_select_sound() { play_interface_sound(*this, weapon_selection_sound, 1.0f); }
// play_buttn_sound is the clip and play_button_sound the method; the two differ by one letter.
void PlayFX::play_button_sound() { play_interface_sound(*this, play_buttn_sound, 1.0f); }
void PlayFX::play_air_strike_sound() { play_interface_sound(*this, air_strike_sound, 1.0f); }
void PlayFX::play_request_air_strike() { play_interface_sound(*this, request_air_strike, 1.0f); }
void PlayFX::play_open_fire_sound() { play_interface_sound(*this, open_fire, 1.0f); }
void PlayFX::play_mission_accomplish_sound() {
  play_interface_sound(*this, mission_accomplish, 1.0f);
}
void PlayFX::play_under_heavy_fire() { play_interface_sound(*this, under_heavy_fire, 1.0f); }
void PlayFX::play_player_killed_sound() {
  // Each call draws afresh, so the same line can come twice running. An empty list gives an empty
  // SoundRef, which is passed on unchanged.
  play_interface_sound(*this, pick_random(player_killed), 1.0f);
}

}  // namespace brack
