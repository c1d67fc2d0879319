// Small firing ranges for the gun and bullet tests: a main camera at the
// origin looking down +z, physics, the real content folder (rifle clips and
// the player effect templates), an in-memory store, and a probe that writes
// down every named message the gun and its bullets send.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/content_library.h"
#include "platform/prefs/pref_store.h"
#include "platform/test_world.h"

namespace brack {
class Gun;
class player_bullet_mover;
}  // namespace brack

namespace brack::test {

// Records messages as "<object>:<message>[ <arg>]".
class gun_test_probe : public Behaviour {
  BRACK_BEHAVIOUR(gun_test_probe)
 public:
  static void reflect(TypeBuilder<gun_test_probe>& t);
  static std::vector<std::string>& heard();
  void note(const std::string& what) { heard().push_back(game_object().name() + ":" + what); }
  void damage_is(float v);
  void make_damage(float v);
  void change_music(int v) { note("change_music " + std::to_string(v)); }
  void set_bullet_active(int v) { note("set_bullet_active " + std::to_string(v)); }
  void update_rocket_value(int v) { note("update_rocket_value " + std::to_string(v)); }
  void start_shooting() { note("start_shooting"); }
  void play_head_shot() { note("play_head_shot"); }
  void golden_shot_stop_navmesh_agent() { note("golden_shot_stop_navmesh_agent"); }
  void explode_barrel() { note("explode_barrel"); }
  void explode_barrel_rocket() { note("explode_barrel_rocket"); }
  void rocket_hit(const Vec3&) { note("rocket_hit"); }
  void rocket_finished() { note("rocket_finished"); }
  void rocket_used() { note("rocket_used"); }
  void set_final_target(const Vec3&) { note("set_final_target"); }
  void set_final_gb(const ObjectRef&) { note("set_final_gb"); }
};

// Stand-ins known to the bullet only by their type names.
class StubNamed : public Behaviour {
 public:
  static const TypeInfo& heli_type();
  explicit StubNamed(const TypeInfo* info = nullptr) : info_(info) {}
  const TypeInfo& type() const override { return *info_; }
  void damage_is(float v);
  std::vector<int> parts;
  const TypeInfo* info_;
};

class GunTest : public WorldTest {
 protected:
  void SetUp() override;
  World& make_world();

  GameObject& probe(const std::string& name, const std::string& tag = "", GameObject* parent = nullptr);
  // A box collider (size 1) with a probe, at `position`, tagged.
  GameObject& target(const std::string& name, const std::string& tag, const Vec3& position,
                     GameObject* parent = nullptr);
  // A gun object with the rifle clips, ready to be enabled.
  Gun& make_gun(bool semi_auto = false, bool infinite = true);
  // Adds a stub with a registered type name to an object.
  StubNamed& add_stub(GameObject& o, const TypeInfo& type);
  TemplateRef load(const std::string& path);
  void step(float seconds, float dt = 1.0f / 60.0f);
  void aim_at(const Vec3& point);
  std::vector<player_bullet_mover*> bullets() const;
  std::size_t heard_count(const std::string& line) const;
  const std::vector<std::string>& heard() const { return gun_test_probe::heard(); }

  std::unique_ptr<PrefStore> prefs;
  std::unique_ptr<ContentLibrary> content;
  std::unique_ptr<World> world;
  GameObject* camera = nullptr;
};

}  // namespace brack::test
