// A small graveyard for the zombie tests: a player that keeps every hit it
// takes, the cue player, and zombies made from the real templates on the
// real zombie animator, over an optional navmesh floor.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/assets/content_library.h"
#include "platform/nav/navigation.h"
#include "platform/test_world.h"
#include "support/message_recorder.h"

namespace brack::test {

// What the player was sent: each "make_damage" with the scaled time it came.
class zombie_test_player : public Behaviour {
  BRACK_BEHAVIOUR(zombie_test_player)
 public:
  static void reflect(TypeBuilder<zombie_test_player>& t);
  struct Hit {
    float amount;
    double time;
  };
  void make_damage(float amount) { hits.push_back({amount, world().time().time}); }
  std::vector<Hit> hits;
};

// Hears the zombie cues and the messages a grenade sends.
class zombie_test_listener : public MessageRecorder {
  BRACK_BEHAVIOUR(zombie_test_listener)
 public:
  static void reflect(TypeBuilder<zombie_test_listener>& t) {
    listen<"play_attack_sound">(t);
    listen<"play_walk_sound">(t);
    listen<"die_with_air_strike">(t);
    listen<"make_active">(t);
  }
};

class ZombieTest : public WorldTest {
 public:
  ZombieTest();
  void SetUp() override;
  void TearDown() override;

  GameObject& spawn(const std::string& tmpl, const Vec3& at);
  GameObject& marker(const std::string& name, const Vec3& at, const std::string& tag = "");
  // An object with that tag hearing what it is sent, named "<tag>_listener".
  GameObject& listener(const std::string& tag);
  // How often the listener of `tag` (or `object`) heard `message`.
  static std::size_t heard(const std::string& object, const std::string& message) {
    return MessageRecorder::heard_count(object + ":" + message);
  }
  void add_floor();
  void frames(int n);
  bool until(const std::function<bool()>& done, float seconds = 10.0f);
  double now() const { return world->time().time; }
  const std::vector<zombie_test_player::Hit>& hits() const { return player_hits->hits; }

  static constexpr float kDt = 1.0f / 60.0f;

  std::unique_ptr<ContentLibrary> content;
  std::unique_ptr<World> world;
  Navigation* nav = nullptr;
  GameObject* player = nullptr;
  zombie_test_player* player_hits = nullptr;
};

}  // namespace brack::test
