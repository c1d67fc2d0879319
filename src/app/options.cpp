/*
 * Turns argv into AppOptions in two stages. CLI11 first fills the flags and plain strings; values
 * with a format or range are then checked one by one here, so that each error can name its option
 * in one line. An option that was not given leaves its default or its empty optional in place. The
 * first failure ends the parse, so the options may be partly filled when the result is false.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <climits>
#include <cstdio>

namespace brack {

namespace {
// Accepts two whole numbers joined by x or X, each from 64 to 16384, and writes `out` only on
// success.
bool parse_size(const std::string& text, Vec2& out) {
  int w = 0, h = 0;
  char x = 0, extra = 0;
  // A count of exactly 3 means that nothing followed the height: "800x600" gives 3, "800x600p"
  // also fills `extra` and gives 4, and "800x" stops at 2.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X'))
    return false;
  if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
  out = {static_cast<float>(w), static_cast<float>(h)};
  return true;
}

// Gives an empty optional for text that is no number, has something after the number or does not
// fit an int. stol reports the first case, and overflow of a long, by throwing, which the handler
// turns into the same answer.
std::optional<int> parse_int(const std::string& text) {
  try {
    std::size_t used = 0;
    const long v = std::stol(text, &used);
    // `used` falls short of the length when characters are left over, as in "12a". The limits
    // matter where long is wider than int, since the cast below would change the value.
    if (used != text.size() || v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}
}  // namespace

// --version is reported the same way as --help, so a false result is a usage error only while
// `help` is false.
bool parse_options(int argc, char** argv, AppOptions& o, std::string& error, bool& help) {
  help = false;
  CLI::App app{"Brackmoor, a first-person military shooter"};
  app.set_help_flag("-h,--help", "Show this help");
  app.set_version_flag("--version", std::string("brackmoor ") + BRACK_VERSION);
  // The help lists what a player sets apart from what tests and tools use.
  const std::string kPlayer = "Playing";
  const std::string kHarness = "Harness (tests, tools, benchmarks)";
  // CLI11 keeps references to these locals and writes them during parse, so they must stay alive
  // until then. `platform` starts with a valid name because it is checked below even when the
  // option is absent.
  std::string platform = "android", size, seed_text, fixed_text;
  long long frames = -1;
  std::string level_text, weapon_text;
  app.add_flag("--headless", o.headless, "No window, no GPU, no sound device")->group(kHarness);
  app.add_option("--data-dir", o.data_dir, "Folder of the preference store")->group(kPlayer);
  app.add_option("--content-dir", o.content_dir, "Content folder (default: found beside the binary)")->group(kPlayer);
  app.add_option("--scene", o.scene, "Scene to start in (default: the start-up scene, start_up)")->group(kHarness);
  app.add_option("--level", level_text, "Play this level (opens the level scene unless --scene names another)")->group(kPlayer);
  app.add_option("--weapon", weapon_text, "Store this weapon number as the one taken into the level")->group(kPlayer);
  app.add_option("--seed", seed_text, "Random seed")->group(kHarness);
  app.add_option("--fixed-dt", fixed_text, "Seconds per frame, for exact runs")->group(kHarness);
  app.add_option("--frames", frames, "Stop after N frames")->group(kHarness);
  app.add_option("--script", o.script, "JSON file of timed actions")->group(kHarness);
  app.add_option("--dump-state", o.dump_state, "Write a JSON picture of the world here at the end")->group(kHarness);
  app.add_option("--screenshot", o.screenshot, "Save a PNG of the last frame")->group(kHarness);
  app.add_option("--services", o.services,
                 "JSON file of outside-service settings (promotion servers, geolocation, CA file, "
                 "ad placements) replacing the shipped ones")
      ->group(kHarness);
  app.add_option("--platform", platform, "android, ios or desktop (default android)")->group(kPlayer);
  app.add_option("--size", size, "Screen size WxH (default 1280x720)")->group(kPlayer);
  app.add_flag("--dev-build", o.dev_build, "Run as a development build")->group(kHarness);
  app.add_flag("--fullscreen", o.fullscreen, "Full-screen window")->group(kPlayer);
  app.add_flag("--verbose", o.verbose, "Echo every log line")->group(kHarness);
  app.add_flag("--bot", o.bot, "Let the bot play the level through the touch screen until it ends")->group(kHarness);
  // CallForHelp and CallForVersion both derive from ParseError, so their handlers must come first;
  // otherwise a request for help would be reported as an error.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    help = true;
    error = app.help();
    return false;
  } catch (const CLI::CallForVersion&) {
    help = true;
    error = app.version() + "\n";
    return false;
  } catch (const CLI::ParseError& e) {
    error = e.what();
    return false;
  }
  if (!parse_platform_kind(platform, o.platform)) {
    error = "--platform: expected android, ios or desktop, got \"" + platform + "\"";
    return false;
  }
  if (!size.empty() && !parse_size(size, o.size)) {
    error = "--size: expected WxH such as 1280x720, got \"" + size + "\"";
    return false;
  }
  if (!seed_text.empty()) {
    try {
      std::size_t used = 0;
      const unsigned long long v = std::stoull(seed_text, &used);
      // stoull accepts a minus sign and wraps the result, so "-1" would turn into the largest
      // 64-bit seed. Throwing here shares the handler that deals with stoull's own failures.
      if (used != seed_text.size() || seed_text[0] == '-') throw std::invalid_argument("seed");
      o.seed = v;
    } catch (const std::exception&) {
      error = "--seed: expected a whole number, got \"" + seed_text + "\"";
      return false;
    }
  }
  if (!level_text.empty()) {
    // Level 0 is allowed: the level set-up itself turns it into level 1.
    const std::optional<int> v = parse_int(level_text);
    if (!v || *v < 0) {
      error = "--level: expected a level number of 0 or more, got \"" + level_text + "\"";
      return false;
    }
    o.level = v;
  }
  if (!weapon_text.empty()) {
    // Any number is stored as given: the gun holder answers a number outside
    // its gun list by leaving every gun put away, as it would for a bad store.
    const std::optional<int> v = parse_int(weapon_text);
    if (!v) {
      error = "--weapon: expected a whole number, got \"" + weapon_text + "\"";
      return false;
    }
    o.weapon = v;
  }
  if (!fixed_text.empty()) {
    try {
      std::size_t used = 0;
      const float v = std::stof(fixed_text, &used);
      // The negated comparison also refuses NaN, which stof reads from "nan" and for which every
      // comparison is false. Exactly 1 is allowed, 0 is not.
      if (used != fixed_text.size() || !(v > 0.0f) || v > 1.0f) throw std::invalid_argument("dt");
      o.fixed_dt = v;
    } catch (const std::exception&) {
      error = "--fixed-dt: expected seconds in (0, 1], got \"" + fixed_text + "\"";
      return false;
    }
  }
  if (frames != -1) {
    // Zero is a valid count: a windowed run then succeeds without opening a window.
    if (frames < 0) {
      error = "--frames: expected a count of 0 or more";
      return false;
    }
    o.frames = frames;
  }
  return true;
}

}  // namespace brack
