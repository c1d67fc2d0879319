// A world for the promotion and ad behaviours: an in-memory store, a
// recording platform, and the outside services pointed either at the local
// HTTPS promotion server or at nothing (the shipped, offline settings).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/services/platform_services.h"
#include "platform/services/services_config.h"

namespace brack {
class LocalAdNetwork;
class DesktopShareSheet;
}

namespace brack::test {

class PromoWorldTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the world with the given settings (call once per test).
  World& make_world(const ServicesConfig& config);
  // Settings pointing at the local server; skips the test when it cannot run.
  ServicesConfig online_config();
  static ServicesConfig offline_config();

  // Runs frames, a couple of milliseconds of wall time apart, so replies
  // from the server come in between them.
  void frames(int n, float dt = 1.0f / 60.0f);
  // Frames until `done` holds (false after `max_frames`).
  template <class F>
  bool frames_until(F&& done, int max_frames = 3000) {
    for (int i = 0; i < max_frames; ++i) {
      if (static_cast<bool>(done())) return true;
      frames(1);
    }
    return static_cast<bool>(done());
  }
  // The object tagged "ads_obj" as the start-up scene places it: the link
  // service and the ad wrapper.
  GameObject& make_ads_obj();

  LocalAdNetwork& ads() const;
  DesktopShareSheet& share_sheet() const;

  std::unique_ptr<PrefStore> prefs = PrefStore::open_in_memory();
  RecordingPlatform platform;
  std::unique_ptr<World> world;
  std::filesystem::path data_dir;
  bool skipped = false;
};

}  // namespace brack::test
