// Level 1 played through the binary: soldiers patrol the Outpost, a shot
// alerts them, they fight back from cover and the player's health falls; a
// head shot on the last soldier runs the golden-bullet kill-cam.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kFireX = 1137;  // the fire button on a 1280x720 screen
constexpr int kFireY = 142;
constexpr double kPi = 3.14159265358979323846;

struct Soldier {
  std::string tag;
  double x, y, z;
  const json* object;
};

class LevelOne : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("brack-level1-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs level 1 with the assault rifle; the start button is pressed at
  // frame 5. Each run starts from a fresh store, so equal scripts give
  // equal runs.
  json play(const json& actions, int frames) {
    // A player past the tutorial, which would keep the player from harm.
    json script = {{"actions", json::array({{{"frame", 0}, {"pref", {{"key", "tut"}, {"int", 6}}}},
                                            {{"frame", 5}, {"click", "Canvas/StartPanel/StartButton"}}})}};
    for (const auto& a : actions) script["actions"].push_back(a);
    fs::remove_all(dir_ / "data");
    std::ofstream(dir_ / "script.json") << script.dump();
    const std::string cmd = std::string("ALSOFT_DRIVERS=null '") + BRACK_BINARY + "' --headless --data-dir '" +
                            (dir_ / "data").string() + "' --seed 7 --fixed-dt 0.0166 --level 1 --weapon 2 --frames " +
                            std::to_string(frames) + " --script '" + (dir_ / "script.json").string() +
                            "' --dump-state '" + (dir_ / "dump.json").string() + "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream in(dir_ / "dump.json");
    return json::parse(in, nullptr, false);
  }

  static const json* object_at(const json& objects, const std::string& path) {
    for (const auto& o : objects)
      if (o["path"] == path) return &o;
    return nullptr;
  }
  // The soldiers of a dump (or snapshot), in the order they were placed.
  static std::vector<Soldier> soldiers(const json& objects) {
    std::vector<Soldier> out;
    for (const auto& o : objects) {
      const std::string tag = o["tag"];
      if ((tag != "enemy_soldier" && tag != "dead_soldier") || !o["components"].contains("enemy_damage")) continue;
      const auto& p = o["position"];
      out.push_back({tag, p[0], p[1], p[2], &o});
    }
    return out;
  }
  static json touch(int frame, int finger, const char* phase, double x, double y) {
    return {{"frame", frame}, {"touch", {{"finger", finger}, {"phase", phase}, {"x", x}, {"y", y}}}};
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
    actions.push_back(touch(frame, 1, "began", kFireX, kFireY));
    actions.push_back(touch(frame + frames, 1, "ended", kFireX, kFireY));
  }
  static const json& snapshot(const json& dump, const std::string& label) { return dump["dumps"][label]["objects"]; }

  fs::path dir_;
};

// Left alone, the soldiers walk their wander positions; a burst into the
// sand ahead alerts all of them, they take firing positions and shoot back,
// and the player's health (and the HUD's number) falls.
TEST_F(LevelOne, SoldiersPatrolThenFightBackWhenThePlayerOpensFire) {
  json actions = json::array();
  actions.push_back({{"frame", 30}, {"dump", "patrol_start"}});
  actions.push_back({{"frame", 140}, {"dump", "patrol_later"}});
  drag(actions, 20, 0, -200);  // down at the sand in front of the soldiers
  fire(actions, 150, 20);
  actions.push_back({{"frame", 175}, {"dump", "alerted"}});
  const json dump = play(actions, 900);
  ASSERT_TRUE(dump.is_object());

  const auto before = soldiers(snapshot(dump, "patrol_start"));
  const auto later = soldiers(snapshot(dump, "patrol_later"));
  ASSERT_EQ(before.size(), 3u);
  ASSERT_EQ(later.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_GT(std::hypot(later[i].x - before[i].x, later[i].z - before[i].z), 1.0) << "soldier " << i << " stood still";
    const json& move = later[i].object->at("components").at("enemy_movement1");
    EXPECT_FALSE(move["firing_mode_activated"].get<bool>());
    EXPECT_GE(move["recieve_pos_wand"].get<int>(), 0);
  }

  EXPECT_TRUE(dump["class_wide"]["Gun.flag_alarmed"].get<bool>());
  for (const auto& s : soldiers(snapshot(dump, "alerted")))
    EXPECT_TRUE(s.object->at("components").at("enemy_movement1")["firing_mode_activated"].get<bool>());

  // About twelve seconds of fighting on level 1 (3 a bullet, one landing per
  // 1.15 s window at most).
  const json* player = object_at(dump["objects"], "Carrier/Player");
  ASSERT_NE(player, nullptr);
  const float damage = player->at("components").at("player_damage_controller")["overall_damage"];
  EXPECT_GT(damage, 0.0f);
  EXPECT_LT(damage, 100.0f);
  int fired = 0;
  for (const auto& s : soldiers(dump["objects"]))
    fired += s.object->at("components").at("firing_stand_shooter")["bullet_count"].get<int>();
  EXPECT_GT(fired, 0);
  const json* number = object_at(dump["objects"], "Canvas/Hud/Health/Value");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->at("components").at("Text")["text"], std::to_string(100 - static_cast<int>(damage)));
}

