// Worlds for the health tests: a probe that records the named messages the
// health behaviours send (sound cues, the interface's counters), a carrier
// of a projectile's damage and a fade's progress, and a soldier figure that
// can fall as a ragdoll.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/fade_in_progress.h"
#include "core/projectile_damage.h"
#include "platform/physics/physics.h"
#include "support/game_world_test.h"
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

// A projectile's damage component, and a fade-in image's progress.
class health_test_carrier : public Behaviour, public projectile_damage, public fade_in_progress {
  BRACK_BEHAVIOUR(health_test_carrier)
 public:
  static void reflect(TypeBuilder<health_test_carrier>& t) {
    t.field("Damage", &health_test_carrier::Damage)
        .field("incrementStep", &health_test_carrier::incrementStep);
  }
  float Damage = 0.0f;
  float incrementStep = 0.0f;
  float damage_value() const override { return Damage; }
  float increment_step() const override { return incrementStep; }
};

class HealthTest : public GameWorldTest {
 protected:
  HealthTest();
  World& make_world(bool with_physics = false);
  GameObject& probe(const std::string& name, const std::string& tag = "");
  std::size_t heard_count(const std::string& line) const {
    const auto& h = health_probe::heard();
    return static_cast<std::size_t>(std::count(h.begin(), h.end(), line));
  }
  const std::vector<std::string>& heard() const { return health_probe::heard(); }
  void run(float seconds, float dt = 0.02f) {
    for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) world->frame(dt);
  }
};

}  // namespace brack::test
