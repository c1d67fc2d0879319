// The player's options and desktop controls played through the binary on
// level 1: focus loss pauses the level, keys and a gamepad do what the
// matching touches do, and each stored option shows its effect in the dump.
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

constexpr const char* kPlayer = "Carrier/Player";
// A step whose multiples are exact in a float, so a finger's positions and
// a stick's per-frame movement give the very same look steps.
constexpr const char* kExactDt = "0.015625";

json key(int frame, const char* name, bool down) { return {{"frame", frame}, {"key", name}, {"down", down}}; }
json axis(int frame, const char* name, double value) { return {{"frame", frame}, {"axis", name}, {"value", value}}; }
json focus(int frame, bool focused) { return {{"frame", frame}, {"focus", focused}}; }

class PlayerOptionsLevel : public ::testing::Test {
 protected:
  // Level 1 past the tutorial, started at frame 5, with `prefs` stored first.
  GameArgs args(const json& actions, int frames, const json& prefs = json::object(),
                std::vector<std::string> extra = {}) {
    json all = json::array({script::pref_int(0, "tut", 6)});
    for (const auto& [k, v] : prefs.items()) all.push_back(script::pref_int(0, k, v.get<int>()));
    all.push_back(script::click(5, script::kStartButton));
    for (const auto& a : actions) all.push_back(a);
    std::vector<std::string> flags = {"--seed", "7", "--fixed-dt", kExactDt, "--level", "1", "--frames",
                                      std::to_string(frames)};
    flags.insert(flags.end(), extra.begin(), extra.end());
    return {.flags = flags, .script = script::of(all), .data_dir = runner_.dir() / ("data" + std::to_string(n_++)),
            .fresh_store = true};
  }
  std::vector<json> play_all(const std::vector<GameArgs>& runs) {
    std::vector<json> out;
    for (GameRun& r : runner_.run_all(runs)) {
      EXPECT_TRUE(r.succeeded()) << r.describe();
      out.push_back(std::move(r.dump));
    }
    return out;
  }
  static const json& look(const DumpView& d) {
    static const json none;
    const json* c = d.component(kPlayer, "MouseLook");
    return c ? *c : none;
  }
  // What play left behind that a control can change: the shots, the scope,
  // the pause, the clip, the view.
  static json outcome(const DumpView& d) {
    json o;
    for (const char* k : {"Gun.shots_fired", "Gun.shots_hit", "Gun.IndexZoom", "Gun.Zooming", "InGameGUI.Mode"})
      o[k] = d.class_wide(k);
    o["time_scale"] = d.at("time_scale");
    o["pause_panel"] = d.active("Canvas/PausePanel");
    const json& l = look(d);
    for (const char* k : {"rotationX", "rotationY", "rotationXtemp", "rotationYtemp", "noisedeltaX", "noisedeltaY"})
      o[k] = l.value(k, json());
    for (const json* g : d.objects_with("Gun"))
      if (g->at("active").get<bool>()) o["gun"] = g->at("components").at("Gun");
    return o;
  }

  GameRunner runner_;
  int n_ = 0;
};

TEST_F(PlayerOptionsLevel, LosingTheFocusPausesALevelInPlay) {
  const auto dumps = play_all({args({focus(40, false), script::dump(45, "away"), focus(60, true)}, 80),
                               args({focus(2, false), script::dump(3, "before_start")}, 10)});
  const DumpView playing(dumps[0]);
  const DumpView away = playing.snapshot("away");
  EXPECT_EQ(away.class_wide("InGameGUI.Mode"), 1);
  EXPECT_TRUE(away.active("Canvas/PausePanel"));
  EXPECT_FALSE(away.active("Canvas/Hud"));
  EXPECT_EQ(away.at("time_scale"), 0.0);
  // Coming back leaves the pause panel up for the player to resume from.
  EXPECT_EQ(playing.class_wide("InGameGUI.Mode"), 1);
  EXPECT_TRUE(playing.active("Canvas/PausePanel"));
  EXPECT_TRUE(playing.logged("interrupted: the level is paused"));
  // Before the start button the level is not in play: nothing to pause.
  const DumpView waiting(dumps[1]);
  EXPECT_EQ(waiting.snapshot("before_start").class_wide("InGameGUI.Mode"), -1);
  EXPECT_FALSE(waiting.logged("interrupted: the level is paused"));
}

