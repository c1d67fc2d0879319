// The player's health: the window after a hit, heavy hits, death at exactly
// 100, the medic kit, the red flash and the tutorial's grace.
#include <gtest/gtest.h>

#include "core/core_fixture.h"
#include "core/game_manager.h"
#include "core/level_state.h"
#include "enemies/health_test_support.h"
#include "platform/ui/image.h"
#include "player/player_damage_controller.h"

namespace brack::test {
namespace {

// Sends damage messages to a player in a small world and checks the damage total, the messages its
// sound and interface probes hear, and the red overlay. level sets the level number first, then
// builds the world and runs one frame, so the player has started before a test touches it. hit
// finds the player by tag, and wait advances time in steps of 0.01 s, which is how tests land just
// inside or just outside the window after a hit.
class PlayerHealthTest : public HealthTest {
 protected:
  void SetUp() override {
    HealthTest::SetUp();
  }
  // A level on `level`, with the player and its red overlay; runs the first frame.
  player_damage_controller& level(int level_no) {
    GameManager::level_no = level_no;
    make_world();
    probe("sound", "interactive_sound");
    probe("gui", "ingamegui");
    GameObject& overlay = world->create_object("overlay");
    image = overlay.add_component<Image>();
    image->color = Color(0.8f, 0.1f, 0.1f, 0.6f);
    GameObject& player = world->create_object("player");
    player.set_tag("Player");
    auto* p = player.add_component<player_damage_controller>();
    p->damage_shower_texture = Ref<Image>(image);
    world->frame(dt);
    return *p;
  }
  void hit(float amount) { world->send(*world->find_with_tag("Player"), "make_damage", amount); }
  void wait(float seconds) { run(seconds, dt); }

