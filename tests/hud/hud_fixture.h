// Small level worlds for the interface tests: an in-memory preference store,
// the interface on its "ingamegui" object with every panel and text it
// drives, and a probe that journals the named messages the interface sends.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hud/InGameGUI.h"
#include "platform/assets/content_library.h"
#include "platform/prefs/pref_store.h"
#include "platform/test_world.h"
#include "support/message_recorder.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace brack::test {

// Records "<object>:<message>[ <arg>]".
class hud_probe : public MessageRecorder {
  BRACK_BEHAVIOUR(hud_probe)
 public:
  static void reflect(TypeBuilder<hud_probe>& t);
};

class HudTest : public WorldTest {
 protected:
  void SetUp() override;

  void frame() { world->frame(1.0f / 60.0f); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
  GameObject& probe(const std::string& name, const std::string& tag = "");
  GameObject& panel(const std::string& name, bool active);
  Text* text(const std::string& name);
  bool heard(const std::string& line) const;
  int stored(std::string_view key) const { return prefs->get_int(key); }

  std::unique_ptr<PrefStore> prefs;
  std::unique_ptr<ContentLibrary> content;
  std::unique_ptr<World> world;
  GameObject* gui_object = nullptr;
  InGameGUI* gui = nullptr;
  GameObject *hud = nullptr, *pause = nullptr, *success = nullptr, *fail = nullptr, *scratch = nullptr;
  GameObject *store = nullptr, *loading = nullptr, *rate = nullptr, *rate_question = nullptr;
  GameObject *share = nullptr, *share_added = nullptr, *doubled = nullptr;
  Text *kills = nullptr, *end_kills = nullptr, *health = nullptr, *coins = nullptr, *head_shots = nullptr;
  Text *air = nullptr, *medic = nullptr, *freeze = nullptr;
  Image* health_bar = nullptr;
};

}  // namespace brack::test
