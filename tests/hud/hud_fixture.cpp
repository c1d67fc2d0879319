/*
 * Builds a small level world around one InGameGUI, with its panels, texts and health bar as real
 * child objects wired in by reference. The camera, store and loading object are probes that
 * journal the messages they are sent. Tests send messages to the interface, then read panel
 * activity, text, stored preferences or that journal. SetUp has to run before the helpers, since
 * they create objects in the current world, and panel() and text() also need gui_object as the
 * parent.
 */
#include "hud/hud_fixture.h"

#include <algorithm>

#include "core/interface_mode.h"

namespace brack::test {

// A message has to be listed here, with its argument type, before heard() can find it.
void hud_probe::reflect(TypeBuilder<hud_probe>& t) {
  listen<"play_click_sound">(t);
  listen<"play_mission_accomplish_sound">(t);
  listen<"start_loading", std::string>(t);
  listen<"start_loading_loaded">(t);
  listen<"set_prev_panel", ObjectRef>(t);
  listen<"open_store_panel_no", int>(t);
  listen<"play_hide_anim">(t);
  listen<"bombard_enemies">(t);
  listen<"use_freez_kit">(t);
  listen<"use_medic_kit">(t);
  listen<"show_default_ad">(t);
  listen<"on_btn_banner">(t);
  listen<"close_btn_banner">(t);
  listen<"share_game">(t);
  listen<"rate_us_pressed">(t);
}
BRACK_REGISTER(hud_probe)

void HudTest::SetUp() {
  WorldTest::SetUp();
  // The old world was given raw pointers to the content and preferences, so it goes before the two
  // lines below replace them.
  world.reset();  // tests that run several level runs set up again
  prefs = PrefStore::open_in_memory();
  content = std::make_unique<ContentLibrary>(std::string(BRACK_SOURCE_DIR) + "/tests/hud/content");
  world = std::make_unique<World>(WorldOptions{true, content.get(), prefs.get()});
  probe("Main Camera", "MainCamera");

  gui_object = &world->create_object("GUI");
  gui_object->set_tag("ingamegui");
  gui = gui_object->add_component<InGameGUI>();
  hud = &panel("Hud", true);
  pause = &panel("Pause", false);
  success = &panel("Success", false);
  fail = &panel("Fail", false);
  scratch = &panel("Scratch", false);
  // Store and Loading are probes rather than plain panels, so tests can check lines such as
  // "Store:set_prev_panel Hud".
  store = &probe("Store");
  store->set_active(false);
  loading = &probe("Loading");
  loading->set_active(false);
  rate = &panel("RatePanel", false);
  rate_question = &panel("RateQuestion", false);
  share = &panel("SharePanel", true);
  share_added = &panel("ShareAdded", false);
  doubled = &panel("Doubled", false);
  gui->ingame_penel = hud->ref();
  gui->pause_panel = pause->ref();
  gui->level_success_panel = success->ref();
  gui->level_fail_panel = fail->ref();
  gui->scrath_panel = scratch->ref();
  gui->store_panel = store->ref();
  gui->loading_obj = loading->ref();
  gui->rate_us_panel = rate->ref();
  gui->rate_us_check = rate_question->ref();
  gui->share_us_panel = share->ref();
  gui->share_added_coins = share_added->ref();
  gui->doubled_panel = doubled->ref();
  // Each of these lines keeps the raw pointer for the tests and hands the interface a reference to
  // the same component.
  gui->enemies_killed_count = Ref<Text>(kills = text("Kills"));
  gui->game_end_enimies_killed_count = Ref<Text>(end_kills = text("EndKills"));
  gui->health_value_count = Ref<Text>(health = text("Health"));
  gui->game_end_total_coins = Ref<Text>(coins = text("Coins"));
  gui->game_end_headshot_count = Ref<Text>(head_shots = text("HeadShots"));
  gui->air_strike_count = Ref<Text>(air = text("Air"));
  gui->medi_kit_count = Ref<Text>(medic = text("Medic"));
  gui->freez_count = Ref<Text>(freeze = text("Freeze"));
  health_bar = world->create_object("HealthBar", gui_object).add_component<Image>();
  gui->health_img = Ref<Image>(health_bar);
  // The mode is static and does not belong to the world, so building a new world alone does not
  // put it in play.
  interface_mode::Mode = interface_mode::playing;
}

GameObject& HudTest::probe(const std::string& name, const std::string& tag) {
  GameObject& o = world->create_object(name);
  if (!tag.empty()) o.set_tag(tag);
  o.add_component<hud_probe>();
  return o;
}

GameObject& HudTest::panel(const std::string& name, bool active) {
  GameObject& o = world->create_object(name, gui_object);
  o.set_active(active);
  return o;
}

Text* HudTest::text(const std::string& name) {
  return world->create_object(name, gui_object).add_component<Text>();
}

bool HudTest::heard(const std::string& line) const {
  return MessageRecorder::has_heard(line);
}

}  // namespace brack::test
