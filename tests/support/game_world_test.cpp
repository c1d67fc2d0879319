/*
 * Gives each test a preference store, a content library and, on request, a world over both.
 * make_world() and load() use what SetUp() creates, so they must come after it.
 */
#include "support/game_world_test.h"

#include <gtest/gtest.h>

#include <utility>

#include "support/message_recorder.h"

namespace brack::test {

std::string fixture_content() { return std::string(BRACK_TEST_FIXTURES) + "/content"; }

GameWorldTest::GameWorldTest(std::string content_root) : content_root_(std::move(content_root)) {}

void GameWorldTest::SetUp() {
  WorldTest::SetUp();
  MessageRecorder::heard().clear();
  prefs = PrefStore::open_in_memory();
  content = std::make_unique<ContentLibrary>(content_root_);
}

World& GameWorldTest::make_world() {
  // The new world is built before the old one is destroyed; references from earlier calls then
  // dangle.
  world = std::make_unique<World>(WorldOptions{true, content.get(), prefs.get()});
  return *world;
}

TemplateRef GameWorldTest::load(const std::string& path) {
  std::string error;
  TemplateRef ref;
  ref.path = path;
  ref.tmpl = content->load_template(path, error);
  EXPECT_TRUE(ref.tmpl) << error;
  return ref;
}

}  // namespace brack::test
