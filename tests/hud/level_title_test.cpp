// The start panel names the level played; a level its lists do not reach
// keeps the panel's own text.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "hud/level_title.h"
#include "platform/test_world.h"
#include "platform/ui/text.h"

namespace brack::test {
namespace {

class LevelTitleTest : public WorldTest {};

TEST_F(LevelTitleTest, ShowsTheEntryOfTheLevelPlayed) {
  struct Case {
    int level;
    const char* title;
    const char* brief;
  };
  const Case cases[] = {
      {1, "OUTPOST - LEVEL 1", "Clear the outpost."},
      {2, "RUINS - LEVEL 2", "Mission 2. Hold the post."},
      {3, "made", "made"},  // past the end of both lists
      {0, "made", "made"},  // no level
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    ClassWide::instance().reset_all();
    World world(WorldOptions{});
    GameObject& title = world.create_object("Title");
    title.add_component<Text>()->text = "made";
    GameObject& brief = world.create_object("Brief");
    brief.add_component<Text>()->text = "made";
    GameObject& panel = world.create_object("StartPanel");
    auto* names = panel.add_component<level_title>();
    names->titles = {"", "OUTPOST - LEVEL 1", "RUINS - LEVEL 2"};
    names->briefs = {"", "Clear the outpost.", "Mission 2. Hold the post."};
    names->title = &title;
    names->brief = &brief;
    GameManager::level_no = c.level;
    world.frame(1.0f / 60.0f);
    EXPECT_EQ(title.get_component<Text>()->text, c.title);
    EXPECT_EQ(brief.get_component<Text>()->text, c.brief);
  }
}

}  // namespace
}  // namespace brack::test
