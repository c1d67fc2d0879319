// What the HUD tells the player in a fight: the mark at the crosshair for
// each hit landed on a soldier (one for the kill apart), and the glow at the
// screen edge that faces whoever hit the player. The rules on small worlds,
// then both in the level through the binary.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "hud/damage_direction.h"
#include "hud/hit_marker.h"
#include "platform/render/camera.h"
#include "platform/test_world.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "support/dump_view.h"
#include "support/game_script.h"
#include "support/run_game.h"

namespace brack::test {
namespace {

using nlohmann::json;

class HitMarkerTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    GameObject& holder = world.create_object("HitMarker");
    marker = holder.add_component<hit_marker>();
    GameObject& m = world.create_object("Mark", &holder);
    m.add_component<UIRect>();
    mark = m.add_component<Image>();
    marker->mark = Ref<Image>(mark);
    world.frame(1.0f / 60.0f);
  }
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) world.frame(1.0f / 60.0f);
  }
  bool shown() const { return mark->game_object().active_self(); }
  float size() const { return mark->game_object().get_component<UIRect>()->size_delta.x; }

  World world{WorldOptions{}};
  hit_marker* marker = nullptr;
  Image* mark = nullptr;
};

TEST_F(HitMarkerTest, EachHitShowsItsMarkAndTheKillStandsApart) {
  EXPECT_FALSE(shown()) << "nothing before the first hit";
  world.send(marker->game_object(), "show_hit", static_cast<int>(hit_body));
  ASSERT_TRUE(shown());
  const Color body = mark->color;
  const float body_size = size();

  world.send(marker->game_object(), "show_hit", static_cast<int>(hit_kill));
  EXPECT_NE(mark->color, body) << "a kill's mark is not a body hit's";
  EXPECT_GT(size(), body_size) << "and it is larger";
  const Color kill = mark->color;
  // The next bullet of a burst lands on the body a moment later: the kill
  // still shows.
  world.send(marker->game_object(), "show_hit", static_cast<int>(hit_body));
  EXPECT_EQ(marker->kind, static_cast<int>(hit_kill));
  EXPECT_EQ(mark->color, kill);

  world.send(marker->game_object(), "show_hit", 0);  // not a hit: nothing counted
  EXPECT_EQ(marker->body_hits, 2);
  EXPECT_EQ(marker->kills, 1);
  EXPECT_EQ(marker->head_hits, 0);

  seconds(0.5f);
  EXPECT_FALSE(shown()) << "the mark goes in a moment";
  world.send(marker->game_object(), "show_hit", static_cast<int>(hit_head));
  EXPECT_TRUE(shown());
  EXPECT_NE(mark->color, body) << "a head hit has its own colour";
  EXPECT_NE(mark->color, kill);
}

TEST_F(HitMarkerTest, TheSlowMotionOfAKillDoesNotHoldTheMark) {
  world.send(marker->game_object(), "show_hit", static_cast<int>(hit_kill));
  world.set_time_scale(0.1f);
  seconds(0.5f);
  EXPECT_FALSE(shown());
}

// Bearings are clockwise from straight ahead.
TEST(DamageDirectionEdges, TheEdgeFacingTheShooterGlows) {
  struct Case {
    float bearing;
    float top, right, bottom, left;
  };
  const float corner = std::cos(3.14159265f / 4.0f);
  const Case cases[] = {
      {0, 1, 0, 0, 0},           {90, 0, 1, 0, 0},           {180, 0, 0, 1, 0},
      {-90, 0, 0, 0, 1},         {270, 0, 0, 0, 1},          {45, corner, corner, 0, 0},
      {-135, 0, 0, corner, corner}, {-180, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bearing);
    const auto w = damage_direction::edge_weights(c.bearing);
    EXPECT_NEAR(w[0], c.top, 1e-4f);
    EXPECT_NEAR(w[1], c.right, 1e-4f);
    EXPECT_NEAR(w[2], c.bottom, 1e-4f);
    EXPECT_NEAR(w[3], c.left, 1e-4f);
  }
}

