// The shop through the binary: from the main menu the player buys weapon 2
// with the coins for it, upgrades its clip size on the upgrade screen, goes
// back and plays level 1 with it; the level's gun carries the larger clip.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kWeaponPrice = 350;   // STORM AR-7's card
constexpr int kClipLevelTwo = 60;   // its clip size, level 2
constexpr int kRoundsPerLevel = 25;  // an assault rifle's rounds per clip-size level

struct ShopCase {
  const char* name;
  bool upgrade;
  int coins_left;
  int clip;
};

class ShopScenario : public ::testing::TestWithParam<ShopCase> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("brack-shop-" + std::to_string(::getpid()) + "-" + GetParam().name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  json run(const json& actions, int frames) {
    std::ofstream(dir_ / "script.json") << json{{"actions", actions}}.dump();
    const std::string cmd = std::string("ALSOFT_DRIVERS=null '") + BRACK_BINARY + "' --headless --scene main_menu" +
                            " --data-dir '" + (dir_ / "data").string() + "' --seed 7 --fixed-dt 0.0166 --frames " +
                            std::to_string(frames) + " --script '" + (dir_ / "script.json").string() +
                            "' --dump-state '" + (dir_ / "dump.json").string() + "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream in(dir_ / "dump.json");
    return json::parse(in, nullptr, false);
  }
  // The component of the object whose path ends with `path` (the player's
  // rig rides on whichever carrier the level gives it).
  static const json* component(const json& dump, const std::string& path, const std::string& type) {
    for (const auto& o : dump["objects"]) {
      const std::string at = o["path"];
      const bool ends = at == path || (at.size() > path.size() && at.ends_with("/" + path));
      if (ends && o["components"].contains(type)) return &o["components"][type];
    }
    return nullptr;
  }

  fs::path dir_;
};

TEST_P(ShopScenario, BuyWeaponTwoUpgradeItsClipAndPlayLevelOneWithIt) {
  const ShopCase& c = GetParam();
  const std::string sel = "WeaponShop/Selection/Cards/Card2";
  json actions = json::array({
      {{"frame", 1}, {"pref", {{"key", "total_coins"}, {"int", kWeaponPrice + kClipLevelTwo}}}},
      {{"frame", 5}, {"click", "Canvas/Main/Buttons/PlayButton"}},
      {{"frame", 8}, {"click", "Canvas/Missions/Cards/Card0/Unlocked/PlayButton"}},
      {{"frame", 11}, {"click", "Canvas/Levels/Grid/Level1"}},
      {{"frame", 14}, {"click", "WeaponShop/Selection/Cards/Card1/Next"}},
      {{"frame", 17}, {"click", sel + "/Locked/BuyButton"}},
      {{"frame", 20}, {"click", sel + "/Unlocked/UpgradeButton"}},
  });
  if (c.upgrade) actions.push_back({{"frame", 23}, {"click", "WeaponShop/Upgrade/Cards/Card2/Tab0/Clipsize/UpgradeButton"}});
  actions.push_back({{"frame", 26}, {"click", "WeaponShop/Upgrade/BackButton"}});
  actions.push_back({{"frame", 29}, {"click", sel + "/Unlocked/PlayButton"}});
  actions.push_back({{"frame", 200}, {"click", "Canvas/StartPanel/StartButton"}});
  const json dump = run(actions, 240);
  ASSERT_FALSE(dump.is_discarded());

  EXPECT_EQ(dump["scene"], "assult_scene");
  const json& prefs = dump["prefs"];
  EXPECT_EQ(prefs["total_coins"], c.coins_left);
  EXPECT_EQ(prefs["weapons_unlocked_2"], 1);
  EXPECT_EQ(prefs["weapon_sel_1"], 2);
  EXPECT_EQ(prefs["weapon_2_clipsize"], c.clip / kRoundsPerLevel);

  // The level's gun is weapon 2 with the clip of its level.
  const json* gun = component(dump, "MainCamera/Guns/Gun2_assault", "Gun");
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ((*gun)["ClipSize"], c.clip);
  EXPECT_EQ((*gun)["Clip"], c.clip);
  const json* data = component(dump, "game_data", "game_data");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ((*data)["current_clipszie"], c.clip);
  const json* display = component(dump, "Canvas/Hud/ClipDisplay", "clip_size_manager");
  ASSERT_NE(display, nullptr);
  EXPECT_EQ((*display)["total_bullets"], c.clip);
}

INSTANTIATE_TEST_SUITE_P(Shop, ShopScenario,
                         ::testing::Values(ShopCase{"ClipUpgraded", true, 0, 2 * kRoundsPerLevel},
                                           ShopCase{"ClipAsBought", false, kClipLevelTwo, kRoundsPerLevel}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
