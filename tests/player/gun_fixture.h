// Small firing ranges for the gun and bullet tests: a main camera at the
// origin looking down +z, physics, the real content folder (rifle clips and
// the player effect templates), an in-memory store, and a probe that writes
// down every named message the gun and its bullets send.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/game_world_test.h"
#include "support/message_recorder.h"

namespace brack {
class Gun;
class player_bullet_mover;
}  // namespace brack

namespace brack::test {

// Records messages as "<object>:<message>[ <arg>]"; damage in whole points.
class gun_test_probe : public MessageRecorder {
  BRACK_BEHAVIOUR(gun_test_probe)
 public:
  static void reflect(TypeBuilder<gun_test_probe>& t);
  void damage_is(float v);
  void make_damage(float v);
};

class GunTest : public GameWorldTest {
 protected:
  GunTest();
  // With physics and the main camera.
  World& make_world();

  GameObject& probe(const std::string& name, const std::string& tag = "", GameObject* parent = nullptr);
  // A box collider (size 1) with a probe, at `position`, tagged.
  GameObject& target(const std::string& name, const std::string& tag, const Vec3& position,
                     GameObject* parent = nullptr);
  // A gun object with the rifle clips, ready to be enabled.
  Gun& make_gun(bool semi_auto = false, bool infinite = true);
  void step(float seconds, float dt = 1.0f / 60.0f);
  void aim_at(const Vec3& point);
  std::vector<player_bullet_mover*> bullets() const;
  std::size_t heard_count(const std::string& line) const;
  const std::vector<std::string>& heard() const { return gun_test_probe::heard(); }

  GameObject* camera = nullptr;
};

}  // namespace brack::test