// Each pair: a key or gamepad script and the touches it stands for.
TEST_F(PlayerOptionsLevel, KeysAndGamepadGiveTheSameStateAsTheTouches) {
  const script::Point fire = script::fire_button_centre();
  json drag = json::array({touch(59, 0, "began", 400, 300)});
  json stick = json::array();
  // A stick half over moves the view as a finger moving 0.5 * 900 px/s.
  const double step = 0.5 * 900.0 * 0.015625;
  for (int f = 60; f < 80; ++f) {
    drag.push_back(touch(f, 0, "moved", 400 + step * (f - 59), 300 - step * (f - 59) / 2));
    stick.push_back(axis(f, "Pad RightX", 0.5));
    stick.push_back(axis(f, "Pad RightY", -0.25));
  }
  drag.push_back(touch(80, 0, "ended", 400 + step * 20, 300 - step * 10));
  const json fire_touch = {touch(90, 1, "began", fire.x, fire.y), touch(130, 1, "ended", fire.x, fire.y)};
  struct Pair {
    const char* name;
    json by_key, by_touch;
  };
  const std::vector<Pair> pairs = {
      {"Space holds FIRE", {key(90, "Space", true), key(130, "Space", false)}, fire_touch},
      {"the right trigger holds FIRE",
       [] {
         json a = json::array();
         for (int f = 90; f < 130; ++f) a.push_back(axis(f, "Pad RightTrigger", 1.0));
         return a;
       }(),
       fire_touch},
      {"Escape is the pause button", {key(90, "Escape", true), key(92, "Escape", false)},
       {script::click(90, "Canvas/Hud/PauseButton")}},
      {"the pad's start is the pause button", {key(90, "Pad Start", true)},
       {script::click(90, "Canvas/Hud/PauseButton")}},
      {"R is the reload button", {key(90, "Space", true), key(100, "Space", false), key(110, "R", true)},
       {touch(90, 1, "began", fire.x, fire.y), touch(100, 1, "ended", fire.x, fire.y),
        script::click(110, "Canvas/Hud/ReloadButton")}},
      {"the right stick is a finger on the look area", stick, drag},
  };
  std::vector<GameArgs> runs;
  for (const Pair& p : pairs) {
    runs.push_back(args(p.by_key, 160));
    runs.push_back(args(p.by_touch, 160));
  }
  const auto dumps = play_all(runs);
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const json by_key = outcome(DumpView(dumps[2 * i])), by_touch = outcome(DumpView(dumps[2 * i + 1]));
    EXPECT_EQ(by_key, by_touch) << pairs[i].name;
  }
  // And they did something: a burst was fired, the game paused, the view turned.
  EXPECT_GT(outcome(DumpView(dumps[0]))["Gun.shots_fired"].get<int>(), 0);
  EXPECT_EQ(outcome(DumpView(dumps[4]))["InGameGUI.Mode"], 1);
  EXPECT_GT(std::abs(outcome(DumpView(dumps[10]))["rotationXtemp"].get<double>()), 1.0);
}

