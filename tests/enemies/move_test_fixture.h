// Worlds for the soldier movement tests: the game's content folder, a real
// navigation service over a flat floor, soldiers built from the enemy
// templates or by hand, and a stand-in for the zombie melee a tower soldier
// hands itself to, known to the movements only by its type name.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "enemies/enemy_attacking_1.h"
#include "enemies/enemy_attacking_tower.h"
#include "enemies/enemy_damage.h"
#include "platform/anim/animator.h"
#include "platform/assets/content_library.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation.h"
#include "platform/test_world.h"

namespace brack::test {

// Stands in for the zombie melee (zombie_attacking) a tower soldier hands
// itself to; unregistered, so the real one can be linked in later.
class StubZombie : public Behaviour {
 public:
  static const TypeInfo& static_type();
  const TypeInfo& type() const override { return static_type(); }
  void my_spawn_id(int id) { my_spawn_id_is = id; }
  int my_spawn_id_is = -1;
};

class EnemyMoveTest : public WorldTest {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  EnemyMoveTest();
  void SetUp() override;

  TemplateRef load(const std::string& path);
  // A 60 x 60 floor at height 0 round the origin.
  void add_floor();
  GameObject& marker(const std::string& name, const Vec3& at, GameObject* parent = nullptr);
  // The behaviour of type T on an object, added when the object (a hand-built
  // soldier) has none yet, enabled or not as asked.
  template <class T>
  T* add(GameObject& o, bool enabled = true) {
    T* b = nullptr;
    for (const auto& existing : o.behaviours())
      if (!existing->destroyed() && &existing->type() == &T::static_type())
        b = static_cast<T*>(existing.get());
    if (!b) b = static_cast<T*>(o.add_component(T::static_type()));
    b->set_enabled(enabled);
    return b;
  }
  // Frames until `done` holds; false after `seconds` of game time.
  bool until(const std::function<bool()>& done, float seconds = 10.0f);
  void frames(int n);

  std::unique_ptr<ContentLibrary> content;
  std::unique_ptr<World> world;
  Navigation* nav = nullptr;
};

}  // namespace brack::test
