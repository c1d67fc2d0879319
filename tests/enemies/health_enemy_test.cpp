// Soldier health: what a hit takes, what it sends, how a soldier dies once
// and falls along the killing shot.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "enemies/enemy_attacking_1.h"
#include "enemies/enemy_damage.h"
#include "enemies/enemy_damage_manager.h"
#include "enemies/health_bar_controller.h"
#include "enemies/enemy_movement1.h"
#include "enemies/enemy_movement2.h"
#include "enemies/enemy_movement_tower.h"
#include "enemies/health_test_support.h"
#include "platform/anim/animator.h"
#include "platform/assets/model_instance.h"
#include "platform/physics/ragdoll.h"

namespace brack::test {
namespace {

class EnemyHealthTest : public HealthTest {
 protected:
  void SetUp() override {
    HealthTest::SetUp();
    GameManager::level_no = 1;
    make_world(true);
    // The two probes stand where the game's sound and score display would be, found by tag, and
    // record what the soldier sends them.
    probe("sound", "interactive_sound");
    probe("gui", "ingamegui");
  }

  // A soldier with a bar over its head and, when asked, a ragdoll figure.
  enemy_damage& soldier(bool ragdoll = false, const std::string& name = "soldier") {
    // Tests that make several soldiers may name each one, which keeps their objects apart.
    GameObject& s = world->create_object(name);
    s.set_tag("enemy_soldier");
    s.transform().set_position(Vec3(2, 0, 5));
    if (ragdoll) {
      auto* mi = s.add_component<ModelInstance>();
      // The model path has to be set before awake() is called by hand, and the Ragdoll is added
      // only after that.
      mi->model.path = "models/figure";
      mi->awake();
      s.add_component<Ragdoll>();
    }
    // The names bar and fg matter, since bar_fg() finds the bar's front by that path.
    GameObject& bar = world->create_object("bar", &s);
    GameObject& fg = world->create_object("fg", &bar);
    bar.add_component<health_bar_controller>()->fg_object = fg.ref();
    auto* d = s.add_component<enemy_damage>();
    d->blood_template = load("templates/test_blood");
    d->health_dis_contrl = bar.ref();
    return *d;
  }
  GameObject& bar_fg(enemy_damage& d) { return *d.game_object().find_path("bar/fg"); }
  std::size_t count_named(const std::string& name) const {
    std::size_t n = 0;
    for (const auto& o : world->all_objects())
      if (!o->destroyed() && o->name() == name) ++n;
    return n;
  }
};

TEST_F(EnemyHealthTest, StartingHealthRisesWithTheLevel) {
  // The levels mark the edges of each band: 100 up to level 8, 110 at 9, 120 for 10 to 13, 130 for
  // 14 to 17, 160 for 18 and 19, then 185 from 20 on.
  const struct {
    int level;
    int health;
  } cases[] = {{1, 100},  {8, 100},  {9, 110},  {10, 120}, {13, 120}, {14, 130},
               {17, 130}, {18, 160}, {19, 160}, {20, 185}, {40, 185}};
  for (const auto& c : cases) {
    GameManager::level_no = c.level;
    enemy_damage& d = soldier();
    // Health is read after the first frame, by which time the soldier has taken it from the level
    // and passed the same total to its bar.
    world->frame(0.02f);
    EXPECT_EQ(d.health_value, c.health) << "level " << c.level;
    EXPECT_FLOAT_EQ(d.damage_temp, static_cast<float>(c.health));
    EXPECT_FLOAT_EQ(
        d.game_object().get_component_in_children<health_bar_controller>()->total_health,
        static_cast<float>(c.health));
    world->destroy(d.game_object());
  }
}

TEST_F(EnemyHealthTest, AFractionOfAPointTakesNothingButStillBleedsAndShows) {
  enemy_damage& d = soldier();
  world->frame(0.02f);
  // Damage is cut to whole points, so 0.9 takes 0. The blood and the sound do not depend on health
  // being lost.
  world->send(d.game_object(), "damage_is", 0.9f);
  EXPECT_EQ(d.health_value, 100);
  EXPECT_EQ(count_named("test_blood"), 1u);
  EXPECT_EQ(heard_count("sound:play_enemy_hit_sound"), 1u);
  EXPECT_EQ(bar_fg(d).transform().local_scale(), Vec3(1, 1, 1));
  world->send(d.game_object(), "damage_is", 25.0f);
  EXPECT_EQ(d.health_value, 75);
  // 75 of 100 points left gives the bar three quarters of its width.
  EXPECT_FLOAT_EQ(bar_fg(d).transform().local_scale().x, 0.75f);
  EXPECT_FALSE(d.is_dead);
}

TEST_F(EnemyHealthTest, ALevelTwentySoldierSurvivesAHeadShotAndFlinches) {
  GameManager::level_no = 20;
  enemy_damage& d = soldier();
  auto* move2 = d.game_object().add_component<enemy_movement2>();
  auto* attack = d.game_object().add_component<enemy_attacking_1>();
  auto* tower = d.game_object().add_component<enemy_movement_tower>();
  // The components get their first frame before the flags are set by hand, so starting up cannot
  // overwrite them.
  world->frame(0.02f);
  // A walking soldier and a running attacker, so each flinch shows.
  move2->is_normal_moving = true;
  attack->is_running = true;
  world->send(d.game_object(), "damage_is", 150.0f);
  // Level 20 starts at 185, so a blow of 150 leaves 35, where a level 1 soldier would have died.
  EXPECT_EQ(d.health_value, 35);
  EXPECT_FALSE(d.is_dead);
  EXPECT_TRUE(move2->is_hitted);  // hit_play_2
  EXPECT_FALSE(move2->is_normal_moving);
  EXPECT_FALSE(attack->is_running);  // play_hit_2
  // Unlike the walker, the tower variant was not set moving, and the hit leaves it unmarked.
  EXPECT_FALSE(tower->is_hitted);

  // A disabled attacker (not yet alerted) does not flinch.
  attack->set_enabled(false);
  attack->is_running = true;
  // The first flinch cleared both flags, so they are raised again to make a second one visible.
  move2->is_normal_moving = true;
  // Ten points leave 25, so this is again a hit and not a death.
  world->send(d.game_object(), "damage_is", 10.0f);
  EXPECT_TRUE(attack->is_running);
  EXPECT_FALSE(move2->is_normal_moving);  // the walker flinches again
}

TEST_F(EnemyHealthTest, DeathHappensOnceAndTheCorpseFallsAlongTheShot) {
  enemy_damage& d = soldier(true);
  auto* move2 = d.game_object().add_component<enemy_movement2>();
  world->frame(0.02f);
  move2->is_normal_moving = true;  // a flinch would stop the walk
  // The ray and the struck part are set before the lethal message, because the death hands both on
  // to the ragdoll.
  d.ray = Ray{Vec3(0, 1.5f, 0), Vec3(0, 0, 1)};
  d.parts = {2};
  // Several lethal messages in one frame: a bullet, a barrel, an air strike.
  world->send(d.game_object(), "damage_is", 150.0f);
  world->send(d.game_object(), "die_with_barrel_explosion");
  world->send(d.game_object(), "damage_is", 150.0f);

  EXPECT_TRUE(d.is_dead);
  // 100 - 150 is -50. The two later messages find the soldier dead and take nothing more, so the
  // count, sounds and blood below stay at one each.
  EXPECT_EQ(d.health_value, -50);
  EXPECT_EQ(GameManager::soldier_killed, 1);
  EXPECT_EQ(heard_count("gui:update_soldier_killed"), 1u);
  EXPECT_EQ(heard_count("sound:enemy_dead_sound"), 1u);
  EXPECT_EQ(heard_count("sound:play_enemy_hit_sound"), 1u);
  EXPECT_EQ(count_named("test_blood"), 1u);
  EXPECT_FALSE(move2->is_hitted) << "a killing hit is no flinch";
  EXPECT_EQ(d.game_object().tag(), "dead_soldier");
  // Changing the tag takes the corpse out of searches for living soldiers.
  EXPECT_EQ(world->count_with_tag("enemy_soldier"), 0u);
  // The bar is empty: -1.5 is the position of its front at zero health.
  EXPECT_FLOAT_EQ(bar_fg(d).transform().local_position().x, -1.5f);

  auto* ragdoll = d.game_object().get_component<Ragdoll>();
  EXPECT_TRUE(ragdoll->active());
  EXPECT_EQ(ragdoll->hit_parts, std::vector<int>{2});
  // The push is the ray's direction with a length of 20, here straight along z.
  EXPECT_EQ(ragdoll->push, Vec3(0, 0, 20));

  // Taken while the soldier still exists, to watch the corpse last beyond 0.9 s and be gone by 1.1
  // s.
  ObjectRef body = d.game_object().ref();
  run(0.9f);
  EXPECT_TRUE(body);
  run(0.2f);
  EXPECT_FALSE(body);
  EXPECT_EQ(GameManager::soldier_killed, 1);
}

TEST_F(EnemyHealthTest, BlastsAndBuildingsAlwaysKill) {
  // A high level gives the soldiers more health than the base 100, so the kills do not rely on a
  // weak target.
  GameManager::level_no = 25;
  struct Case {
    const char* message;
    const char* effect;  // what appears at the soldier besides blood
  } cases[] = {{"die_with_air_strike", "test_blast"},
               {"die_with_barrel_explosion", "test_barrel_blast"},
               {"die_with_building", nullptr}};
  int kills = 0;
  for (const Case& c : cases) {
    enemy_damage& d = soldier(false, c.message);
    // Both effects are supplied in every case, so the counts below also catch the wrong one
    // appearing.
    d.explosion_prefeb = load("templates/test_blast");
    d.barrel_explosion = load("templates/test_barrel_blast");
    world->frame(0.02f);
    world->send(d.game_object(), c.message);
    EXPECT_TRUE(d.is_dead) << c.message;
    // The kill count runs on over the cases, one more for each.
    EXPECT_EQ(GameManager::soldier_killed, ++kills);
    EXPECT_EQ(count_named("test_blast"),
              c.effect && std::string(c.effect) == "test_blast" ? 1u : 0u)
        << c.message;
    EXPECT_EQ(count_named("test_barrel_blast"),
              c.effect && std::string(c.effect) == "test_barrel_blast" ? 1u : 0u)
        << c.message;
    run(1.1f);  // the corpse and its effects go
    // Blasts that are still around are cleared by hand, or the next case would count them as its
    // own.
    for (const auto& o : world->all_objects())
      if (o->name() == "test_blast" || o->name() == "test_barrel_blast") world->destroy(*o);
    world->frame(0.02f);
  }
}

TEST_F(EnemyHealthTest, TheAlarmReachesTheSoldiersMovementVariants) {
  enemy_damage& d = soldier();
  GameObject& s = d.game_object();
  auto* anim = s.add_component<Animator>();
  // The controller provides the scared_run parameter read below, so the test stops here if it
  // cannot be loaded.
  ASSERT_TRUE(anim->set_controller("animators/test_soldier"));
  auto* move1 = s.add_component<enemy_movement1>();
  auto* move2 = s.add_component<enemy_movement2>();
  auto* tower = s.add_component<enemy_movement_tower>();
  world->frame(0.02f);
  // Both route walkers are on their way, so start_action shows as a reaction.
  move2->is_normal_moving = true;
  tower->is_normal_moving = true;
  // One message to the soldier is passed on in two forms: start_firing to the first variant,
  // start_action to the other two.
  world->send(s, "start_shooting");
  EXPECT_TRUE(move1->firing_mode_activated);  // start_firing
  EXPECT_TRUE(move2->is_chukanna);            // start_action
  EXPECT_TRUE(tower->is_chukanna);
  EXPECT_TRUE(anim->get_bool("scared_run"));

  // A paratrooper in its tower and a switched-off variant stay put.
  tower->is_para = true;
  move2->set_enabled(false);
  // The first alarm left these flags set, so they are cleared to show who answers the second.
  move1->firing_mode_activated = false;
  move2->is_chukanna = false;
  tower->is_chukanna = false;
  move2->is_normal_moving = true;
  tower->is_normal_moving = true;
  world->send(s, "start_shooting");
  // The first variant is still enabled and must answer again, which proves that the second alarm
  // went out.
  EXPECT_TRUE(move1->firing_mode_activated);
  EXPECT_FALSE(move2->is_chukanna);
  EXPECT_FALSE(tower->is_chukanna);
}

TEST_F(EnemyHealthTest, AGoldenShotFreezesTheActiveVariants) {
  enemy_damage& d = soldier();
  GameObject& s = d.game_object();
  auto* move2 = s.add_component<enemy_movement2>();
  auto* attack = s.add_component<enemy_attacking_1>();
  world->frame(0.02f);
  move2->is_normal_moving = true;
  attack->is_running = true;
  // The walker and the attacker must both stop from this one message.
  world->send(s, "golden_shot_stop_navmesh_agent");
  EXPECT_FALSE(move2->is_normal_moving);
  EXPECT_TRUE(move2->golden_bullet_start);
  EXPECT_FALSE(attack->is_running);

  enemy_damage& other = soldier(false, "idle");
  auto* idle_attack = other.game_object().add_component<enemy_attacking_1>();
  // Disabled before its first frame. Its running flag is then set by hand and must survive the
  // message, since only enabled variants are frozen.
  idle_attack->set_enabled(false);
  world->frame(0.02f);
  idle_attack->is_running = true;
  world->send(other.game_object(), "golden_shot_stop_navmesh_agent");
  EXPECT_TRUE(idle_attack->is_running);
}

TEST_F(EnemyHealthTest, HealthBarScalesFromItsLeftEnd) {
  GameObject& bar = world->create_object("bar");
  GameObject& fg = world->create_object("fg", &bar);
  auto* c = bar.add_component<health_bar_controller>();
  c->fg_object = fg.ref();
  // Set directly with no soldier attached, so nothing replaces the total of 200.
  c->total_health = 200.0f;
  const struct {
    int health;
    float scale;
    float x;
  } cases[] = {{200, 1.0f, 0.0f},
               {100, 0.5f, -0.75f},
               {0, 0.0f, -1.5f},
               {-40, 0.0f, -1.5f},
               {260, 1.0f, 0.0f}};
  for (const auto& k : cases) {
    world->send(bar, "change_health", k.health);
    EXPECT_EQ(fg.transform().local_scale(), Vec3(k.scale, 1, 1)) << k.health;
    EXPECT_FLOAT_EQ(fg.transform().local_position().x, k.x) << k.health;
  }
}

TEST_F(EnemyHealthTest, DamageSinkVanishesWhenSpent) {
  GameObject& target = world->create_object("target");
  // Fractions count here, unlike with soldiers: 50 and 49.5 leave 0.5, which keeps the target
  // alive.
  target.add_component<enemy_damage_manager>()->total_health = 100.0f;
  ObjectRef ref = target.ref();
  world->send(target, "damage_is", 50.0f);
  world->send(target, "damage_is", 49.5f);
  EXPECT_TRUE(ref);
  // This brings the total to exactly 0, which is enough. The target is gone at once, with no frame
  // in between.
  world->send(target, "damage_is", 0.5f);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace brack::test
