// Small worlds for the vehicle tests: an in-memory preference store, the
// fixture content, and a probe that records the messages vehicles send.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/content_library.h"
#include "platform/prefs/pref_store.h"
#include "platform/test_world.h"

namespace brack::test {

// Records every message it takes as "<object>:<message>[ <arg>]", with the
// scaled time it came at.
class vehicle_probe : public Behaviour {
  BRACK_BEHAVIOUR(vehicle_probe)
 public:
  static void reflect(TypeBuilder<vehicle_probe>& t);
  struct Heard {
    std::string line;
    double at = 0.0;
  };
  static std::vector<Heard>& heard();

  void note(const std::string& what);
  void game_lost_called() { note("game_lost_called"); }
  void start_action() { note("start_action"); }
  void show_enemy() { note("show_enemy"); }
  void building_blast_sound() { note("building_blast_sound"); }
  void play_blast_shot() { note("play_blast_shot"); }
  void play_request_air_support() { note("play_request_air_support"); }
  void complete_tut() { note("complete_tut"); }
  void start_firing() { note("start_firing"); }
  void explode_barrel_rocket() { note("explode_barrel_rocket"); }
  void die_with_air_strike() { note("die_with_air_strike"); }
  void damage_is(float amount) { note("damage_is " + std::to_string(static_cast<int>(amount))); }
};

class VehiclesTest : public WorldTest {
 protected:
  void SetUp() override;

  World& make_world();
  void frames(int n);
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
  GameObject& object(const std::string& name, const Vec3& at = Vec3(0.0f), GameObject* parent = nullptr);
  GameObject& probe(const std::string& name, const std::string& tag = "", const Vec3& at = Vec3(0.0f));
  TemplateRef load(const std::string& path);
  // Lines heard that start with `prefix`.
  std::vector<std::string> heard_starting(const std::string& prefix) const;
  std::vector<double> times_heard(const std::string& prefix) const;

  std::unique_ptr<PrefStore> prefs;
  std::unique_ptr<ContentLibrary> content;
  std::unique_ptr<World> world;
};

}  // namespace brack::test
