#include "app/options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

#include "platform/render/render_quality.h"

namespace brack {

namespace {

// Numbers on the command line are plain decimal and nothing else: no sign
// where none makes sense, no spaces, no 0x, no trailing text.
template <class T>
bool parse_whole(const std::string& text, T min, T max, T& out) {
  if (text.empty() || text[0] == '+') return false;
  T v{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v, 10);
  if (ec != std::errc() || ptr != end || v < min || v > max) return false;
  // "007" is seven, but "-0" and "0x10" are typos.
  if (text == "-0") return false;
  out = v;
  return true;
}

bool parse_real(const std::string& text, float min, float max, float& out) {
  if (text.empty() || text[0] == '+') return false;
  float v = 0.0f;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v, std::chars_format::fixed);
  if (ec != std::errc() || ptr != end || !std::isfinite(v) || v < min || v > max) return false;
  out = v;
  return true;
}

bool parse_size(const std::string& text, Vec2& out) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  if (!parse_whole(text.substr(0, x), 64, 16384, w) || !parse_whole(text.substr(x + 1), 64, 16384, h))
    return false;
  out = {static_cast<float>(w), static_cast<float>(h)};
  return true;
}

std::string one_line(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

// Longest run a command line may ask for: far beyond any test or soak, and
// far from where frame counts could overflow.
constexpr long long kMaxFrames = 1'000'000'000LL;
// Beyond any screen's refresh; a larger number is a typo.
constexpr int kMaxFpsCap = 1000;

}  // namespace

