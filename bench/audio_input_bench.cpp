// Per-frame cost of the audio and SDL input layers at game-like loads.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/assets/content_library.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/input/sdl_input.h"

namespace brack {
namespace {

// A firefight: 40 sources, each firing a one-shot every few frames, on the
// null device.
void BM_FirefightFrame(benchmark::State& state) {
  // Declared before the world, so the library passed to it by address is destroyed after it.
  ContentLibrary content(ContentLibrary::default_root());
  WorldOptions o;
  o.content = &content;
  World world(o);
  AudioSystem::install(world);
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 40; ++i)
    sources.push_back(world.create_object("Soldier").add_component<AudioSource>());
  const SoundRef shot{"sounds/enemy_fire"};
  int frame = 0;
  for (auto _ : state) {
    // Adding the source index staggers the shots: each source fires every sixth frame, and the 40
    // sources split into 7 or 6 shots a frame. Frame 0 fires sources 0, 6 and so on to 36.
    for (std::size_t i = 0; i < sources.size(); ++i)
      if ((frame + static_cast<int>(i)) % 6 == 0) sources[i]->play_one_shot(shot, 0.3f);
    world.frame(1.0f / 60.0f);
    ++frame;
  }
  // Read once after the loop, so this is the voice count at the end of the run and not an average.
  state.counters["voices"] = static_cast<double>(world.service<AudioSystem>()->device().voice_count());
}
BENCHMARK(BM_FirefightFrame);

void BM_DecodeMusic(benchmark::State& state) {
  const auto file = ContentLibrary::default_root() / "sounds" / "music_calm.ogg";
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(decode_audio_file(file, error));
}
BENCHMARK(BM_DecodeMusic)->Unit(benchmark::kMillisecond);

// Two fingers dragging plus mouse motion: about what a busy frame queues.
void BM_SdlInputFrame(benchmark::State& state) {
  World world;
  auto* sdl = world.add_service(std::make_unique<SdlInputService>());
  SDL_Event down{};
  down.type = SDL_FINGERDOWN;
  // Both fingers go down before the timing, so the motion events in the loop belong to touches
  // that have already begun.
  for (int f = 0; f < 2; ++f) {
    down.tfinger.fingerId = f;
    sdl->handle(down);
  }
  world.frame(1.0f / 60.0f);
  SDL_Event move{};
  move.type = SDL_FINGERMOTION;
  SDL_Event mouse{};
  mouse.type = SDL_MOUSEMOTION;
  float x = 0.0f;
  for (auto _ : state) {
    // Four rounds of two finger moves and one mouse move make 12 events for each timed frame.
    for (int k = 0; k < 4; ++k) {
      // SDL gives touch positions as fractions of the window, so x climbs by 0.01 and returns to 0
      // once past 0.9, staying in range.
      x = x > 0.9f ? 0.0f : x + 0.01f;
      for (int f = 0; f < 2; ++f) {
        move.tfinger.fingerId = f;
        move.tfinger.x = x;
        move.tfinger.y = 0.5f;
        sdl->handle(move);
      }
      mouse.motion.xrel = 3;
      sdl->handle(mouse);
    }
    world.frame(1.0f / 60.0f);
  }
}
BENCHMARK(BM_SdlInputFrame);

}  // namespace
}  // namespace brack
