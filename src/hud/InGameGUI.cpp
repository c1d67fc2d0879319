/*
 * Runs a level's interface from start to exit: it mirrors counts reported by the game into texts
 * and panels, scores the level, and turns button presses into messages to other objects. The
 * preference store holds the lasting coins, consumables and unlocked level, while the fields are
 * working copies. The end runs from game_is_ended through calculate_scores to a success or failure
 * panel, and a win may lead on to the rating prompt. The interface mode and time scale are shared
 * with the rest of the game, so they must be put back for the next level.
 */
#include "hud/InGameGUI.h"

#include <algorithm>
#include <string>

#include "core/game_data.h"
#include "core/game_manager.h"
#include "core/game_manager1.h"
#include "core/game_starter.h"
#include "core/interface_mode.h"
#include "core/stored_keys.h"
#include "enemies/enemy_spawner.h"
#include "platform/core/class_wide.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/services/platform_services.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/Gun.h"
#include "player/gun_handdle.h"
#include "promo/Share.h"
#include "promo/ad_network.h"
#include "promo/custom_banner_timer.h"

namespace brack {

int InGameGUI::rate_us_iterator = 1;
int InGameGUI::ads_counter = 0;
BRACK_CLASS_WIDE(InGameGUI, rate_us_iterator);
BRACK_CLASS_WIDE(InGameGUI, ads_counter);

// Messages and field values are matched by these strings, so the spelling must stay even where it
// looks odd. game_ended_mode has to be listed because game_is_ended invokes it by name.
void InGameGUI::reflect(TypeBuilder<InGameGUI>& t) {
  using G = InGameGUI;
  t.field("is_game_ended", &G::is_game_ended)
      .field("game_status", &G::game_status)
      .field("level_no", &G::level_no)
      .field("soldier_killed", &G::soldier_killed)
      .field("infantry_units_killed", &G::infantry_units_killed)
      .field("heli_destroyed", &G::heli_destroyed)
      .field("total_coins", &G::total_coins)
      .field("player_health", &G::player_health)
      .field("shield_value", &G::shield_value)
      .field("total_air_strikes", &G::total_air_strikes)
      .field("total_medic_packs", &G::total_medic_packs)
      .field("total_shields", &G::total_shields)
      .field("total_rocket_pack", &G::total_rocket_pack)
      .field("total_freez_packs", &G::total_freez_packs)
      .field("total_level_rockets", &G::total_level_rockets)
      .field("last_saved_missile_count", &G::last_saved_missile_count)
      .field("rocket_remaining", &G::rocket_remaining)
      .field("can_fire", &G::can_fire)
      .field("should_show_rate_us", &G::should_show_rate_us)
      .field("ingame_penel", &G::ingame_penel)
      .field("pause_panel", &G::pause_panel)
      .field("level_success_panel", &G::level_success_panel)
      .field("level_fail_panel", &G::level_fail_panel)
      .field("scrath_panel", &G::scrath_panel)
      .field("store_panel", &G::store_panel)
      .field("loading_obj", &G::loading_obj)
      .field("rate_us_panel", &G::rate_us_panel)
      .field("rate_us_check", &G::rate_us_check)
      .field("share_us_panel", &G::share_us_panel)
      .field("share_added_coins", &G::share_added_coins)
      .field("doubled_panel", &G::doubled_panel)
      .field("out_of_rockets", &G::out_of_rockets)
      .field("rocket_count_left", &G::rocket_count_left)
      .field("objective_ticks", &G::objective_ticks)
      .field("enemies_killed_count", &G::enemies_killed_count)
      .field("game_end_enimies_killed_count", &G::game_end_enimies_killed_count)
      .field("health_value_count", &G::health_value_count)
      .field("air_strike_count", &G::air_strike_count)
      .field("medi_kit_count", &G::medi_kit_count)
      .field("freez_count", &G::freez_count)
      .field("rocket_count", &G::rocket_count)
      .field("game_end_total_coins", &G::game_end_total_coins)
      .field("game_end_headshot_count", &G::game_end_headshot_count)
      .field("double_coins_text", &G::double_coins_text)
      .field("health_img", &G::health_img)
      .field("player", &G::player)
      .field("store_item_controller", &G::store_item_controller)
      .field("game_manager", &G::game_manager)
      .field("ads_obj", &G::ads_obj)
      .field("banner_script", &G::banner_script)
      .field("share_script", &G::share_script)
      .field("more_games_link", &G::more_games_link)
      .field("social_page_link", &G::social_page_link)
      .message<&G::game_is_ended>("game_is_ended")
      .message<&G::update_soldier_killed>("update_soldier_killed")
      .message<&G::total_level_rockets_is>("total_level_rockets_is")
      .message<&G::health_changes>("health_changes")
      .message<&G::start_fire_permission>("start_fire_permission")
      .message<&G::update_rocket_value>("update_rocket_value")
      .message<&G::rocket_finished>("rocket_finished")
      .message<&G::disbale_out_of_rocket>("disbale_out_of_rocket")
      .message<&G::enbale_out_of_rocket>("enbale_out_of_rocket")
      .message<&G::rocket_used>("rocket_used")
      .message<&G::deactive_ingame_panel>("deactive_ingame_panel")
      .message<&G::activeate_ingame_panel>("activeate_ingame_panel")
      .message<&G::active_scracth_panel>("active_scracth_panel")
      .message<&G::disbale_ad_panel>("disbale_ad_panel")
      .message<&G::success_effect_completed>("success_effect_completed")
      .message<&G::calculate_scores>("calculate_scores")
      .message<&G::game_ended_mode>("game_ended_mode")
      .message<&G::pause_btn>("pause_btn")
      .message<&G::resume_btn>("resume_btn")
      .message<&G::restart_btn>("restart_btn")
      .message<&G::home_btn>("home_btn")
      .message<&G::next_btn>("next_btn")
      .message<&G::air_strike_btn>("air_strike_btn")
      .message<&G::freez_btn>("freez_btn")
      .message<&G::medic_kit_btn>("medic_kit_btn")
      .message<&G::rocket_kit_btn>("rocket_kit_btn")
      .message<&G::buy_btn>("buy_btn")
      .message<&G::switch_gun>("switch_gun")
      .message<&G::rate_btn>("rate_btn")
      .message<&G::yes_or_no>("yes_or_no")
      .message<&G::share_btn>("share_btn")
      .message<&G::simple_share_btn>("simple_share_btn")
      .message<&G::close_share_panel>("close_share_panel")
      .message<&G::ok_share_added>("ok_share_added")
      .message<&G::ok_doubled_panel>("ok_doubled_panel")
      .message<&G::more_games_btn>("more_games_btn")
      .message<&G::social_page_btn>("social_page_btn")
      .message<&G::reward_video_add_coins>("reward_video_add_coins")
      .message<&G::show_ads>("show_ads")
      .message<&G::Show_Banner>("Show_Banner")
      .message<&G::Hide_Banner>("Hide_Banner");
}
BRACK_REGISTER(InGameGUI)

int InGameGUI::kill_coins(int soldiers, int humvees, int helis, int k) {
  // With 12 soldiers, 1 humvee, 1 helicopter and k at 4 this gives 48 + 5 + 10 = 63.
  return soldiers * k + humvees * 5 + helis * 10;
}

// --- helpers -------------------------------------------------------------------

void InGameGUI::show(const ObjectRef& o, bool visible) {
  if (o) o->set_active(visible);
}

void InGameGUI::show_text(const Ref<Text>& t, int value) {
  if (t) t->text = std::to_string(value);
}

void InGameGUI::click_sound() {
  if (GameObject* camera = find_with_tag("MainCamera")) send(*camera, "play_click_sound");
}

void InGameGUI::hide_play_panels() {
  show(ingame_penel, false);
  show(pause_panel, false);
  show(scrath_panel, false);
}

void InGameGUI::show_consumable_counts() {
  show_text(air_strike_count, total_air_strikes);
  show_text(medi_kit_count, total_medic_packs);
  show_text(freez_count, total_freez_packs);
}

// --- lifecycle -----------------------------------------------------------------

void InGameGUI::awake() {
  // The mode is shared outside this object, and the last level may have left it at paused or
  // ended.
  interface_mode::Mode = interface_mode::playing;
  player_health = 100;
  if (health_img) health_img->fill_amount = 1.0f;
  if (GameObject* p = find_with_tag("Player")) player = p->ref();
  // The desktop and headless builds have no screen lock or orientation to
  // set; a phone build does both in its platform layer.
}

void InGameGUI::start() {
  PrefStore& store = world().prefs();
  create_in_game_consumable_defaults(store);
  total_air_strikes = store.get_int(keys::air_strike_count);
  total_medic_packs = store.get_int(keys::medic_pack_count);
  total_freez_packs = store.get_int(keys::freez_count);
  store.set_string(keys::like_game, "yes");
  last_saved_missile_count = store.get_int(keys::saved_missiles, 0);
  create_if_missing(store, keys::video_watched, 0);
  show_consumable_counts();
  level_no = GameManager::level_no;
  // The spawner also hands its allowance over when it starts; whichever
  // starts first, the HUD ends up with this level's figure.
  if (find_with_tag("enemy_spawner")) total_level_rockets = enemy_spawner::max_rockets;
  if (!store_item_controller)
    if (GameObject* c = find_with_tag("store_item_controller")) store_item_controller = c->ref();
  if (!game_manager && game_object().get_component<GameManager>()) game_manager = game_object().ref();
  // Stays false until start_fire_permission has waited out its delay.
  can_fire = false;
  if (!ads_obj)
    if (GameObject* ads = find_with_tag("ads_obj")) ads_obj = ads->ref();
  update_soldier_killed();
  player_health = 100;
  shield_value = 0;
  if (health_img) health_img->fill_amount = 1.0f;
  show_text(health_value_count, player_health);
}

// --- calls from the level -------------------------------------------------------

Routine InGameGUI::start_fire_permission() {
  // The tap on the start button must not count as the first shot.
  co_await wait_seconds(kFireDelay);
  can_fire = true;
}

// Copies GameManager's count instead of adding one, so a repeated message does no harm, but the
// manager must raise its count before it sends this.
void InGameGUI::update_soldier_killed() {
  soldier_killed = GameManager::soldier_killed;
  show_text(enemies_killed_count, soldier_killed);
  show_text(game_end_enimies_killed_count, soldier_killed);
}

// The damage is the total taken so far, not one hit, because health is worked out from 100 each
// time. A total of 30 gives 70; -20 gives 120, split into health 100 and shield 20; 130 gives -30,
// shown as 0.
void InGameGUI::health_changes(int damage) {
  player_health = 100 - damage;
  // The bar is filled before the value is limited below, so the clamp is what keeps 120 at a full
  // bar and -30 at an empty one.
  if (health_img) health_img->fill_amount = std::clamp(static_cast<float>(player_health) / 100.0f, 0.0f, 1.0f);
  shield_value = 0;
  if (player_health > 100) {
    shield_value = player_health - 100;
    player_health = 100;
  }
  if (player_health < 0) player_health = 0;
  show_text(health_value_count, player_health);
}

// Not registered as a message, so callers need the class itself. Shields and rockets are only
// stored here; the rocket text is written by update_rocket_value.
void InGameGUI::set_items_gui_values(int air, int medic, int shield, int rocket, int freeze) {
  total_air_strikes = air;
  total_medic_packs = medic;
  total_shields = shield;
  total_rocket_pack = rocket;
  total_freez_packs = freeze;
  show_consumable_counts();
}

void InGameGUI::update_rocket_value(int rockets) {
  total_rocket_pack = rockets;
  if (rocket_count) rocket_count->text = std::to_string(rockets);
  // A count above zero already refreshes the rocket counter inside disbale_out_of_rocket; the call
  // after it covers a count of zero.
  if (rockets > 0) disbale_out_of_rocket();
  switch_gun();
  // Rockets carried into the next level can never be more than the player
  // still holds.
  PrefStore& store = world().prefs();
  const int saved = store.get_int(keys::saved_missiles, 0);
  // With 5 saved, a report of 3 lowers the saved count to 3, while a report of 8 leaves it at 5.
  if (rockets < saved) store.set_int(keys::saved_missiles, rockets);
}

void InGameGUI::rocket_finished() { enbale_out_of_rocket(); }

void InGameGUI::disbale_out_of_rocket() {
  show(out_of_rockets, false);
  // Every gun that comes into the hand sends this or a rocket count, so the
  // rocket counter follows the hand.
  switch_gun();
}

void InGameGUI::enbale_out_of_rocket() { show(out_of_rockets, true); }

// Passes the shot on to the store controller and leaves total_rocket_pack alone; that changes when
// update_rocket_value or set_items_gui_values brings a new count.
void InGameGUI::rocket_used() {
  if (total_rocket_pack <= 0) return;
  if (!store_item_controller)
    if (GameObject* c = find_with_tag("store_item_controller")) store_item_controller = c->ref();
  if (store_item_controller) send(*store_item_controller, "consume_rocket");
}

void InGameGUI::deactive_ingame_panel() { show(ingame_penel, false); }

void InGameGUI::activeate_ingame_panel() {
  // Before the start button the start panel has the screen.
  const game_starter* starter = world().find_object_of_type<game_starter>();
  // A scene without a starter has no start panel to wait for, so the HUD opens at once.
  if (starter && !starter->once_called) return;
  show(ingame_penel, true);
}

void InGameGUI::active_scracth_panel() {
  if (!is_game_ended) show(scrath_panel, true);
}

// --- end of level ---------------------------------------------------------------

void InGameGUI::game_is_ended(bool status) {
  // Set ahead of the guard, so a repeated report raises the flag too; leave_level clears it.
  game_data::is_game_end = true;
  if (is_game_ended) return;  // a repeated report does not score twice
  is_game_ended = true;
  game_status = status;
  calculate_scores();
  invoke("game_ended_mode", kEndModeDelay);
}

void InGameGUI::game_ended_mode() { interface_mode::Mode = interface_mode::ended; }

// Each winning run pays coins into the store, so it relies on game_is_ended to call it once, with
// game_status already set. The adverts come before the split and so appear after a loss as well.
void InGameGUI::calculate_scores() {
  show_ads();
  Show_Banner();
  soldier_killed = GameManager::soldier_killed;
  infantry_units_killed = GameManager::humvee_destroyed;
  heli_destroyed = GameManager::heli_destroyed;
  const int head_shots = Gun::head_shot_count;
  // The upper bound is left out of the draw, so k is 3, 4 or 5 and the same kills can pay
  // differently.
  const int k = random().range(3, 6);
  int coins = kill_coins(soldier_killed, infantry_units_killed, heli_destroyed, k);

  // A lost level returns before coins or unlocked levels are written, so both stay as they were.
  if (!game_status) {
    total_coins = 0;
    hide_play_panels();
    show(level_fail_panel, true);
    return;
  }

  PrefStore& store = world().prefs();
  // The start-up scene creates the key with 1; a store that never saw it
  // counts the same.
  const int unlocked = store.get_int(keys::levels_unlocked, 1);
  // Winning the newest unlocked level doubles the kill coins and opens the next. With level 3 and
  // 3 unlocked, 63 becomes 126 and the key goes to 4; a replay of level 2 pays the plain 63.
  if (level_no >= unlocked) {
    coins *= 2;
    // Tests the value read before the unlock, so the three extra air strikes come when the key
    // passes from 9 to 10. They go to the store alone; total_air_strikes is not changed here.
    if (unlocked == 9) store.set_int(keys::air_strike_count, store.get_int(keys::air_strike_count) + 3);
    store.set_int(keys::levels_unlocked, unlocked + 1);
  }
  // Added after the doubling, so a head shot pays a flat 5: 126 with 2 head shots comes to 136.
  coins += head_shots * kHeadShotCoins;
  store.set_int(keys::total_coins, store.get_int(keys::total_coins) + coins);
  total_coins = coins;

  if (GameObject* camera = find_with_tag("MainCamera"))
    send(*camera, "play_mission_accomplish_sound", None{}, true);
  hide_play_panels();
  show(level_success_panel, true);
  show_text(game_end_total_coins, total_coins);
  show_text(game_end_headshot_count, head_shots);

  // The tick at index 1 needs at least one head shot; the others show on any win.
  for (std::size_t i = 0; i < objective_ticks.size(); ++i)
    show(objective_ticks[i], i != 1 || head_shots > 0);

  if (level_no != 1) rate_check();
}

// An answer of -1 brings up the question and 1 moves on to the prompt; any other value, such as
// the 0 stored by yes_or_no, shows nothing.
void InGameGUI::rate_check() {
  const int answer = world().prefs().get_int(keys::yes_no_rate_us);
  if (answer == -1) show(rate_us_check, true);
  else if (answer == 1) rate_prompt_decision();
}

void InGameGUI::rate_prompt_decision() {
  const int pressed = world().prefs().get_int(keys::rate_us_pressed);
  // The prompt needs an even level and a rate button not yet pressed: level 4 can show it, level 5
  // cannot.
  if (level_no % 2 != 0 || pressed != 0) {
    ++rate_us_iterator;
    show(rate_us_panel, false);
    show(share_us_panel, false);
  } else {
    should_show_rate_us = true;
    show(rate_us_panel, true);
  }
}

// A yes goes straight on to the prompt decision. Any answer other than 0 or 1 closes the question
// and stores nothing, so it can come up again after a later win.
void InGameGUI::yes_or_no(int answer) {
  show(rate_us_check, false);
  if (answer == 1) {
    world().prefs().set_int(keys::yes_no_rate_us, 1);
    rate_prompt_decision();
  } else if (answer == 0) {
    // A player who does not like the game is not sent to the store page.
    world().prefs().set_int(keys::yes_no_rate_us, 0);
  }
}

void InGameGUI::rate_btn() {
  // Stored before the panel is told, so the press counts even when rate_us_panel is empty, and
  // rate_prompt_decision then stops offering it.
  world().prefs().set_int(keys::rate_us_pressed, 1);
  if (rate_us_panel) send(*rate_us_panel, "rate_us_pressed", None{}, true);
}

void InGameGUI::reward_video_add_coins() {
  PrefStore& store = world().prefs();
  // calculate_scores has already paid total_coins once, so the same sum goes in again, and this
  // must happen before the field is doubled: 136 is added and the texts then show 272.
  store.set_int(keys::total_coins, store.get_int(keys::total_coins) + total_coins);
  show(doubled_panel, true);
  total_coins *= 2;
  show_text(game_end_total_coins, total_coins);
  show_text(double_coins_text, total_coins);
}

void InGameGUI::share_game() {
  if (Share* share = share_script ? share_script->get_component<Share>() : nullptr) share->share_game();
}

void InGameGUI::share_btn() {
  PrefStore& store = world().prefs();
  store.set_int(keys::share_us_propmt, 1);
  share_game();
  // The reward goes to the store and to total_coins alike, so the sum on the success panel keeps
  // step with the stored one.
  store.set_int(keys::total_coins, store.get_int(keys::total_coins) + kShareCoins);
  total_coins += kShareCoins;
  show_text(game_end_total_coins, total_coins);
  show(share_us_panel, false);
  show(share_added_coins, true);
}

void InGameGUI::simple_share_btn() { share_game(); }

void InGameGUI::close_share_panel() { show(share_us_panel, false); }

void InGameGUI::ok_share_added() { show(share_added_coins, false); }

void InGameGUI::ok_doubled_panel() { show(doubled_panel, false); }

void InGameGUI::more_games_btn() {
  if (!more_games_link.empty()) world().platform().open_url(more_games_link);
}

void InGameGUI::social_page_btn() {
  if (!social_page_link.empty()) world().platform().open_url(social_page_link);
}

// --- pause and leaving -------------------------------------------------------------

void InGameGUI::pause_btn() {
  show_ads();
  Show_Banner();
  // Time and mode are set separately, and resume_btn has to undo both. Leaving from the pause
  // panel resets the time in leave_level and the mode in the next awake.
  world().set_time_scale(0.0f);
  interface_mode::Mode = interface_mode::paused;
  show(ingame_penel, false);
  show(pause_panel, true);
  click_sound();
}

void InGameGUI::resume_btn() {
  Hide_Banner();
  world().set_time_scale(1.0f);
  interface_mode::Mode = interface_mode::playing;
  show(ingame_penel, true);
  show(pause_panel, false);
  click_sound();
}

// Common first step of restart, home and next. The time scale belongs to the world and may still
// be 0 from pause_btn, and the end flag is shared too, so without this both would carry over into
// what is loaded next.
void InGameGUI::leave_level() {
  world().set_time_scale(1.0f);
  show(loading_obj, true);
  game_data::is_game_end = false;
}

void InGameGUI::restart_btn() {
  leave_level();
  if (loading_obj) send(*loading_obj, "start_loading_loaded");
  click_sound();
}

void InGameGUI::home_btn() {
  leave_level();
  if (loading_obj) send(*loading_obj, "start_loading", std::string("main_menu"));
  click_sound();
}

void InGameGUI::next_btn() {
  leave_level();
  // Class-wide, so it outlives this object and the next start reads it back into level_no: after
  // level 3 it is 4.
  GameManager::level_no = level_no + 1;
  GameManager1::make_weapon_selection = true;
  if (loading_obj) send(*loading_obj, "start_loading", std::string("main_menu"));
}

// --- consumables -------------------------------------------------------------------

void InGameGUI::open_store(const ObjectRef& return_to, int page) {
  if (!store_panel) return;
  store_panel->set_active(true);
  send(*store_panel, "set_prev_panel", return_to);
  if (page > 0) send(*store_panel, "open_store_panel_no", page);
}

// Neither this nor the freeze and medic buttons lowers its own count; each only sends the order to
// the store controller.
void InGameGUI::air_strike_btn() {
  if (total_air_strikes <= 0) {
    open_store(ingame_penel, 0);
    return;
  }
  if (GameObject* gun = find_with_tag("gun")) send(*gun, "play_hide_anim");
  if (store_item_controller) send(*store_item_controller, "bombard_enemies");
}

void InGameGUI::freez_btn() {
  if (total_freez_packs > 0) {
    if (store_item_controller) send(*store_item_controller, "use_freez_kit");
  } else {
    open_store(ingame_penel, 0);
  }
}

void InGameGUI::medic_kit_btn() {
  if (total_medic_packs > 0) {
    if (store_item_controller) send(*store_item_controller, "use_medic_kit");
  } else {
    open_store(ingame_penel, 2);
  }
}

void InGameGUI::rocket_kit_btn() {
  // With rockets in stock the button takes the launcher into the hand (and
  // gives the level's gun back when it is already there); the rockets are
  // spent as they are fired. Without any it opens the store's rocket page.
  GunHanddle* holder = player ? player->get_component<GunHanddle>() : nullptr;
  // A player without a GunHanddle lands here too, even with rockets in stock, since nothing could
  // take the launcher.
  if (total_rocket_pack <= 0 || !holder) {
    open_store(ingame_penel, 1);
    return;
  }
  if (holder->GunIndex == kRocketLauncherIndex) holder->back_to_gun();
  else holder->SwitchGun(kRocketLauncherIndex);
  switch_gun();
  click_sound();
}

void InGameGUI::buy_btn() {
  // The store takes the failure panel's place and returns to it when it
  // closes. A level without a store keeps the panel, so its restart and
  // home buttons still work.
  if (store_panel) {
    open_store(level_fail_panel, 0);
    show(level_fail_panel, false);
  }
  click_sound();
}

// Looks the gun up on each call because the one in the hand changes. No tagged object, or one
// without a Gun, hides the counter.
void InGameGUI::switch_gun() {
  const GameObject* gun = find_with_tag("gun");
  const Gun* current = gun ? gun->get_component<Gun>() : nullptr;
  show(rocket_count_left, current && current->is_rocket_launcher);
}

// --- adverts ---------------------------------------------------------------------

void InGameGUI::show_ads() {
  if (!ads_obj)
    if (GameObject* ads = find_with_tag("ads_obj")) ads_obj = ads->ref();
  if (ad_network* ads = ads_obj ? ads_obj->get_component<ad_network>() : nullptr) ads->show_default_ad();
}

// Until an object is found, each call searches by tag and logs again; after that banner_script
// keeps it. Callers must handle null, which comes back when the object or its component is
// missing.
custom_banner_timer* InGameGUI::banner() {
  if (!banner_script) {
    const std::string line =
        "Banner Script has not been assigned to " + game_object().name() + ", trying to get it from tag";
    if (world().platform().is_dev_build()) log().error(line);
    else log().info(line);
    GameObject* found = find_with_tag("custom_banner_timer");
    if (!found) return nullptr;
    banner_script = found->ref();
  }
  auto* b = banner_script->get_component<custom_banner_timer>();
  if (!b) log().info("Could not find custom_banner_timer script on it's gameobject");
  return b;
}

void InGameGUI::Show_Banner() {
  if (custom_banner_timer* b = banner()) b->on_btn_banner();
}

void InGameGUI::Hide_Banner() {
  if (custom_banner_timer* b = banner()) b->close_btn_banner();
}

}  // namespace brack