bool parse_options(int argc, char** argv, AppOptions& o, std::string& error, bool& help) {
  help = false;
  CLI::App app{"Brackmoor, a first-person military shooter"};
  app.set_help_flag("-h,--help", "Show this help");
  app.set_version_flag("--version", std::string("brackmoor ") + BRACK_VERSION);
  // The help lists what a player sets apart from what tests and tools use.
  const std::string kPlayer = "Playing";
  const std::string kHarness = "Harness (tests, tools, benchmarks)";
  // A flag takes no value: "--bot=yes" is a mistake, not a yes.
  app.option_defaults()->disable_flag_override();
  std::string platform = "android", size, seed_text, fixed_text, frames_text;
  std::string level_text, weapon_text, fps_cap_text, quality_text;
  app.add_flag("--headless", o.headless, "No window, no GPU, no sound device")->group(kHarness);
  app.add_option("--data-dir", o.data_dir, "Folder of the preference store")->group(kPlayer);
  app.add_option("--content-dir", o.content_dir, "Content folder (default: found beside the binary)")->group(kPlayer);
  app.add_option("--scene", o.scene, "Scene to start in (default: the start-up scene, start_up)")->group(kHarness);
  app.add_option("--level", level_text, "Play this level (opens the level scene unless --scene names another)")->group(kPlayer);
  app.add_option("--weapon", weapon_text, "Store this weapon number as the one taken into the level")->group(kPlayer);
  app.add_option("--seed", seed_text, "Random seed (default: a fresh one each run, written to the log)")->group(kHarness);
  app.add_option("--quality", quality_text, "Render quality: low, medium or high (default high)")->group(kHarness);
  app.add_option("--fixed-dt", fixed_text, "Seconds per frame, for exact runs")->group(kHarness);
  app.add_option("--frames", frames_text, "Stop after N frames")->group(kHarness);
  app.add_option("--script", o.script, "JSON file of timed actions")->group(kHarness);
  app.add_option("--replay", o.replay, "Play a recorded game again (from the data folder's replays/)")->group(kPlayer);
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
  app.add_option("--fps-cap", fps_cap_text,
                 "Most frames a second of the windowed real-time loop, 0 for no cap (default: the setting)")
      ->group(kPlayer);
  app.add_flag("--verbose", o.verbose, "Echo every log line")->group(kHarness);
  app.add_flag("--bot", o.bot, "Let the bot play the level through the touch screen until it ends")->group(kHarness);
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
    error = one_line(e.what());
    // CLI11 says "--frames: At Most 1 required but received 2".
    if (const auto at = error.find(": At Most 1 required but received"); at != std::string::npos)
      error = error.substr(0, at) + ": given more than once";
    // CLI11 says "bot was given a disallowed flag override".
    if (const auto at = error.find(" was given a disallowed flag override"); at != std::string::npos)
      error = "--" + error.substr(0, at) + ": a flag takes no value";
    return false;
  }
  // Every option given must have a value: "--scene ''" is a slip, not a default.
  for (const CLI::Option* opt : app.get_options()) {
    if (opt->get_type_size() == 0 || opt->count() == 0) continue;
    for (const std::string& r : opt->results())
      if (r.empty()) {
        error = opt->get_name() + ": expected a value, got an empty one";
        return false;
      }
  }
  if (!parse_platform_kind(platform, o.platform)) {
    error = "--platform: expected android, ios or desktop, got \"" + platform + "\"";
    return false;
  }
  if (!quality_text.empty()) {
    const int q = render_quality_index(quality_text);
    if (q < 0) {
      error = "--quality: expected low, medium or high, got \"" + quality_text + "\"";
      return false;
    }
    o.quality = q;
  }
  if (!size.empty() && !parse_size(size, o.size)) {
    error = "--size: expected WxH from 64 to 16384 such as 1280x720, got \"" + size + "\"";
    return false;
  }
  if (!seed_text.empty()) {
    std::uint64_t v = 0;
    if (!parse_whole<std::uint64_t>(seed_text, 0, UINT64_MAX, v)) {
      error = "--seed: expected a whole number from 0 to " + std::to_string(UINT64_MAX) + ", got \"" +
              seed_text + "\"";
      return false;
    }
    o.seed = v;
  }
  if (!level_text.empty()) {
    // Level 0 is allowed: the level set-up itself turns it into level 1.
    int v = 0;
    if (!parse_whole(level_text, 0, INT_MAX, v)) {
      error = "--level: expected a level number from 0 to " + std::to_string(INT_MAX) + ", got \"" +
              level_text + "\"";
      return false;
    }
    o.level = v;
  }
  if (!weapon_text.empty()) {
    // Any number is stored as given: the gun holder answers a number outside
    // its gun list by leaving every gun put away, as it would for a bad store.
    int v = 0;
    if (!parse_whole(weapon_text, INT_MIN, INT_MAX, v)) {
      error = "--weapon: expected a whole number, got \"" + weapon_text + "\"";
      return false;
    }
    o.weapon = v;
  }
  if (!fixed_text.empty()) {
    float v = 0.0f;
    if (!parse_real(fixed_text, 0.0f, 1.0f, v) || !(v > 0.0f)) {
      error = "--fixed-dt: expected seconds in (0, 1], got \"" + fixed_text + "\"";
      return false;
    }
    o.fixed_dt = v;
  }
  if (!o.replay.empty() && (!o.script.empty() || o.bot)) {
    error = "--replay: plays the recorded input, so it takes no --script or --bot";
    return false;
  }
  if (!fps_cap_text.empty()) {
    int v = 0;
    if (!parse_whole(fps_cap_text, 0, kMaxFpsCap, v)) {
      error = "--fps-cap: expected frames a second from 0 (no cap) to " + std::to_string(kMaxFpsCap) + ", got \"" +
              fps_cap_text + "\"";
      return false;
    }
    o.fps_cap = v;
  }
  if (!frames_text.empty()) {
    long long v = 0;
    if (!parse_whole(frames_text, 0LL, kMaxFrames, v)) {
      error = "--frames: expected a count from 0 to " + std::to_string(kMaxFrames) + ", got \"" +
              frames_text + "\"";
      return false;
    }
    o.frames = v;
  }
  return true;
}

}  // namespace brack