TEST_F(PlayerOptionsLevel, ScopeStepsAndWheelGoThroughTheScopeControls) {
  // E twice and Q once: two steps in and one out, as lifts on "+" and "-".
  const auto dumps = play_all({
      args({key(60, "E", true), key(61, "E", false), key(70, "E", true), key(71, "E", false), key(80, "Q", true),
            script::dump(90, "steps")},
           100),
      args({axis(60, "Wheel", 1.0), script::dump(70, "wheel_up"), axis(80, "Wheel", 2.0),
            script::dump(90, "wheel_more")},
           100),
      args({script::click(60, "Canvas/Hud/ZoomButton"), script::dump(70, "button")}, 80),
  });
  EXPECT_EQ(DumpView(dumps[0]).snapshot("steps").class_wide("Gun.IndexZoom"), 1);
  const DumpView wheel(dumps[1]);
  const DumpView button(dumps[2]);
  // One notch up is the SCOPE button; more notches drag the arc in.
  EXPECT_EQ(wheel.snapshot("wheel_up").class_wide("Gun.Zooming"), button.snapshot("button").class_wide("Gun.Zooming"));
  EXPECT_TRUE(wheel.snapshot("wheel_up").class_wide("Gun.Zooming").get<bool>());
  const json* arc = wheel.snapshot("wheel_more").component("Canvas/Hud/ZoomArc", "radial_slider_zoom");
  ASSERT_NE(arc, nullptr);
  EXPECT_FLOAT_EQ(arc->at("value").get<float>(), 20.0f);
}

TEST_F(PlayerOptionsLevel, StoredOptionsToTheirEffectInTheDump) {
  // A drag up and right on the look area, then the scope up.
  const auto drag_on = [](double x) {
    json a = json::array({touch(40, 0, "began", x, 300)});
    for (int f = 41; f <= 50; ++f) a.push_back(touch(f, 0, "moved", x + 10 * (f - 40), 300 + 10 * (f - 40)));
    a.push_back(touch(51, 0, "ended", x + 100, 400));
    a.push_back(script::click(60, "Canvas/Hud/ZoomButton"));
    a.push_back(script::dump(55, "looked"));
    return a;
  };
  const std::vector<GameArgs> runs = {
      args(drag_on(300), 80),                                   // 0: as before the options
      args(drag_on(300), 80, {{"invert_look", 1}}),             // 1
      args(drag_on(300), 80, {{"zoom_sensitivity", 50}}),       // 2
      args(drag_on(300), 80, {{"field_of_view", 70}}),          // 3
      args(drag_on(300), 80, {{"left_handed", 1}}),             // 4: the left half no longer looks
      args(drag_on(800), 80, {{"left_handed", 1}}),             // 5: the right half does
      args(drag_on(300), 80, {{"direct_look", 1}}),             // 6
      args(drag_on(300), 80, {{"control_size", 150}, {"control_opacity", 40}, {"crosshair_size", 200}}),  // 7
      args({}, 10, {{"frame_cap", 30}}),                        // 8
      args({}, 10, {{"frame_cap", 30}}, {"--fps-cap", "0"}),    // 9
  };
  const auto dumps = play_all(runs);
  const auto looked = [&](int i) { return look(DumpView(dumps[i]).snapshot("looked")); };
  const double base_y = looked(0)["rotationYtemp"];
  ASSERT_GT(base_y, 1.0);
  EXPECT_NEAR(looked(1)["rotationYtemp"].get<double>(), -base_y, 0.5);
  EXPECT_TRUE(looked(1)["inverted"].get<bool>());

  // In the scope the look runs at the zoomed share of the aim speed.
  const double normal = look(DumpView(dumps[0]))["look_factor"], zoomed = look(DumpView(dumps[2]))["look_factor"];
  EXPECT_TRUE(DumpView(dumps[2]).class_wide("Gun.Zooming").get<bool>());
  EXPECT_NEAR(zoomed, normal * 0.5, 1e-6);

  // The unzoomed view's field of view; the level's own without the option.
  const auto fov = [&](int i) {
    const json* cam = DumpView(dumps[i]).snapshot("looked").component(kPlayer + std::string("/MainCamera"), "Camera");
    return cam ? cam->at("field_of_view").get<double>() : -1.0;
  };
  EXPECT_DOUBLE_EQ(fov(0), 40.0);
  EXPECT_DOUBLE_EQ(fov(3), 70.0);

  // Left-handed: fire on the left, the look area on the right.
  const DumpView left(dumps[4]);
  const auto fire_rect = left.screen_rect(script::kFireButton);
  ASSERT_TRUE(fire_rect);
  EXPECT_LT(fire_rect->max_x, 640);
  EXPECT_GT(DumpView(dumps[0]).screen_rect(script::kFireButton)->min_x, 640);
  EXPECT_NEAR(looked(4)["rotationXtemp"].get<double>(), 0.0, 0.5);
  EXPECT_GT(looked(5)["rotationXtemp"].get<double>(), 1.0);

  // Direct look: the view is where the finger put it, no easing behind.
  EXPECT_DOUBLE_EQ(looked(6)["rotationX"].get<double>(), looked(6)["rotationXtemp"].get<double>());
  EXPECT_NE(looked(0)["rotationX"].get<double>(), looked(0)["rotationXtemp"].get<double>());

  // Control size, opacity and crosshair size.
  const DumpView sized(dumps[7]);
  const auto size_of = [](const DumpView& d, const char* path) {
    return d.component(path, "UIRect")->at("size_delta")[0].get<double>();
  };
  EXPECT_DOUBLE_EQ(size_of(sized, script::kFireButton), 1.5 * size_of(DumpView(dumps[0]), script::kFireButton));
  EXPECT_DOUBLE_EQ(size_of(sized, "Canvas/Hud/Crosshair"), 2 * size_of(DumpView(dumps[0]), "Canvas/Hud/Crosshair"));
  EXPECT_NEAR(sized.component(script::kFireButton, "Image")->at("color")[3].get<double>(),
              0.4 * DumpView(dumps[0]).component(script::kFireButton, "Image")->at("color")[3].get<double>(), 1e-6);

  // The frame cap: the setting, and the command line over it.
  EXPECT_EQ(DumpView(dumps[0]).at("frame_cap"), 60);
  EXPECT_EQ(DumpView(dumps[8]).at("frame_cap"), 30);
  EXPECT_EQ(DumpView(dumps[9]).at("frame_cap"), 0);
}

