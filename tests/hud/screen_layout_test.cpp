// Every screen at every phone shape: the level (start panel, HUD, pause,
// success and failure panels) and the menus (main, settings, missions,
// levels, the weapon and upgrade screens and the store) are opened through the binary at
// 4:3, 16:9 and 20:9 from 1024x768 to 3200x1440, and in each state every
// visible widget lies on the screen, no two buttons cover each other, and
// what a button says stays inside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/dump_view.h"
#include "support/game_script.h"
#include "support/run_game.h"

namespace brack::test {
namespace {

using nlohmann::json;
using script::click;
using script::dump;

const std::vector<std::string> kSizes = {"1024x768", "1280x720", "2400x1080", "3200x1440"};

// Components that put something on the screen.
const std::vector<std::string> kDrawn = {"Image", "Text", "Panel", "Button", "Slider"};

// Widths in pixels a widget may pass the screen's edge or another by:
// rounding of the scaled layout, not a real spill.
constexpr double kSlack = 0.75;

struct Widget {
  std::string path;
  ScreenRect rect;
  bool button = false;
  bool text = false;
  bool catches_touches = false;  // a picture that takes the touches under it
};

std::string root_of(const std::string& path) { return path.substr(0, path.find('/')); }

bool has(const json& o, const std::string& type) {
  const json& c = o.value("components", json::object());
  const auto it = c.find(type);
  return it != c.end() && it->value("enabled", true);
}

std::vector<Widget> visible_widgets(const DumpView& d) {
  std::vector<Widget> out;
  const json& list = d.objects();
  if (!list.is_array()) return out;
  for (const json& o : list) {
    if (!o.value("active", false) || !o.contains("screen_rect")) continue;
    if (std::none_of(kDrawn.begin(), kDrawn.end(), [&](const std::string& t) { return has(o, t); })) continue;
    const std::string path = o.at("path");
    const std::optional<ScreenRect> r = d.screen_rect(path);
    if (!r) continue;
    // A picture tinted fully clear (the fade between scenes) shows nothing.
    if (has(o, "Image") && !has(o, "Button")) {
      const json& color = o["components"]["Image"].value("color", json::array());
      if (color.is_array() && color.size() == 4 && color[3].get<double>() <= 0.0) continue;
    }
    const bool catches = has(o, "Image") && o["components"]["Image"].value("raycast_target", false);
    out.push_back({path, *r, has(o, "Button"), has(o, "Text"), catches});
  }
  return out;
}

bool is_inside(const std::string& child, const std::string& parent) {
  return child.size() > parent.size() && child.compare(0, parent.size(), parent) == 0 && child[parent.size()] == '/';
}

double overlap(const ScreenRect& a, const ScreenRect& b) {
  const double w = std::min(a.max_x, b.max_x) - std::max(a.min_x, b.min_x);
  const double h = std::min(a.max_y, b.max_y) - std::max(a.min_y, b.min_y);
  return std::min(w, h);
}

std::string describe(const ScreenRect& r) {
  std::ostringstream s;
  s << "(" << r.min_x << ", " << r.min_y << ")-(" << r.max_x << ", " << r.max_y << ")";
  return s.str();
}

// Checks one state of one screen size; `where` names both in failures.
void expect_laid_out(const DumpView& d, const std::string& size, const std::string& where) {
  ASSERT_TRUE(d.valid()) << where << ": no dump";
  const int w = std::stoi(size.substr(0, size.find('x')));
  const int h = std::stoi(size.substr(size.find('x') + 1));
  const std::vector<Widget> widgets = visible_widgets(d);
  ASSERT_FALSE(widgets.empty()) << where << ": nothing on the screen";
  // A layer (the store over the weapon screen) that dims the whole screen
  // and takes its touches is modal: what lies under it cannot be pressed.
  std::set<std::string> modal;
  for (const Widget& x : widgets)
    if (x.catches_touches && x.rect.min_x <= kSlack && x.rect.min_y <= kSlack && x.rect.max_x >= w - kSlack &&
        x.rect.max_y >= h - kSlack)
      modal.insert(root_of(x.path));
  for (const Widget& x : widgets) {
    EXPECT_TRUE(x.rect.min_x >= -kSlack && x.rect.min_y >= -kSlack && x.rect.max_x <= w + kSlack &&
                x.rect.max_y <= h + kSlack)
        << where << ": " << x.path << " at " << describe(x.rect) << " leaves the " << size << " screen";
  }
  for (size_t i = 0; i < widgets.size(); ++i) {
    const Widget& a = widgets[i];
    for (size_t j = i + 1; j < widgets.size(); ++j) {
      const Widget& b = widgets[j];
      const bool other_layer = root_of(a.path) != root_of(b.path) &&
                               (modal.count(root_of(a.path)) > 0 || modal.count(root_of(b.path)) > 0);
      if (a.button && b.button && !other_layer && !is_inside(a.path, b.path) && !is_inside(b.path, a.path)) {
        EXPECT_LE(overlap(a.rect, b.rect), kSlack)
            << where << ": buttons " << a.path << " " << describe(a.rect) << " and " << b.path << " "
            << describe(b.rect) << " cover each other";
      }
      // What a button says (its caption, a count) stays on the button.
      const Widget* button = a.button ? &a : b.button ? &b : nullptr;
      const Widget* words = button == &a ? &b : &a;
      if (button && words->text && !words->button && is_inside(words->path, button->path)) {
        const ScreenRect& o = button->rect;
        const ScreenRect& t = words->rect;
        EXPECT_TRUE(t.min_x >= o.min_x - kSlack && t.min_y >= o.min_y - kSlack && t.max_x <= o.max_x + kSlack &&
                    t.max_y <= o.max_y + kSlack)
            << where << ": " << words->path << " " << describe(t) << " spills out of its button "
            << describe(o);
      }
    }
  }
}

class ScreenLayout : public ::testing::Test {
 protected:
  // One run per screen size of `flags` and `actions`, side by side.
  std::vector<GameRun> run_each_size(const std::vector<std::string>& flags, const json& actions, int frames) {
    std::vector<GameArgs> runs;
    for (const std::string& size : kSizes) {
      std::vector<std::string> all = {"--seed", "5", "--fixed-dt", "0.0166", "--size", size, "--frames",
                                      std::to_string(frames)};
      all.insert(all.end(), flags.begin(), flags.end());
      runs.push_back({.flags = all, .script = script::of(actions), .data_dir = runner_.dir() / ("data" + size)});
    }
    std::vector<GameRun> out = runner_.run_all(runs);
    for (const GameRun& r : out) EXPECT_TRUE(r.succeeded()) << r.describe();
    return out;
  }

