// A test of game behaviours in a headless world over an in-memory preference
// store and a content folder (the test fixtures' own unless the fixture names
// another). The fixtures of the game's folders build on it.
#pragma once

#include <memory>
#include <string>

#include "platform/assets/content_library.h"
#include "platform/core/asset_ref.h"
#include "platform/prefs/pref_store.h"
#include "platform/test_world.h"

namespace brack::test {

// The fixture content folder, tests/fixtures/content.
std::string fixture_content();

class GameWorldTest : public WorldTest {
 protected:
  explicit GameWorldTest(std::string content_root = fixture_content());
  // WorldTest's set-up, a fresh store and the content; the journal of every
  // message recorder is cleared.
  void SetUp() override;
  // A headless world over the store and the content, in place of the last.
  World& make_world();
  // A template of the content, expected to load.
  TemplateRef load(const std::string& path);

  std::unique_ptr<PrefStore> prefs;
  std::unique_ptr<ContentLibrary> content;
  std::unique_ptr<World> world;

 private:
  std::string content_root_;
};

}  // namespace brack::test
