// Worlds for the soldier movement tests: the game's content folder, a real
// navigation service over a flat floor, soldiers built from the enemy
// templates or by hand, and stand-ins for the health and attack behaviours of
// the soldier, known to the movements only by their type names.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "platform/anim/animator.h"
#include "platform/assets/content_library.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation.h"
#include "platform/test_world.h"

namespace brack::test {

// Stands in for the soldier's health behaviour: only its death flag is read.
class StubHealth : public Behaviour {
 public:
  static const TypeInfo& static_type();
  const TypeInfo& type() const override { return static_type(); }
  bool is_dead = false;
};

// Stands in for an attack or melee behaviour the movements hand over to.
template <int K>
class StubAttacker : public Behaviour {
 public:
  static const char* name();
  static const TypeInfo& static_type();
  const TypeInfo& type() const override { return static_type(); }
  void my_spawn_id(int id) { my_spawn_id_is = id; }
  int my_spawn_id_is = -1;
};
using StubAttacking1 = StubAttacker<0>;      // enemy_attacking_1
using StubAttackingTower = StubAttacker<1>;  // enemy_attacking_tower
using StubZombie = StubAttacker<2>;          // zombie_attacking

class EnemyMoveTest : public WorldTest {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  EnemyMoveTest();
  void SetUp() override;

  TemplateRef load(const std::string& path);
  // A 60 x 60 floor at height 0 round the origin.
  void add_floor();
  GameObject& marker(const std::string& name, const Vec3& at, GameObject* parent = nullptr);
  // Adds a behaviour found by type name to an object (stand-ins and real ones).
  // A stand-in takes the place of the real behaviour of its name, which the
  // soldier templates carry now.
  template <class T>
  T* add(GameObject& o, bool enabled = true) {
    for (const auto& existing : o.behaviours())
      if (!existing->destroyed() && existing->type().name == T::static_type().name &&
          &existing->type() != &T::static_type())
        world->destroy(*existing);
    auto* b = static_cast<T*>(o.add_component(T::static_type()));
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
