/*
 * Drives the main menu: button messages switch between exclusive panels, store settings, open
 * outside links or start a level. The usual path runs from the mission buttons through mission_no
 * to the level buttons, then through level_no to the weapon screen, or straight to load_level if
 * there is none. Choices other classes need go into class-wide variables, which must be set before
 * the panel that reads them is shown. Sound settings are kept in the object, the store and
 * GameManager1 together.
 */
#include "menus/main_menu_1.h"

#include "core/game_data.h"
#include "core/game_manager.h"
#include "core/game_manager1.h"
#include "core/stored_keys.h"
#include "menus/links.h"
#include "platform/core/class_wide.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/services/device_screen.h"
#include "platform/services/platform_services.h"

namespace brack {

// Class-wide because level_selection_locking and level_stars_display read it when they are
// enabled, without a reference to this object.
int main_menu_1::mission_no = 0;
BRACK_CLASS_WIDE(main_menu_1, mission_no);

// Message names are matched as text: level_selection_locking looks for "level_btn_pressed" in the
// buttons' calls, for example. Renaming one here breaks its senders, so the odd spellings must
// stay in step with them.
void main_menu_1::reflect(TypeBuilder<main_menu_1>& t) {
  using M = main_menu_1;
  t.field("isMusicMute", &M::isMusicMute)
      .field("isSoundMute", &M::isSoundMute)
      .field("main_menu_panel", &M::main_menu_panel)
      .field("setting_menu_panel", &M::setting_menu_panel)
      .field("mission_selection_panel", &M::mission_selection_panel)
      .field("level_selection_panel", &M::level_selection_panel)
      .field("Weapon_Selection", &M::Weapon_Selection)
      .field("store_penel_play", &M::store_penel_play)
      .field("rate_us_panel", &M::rate_us_panel)
      .field("want_to_rate", &M::want_to_rate)
      .field("loading_obj", &M::loading_obj)
      .field("level_no", &M::level_no)
      .field("levels_unlocked", &M::levels_unlocked)
      .field("ads_obj", &M::ads_obj)
      .field("once", &M::once)
      .message<&M::play_btn_presssed>("play_btn_presssed")
      .message<&M::setting_btn_pressed>("setting_btn_pressed")
      .message<&M::back_of_setting_pressed>("back_of_setting_pressed")
      .message<&M::mission_btn_pressed>("mission_btn_pressed")
      .message<&M::back_of_mission_pressed>("back_of_mission_pressed")
      .message<&M::level_btn_pressed>("level_btn_pressed")
      .message<&M::back_of_level_selection_pressed>("back_of_level_selection_pressed")
      .message<&M::music_clicked_on>("music_clicked_on")
      .message<&M::music_clicked_off>("music_clicked_off")
      .message<&M::sound_clicked_on>("sound_clicked_on")
      .message<&M::sound_clicked_off>("sound_clicked_off")
      .message<&M::store_open>("store_open")
      .message<&M::rate_us_btn_pressed>("rate_us_btn_pressed")
      .message<&M::more_game_pressed>("more_game_pressed")
      .message<&M::open_more_games1>("open_more_games1")
      .message<&M::privacy>("privacy")
      .message<&M::Fb_open>("Fb_open")
      .message<&M::share_game>("share_game")
      .message<&M::exit>("exit")
      .message<&M::exit_rate>("exit_rate")
      .message<&M::yes_or_no>("yes_or_no")
      .message<&M::show_pop_up>("show_pop_up")
      .message<&M::quit>("quit");
}
BRACK_REGISTER(main_menu_1)

// --- entering the menu ----------------------------------------------------------

void main_menu_1::awake() {
  // The screen service may be absent, in which case the frame rate is left alone.
  if (auto* screen = world().service<DeviceScreen>()) screen->set_target_frame_rate(kTargetFrameRate);
  game_data::is_game_end = false;
}

void main_menu_1::start() {
  PrefStore& prefs = world().prefs();
  isMusicMute = read_muted(prefs, keys::Music);
  isSoundMute = read_muted(prefs, keys::Sound);
  // The defaults are created only where the key is missing, so a returning player's progress and
  // rating answer survive.
  create_if_missing(prefs, keys::levels_unlocked, 1);
  create_if_missing(prefs, keys::yes_no_rate_us, 1);
  // Unlike the keys above, this one is overwritten at every start.
  prefs.set_string(keys::like_game, "yes");
  levels_unlocked = prefs.get_int(keys::levels_unlocked, 1);

  // Back from a level's "next": straight to the level buttons, this once.
  if (GameManager1::make_weapon_selection) {
    GameManager1::make_weapon_selection = false;
    show_only(level_selection_panel);
  } else {
    show_only(main_menu_panel);
  }

  // Looked up by tag at run time; if no such object exists, ads_obj keeps its scene value.
  if (GameObject* ads = find_with_tag("ads_obj")) ads_obj = ads->ref();
  if (auto* screen = world().service<DeviceScreen>()) {
    screen->set_never_sleep(true);
    screen->set_orientation(ScreenOrientation::landscape_left);
  }
  // The item store's value displays refresh themselves when they start.
}

// --- screens ----------------------------------------------------------------------

void main_menu_1::click() {
  // Without a tagged camera the press is silent but still takes effect.
  if (GameObject* camera = find_with_tag("MainCamera")) send(*camera, "Click");
}

// The five screens are exclusive; the store and the rate panels open over them.
void main_menu_1::show_only(const ObjectRef& panel) {
  // The panel being opened is left out, so one that is already open is not switched off and on
  // again. An unset panel closes all five and opens nothing.
  for (const ObjectRef* p : {&main_menu_panel, &setting_menu_panel, &mission_selection_panel,
                             &level_selection_panel, &Weapon_Selection})
    if (*p && p->get() != panel.get()) (*p)->set_active(false);
  if (panel) panel->set_active(true);
}

void main_menu_1::play_btn_presssed() {
  click();
  show_only(mission_selection_panel);
}

void main_menu_1::setting_btn_pressed() {
  click();
  show_only(setting_menu_panel);
}

void main_menu_1::back_of_setting_pressed() {
  click();
  show_only(main_menu_panel);
}

void main_menu_1::mission_btn_pressed(int mission_no1) {
  click();
  // Must come before show_only: activating the level panel makes its buttons read mission_no at
  // once.
  mission_no = mission_no1;
  show_only(level_selection_panel);
}

void main_menu_1::back_of_mission_pressed() {
  click();
  show_only(main_menu_panel);
}

void main_menu_1::level_btn_pressed(int level_no_pressed) {
  click();
  level_no = level_no_pressed;
  // The class-wide copy stays available after this menu object has gone with its scene.
  GameManager::level_no = level_no_pressed;
  // With a weapon screen the load is not started here; without one the level loads straight away.
  if (Weapon_Selection) {
    show_only(Weapon_Selection);
    return;
  }
  load_level();
}

void main_menu_1::load_level() {
  // The loading object performs the scene load, so without it the menu stays where it is.
  if (!loading_obj) {
    log().warning("main_menu_1: no loading object, so level " + std::to_string(level_no) + " cannot load");
    return;
  }
  // Restores normal speed in case time was still slowed or stopped.
  world().set_time_scale(1.0f);
  // Activation comes first because loading_text clears its loaded flag and hides its objects on
  // enable, and the load should start from that state.
  loading_obj->set_active(true);
  send(*loading_obj, "start_loading", std::string(kLevelScene));
}

void main_menu_1::back_of_level_selection_pressed() {
  click();
  show_only(mission_selection_panel);
}

// --- settings ---------------------------------------------------------------------

void main_menu_1::music_clicked_on(ObjectRef) {
  click();
  isMusicMute = false;
  // The stored text answers "is it muted?", so switching the music on writes "no".
  world().prefs().set_string(keys::Music, "no");
  GameManager1::isMusicMute = false;
}

void main_menu_1::music_clicked_off(ObjectRef) {
  click();
  isMusicMute = true;
  world().prefs().set_string(keys::Music, "yes");
  // The object's field, the stored text and this class-wide flag must change together, or the menu
  // and GameManager1 would disagree.
  GameManager1::isMusicMute = true;
}

void main_menu_1::sound_clicked_on(ObjectRef) {
  click();
  isSoundMute = false;
  // Follows the same rule as the music key: "no" means the sound is heard.
  world().prefs().set_string(keys::Sound, "no");
  GameManager1::isSoundMute = false;
}

void main_menu_1::sound_clicked_off(ObjectRef) {
  click();
  isSoundMute = true;
  world().prefs().set_string(keys::Sound, "yes");
  GameManager1::isSoundMute = true;
}

// --- links and the rest -------------------------------------------------------------

void main_menu_1::open_link(const std::string& link) {
  // An empty link (a store this build has no page in) opens nothing.
  if (link.empty()) return;
  world().platform().open_url(link);
}

void main_menu_1::store_open() {
  click();
  // The store opens over the current screen, so show_only is not used and the panel beneath stays
  // active.
  if (store_penel_play && !store_penel_play->active_self()) store_penel_play->set_active(true);
}

void main_menu_1::rate_us_btn_pressed() {
  click();
  // The press is recorded before the link is tried, so it counts even when the link is empty.
  world().prefs().set_int(keys::rate_us_pressed, 1);
  open_link(links::rate_us_link);
}

void main_menu_1::more_game_pressed() {
  click();
  open_link(links::more_games_link);
}

void main_menu_1::open_more_games1() {
  click();
  open_link(links::more_games_link1);
}

void main_menu_1::privacy() {
  click();
  open_link(links::privacy_link);
}

void main_menu_1::Fb_open() {
  click();
  open_link(links::fb_link);
}

void main_menu_1::share_game() {
  click();
  // The share action lives with the promotion code on the persistent object.
  if (ads_obj) send(*ads_obj, "share_game", None{}, true);
}

void main_menu_1::exit() {
  click();
  // Leaving opens the rate panel first; the application itself closes through quit, which
  // exit_rate and yes_or_no can reach.
  if (rate_us_panel) rate_us_panel->set_active(true);
}

void main_menu_1::exit_rate() {
  click();
  // A missing answer counts as 1, the same default that start creates.
  const int answer = world().prefs().get_int(keys::yes_no_rate_us, 1);
  // An answer of -1 brings up the question once per menu object. On a second press once is true
  // and the answer is not 1, so the last branch quits. An answer of 1 opens the rate panel, and 0
  // quits at once.
  if (!once && answer == -1) {
    if (want_to_rate) want_to_rate->set_active(true);
    once = true;
  } else if (answer == 1) {
    if (rate_us_panel) rate_us_panel->set_active(true);
  } else {
    quit();
  }
}

void main_menu_1::yes_or_no(int temp) {
  click();
  // Zero is a refusal: it is stored, so a later exit_rate quits without asking. One is stored too
  // and leads to the rate panel. Any other value only clicks and leaves the question open.
  if (temp == 0) {
    if (want_to_rate) want_to_rate->set_active(false);
    world().prefs().set_int(keys::yes_no_rate_us, 0);
    quit();
  } else if (temp == 1) {
    if (want_to_rate) want_to_rate->set_active(false);
    world().prefs().set_int(keys::yes_no_rate_us, 1);
    if (rate_us_panel) rate_us_panel->set_active(true);
  }
}

void main_menu_1::show_pop_up() {
  // Opens the same panel as exit, but without the click.
  if (rate_us_panel) rate_us_panel->set_active(true);
}

void main_menu_1::quit() { world().platform().quit(); }

}  // namespace brack
