#include "app/app.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/bot.h"
#include "app/desktop_keys.h"
#include "app/engine_setup.h"
#include "app/options.h"
#include "app/replay.h"
#include "app/script.h"
#include "app/state_dump.h"
#include "app/windowed_loop.h"
#include "core/game_manager.h"
#include "core/player_options.h"
#include "platform/services/device_screen.h"
#include "core/stored_keys.h"
#include "platform/assets/content_library.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/services/outside_services.h"
#include "promo/ad_network.h"
#include "platform/services/platform_services.h"
#include "platform/services/sdl_platform.h"

namespace brack {
namespace {

// What a run needs besides the world, kept alive for the world's lifetime.
struct Session {
  std::unique_ptr<ContentLibrary> content;
  std::unique_ptr<PrefStore> prefs;
  std::unique_ptr<PlatformServices> platform;
  ScriptFeed* script = nullptr;
  ReplayRecorder* recorder = nullptr;
  std::optional<Replay> replay;
  StateDump dump;
};

int usage_error(const std::string& line) {
  std::fprintf(stderr, "brackmoor: %s\n", line.c_str());
  return 2;
}

bool open_prefs(const AppOptions& o, Session& s, std::string& error) {
  if (s.replay) {
    // A replay plays on a copy of the store it was recorded with.
    s.prefs = PrefStore::open_in_memory();
    for (const auto& [key, value] : s.replay->prefs) {
      if (const int* i = std::get_if<int>(&value)) s.prefs->set_int(key, *i);
      else if (const float* f = std::get_if<float>(&value)) s.prefs->set_float(key, *f);
      else s.prefs->set_string(key, std::get<std::string>(value));
    }
    return true;
  }
  const std::filesystem::path dir = o.data_dir.empty() ? PrefStore::default_dir() : std::filesystem::path(o.data_dir);
  s.prefs = PrefStore::open(dir / PrefStore::kFileName, error);
  return s.prefs != nullptr;
}

std::unique_ptr<PlatformServices> make_platform(const AppOptions& o) {
  // A headless run never starts a browser: links it opens are recorded.
  std::unique_ptr<PlatformServices> p;
  if (o.headless) p = std::make_unique<RecordingPlatform>();
  else p = std::make_unique<SdlPlatform>();
  p->set_platform(o.platform);
  p->set_dev_build(o.dev_build);
  return p;
}

// The shipped outside-service settings, with --services over them.
bool install_services(World& world, const AppOptions& o, const Session& s, std::string& error) {
  ServicesConfig config;
  if (!load_services_config(s.content->root() / "config" / "services.json", o.services, config, error)) return false;
  const std::filesystem::path dir = o.data_dir.empty() ? PrefStore::default_dir() : std::filesystem::path(o.data_dir);
  install_outside_services(world, config, dir, !o.headless);
  return true;
}

// --level stands in for the start-up scene too: it places the persistent
// ads object that scene would have placed and starts the ad network.
void place_ads_object(World& world) {
  if (world.find_with_tag("ads_obj") || !world.content()) return;
  std::string error;
  TemplateRef ads{"templates/promo/ads_obj", world.content()->load_template("templates/promo/ads_obj", error)};
  GameObject* placed = ads ? world.instantiate(ads) : nullptr;
  if (!placed) {
    log().warning("app: no ads object: " + error);
    return;
  }
  if (auto* wrapper = placed->get_component<ad_network>()) wrapper->InitializeAds();
}

void after_frame(World& world, Session& s, long long frame) {
  if (!s.script) return;
  for (const DumpRequest& d : s.script->take_dump_requests()) s.dump.snapshot(d.label, world, frame, d.only);
}

// Runs frames until --frames, the script's end (when no --frames) or a quit.
void run_headless(World& world, const AppOptions& o, Session& s) {
  const float dt = o.fixed_dt.value_or(1.0f / 60.0f);
  long long limit = -1;
  if (o.frames) limit = *o.frames;
  else if (s.replay) limit = static_cast<long long>(s.replay->frame_times.size());
  else if (s.script) limit = s.script->last_frame() + 1;
  for (long long frame = 0; limit < 0 || frame < limit; ++frame) {
    const bool recorded = s.replay && frame < static_cast<long long>(s.replay->frame_times.size());
    world.frame(recorded ? s.replay->frame_times[static_cast<std::size_t>(frame)] : dt);
    after_frame(world, s, frame);
    if (world.quit_requested() || world.platform().quit_requested()) break;
  }
}

// --level and --weapon stand in for the menus: the level number goes where
// the level buttons put it, the weapon where the weapon screen stores it.
void apply_level_choice(const AppOptions& o, PrefStore& prefs) {
  if (o.level) GameManager::level_no = *o.level;
  if (o.weapon) prefs.set_int(keys::weapon_sel_1, *o.weapon);
}

}  // namespace

int run_app(int argc, char** argv) {
  AppOptions o;
  std::string error;
  bool help = false;
  if (!parse_options(argc, argv, o, error, help)) {
    if (help) {
      std::fputs(error.c_str(), stdout);
      return 0;
    }
    return usage_error(error);
  }
  Session s;
  std::vector<ScriptAction> actions;
  if (!o.script.empty() && !load_script(o.script, actions, error)) return usage_error(error);
  if (!o.replay.empty()) {
    Replay r;
    if (!Replay::load(o.replay, r, error)) return usage_error(error);
    // The run as it was recorded: its seed, scene, level, weapon, screen.
    o.seed = r.seed;
    o.scene = r.scene;
    o.level = r.level;
    o.weapon = r.weapon;
    o.size = r.size;
    o.platform = r.platform;
    actions = r.actions;
    s.replay = std::move(r);
  }
  if (o.verbose) log().set_echo_level(LogLevel::debug);
  // A player's game draws afresh each run; the seed goes to the log so a run
  // can be played again with --seed.
  const std::uint64_t seed = o.seed ? *o.seed : (std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
  random().seed(seed);
  if (!o.seed) log().info("seed " + std::to_string(seed) + " (play this run again with --seed " + std::to_string(seed) + ")");

  s.content = std::make_unique<ContentLibrary>(o.content_dir.empty() ? ContentLibrary::default_root()
                                                                     : std::filesystem::path(o.content_dir));
  log().info("content from " + s.content->root().string());
  if (!open_prefs(o, s, error)) {
    std::fprintf(stderr, "brackmoor: %s\n", error.c_str());
    return 1;
  }
  s.platform = make_platform(o);

  WorldOptions wo;
  wo.headless = o.headless;
  wo.content = s.content.get();
  wo.prefs = s.prefs.get();
  wo.platform = s.platform.get();
  wo.screen_size = o.size;
  World world(wo);
  if (!o.script.empty() || s.replay) s.script = world.add_service(std::make_unique<ScriptFeed>(std::move(actions)));
  // The bot's fingers go in before the interface sorts touches onto widgets.
  // With a script the run lasts to the script's end, so it can act after
  // the bot's level is decided.
  if (o.bot) {
    BotOptions bot;
    bot.quit_at_end = o.script.empty();
    world.add_service(std::make_unique<Bot>(bot));
  }
  // Every game played is recorded, but not a replay of one.
  std::unique_ptr<ReplayRecorder> recorder;
  if (!s.replay) {
    recorder = std::make_unique<ReplayRecorder>(
        o, seed, *s.prefs, o.data_dir.empty() ? PrefStore::default_dir() : std::filesystem::path(o.data_dir));
    s.recorder = recorder.get();
  }
  add_engine_services(world, o, std::move(recorder));
  if (!install_services(world, o, s, error)) return usage_error(error);

  apply_level_choice(o, *s.prefs);
  const std::string scene = o.scene.empty() ? std::string(o.level ? kLevelScene : kStartUpScene) : o.scene;
  // Before the level: it survives the load and starts first, as it would
  // coming from the start-up scene.
  if (o.level && o.scene.empty()) {
    place_ads_object(world);
    // What the stand-in start-up drew is not the level's: a seeded level
    // plays the same with or without it (and a replay, whose seed is always
    // given, the same as the game it recorded).
    random().seed(seed);
  }
  if (!world.load_scene_now(scene)) {
    std::fprintf(stderr, "brackmoor: cannot load scene \"%s\" (see the log above)\n", scene.c_str());
    return 1;
  }

  if (o.headless) run_headless(world, o, s);
  else if (!run_windowed_app(world, o, [&](long long f) { after_frame(world, s, f); },
                             s.replay ? s.replay->frame_times : std::vector<float>{}))
    return 1;
  if (s.recorder) s.recorder->finish(world);

  if (!o.dump_state.empty()) {
    nlohmann::json dump = s.dump.final_dump(world, world.time().frame_count);
    // The cap a windowed real-time run keeps (a headless run has none).
    const auto* screen = world.service<DeviceScreen>();
    dump["frame_cap"] = effective_frame_cap(o.fps_cap, stored_option(*s.prefs, keys::frame_cap),
                                            screen ? screen->target_frame_rate() : 0);
    if (const auto* desktop = world.service<DesktopKeys>()) dump["pointer_captured"] = desktop->pointer_captured();
    if (!StateDump::write_file(o.dump_state, dump, error)) {
      std::fprintf(stderr, "brackmoor: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace brack
