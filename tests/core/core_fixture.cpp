#include "core/core_fixture.h"

#include <algorithm>

namespace brack::test {

// A message that carries a value gives its type here, as "my_spawn_id" does with int.
void core_probe::reflect(TypeBuilder<core_probe>& t) {
  listen<"game_is_ended", bool>(t);
  listen<"my_spawn_id", int>(t);
  listen<"play_mission_accomplished">(t);
  listen<"play_generic_mission_fail">(t);
  listen<"play_kill_them_all">(t);
  listen<"custom_start">(t);
  listen<"play_click_sound">(t);
  listen<"disbale_ad_panel">(t);
  listen<"activeate_ingame_panel">(t);
  listen<"check_more_inst_images">(t);
  listen<"show_default_ad">(t);
  listen<"close_btn_banner">(t);
  listen<"start_fire_permission">(t);
}
BRACK_REGISTER(core_probe)

TypeInfo StubType::make(const char* name, Behaviour* (*create)()) { return unregistered_type(name, create); }

// The template only declares name(), so another K needs its own specialization to link.
template <>
const char* StubMover<0>::name() { return "bird_movement_1"; }
template <>
const char* StubMover<1>::name() { return "heli_static_movement"; }
template <>
const char* StubMover<2>::name() { return "Player_move_assult"; }

GameObject& CoreTest::probe(const std::string& name, const std::string& tag) {
  GameObject& o = world->create_object(name);
  if (!tag.empty()) o.set_tag(tag);
  o.add_component<core_probe>();
  return o;
}

// Counts whole-line matches across all probes, argument included: "A:my_spawn_id" does not match
// "A:my_spawn_id 3".
std::size_t CoreTest::heard_count(const std::string& line) const {
  return static_cast<std::size_t>(std::count(heard().begin(), heard().end(), line));
}

}  // namespace brack::test