// Escape goes back one step: from play to the pause panel, from the pause
// panel to play, from an options panel to the screen under it. With the
// captured mouse look the window holds the pointer only while the level is
// in play with no panel up.
TEST_F(PlayerOptionsLevel, EscapeStepsBackAndTheCapturedPointerOnlyHoldsInPlay) {
  const json captured = {{"mouse_look", 2}};
  const json esc = json::array({key(30, "Escape", true), key(31, "Escape", false)});
  const auto with = [](json a, std::initializer_list<json> more) {
    for (const json& m : more) a.push_back(m);
    return a;
  };
  struct Case {
    const char* name;
    GameArgs run;
    int mode;
    bool pause_panel, options_open, pointer_captured;
  };
  const std::vector<Case> cases = {
      {"in play", args({}, 60, captured), 0, false, false, true},
      {"Escape pauses and lets go", args(esc, 60, captured), 1, true, false, false},
      {"Escape again resumes", args(with(esc, {key(40, "Escape", true), key(41, "Escape", false)}), 60, captured), 0,
       false, false, true},
      {"the pad's start resumes too", args(with(esc, {key(40, "Pad Start", true)}), 60, captured), 0, false, false,
       true},
      {"options over the pause panel",
       args(with(esc, {script::click(36, "Canvas/PausePanel/OptionsButton")}), 60, captured), 1, true, true, false},
      {"Escape closes the options, still paused",
       args(with(esc, {script::click(36, "Canvas/PausePanel/OptionsButton"), key(40, "Escape", true)}), 60,
            captured),
       1, true, false, false},
      {"and once more resumes",
       args(with(esc, {script::click(36, "Canvas/PausePanel/OptionsButton"), key(40, "Escape", true),
                       key(41, "Escape", false), key(45, "Escape", true)}),
            60, captured),
       0, false, false, true},
      {"the right button's mouse look holds nothing", args({}, 60, {{"mouse_look", 1}}), 0, false, false, false},
      {"before the start button", args({}, 4, captured), -1, false, false, false},
  };
  std::vector<GameArgs> runs;
  for (const Case& c : cases) runs.push_back(c.run);
  const auto dumps = play_all(runs);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const DumpView d(dumps[i]);
    const Case& c = cases[i];
    EXPECT_EQ(d.class_wide("InGameGUI.Mode"), c.mode) << c.name;
    EXPECT_EQ(d.active("Canvas/PausePanel"), c.pause_panel) << c.name;
    EXPECT_EQ(d.active("Canvas/PausePanel/Options"), c.options_open) << c.name;
    EXPECT_EQ(d.at("pointer_captured"), c.pointer_captured) << c.name;
    if (c.mode >= 0) {
      EXPECT_EQ(d.at("time_scale"), c.mode == 1 ? 0.0 : 1.0) << c.name;
    }
  }
}

