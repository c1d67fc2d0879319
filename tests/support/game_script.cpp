/*
 * Builds script actions as JSON objects, each a frame number beside one key that names the action,
 * and of() wraps a list of them into a whole script. The fire button's position is instead
 * measured by running the game for two frames and reading its dump.
 */
#include "support/game_script.h"

#include <gtest/gtest.h>

#include <optional>

namespace brack::test::script {

json touch(int frame, int finger, const char* phase, double x, double y) {
  return {{"frame", frame}, {"touch", {{"finger", finger}, {"phase", phase}, {"x", x}, {"y", y}}}};
}

json click(int frame, const std::string& path) { return {{"frame", frame}, {"click", path}}; }

json dump(int frame, const std::string& label) { return {{"frame", frame}, {"dump", label}}; }

json pref_int(int frame, const std::string& key, int value) {
  return {{"frame", frame}, {"pref", {{"key", key}, {"int", value}}}};
}

json send_tagged(int frame, const std::string& tag, const std::string& message, const json& arg, bool all) {
  json send = {{"tag", tag}, {"message", message}};
  // Null means no argument: the key is left out rather than sent as null.
  if (!arg.is_null()) send["arg"] = arg;
  if (all) send["all"] = true;
  return {{"frame", frame}, {"send", send}};
}

json of(const json& actions) { return {{"actions", actions}}; }

Point fire_button_centre() {
  // The outcome is kept even when it is a failure, so later calls return (0, 0) without another
  // run or another report.
  static const std::optional<Point> found = [] () -> std::optional<Point> {
    GameRunner runner;
    const GameRun run = runner.run({.flags = {"--level", "1", "--frames", "2"}});
    const std::optional<ScreenRect> rect = DumpView(run.dump).screen_rect(kFireButton);
    if (!run.succeeded() || !rect) {
      ADD_FAILURE() << "no screen rectangle for " << kFireButton << " in the dump; " << run.describe();
      return std::nullopt;
    }
    return Point{rect->centre_x(), rect->centre_y()};
  }();
  return found.value_or(Point{});
}

}  // namespace brack::test::script
