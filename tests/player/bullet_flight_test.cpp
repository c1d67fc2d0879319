// The player's bullet and rocket: flight, lifetime and what arriving does to
// each kind of thing the gun's ray hit.
#include <gtest/gtest.h>

#include "enemies/enemy_damage.h"
#include "player/gun_fixture.h"
#include "player/player_bullet_mover.h"
#include "vehicles/heli_controller.h"

namespace brack::test {
namespace {

// A bullet frees itself at the end of the frame it lands in; this keeps what
// it carried when it went, so the tests never read a freed bullet.
class FreedBullets : public EngineService {
 public:
  // The bullet's component can still be read at this point. Each freed bullet overwrites
  // last_damage, so it holds the latest one, while `freed` counts objects of any kind.
  void on_object_freed(World&, GameObject& o) override {
    if (auto* mover = o.get_component<player_bullet_mover>()) last_damage = mover->damage_is;
    ++freed;
  }
  // Stays at -1 until a bullet is freed, a value that no row of the surface tables expects.
  float last_damage = -1.0f;
  int freed = 0;
};

class BulletTest : public GunTest {
 protected:
  // Added on first use and owned by the world, with the pointer kept for later calls. Call it
  // after make_world(), and do not rebuild the world afterwards, or the kept pointer outlives its
  // service.
  FreedBullets* watch() {
    if (!freed_) freed_ = world->add_service(std::make_unique<FreedBullets>());
    return freed_;
  }
  FreedBullets* freed_ = nullptr;
  // Starts the bullet at the origin and fills in its orders before any frame runs, as the gun
  // would. `hit` may be null for a flight with no target. The returned reference is good only
  // until the bullet is freed, so callers that step past that point take an ObjectRef first.
  player_bullet_mover& fire(const char* tmpl, GameObject* hit, const Vec3& aim, float damage = 0) {
    GameObject* b = world->instantiate(load(tmpl), Vec3(0.0f), Quat(1, 0, 0, 0));
    auto* mover = b->get_component<player_bullet_mover>();
    mover->target = aim;
    mover->target_object = ObjectRef(hit);
    mover->damage_is = damage;
    return *mover;
  }
  bool present(const std::string& path) const { return world->find_by_path(path) != nullptr; }
};

TEST_F(BulletTest, ArrivesAtFiveHundredPerSecondAndDeliversTheDamage) {
  make_world();
  GameObject& soldier = probe("Soldier", "enemy_soldier");
  player_bullet_mover& b = fire("templates/player/player_bullet", &soldier, {0, 0, 100}, 150);
  ObjectRef obj = b.game_object().ref();
  // Five frames of 0.02 s at 500 units a second make 50 units, half the way. The full 100 units
  // take 0.2 s, so the next 0.15 s carries the bullet past its arrival.
  step(0.1f, 0.02f);
  ASSERT_TRUE(obj);
  EXPECT_NEAR(obj->transform().position().z, 50.0f, 0.5f);
  step(0.15f, 0.02f);
  EXPECT_EQ(heard_count("Soldier:damage_is 150"), 1u);
  EXPECT_FALSE(obj);
}

TEST_F(BulletTest, SlowMotionSlowsTheFlight) {
  make_world();
  player_bullet_mover& b = fire("templates/player/player_bullet", nullptr, {0, 0, 500});
  // At half speed 0.2 s covers 500 * 0.2 * 0.5 = 50 units. The aim point is 500 away, so the
  // bullet is still in flight when it is measured.
  world->set_time_scale(0.5f);
  step(0.2f, 0.02f);
  EXPECT_NEAR(b.transform().position().z, 50.0f, 0.5f);  // twice the frames for the same way
}

TEST_F(BulletTest, LifetimeEndsFlightsBeyondAThousandUnits) {
  make_world();
  GameObject& soldier = probe("Soldier", "enemy_soldier");
  // The way there would take 1200 / 500 = 2.4 s, but the bullet is gone between 1.9 and 2.1 s, at
  // about 1000 units. The soldier hears nothing because the bullet never arrived.
  player_bullet_mover& b = fire("templates/player/player_bullet", &soldier, {0, 0, 1200}, 50);
  ObjectRef obj = b.game_object().ref();
  step(1.9f, 0.02f);
  EXPECT_TRUE(obj);
  step(0.2f, 0.02f);
  EXPECT_FALSE(obj);
  EXPECT_TRUE(heard().empty());
}

TEST_F(BulletTest, ZeroAimPointAndVanishedTargetsDoNothing) {
  make_world();
  GameObject& soldier = probe("Soldier", "enemy_soldier");
  // Its target object is valid, so it is the zero aim point alone that removes this bullet within
  // one frame.
  player_bullet_mover& zero = fire("templates/player/player_bullet", &soldier, {0, 0, 0}, 50);
  ObjectRef zero_obj = zero.game_object().ref();
  fire("templates/player/player_bullet", &soldier, {0, 0, 10}, 50);
  // The second bullet needs 10 / 500 = 0.02 s, so after this 0.01 s frame it is still flying when
  // the soldier is destroyed. It must then land without sending anything and still be freed.
  world->frame(0.01f);
  EXPECT_FALSE(zero_obj);
  world->destroy(soldier);
  step(0.2f, 0.02f);
  EXPECT_TRUE(heard().empty()) << heard().front();
  EXPECT_TRUE(bullets().empty());
}

// One row is one surface. A named effect must be the only one of the five left behind, and a row
// without a message leaves the messages unchecked.
struct SurfaceCase {
  const char* tag;
  bool heli;
  const char* effect;    // root effect object left behind, or ""
  const char* message;   // a line some probe or stub heard, or ""
  float damage_after;    // the bullet's damage_is when it resolved
};

class SurfaceTest : public BulletTest, public ::testing::WithParamInterface<std::pair<bool, SurfaceCase>> {};

TEST_P(SurfaceTest, ArrivalFollowsTheSurfaceTable) {
  const auto& [rocket, c] = GetParam();
  make_world();
  probe("AreaDamage", "rocket_damage_controller");
  // The soldier's real health, beside a probe that hears what reaches it.
  GameObject& soldier = probe("Soldier");
  soldier.add_component<enemy_damage>();
  // Hit hangs under Soldier, so the object name in a recorded line tells whether the damage went
  // to the collider struck or to the soldier above it.
  GameObject& hit = probe("Hit", c.tag, &soldier);
  heli_controller* heli = c.heli ? hit.add_component<heli_controller>() : nullptr;
  player_bullet_mover& b =
      fire(rocket ? "templates/player/player_rocket" : "templates/player/player_bullet", &hit, {0, 0, 5}, 50);
  ObjectRef bullet = b.game_object().ref();
  // Must be in place before the step below: the bullet has 5 units to go, lands in the first 0.02
  // s frame and is freed with it.
  FreedBullets* freed = watch();
  step(0.1f, 0.02f);
  ASSERT_FALSE(bullet);
  EXPECT_FLOAT_EQ(freed->last_damage, c.damage_after);
  for (const char* fx : {"fx_sand", "fx_water", "fx_wood", "fx_metal", "fx_explosion"})
    EXPECT_EQ(present(fx), std::string(c.effect) == fx) << fx;
  if (*c.message) {
    EXPECT_EQ(heard_count(c.message), 1u) << c.message;
  }
  // The helicopter took the table's damage (and only that once).
  if (heli) {
    // Health is not held at zero: a rocket on wood takes it to 999 - 5010 = -4011. A bullet on
    // wood leaves 899, and taking the damage twice would show as 799.
    EXPECT_EQ(heli->total_health, 999 - static_cast<int>(c.damage_after));
  }
  const bool area = heard_count("AreaDamage:rocket_hit") > 0;
  const std::string t = c.tag;
  // Only rockets set off the area damage, and only on these four tags. The helicopter rows for
  // wood and sand count too, since the tag decides and not the component.
  const bool wants_area = rocket && (t == "blocker" || t == "explosion_barrel" || t == "wood" || t == "sand");
  EXPECT_EQ(area, wants_area);
  // The decal is looked up below Hit, so it must be a child of the surface struck and not a loose
  // object.
  EXPECT_EQ(present("Soldier/Hit/fx_metal_decal"), !rocket && t == "metal");
}

// The "body" row sends its damage to the soldier above, the two enemy tags to the struck object
// itself. A helicopter on wood or metal raises the carried 50 to 100; without one it stays 50.
const SurfaceCase kBulletCases[] = {
    {"body", false, "", "Soldier:damage_is 50", 50},
    {"enemy_soldier", false, "", "Hit:damage_is 50", 50},
    {"Enemy", false, "", "Hit:damage_is 50", 50},
    {"wall", false, "", "", 50},
    {"explosion_barrel", false, "fx_sand", "Hit:explode_barrel", 50},
    {"sand", false, "fx_sand", "", 50},
    {"water", false, "fx_water", "", 50},
    {"wood", false, "fx_wood", "", 50},
    {"wood", true, "fx_wood", "", 100},
    {"metal", false, "fx_metal", "", 50},
    {"metal", true, "fx_metal", "", 100},
    {"blocker", false, "", "", 50},
};

// The raised amounts differ by target: 5000 for soldiers and enemies, 5010 for a helicopter tagged
// wood or sand, 5001 for one tagged metal. Water keeps its own splash in place of the explosion,
// and a wall leaves nothing.
const SurfaceCase kRocketCases[] = {
    {"blocker", false, "fx_explosion", "", 50},
    {"explosion_barrel", false, "fx_explosion", "Hit:explode_barrel_rocket", 50},
    {"body", false, "fx_explosion", "Soldier:damage_is 5000", 5000},
    {"enemy_soldier", false, "fx_explosion", "Hit:damage_is 5000", 5000},
    {"Enemy", false, "fx_explosion", "Hit:damage_is 5000", 5000},
    {"wood", true, "fx_explosion", "", 5010},
    {"metal", true, "fx_explosion", "", 5001},
    {"metal", false, "fx_explosion", "", 50},
    {"water", false, "fx_water", "", 50},
    {"sand", true, "fx_explosion", "", 5010},
    {"sand", false, "fx_explosion", "", 50},
    {"wall", false, "", "", 50},
};

std::vector<std::pair<bool, SurfaceCase>> all_cases() {
  std::vector<std::pair<bool, SurfaceCase>> out;
  for (const auto& c : kBulletCases) out.emplace_back(false, c);
  for (const auto& c : kRocketCases) out.emplace_back(true, c);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Bullets, SurfaceTest, ::testing::ValuesIn(all_cases()),
                         [](const auto& info) {
                           std::string name = std::string(info.param.first ? "rocket_" : "bullet_") +
                                              info.param.second.tag + (info.param.second.heli ? "_heli" : "");
                           // The index keeps names unique even if two rows share tag and
                           // helicopter, as the test framework requires. The ninth bullet row
                           // becomes bullet_wood_heli_8.
                           return name + "_" + std::to_string(info.index);
                         });

TEST_F(BulletTest, MetalDecalRidesWithTheHelicopter) {
  make_world();
  GameObject& heli = probe("Heli", "metal");
  heli.add_component<heli_controller>();
  fire("templates/player/player_bullet", &heli, {0, 0, 5}, 50);
  step(0.1f, 0.02f);
  GameObject* decal = world->find_by_path("Heli/fx_metal_decal");
  ASSERT_NE(decal, nullptr);
  const Vec3 before = decal->transform().position();
  // No frame runs after the move, so the decal can only have followed as a child of the
  // helicopter.
  heli.transform().set_position({10, 0, 0});
  EXPECT_NEAR(glm::length(decal->transform().position() - before - Vec3(10, 0, 0)), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace brack::test
