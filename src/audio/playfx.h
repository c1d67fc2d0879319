// The menus' sound effects on the main camera of the menu scene: clicks,
// coins, weapon choice, and a few announcer lines the menus play.
#pragma once

#include <vector>

#include "platform/core/asset_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class PlayFX : public Behaviour {
  BRACK_BEHAVIOUR(PlayFX)
 public:
  static void reflect(TypeBuilder<PlayFX>& t);

  SoundRef click;
  SoundRef click2;
  SoundRef coin_sound;
  SoundRef weapon_selection_sound;
  SoundRef play_buttn_sound;
  SoundRef air_strike_sound;
  SoundRef request_air_strike;
  SoundRef open_fire;
  SoundRef mission_accomplish;
  SoundRef under_heavy_fire;
  std::vector<SoundRef> player_killed;

  void Click();
  void Click2();
  void Coin();
  void weapon_select_sound();
  void play_button_sound();
  void play_air_strike_sound();
  void play_request_air_strike();
  void play_open_fire_sound();
  void play_mission_accomplish_sound();
  void play_under_heavy_fire();
  void play_player_killed_sound();
};

}  // namespace brack
