#include "core/core_fixture.h"

#include <algorithm>

namespace brack::test {

void core_probe::reflect(TypeBuilder<core_probe>& t) {
  t.message<&core_probe::game_is_ended>("game_is_ended")
      .message<&core_probe::my_spawn_id>("my_spawn_id")
      .message<&core_probe::play_mission_accomplished>("play_mission_accomplished")
      .message<&core_probe::play_generic_mission_fail>("play_generic_mission_fail")
      .message<&core_probe::play_kill_them_all>("play_kill_them_all")
      .message<&core_probe::custom_start>("custom_start")
      .message<&core_probe::play_click_sound>("play_click_sound")
      .message<&core_probe::disbale_ad_panel>("disbale_ad_panel")
      .message<&core_probe::activeate_ingame_panel>("activeate_ingame_panel")
      .message<&core_probe::check_more_inst_images>("check_more_inst_images")
      .message<&core_probe::show_default_ad>("show_default_ad")
      .message<&core_probe::close_btn_banner>("close_btn_banner")
      .message<&core_probe::start_fire_permission>("start_fire_permission");
}
BRACK_REGISTER(core_probe)

std::vector<std::string>& core_probe::heard() {
  static std::vector<std::string> lines;
  return lines;
}

TypeInfo StubType::make(const char* name, Behaviour* (*create)()) { return unregistered_type(name, create); }

template <>
const char* StubMover<0>::name() { return "bird_movement_1"; }
template <>
const char* StubMover<1>::name() { return "heli_static_movement"; }
template <>
const char* StubMover<2>::name() { return "Player_move_assult"; }

CoreTest::CoreTest() = default;

void CoreTest::SetUp() {
  WorldTest::SetUp();
  core_probe::heard().clear();
  prefs = PrefStore::open_in_memory();
  content = std::make_unique<ContentLibrary>(std::string(BRACK_TEST_FIXTURES) + "/content");
}

World& CoreTest::make_world() {
  world = std::make_unique<World>(WorldOptions{true, content.get(), prefs.get()});
  return *world;
}

GameObject& CoreTest::probe(const std::string& name, const std::string& tag) {
  GameObject& o = world->create_object(name);
  if (!tag.empty()) o.set_tag(tag);
  o.add_component<core_probe>();
  return o;
}

std::size_t CoreTest::heard_count(const std::string& line) const {
  return static_cast<std::size_t>(std::count(heard().begin(), heard().end(), line));
}

TemplateRef CoreTest::load(const std::string& path) {
  std::string error;
  TemplateRef ref;
  ref.path = path;
  ref.tmpl = content->load_template(path, error);
  EXPECT_TRUE(ref.tmpl) << error;
  return ref;
}

}  // namespace brack::test
