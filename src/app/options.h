// The command line of `brackmoor`.
#pragma once

#include <optional>
#include <string>

#include "platform/core/math.h"
#include "platform/services/platform_services.h"

namespace brack {

struct AppOptions {
  bool headless = false;
  std::string data_dir;            // empty: the user's data folder
  std::string content_dir;         // empty: found next to the binary
  std::string scene;               // empty: the start-up scene
  std::optional<int> level;        // --level: the level the level scene plays
  std::optional<int> weapon;       // --weapon: the stored weapon for the run
  std::optional<std::uint64_t> seed;
  std::optional<float> fixed_dt;   // seconds per frame; headless default 1/60
  std::optional<long long> frames; // stop after this many frames
  std::string script;
  std::string replay;              // --replay: a recorded game to play again
  std::string dump_state;
  std::string screenshot;
  std::string services;            // --services: outside-service settings replacing the shipped ones
  PlatformKind platform = PlatformKind::android;
  Vec2 size{1280.0f, 720.0f};
  bool dev_build = false;
  bool fullscreen = false;
  bool verbose = false;
  std::optional<int> fps_cap;      // --fps-cap: frames a second of the real-time loop, 0 no cap
  bool bot = false;                // --bot: the bot plays the level through the touch path
  std::optional<int> quality;      // --quality: render preset, 0 low, 1 medium, 2 high (else the player's)
};

// Parses argv. On a usage error returns false with one line in `error`; on
// --help returns false with the help text in `error` and `help` set.
bool parse_options(int argc, char** argv, AppOptions& out, std::string& error, bool& help);

}  // namespace brack
