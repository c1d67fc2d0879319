// Level 1 played through the binary: soldiers patrol the Outpost, a shot
// alerts them, they fight back from cover and the player's health falls; a
// head shot on the last soldier runs the golden-bullet kill-cam.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/dump_view.h"
#include "support/game_script.h"
#include "support/run_game.h"

namespace brack::test {
namespace {

using nlohmann::json;
using script::touch;

constexpr double kPi = 3.14159265358979323846;

struct Soldier {
  std::string tag;
  double x, y, z;
  const json* object;
};

class LevelOne : public ::testing::Test {
 protected:
  // Runs level 1 with the assault rifle; the start button is pressed at
  // frame 5. Each run starts from a fresh store, so equal scripts give
  // equal runs.
  json play(const json& actions, int frames) {
    // A player past the tutorial, which would keep the player from harm.
    json all = json::array({script::pref_int(0, "tut", 6), script::click(5, script::kStartButton)});
    for (const auto& a : actions) all.push_back(a);
    GameRun r = runner_.run({.flags = {"--seed", "7", "--fixed-dt", "0.0166", "--level", "1", "--weapon", "2",
                                       "--frames", std::to_string(frames)},
                             .script = script::of(all),
                             .fresh_store = true});
    EXPECT_TRUE(r.succeeded()) << r.describe();
    return std::move(r.dump);
  }

  // The soldiers of a dump (or snapshot), in the order they were placed.
  static std::vector<Soldier> soldiers(const DumpView& dump) {
    std::vector<Soldier> out;
    for (const json* o : dump.objects_with("enemy_damage")) {
      const std::string tag = o->at("tag");
      if (tag != "enemy_soldier" && tag != "dead_soldier") continue;
      const auto& p = o->at("position");
      out.push_back({tag, p[0], p[1], p[2], o});
    }
    return out;
  }
  // A drag on the left half by (dx, dy) pixels over ten frames, then a
  // finger that keeps wobbling by one pixel so the view settles on where
  // the drag pointed. Returns the frame the finger lifts.
  static int drag(json& actions, int frame, double dx, double dy) {
    double x = 400, y = 300;
    actions.push_back(touch(frame, 0, "began", x, y));
    for (int i = 0; i < 10; ++i) {
      x += dx / 10;
      y += dy / 10;
      actions.push_back(touch(++frame, 0, "moved", x, y));
    }
    for (int i = 0; i < 40; ++i) actions.push_back(touch(++frame, 0, "moved", x + (i % 2 == 0 ? 1 : 0), y));
    actions.push_back(touch(++frame, 0, "ended", x, y));
    return frame;
  }
  static void fire(json& actions, int frame, int frames) {
    const script::Point at = script::fire_button_centre();
    actions.push_back(touch(frame, 1, "began", at.x, at.y));
    actions.push_back(touch(frame + frames, 1, "ended", at.x, at.y));
  }