// Two soldiers are killed by messages; the last stands still and a head shot
// at it is golden: slow motion during the flight, the kill, the flag cleared
// once the camera is home, three kills counted.
TEST_F(LevelOne, HeadShotOnTheLastSoldierRunsTheKillCam) {
  json prefix = json::array();
  prefix.push_back({{"frame", 40},
                    {"send", {{"tag", "enemy_soldier"}, {"message", "golden_shot_stop_navmesh_agent"}, {"all", true}}}});
  prefix.push_back({{"frame", 45}, {"send", {{"tag", "enemy_soldier"}, {"message", "damage_is"}, {"arg", 150}}}});
  prefix.push_back({{"frame", 50}, {"send", {{"tag", "enemy_soldier"}, {"message", "damage_is"}, {"arg", 150}}}});
  prefix.push_back({{"frame", 100}, {"dump", "two_down"}});
  const json first = play(prefix, 101);
  ASSERT_TRUE(first.is_object());
  const auto placed = soldiers(snapshot(first, "two_down"));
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
  EXPECT_EQ(first["class_wide"]["GameManager.soldier_killed"], 2);

  // Aim at the head: the view turns by field of view / 600 degrees a pixel.
  // One look at where the drag landed corrects for the aim's own drift.
  const double hx = last->x, hy = last->y + 1.8, hz = last->z;
  const double sens = 40.0 / 600.0;
  double dx = 0, dy = 0;
  double want_x = 0, want_y = 0;
  for (int pass = 0; pass < 2; ++pass) {
    json actions = prefix;
    const int lifted = drag(actions, 110, dx, dy);
    const json aimed = play(actions, lifted + 2);
    ASSERT_TRUE(aimed.is_object());
    const json* cam = object_at(aimed["objects"], "Carrier/Player/MainCamera");
    const json& look = object_at(aimed["objects"], "Carrier/Player")->at("components").at("MouseLook");
    ASSERT_NE(cam, nullptr);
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
  actions.push_back({{"frame", flight}, {"dump", "flight"}});
  const json dump = play(actions, lifted + 600);
  ASSERT_TRUE(dump.is_object());
  const json& during = dump["dumps"]["flight"];
  EXPECT_TRUE(during["class_wide"]["golden_effect_controller.is_golden_bullet"].get<bool>());
  EXPECT_LT(during["time_scale"].get<double>(), 0.5);
  EXPECT_GT(during["time_scale"].get<double>(), 0.09);

  EXPECT_FALSE(dump["class_wide"]["golden_effect_controller.is_golden_bullet"].get<bool>());
  EXPECT_EQ(dump["class_wide"]["Gun.head_shot_count"], 1);
  EXPECT_EQ(dump["class_wide"]["GameManager.soldier_killed"], 3);
  EXPECT_DOUBLE_EQ(dump["time_scale"].get<double>(), 1.0);
  // The kill-cam camera has flown home and is gone.
  for (const auto& o : dump["objects"]) EXPECT_EQ(o["path"].get<std::string>().find("kill_cam"), std::string::npos);
}

}  // namespace
