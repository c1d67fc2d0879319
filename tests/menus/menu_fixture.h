// Worlds on the game's real start-up and menu scenes: an in-memory store, a
// recording platform (links opened, quit), the screen wishes, and a sound
// device that notes every clip started, so a button's click is heard.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/game_sound_fixture.h"
#include "platform/assets/content_library.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/services/device_screen.h"
#include "platform/services/platform_services.h"
#include "platform/test_world.h"

namespace brack::test {

// The main menu's canvas path in the menu scene.
inline constexpr const char* kMain = "Canvas/Main";

class MenuTest : public WorldTest {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override;
  // Builds the world (after the test set the store and the platform): headless,
  // 1280x800, with a recording sound device.
  World& make_world();
  // Builds the world, with the device's screen, and opens `scene`.
  World& open(const std::string& scene);
  void frames(int n);
  // Runs frames until `scene` is active; false after `limit` frames.
  bool frames_until_scene(const std::string& scene, int limit);
  // The object at `path` (a failure when there is none).
  GameObject* find(const std::string& path) const;
  bool shown(const std::string& path) const;
  // Clicks the button at `path` as a finger would (true when it took the click).
  bool click(const std::string& path);
  int clicks_heard() const;

  std::unique_ptr<ContentLibrary> content;
  std::unique_ptr<PrefStore> prefs;
  RecordingPlatform platform;
  std::unique_ptr<World> world;
  DeviceScreen* screen = nullptr;
  std::vector<StartedVoice> started;
};

}  // namespace brack::test