  GameRunner runner_;
};

// Left alone, the soldiers walk their wander positions; a burst into the
// sand ahead alerts all of them, they take firing positions and shoot back,
// and the player's health (and the HUD's number) falls.
TEST_F(LevelOne, SoldiersPatrolThenFightBackWhenThePlayerOpensFire) {
  json actions = json::array();
  actions.push_back(script::dump(30, "patrol_start"));
  actions.push_back(script::dump(140, "patrol_later"));
  drag(actions, 20, 0, -200);  // down at the sand in front of the soldiers
  fire(actions, 150, 20);
  actions.push_back(script::dump(175, "alerted"));
  const json result = play(actions, 1500);
  const DumpView dump(result);
  ASSERT_TRUE(dump.valid());

  const auto before = soldiers(dump.snapshot("patrol_start"));
  const auto later = soldiers(dump.snapshot("patrol_later"));
  ASSERT_EQ(before.size(), 3u);
  ASSERT_EQ(later.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_GT(std::hypot(later[i].x - before[i].x, later[i].z - before[i].z), 1.0) << "soldier " << i << " stood still";
    const json& move = later[i].object->at("components").at("enemy_movement1");
    EXPECT_FALSE(move["firing_mode_activated"].get<bool>());
    EXPECT_GE(move["recieve_pos_wand"].get<int>(), 0);
  }

  EXPECT_TRUE(dump.class_wide("Gun.flag_alarmed").get<bool>());
  for (const auto& s : soldiers(dump.snapshot("alerted")))
    EXPECT_TRUE(s.object->at("components").at("enemy_movement1")["firing_mode_activated"].get<bool>());

  // About twenty-two seconds of fighting on level 1 (3 a bullet, one landing per
  // 1.15 s window at most).
  const json* health = dump.component("Carrier/Player", "player_damage_controller");
  ASSERT_NE(health, nullptr);
  const float damage = health->at("overall_damage");
  EXPECT_GT(damage, 0.0f);
  EXPECT_LT(damage, 100.0f);
  int fired = 0;
  for (const auto& s : soldiers(dump))
    fired += s.object->at("components").at("firing_stand_shooter")["bullet_count"].get<int>();
  EXPECT_GT(fired, 0);
  const json* number = dump.component("Canvas/Hud/Health/Value", "Text");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->at("text"), std::to_string(100 - static_cast<int>(damage)));
}

// Two soldiers are killed by messages; the last stands still and a head shot
// at it is golden: slow motion during the flight, the kill, the flag cleared
// once the camera is home, three kills counted.
TEST_F(LevelOne, HeadShotOnTheLastSoldierRunsTheKillCam) {
  json prefix = json::array();
  prefix.push_back(script::send_tagged(40, "enemy_soldier", "golden_shot_stop_navmesh_agent", json(), true));
  prefix.push_back(script::send_tagged(45, "enemy_soldier", "damage_is", 150));
  prefix.push_back(script::send_tagged(50, "enemy_soldier", "damage_is", 150));
  prefix.push_back(script::dump(100, "two_down"));
  const json first_result = play(prefix, 101);
  const DumpView first(first_result);
  ASSERT_TRUE(first.valid());
  const auto placed = soldiers(first.snapshot("two_down"));
  ASSERT_EQ(placed.size(), 3u);
  const Soldier* last = nullptr;
  int dead = 0;
  for (const auto& s : placed) {
    if (s.tag == "dead_soldier") {
      ++dead;
      EXPECT_TRUE(s.object->at("components").at("Ragdoll")["is_active"].get<bool>());
    } else {
      last = &s;
    }
  }
  ASSERT_EQ(dead, 2);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(first.class_wide("GameManager.soldier_killed"), 2);

  // Aim at the head: the view turns by field of view / 600 degrees a pixel.
  // One look at where the drag landed corrects for the aim's own drift.
  const double hx = last->x, hy = last->y + 1.8, hz = last->z;
  const double sens = 40.0 / 600.0;
  double dx = 0, dy = 0;
  double want_x = 0, want_y = 0;
  for (int pass = 0; pass < 2; ++pass) {
    json actions = prefix;
    const int lifted = drag(actions, 110, dx, dy);
    const json aimed_result = play(actions, lifted + 2);
    const DumpView aimed(aimed_result);
    ASSERT_TRUE(aimed.valid());
    const json* cam = aimed.object("Carrier/Player/MainCamera");
    const json* look_found = aimed.component("Carrier/Player", "MouseLook");
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(look_found, nullptr);
    const json& look = *look_found;
    const double cx = cam->at("position")[0], cy = cam->at("position")[1], cz = cam->at("position")[2];
    want_x = std::atan2(hx - cx, hz - cz) * 180.0 / kPi;
    want_y = std::atan2(hy - cy, std::hypot(hx - cx, hz - cz)) * 180.0 / kPi;
    dx += (want_x - look["rotationX"].get<double>()) / sens;
    dy += (want_y - look["rotationY"].get<double>()) / sens;
  }

  json actions = prefix;
  const int lifted = drag(actions, 110, dx, dy);
  fire(actions, lifted + 3, 2);
  const int flight = lifted + 40;
  actions.push_back(script::dump(flight, "flight"));
  const json result = play(actions, lifted + 600);
  const DumpView dump(result);
  ASSERT_TRUE(dump.valid());
  const DumpView during = dump.snapshot("flight");
  EXPECT_TRUE(during.class_wide("golden_effect_controller.is_golden_bullet").get<bool>());
  EXPECT_LT(during.at("time_scale").get<double>(), 0.5);
  EXPECT_GT(during.at("time_scale").get<double>(), 0.09);
  // A cinematic: the HUD, its tip and the crosshair are away while it runs
  // and back with the camera.
  const json* hud_during = during.object("Canvas/Hud");
  ASSERT_NE(hud_during, nullptr);
  EXPECT_FALSE(hud_during->at("active").get<bool>());
  const json* hud_after = dump.object("Canvas/Hud");
  ASSERT_NE(hud_after, nullptr);
  EXPECT_TRUE(hud_after->at("active").get<bool>());

  EXPECT_FALSE(dump.class_wide("golden_effect_controller.is_golden_bullet").get<bool>());
  EXPECT_EQ(dump.class_wide("Gun.head_shot_count"), 1);
  EXPECT_EQ(dump.class_wide("GameManager.soldier_killed"), 3);
  EXPECT_DOUBLE_EQ(dump.at("time_scale").get<double>(), 1.0);
  // The kill-cam camera has flown home and is gone.
  for (const auto& o : dump.objects()) EXPECT_EQ(o["path"].get<std::string>().find("kill_cam"), std::string::npos);
}

}  // namespace
}  // namespace brack::test