TEST(DamageDirectionWorld, AHitFromBehindLightsTheBottomAndFollowsTheTurn) {
  World world{WorldOptions{}};
  GameObject& eye = world.create_object("Eye");
  eye.set_tag("MainCamera");
  eye.add_component<Camera>();
  GameObject& edges = world.create_object("Edges");
  auto* dir = edges.add_component<damage_direction>();
  Image* e[4];
  const char* names[] = {"Top", "Right", "Bottom", "Left"};
  for (int i = 0; i < 4; ++i) {
    GameObject& o = world.create_object(names[i], &edges);
    e[i] = o.add_component<Image>();
  }
  dir->top = Ref<Image>(e[0]);
  dir->right = Ref<Image>(e[1]);
  dir->bottom = Ref<Image>(e[2]);
  dir->left = Ref<Image>(e[3]);
  world.frame(1.0f / 60.0f);
  for (Image* i : e) EXPECT_FALSE(i->game_object().active_self());

  const Vec3 behind = eye.transform().position() - eye.transform().forward() * 20.0f + Vec3(0, 6, 0);
  world.send(edges, "hit_from", behind);
  world.frame(1.0f / 60.0f);
  EXPECT_TRUE(e[2]->game_object().active_self());
  EXPECT_FALSE(e[0]->game_object().active_self());
  EXPECT_NEAR(std::abs(dir->bearing), 180.0f, 1.0f);

  // Turned half round, the shooter is ahead: the glow moves to the top.
  eye.transform().set_rotation(euler_degrees({0.0f, 180.0f, 0.0f}));
  world.frame(1.0f / 60.0f);
  EXPECT_TRUE(e[0]->game_object().active_self());
  EXPECT_FALSE(e[2]->game_object().active_self());

  for (int i = 0; i < 90; ++i) world.frame(1.0f / 60.0f);
  for (Image* i : e) EXPECT_FALSE(i->game_object().active_self()) << "the glow fades away";
}

// In the level: the bot's shots mark what they land, a kill apart; a hit
// the script sends from behind lights the bottom edge, and the soldiers'
// own fire from ahead of the player lights the top.
TEST(FightFeedbackScenario, TheBotsHitsAreMarkedAndHitsOnThePlayerShowWhereFrom) {
  GameRunner runner;
  const std::vector<GameRun> runs = runner.run_all({
      {.flags = {"--seed", "7", "--fixed-dt", "0.0166", "--level", "1", "--bot", "--weapon", "2", "--frames",
                 "2400"},
       .script = script::of(json::array({script::pref_int(0, "tut", 6)})),
       .data_dir = runner.dir() / "bot"},
      {.flags = {"--seed", "7", "--fixed-dt", "0.0166", "--level", "1", "--frames", "1500"},
       .script = script::of(json::array({
           script::pref_int(0, "tut", 6),
           script::click(5, script::kStartButton),
           script::dump(40, "before"),
           script::send_tagged(60, "Player", "damage_from", json::array({0.0, 6.0, -40.0})),
           script::send_tagged(60, "Player", "make_damage", 5),
           script::dump(62, "behind"),
           script::dump(300, "faded"),
           script::send_tagged(310, "enemy_soldier", "start_shooting", json(), true),
       })),
       .data_dir = runner.dir() / "shot_at"},
  });
  for (const GameRun& r : runs) ASSERT_TRUE(r.succeeded()) << r.describe();

  const DumpView bot(runs[0].dump);
  const json* marks = bot.component("Canvas/Hud/HitMarker", "hit_marker");
  ASSERT_NE(marks, nullptr);
  const int kills = marks->at("kills");
  EXPECT_GE(kills, 1) << "the bot's bullets kill on level 1";
  EXPECT_LE(kills, bot.class_wide("GameManager.soldier_killed").get<int>());
  EXPECT_GE(marks->at("body_hits").get<int>() + marks->at("head_hits").get<int>() + kills, kills);

  const DumpView shot(runs[1].dump);
  const DumpView before = shot.snapshot("before");
  const DumpView behind = shot.snapshot("behind");
  const DumpView faded = shot.snapshot("faded");
  ASSERT_TRUE(before.valid() && behind.valid() && faded.valid());
  EXPECT_FALSE(before.active("Canvas/Hud/DamageDirection/Bottom"));
  // The start view looks down the level's +z, so (0, 6, -40) is behind.
  EXPECT_TRUE(behind.active("Canvas/Hud/DamageDirection/Bottom"));
  EXPECT_FALSE(behind.active("Canvas/Hud/DamageDirection/Top"));
  for (const char* e : {"Top", "Right", "Bottom", "Left"})
    EXPECT_FALSE(faded.active(std::string("Canvas/Hud/DamageDirection/") + e)) << e;
  const json* dir = shot.component("Canvas/Hud/DamageDirection", "damage_direction");
  ASSERT_NE(dir, nullptr);
  EXPECT_GE(dir->at("hits").get<int>(), 2) << "the soldiers' fire hit the player and was shown";
  EXPECT_LT(std::abs(dir->at("bearing").get<double>()), 90.0) << "from ahead, where the soldiers are";
}

}  // namespace
}  // namespace brack::test