  void expect_states(const std::vector<GameRun>& runs, const std::vector<std::string>& labels,
                     const std::vector<std::pair<std::string, std::string>>& shown) {
    for (size_t i = 0; i < runs.size(); ++i) {
      const DumpView d(runs[i].dump);
      for (const std::string& label : labels) {
        const DumpView s = d.snapshot(label);
        expect_laid_out(s, kSizes[i], kSizes[i] + " " + label);
      }
      // The states are the ones meant: each names a widget that must be up.
      for (const auto& [label, path] : shown)
        EXPECT_TRUE(d.snapshot(label).active(path)) << kSizes[i] << " " << label << ": " << path << " not shown";
    }
  }

  // A stock of every consumable in three figures, for the counts on the HUD.
  static json full_stock(int frame) {
    json out = json::array({script::pref_int(frame, "tut", 6)});
    for (const char* key : {"air_strike_count", "medic_pack_count", "rocket_count", "freez_count"})
      out.push_back(script::pref_int(frame, key, 100));
    return out;
  }

  GameRunner runner_;
};

TEST_F(ScreenLayout, TheLevelsPanelsAndHudFitEveryScreen) {
  json actions = full_stock(0);
  for (const json& a : json::array({
           dump(20, "start"),
           click(25, script::kStartButton),
           dump(90, "hud"),
           click(95, "Canvas/Hud/PauseButton"),
           dump(140, "paused"),
           click(145, "Canvas/PausePanel/ResumeButton"),
           // The first wave, then the soldiers it sends on: the level is won.
           script::send_tagged(150, "enemy_soldier", "die_with_air_strike", json(), true),
           script::send_tagged(200, "enemy_soldier", "die_with_air_strike", json(), true),
           script::send_tagged(250, "enemy_soldier", "die_with_air_strike", json(), true),
           dump(700, "won"),
       }))
    actions.push_back(a);
  const std::vector<GameRun> runs = run_each_size({"--level", "1"}, actions, 701);
  expect_states(runs, {"start", "hud", "paused", "won"},
                {{"start", "Canvas/StartPanel"}, {"hud", "Canvas/Hud"}, {"paused", "Canvas/PausePanel"},
                 {"won", "Canvas/SuccessPanel"}});
}

// On a fresh store level 1 runs the tutorial; its hints give way to the
// end panel rather than lying over its lines.
TEST_F(ScreenLayout, TheTutorialsHintsFitAndGoUnderTheEndPanel) {
  const json actions = json::array({
      click(25, script::kStartButton),
      dump(60, "hint"),
      script::send_tagged(150, "enemy_soldier", "die_with_air_strike", json(), true),
      script::send_tagged(200, "enemy_soldier", "die_with_air_strike", json(), true),
      script::send_tagged(250, "enemy_soldier", "die_with_air_strike", json(), true),
      dump(700, "won"),
  });
  const std::vector<GameRun> runs = run_each_size({"--level", "1"}, actions, 701);
  expect_states(runs, {"hint", "won"},
                {{"hint", "Canvas/Tutorial/Hints/AssaultShoot"}, {"won", "Canvas/SuccessPanel"}});
  for (size_t i = 0; i < runs.size(); ++i)
    EXPECT_FALSE(DumpView(runs[i].dump).snapshot("won").active("Canvas/Tutorial/Hints")) << kSizes[i];
}

TEST_F(ScreenLayout, TheFailurePanelFitsEveryScreen) {
  json actions = full_stock(0);
  for (const json& a : json::array({
           click(25, script::kStartButton),
           script::send_tagged(60, "Player", "make_damage", 100),
           dump(400, "lost"),
       }))
    actions.push_back(a);
  const std::vector<GameRun> runs = run_each_size({"--level", "1"}, actions, 401);
  expect_states(runs, {"lost"}, {{"lost", "Canvas/FailPanel"}});
}

TEST_F(ScreenLayout, TheMenuScreensFitEveryScreen) {
  json actions = full_stock(0);
  for (const json& a : json::array({
           dump(40, "main"),
           click(45, "Canvas/Main/Buttons/SettingsButton"),
           dump(90, "settings"),
           click(95, "Canvas/Settings/Box/BackButton"),
           click(130, "Canvas/Main/Buttons/PlayButton"),
           dump(175, "missions"),
           click(180, "Canvas/Missions/Cards/Card0/Unlocked/PlayButton"),
           dump(225, "levels"),
           click(230, "Canvas/Levels/Grid/Level1"),
           dump(275, "weapons"),
           click(280, "WeaponShop/Selection/Cards/Card1/Unlocked/UpgradeButton"),
           dump(325, "upgrade"),
           click(330, "WeaponShop/Upgrade/BackButton"),
           click(360, "WeaponShop/Selection/StoreButton"),
           dump(405, "store"),
       }))
    actions.push_back(a);
  const std::vector<GameRun> runs = run_each_size({"--scene", "main_menu"}, actions, 406);
  expect_states(runs, {"main", "settings", "missions", "levels", "weapons", "upgrade", "store"},
                {{"main", "Canvas/Main"}, {"settings", "Canvas/Settings"}, {"missions", "Canvas/Missions"},
                 {"levels", "Canvas/Levels"}, {"weapons", "WeaponShop/Selection"}, {"upgrade", "WeaponShop/Upgrade"},
                 {"store", "ItemStore/Store"}});
}

}  // namespace
}  // namespace brack::test
