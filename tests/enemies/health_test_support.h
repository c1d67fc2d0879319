// Worlds for the health tests: a probe that records the named messages the
// health behaviours send (sound cues, the interface's counters), stand-ins
// for the soldier's movement and attack behaviours known only by their type
// names, and a soldier figure that can fall as a ragdoll.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/content_library.h"
#include "platform/physics/physics.h"
#include "platform/prefs/pref_store.h"
#include "platform/test_world.h"
#include "support/message_recorder.h"

namespace brack::test {

// Records "<object>:<message>[ <arg>]" for every message it takes.
// Damage reads in whole points: "<object>:damage_is 150".
class health_probe : public MessageRecorder {
  BRACK_BEHAVIOUR(health_probe)
 public:
  static void reflect(TypeBuilder<health_probe>& t);
  void damage_is(float v) { note("damage_is " + std::to_string(static_cast<int>(v))); }
};

// An enemy bullet as the older soldier sees it: something with a target.
class health_test_bullet : public Behaviour {
  BRACK_BEHAVIOUR(health_test_bullet)
 public:
  static void reflect(TypeBuilder<health_test_bullet>& t) {
    t.field("target", &health_test_bullet::target);
  }
  Vec3 target{0.0f};
};

// A projectile's damage component, and a fade-in image's progress.
class health_test_carrier : public Behaviour {
  BRACK_BEHAVIOUR(health_test_carrier)
 public:
  static void reflect(TypeBuilder<health_test_carrier>& t) {
    t.field("Damage", &health_test_carrier::Damage)
        .field("incrementStep", &health_test_carrier::incrementStep);
  }
  float Damage = 0.0f;
  float incrementStep = 0.0f;
};

// A behaviour known to the game only by name: unregistered, so the real one
// can be linked into this binary later without a clash. Records the methods
// health calls on it and carries the flags health writes.
class NamedStandIn : public Behaviour {
 public:
  static TypeInfo make(const char* name, Behaviour* (*create)());

  void called(const char* what) { calls.push_back(what); }
  void hit_play_2() { called("hit_play_2"); }
  void play_hit_2() { called("play_hit_2"); }
  void start_firing() { called("start_firing"); }
  void start_action() { called("start_action"); }

  std::vector<std::string> calls;
  bool is_normal_moving = true;
  bool golden_bullet_start = false;
  bool is_running = true;
  bool is_para = false;
};

template <int K>
class StandIn : public NamedStandIn {
 public:
  static const char* name();
  static const TypeInfo& static_type() {
    static const TypeInfo info = make(name(), []() -> Behaviour* { return new StandIn<K>; });
    return info;
  }
  const TypeInfo& type() const override { return static_type(); }
};
using Movement1StandIn = StandIn<0>;   // enemy_movement1
using Movement2StandIn = StandIn<1>;   // enemy_movement2
using Attacking1StandIn = StandIn<2>;  // enemy_attacking_1
using TowerStandIn = StandIn<3>;       // enemy_movement_tower
using MouseLookStandIn = StandIn<4>;   // MouseLook

class HealthTest : public WorldTest {
 protected:
  void SetUp() override;
  World& make_world(bool with_physics = false);
  GameObject& probe(const std::string& name, const std::string& tag = "");
  std::size_t heard_count(const std::string& line) const {
    const auto& h = health_probe::heard();
    return static_cast<std::size_t>(std::count(h.begin(), h.end(), line));
  }
  const std::vector<std::string>& heard() const { return health_probe::heard(); }
  TemplateRef load(const std::string& path);
  void run(float seconds, float dt = 0.02f) {
    for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) world->frame(dt);
  }

  std::unique_ptr<PrefStore> prefs;
  std::unique_ptr<ContentLibrary> content;
  std::unique_ptr<World> world;
};

}  // namespace brack::test