// The pause panel's options in the player's language: captions and choices,
// a stepped choice named in it too, Arabic right to left with the row mirrored.
TEST_F(PlayerOptionsLevel, TheOptionsPanelFollowsTheLanguage) {
  const std::string row = "Canvas/PausePanel/Options/Row4";  // MOUSE LOOK
  const json open = json::array({key(30, "Escape", true), script::click(36, "Canvas/PausePanel/OptionsButton"),
                                 script::click(40, row + "/Choice")});
  struct Case {
    int language;
    const char* caption;
    const char* value;  // after one step: the right button
    int direction;  // the Text's: 0 automatic, 2 right to left
    bool mirrored;
  };
  const std::vector<Case> cases = {
      {1, "MOUSE LOOK", "RIGHT BUTTON", 0, false},
      {2, "VISÉE SOURIS", "BOUTON DROIT", 0, false},
      {4, "BLICK PER MAUS", "RECHTE TASTE", 0, false},
      {5, "النظر بالفأرة", "الزر الأيمن", 2, true},
  };
  std::vector<GameArgs> runs;
  for (const Case& c : cases) runs.push_back(args(open, 50, {{"language_selected", c.language}}));
  const auto dumps = play_all(runs);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const DumpView d(dumps[i]);
    const Case& c = cases[i];
    const json* caption = d.component(row + "/Caption", "Text");
    const json* value = d.component(row + "/Choice/Value", "Text");
    const json* layout = d.component(row, "right_to_left_row");
    ASSERT_TRUE(caption && value && layout) << c.language;
    EXPECT_EQ(caption->at("text"), c.caption) << c.language;
    EXPECT_EQ(value->at("text"), c.value) << c.language;
    EXPECT_EQ(value->at("direction"), c.direction) << c.language;
    EXPECT_EQ(layout->at("mirrored"), c.mirrored) << c.language;
  }
}

// On the settings screen Escape closes the options panel, back to the settings.
TEST(PlayerOptionsMenu, EscapeClosesTheOptionsPanelOnTheSettingsScreen) {
  GameRunner runner;
  const auto run = [&](bool escape, const char* data) {
    json actions = json::array({script::click(45, "Canvas/Main/Buttons/SettingsButton"),
                                script::click(90, "Canvas/Settings/Box/OptionsButton")});
    if (escape) actions.push_back(key(100, "Escape", true));
    GameRun r = runner.run({.flags = {"--seed", "7", "--scene", "main_menu", "--frames", "110"},
                            .script = script::of(actions), .data_dir = runner.dir() / data, .fresh_store = true});
    EXPECT_TRUE(r.succeeded()) << r.describe();
    return r.dump;
  };
  const json open_dump = run(false, "open"), closed_dump = run(true, "closed");
  const DumpView open(open_dump), closed(closed_dump);
  EXPECT_TRUE(open.active("Canvas/Settings/Options"));
  EXPECT_FALSE(closed.active("Canvas/Settings/Options"));
  EXPECT_TRUE(closed.active("Canvas/Settings"));
}

TEST(FpsCapFlag, ABadCapIsOneLineAndExitTwo) {
  GameRunner runner;
  for (const char* bad : {"-1", "1001", "abc", "60fps", "+5", ""}) {
    const GameRun r = runner.run({.flags = {"--frames", "1", "--fps-cap", bad}, .dump_state = false});
    EXPECT_EQ(r.exit_code, 2) << bad << ": " << r.describe();
    EXPECT_NE(r.output.find("--fps-cap"), std::string::npos) << r.output;
  }
}

}  // namespace
}  // namespace brack::test