  static constexpr float dt = 0.01f;
  Image* image = nullptr;
};

TEST_F(PlayerHealthTest, TheWindowShrinksOnLaterLevels) {
  const struct {
    int level;
    float window;
  } cases[] = {{1, 1.15f}, {10, 0.7f}, {17, 0.35f}, {18, 0.3f}, {40, 0.3f}};
  // The expected windows follow 1.2 - 0.05 * level with a floor of 0.3 s: level 10 gives 1.2 - 0.5
  // = 0.7, and level 18 is the first to reach the floor.
  for (const auto& c : cases) {
    auto& p = level(c.level);
    EXPECT_NEAR(p.healed_time, c.window, 1e-5f) << "level " << c.level;
    hit(10);
    wait(c.window - 0.03f);
    hit(10);  // still inside the window
    EXPECT_FLOAT_EQ(p.overall_damage, 10.0f) << "level " << c.level;
    // This brings the wait to 0.02 s past the window counted from the first hit, so the refused
    // hit must not have restarted it.
    wait(0.05f);
    hit(10);
    EXPECT_FLOAT_EQ(p.overall_damage, 20.0f) << "level " << c.level;
  }
}

TEST_F(PlayerHealthTest, HeavyHitsAlwaysLand) {
  auto& p = level(5);
  hit(10);
  hit(10);
  EXPECT_FLOAT_EQ(p.overall_damage, 10.0f);
  // Both hits of 12 count although the window is open, while the second 10 was dropped: 10 + 12 +
  // 12 = 34.
  hit(12);
  hit(12);
  EXPECT_FLOAT_EQ(p.overall_damage, 34.0f);
  // The heavy hit's own window is a fresh one: small hits wait it out in full.
  wait(p.healed_time - 0.03f);
  hit(5);
  EXPECT_FLOAT_EQ(p.overall_damage, 34.0f);
  wait(0.05f);
  hit(5);
  EXPECT_FLOAT_EQ(p.overall_damage, 39.0f);
}

TEST_F(PlayerHealthTest, ExactlyOneHundredKillsOnceAndNinetyNineAndAHalfShowsOne) {
  auto& p = level(3);
  EXPECT_EQ(heard_count("gui:health_changes 0"), 1u);
  hit(60);
  wait(1.1f);
  hit(39.5f);
  EXPECT_FALSE(p.is_player_dead);
  // The interface is sent damage taken, not health left, with the fraction cut off: 60 + 39.5 =
  // 99.5 arrives as 99. shown_health rounds the remaining 0.5 up to 1, so a living player never
  // reads 0 here.
  EXPECT_EQ(heard_count("gui:health_changes 99"), 1u);
  EXPECT_EQ(player_damage_controller::shown_health(p.overall_damage), 1);
  wait(1.1f);
  hit(0.5f);
  EXPECT_TRUE(p.is_player_dead);
  EXPECT_FLOAT_EQ(p.overall_damage, 100.0f);
  EXPECT_EQ(player_damage_controller::shown_health(p.overall_damage), 0);
  wait(1.1f);
  hit(50);
  hit(12);
  EXPECT_FLOAT_EQ(p.overall_damage, 100.0f);
  EXPECT_EQ(heard_count("gui:player_dead"), 1u);
  EXPECT_EQ(heard_count("sound:play_player_death"), 1u);
  // The three sounds belong to the hits of 60, 39.5 and 0.5. Hits after death are silent, even the
  // heavy one that would pass an open window.
  EXPECT_EQ(heard_count("sound:player_hit"), 3u);
}

TEST_F(PlayerHealthTest, MedicKitRestoresFullHealth) {
  auto& p = level(4);
  hit(50);
  wait(1.1f);
  hit(40);
  EXPECT_EQ(heard_count("gui:health_changes 90"), 1u);
  world->send(*world->find_with_tag("Player"), "use_medic_kit");
  EXPECT_FLOAT_EQ(p.overall_damage, 0.0f);
  // The first of these two messages was sent at start-up, the second by the kit.
  EXPECT_EQ(heard_count("gui:health_changes 0"), 2u);
  EXPECT_EQ(player_damage_controller::shown_health(p.overall_damage), 100);
  hit(5);  // the window of the last hit is still open
  EXPECT_FLOAT_EQ(p.overall_damage, 0.0f);
  wait(1.1f);
  hit(5);  // no window open: taken at once
  EXPECT_FLOAT_EQ(p.overall_damage, 5.0f);
}

TEST_F(PlayerHealthTest, NoDamageOnTheFirstLevelWhileTheTutorialRuns) {
  level_state::is_tut_running = true;
  auto& first = level(1);
  hit(50);
  hit(12);
  EXPECT_FLOAT_EQ(first.overall_damage, 0.0f);
  EXPECT_EQ(heard_count("sound:player_hit"), 0u);
  level_state::is_tut_running = false;
  // A heavy hit lands whether or not the refused hits opened a window, so this result depends on
  // the tutorial flag alone.
  hit(12);
  EXPECT_FLOAT_EQ(first.overall_damage, 12.0f);

  level_state::is_tut_running = true;
  auto& second = level(2);
  hit(12);
  EXPECT_FLOAT_EQ(second.overall_damage, 12.0f);
}

TEST_F(PlayerHealthTest, TheRedFlashFadesAndIsClearedWhilePaused) {
  auto& p = level(2);
  EXPECT_FALSE(image->game_object().active_self());
  hit(10);
  EXPECT_TRUE(image->game_object().active_self());
  wait(0.1f);
  EXPECT_LT(image->color.w, 0.6f);
  EXPECT_GT(image->color.w, 0.0f);
  EXPECT_EQ(Vec3(image->color), Vec3(0.8f, 0.1f, 0.1f));

  world->set_time_scale(0.0f);
  world->frame(dt);
  EXPECT_FLOAT_EQ(image->color.w, 0.0f);
  EXPECT_FALSE(p.can_damage) << "the window stands still while paused";
  // Two seconds is longer than the 1.1 s window of level 2, so a window counted in real time would
  // have opened here.
  wait(2.0f);
  EXPECT_FALSE(p.can_damage);

  world->set_time_scale(1.0f);
  wait(p.healed_time + 0.02f);
  EXPECT_TRUE(p.can_damage);
  EXPECT_FALSE(image->game_object().active_self());
  // Once the flash is over the overlay is switched off with its alpha at 1, not at the 0.6 it
  // began with.
  EXPECT_EQ(image->color, Color(0.8f, 0.1f, 0.1f, 1.0f));
}

TEST_F(PlayerHealthTest, TheDeathPresentationEndsInDeath) {
  auto& p = level(6);
  GameObject& scratches = world->create_object("scratches");
  scratches.set_active(false);
  GameObject& panel = world->create_object("panel");
  p.scraths = scratches.ref();
  p.ingame_panel = panel.ref();
  p.ragdol_player = load("templates/test_player_ragdoll");
  world->instantiate(load("templates/test_env"), Vec3(0), Quat(1, 0, 0, 0));
  p.transform().set_euler_angles(Vec3(0, 90, 0));
  world->frame(dt);

  world->send(p.game_object(), "kill_the_player");
  EXPECT_TRUE(scratches.active_self());
  EXPECT_FALSE(panel.active_self());
  wait(0.3f);
  GameObject* body = world->find_by_path("test_player_ragdoll");
  ASSERT_NE(body, nullptr);
  // The player is never moved in this test, so the body does not appear where the player stands;
  // only its rotation is taken from the player.
  EXPECT_NEAR(glm::distance(body->transform().position(), Vec3(4, 10, -3)), 0.0f, 1e-4f);
  EXPECT_NEAR(angle_degrees(body->transform().rotation(), p.transform().rotation()), 0.0f, 0.1f);
  // kill_the_player delays the flag until the presentation is over, whereas a fatal hit sets it at
  // once.
  EXPECT_FALSE(p.is_player_dead);
  wait(1.2f);
  EXPECT_TRUE(p.is_player_dead);
  EXPECT_EQ(heard_count("gui:player_dead"), 1u);
}

}  // namespace
}  // namespace brack::test
