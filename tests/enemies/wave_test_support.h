// Small level worlds for the spawner and wave tests: an in-memory preference
// store, the fixture content folder, a probe that records the messages the
// waves send, and stand-ins for behaviours of other subsystems that the
// spawner only knows by their type names.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/content_library.h"
#include "platform/prefs/pref_store.h"
#include "platform/test_world.h"

namespace brack::test {

// Records every message it takes as "<object>:<message>[ <arg>]".
class waves_probe : public Behaviour {
  BRACK_BEHAVIOUR(waves_probe)
 public:
  static void reflect(TypeBuilder<waves_probe>& t);
  static std::vector<std::string>& heard();

  void note(const std::string& what) { heard().push_back(game_object().name() + ":" + what); }
  void my_spawn_id(int id) { note("my_spawn_id " + std::to_string(id)); }
  void set_spawn_id(int id) { note("set_spawn_id " + std::to_string(id)); }
  void enable_next_wave() { note("enable_next_wave"); }
  void move_to_next_point() { note("move_to_next_point"); }
  void play_wave_sound() { note("play_wave_sound"); }
  void increase_speed() { note("increase_speed"); }
  void play_mission_accomplished() { note("play_mission_accomplished"); }
};

class WavesTest : public WorldTest {
 protected:
  void SetUp() override;

  World& make_world();
  void frames(int n);
  GameObject& probe(const std::string& name, const std::string& tag = "");
  // An object tagged `tag` whose point list holds `count` markers at x = 10, 20, ...
  GameObject& point_list(const std::string& name, const std::string& tag, int count);
  // The environment root (tag "env") with start data for `start_points` soldiers.
  GameObject& environment(int start_points = 3);
  TemplateRef load(const std::string& path);
  const std::vector<std::string>& heard() const { return waves_probe::heard(); }
  // Lines of `heard()` that start with `prefix`.
  std::vector<std::string> heard_starting(const std::string& prefix) const;

  std::unique_ptr<PrefStore> prefs;
  std::unique_ptr<ContentLibrary> content;
  std::unique_ptr<World> world;
};

}  // namespace brack::test
