// The loading screen: a load held at "99%" for its fifteen frames before
// "Done" lets the scene in, the animated caption, reloading the active scene,
// the level's restart and home buttons going through it, and the carrier that
// lives once for the whole run.
#include <gtest/gtest.h>

#include <memory>

#include "core/game_manager.h"
#include "hud/InGameGUI.h"
#include "menus/infinite_object.h"
#include "menus/loading_text.h"
#include "platform/assets/content_library.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/test_world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace brack::test {
namespace {

class LoadingTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    prefs = PrefStore::open_in_memory();
    content = std::make_unique<ContentLibrary>(std::string(BRACK_SOURCE_DIR) + "/tests/hud/content");
    world = std::make_unique<World>(WorldOptions{true, content.get(), prefs.get()});
    ASSERT_TRUE(world->load_scene_now("hud_level"));
    bind();
  }
  // The level's objects, found again after every load.
  void bind() {
    gui_object = world->find_by_path("GUI");
    loading = world->find_by_path("Canvas/Loading");
    ASSERT_TRUE(gui_object && loading);
    screen = loading->get_component<loading_text>();
    caption = world->find_by_path("Canvas/Loading/Caption")->get_component<Text>();
    percent = world->find_by_path("Canvas/Loading/Percent")->get_component<Text>();
    bar = world->find_by_path("Canvas/Loading/Bar")->get_component<Image>();
  }
  void frame() { world->frame(1.0f / 60.0f); }
  // Frames until the scene changes (at most `limit`); the texts each frame
  // showed before the change go into `shown`.
  int frames_until_loaded(int limit, std::vector<std::string>* shown = nullptr) {
    // A weak reference, not an address: the new level's GUI may well be
    // built where the old one lay.
    const ObjectRef old = world->find_by_path("GUI")->ref();
    for (int n = 1; n <= limit; ++n) {
      frame();
      if (!old) return n;
      if (shown) shown->push_back(percent->text);
    }
    return -1;
  }

  std::unique_ptr<PrefStore> prefs;
  std::unique_ptr<ContentLibrary> content;
  std::unique_ptr<World> world;
  GameObject* gui_object = nullptr;
  GameObject* loading = nullptr;
  loading_text* screen = nullptr;
  Text* caption = nullptr;
  Text* percent = nullptr;
  Image* bar = nullptr;
};

TEST_F(LoadingTest, AFinishedLoadHolds99PercentForFifteenFramesBeforeDone) {
  GameObject* hud = world->find_by_path("Canvas/Hud");
  loading->set_active(true);
  EXPECT_FALSE(hud->active_self());  // the loading screen hides what it covers
  world->send(*loading, "start_loading", std::string("main_menu"));

  std::vector<std::string> shown;
  const int frames = frames_until_loaded(200, &shown);
  ASSERT_GT(frames, 0) << "main_menu never became active";
  EXPECT_EQ(world->active_scene_name(), "main_menu");
  ASSERT_GE(shown.size(), 15u);
  // Every frame before the change but the first few shows 99%; the frame that
  // says "Done" is the frame the scene is let in.
  const std::size_t holds = static_cast<std::size_t>(std::count(shown.begin(), shown.end(), "99%"));
  EXPECT_EQ(holds, 15u);
  EXPECT_EQ(shown.back(), "99%");
  for (std::size_t i = 0; i + 15 < shown.size(); ++i) EXPECT_NE(shown[i], "99%") << i;
}

TEST_F(LoadingTest, ProgressBelowTheHoldShowsItsPercentage) {
  loading->set_active(true);
  world->send(*loading, "start_loading", std::string("main_menu"));
  std::vector<std::string> texts;
  std::vector<float> fills;
  for (int i = 0; i < 5; ++i) {
    frame();
    texts.push_back(percent->text);
    fills.push_back(bar->fill_amount);
  }
  // The engine reports 0.3 and 0.6 on its way to the 0.9 hold.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "33%"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "66%"), texts.end());
  EXPECT_NE(std::find(fills.begin(), fills.end(), 0.98f), fills.end());
}

TEST_F(LoadingTest, CaptionAdvancesEveryEighthFrameUntilLoaded) {
  loading->set_active(true);
  std::vector<std::string> seen;
  for (int i = 0; i < 24; ++i) {
    frame();
    seen.push_back(caption->text);
  }
  EXPECT_EQ(seen[6], "LOADING");
  EXPECT_EQ(seen[7], "LOADING .");
  EXPECT_EQ(seen[14], "LOADING .");
  EXPECT_EQ(seen[15], "LOADING ..");
  EXPECT_EQ(seen[23], "LOADING ...");
  screen->loaded = true;
  for (int i = 0; i < 8; ++i) frame();
  EXPECT_EQ(caption->text, "LOADING ...");
}

TEST_F(LoadingTest, RestartReloadsTheActiveLevelAndHomeLoadsTheMenu) {
  GameManager::level_no = 3;
  frame();
  world->send(*gui_object, "restart_btn");
  ASSERT_GT(frames_until_loaded(200), 0);
  EXPECT_EQ(world->active_scene_name(), "hud_level");
  bind();
  EXPECT_FALSE(loading->active_self());  // a fresh copy of the level
  EXPECT_EQ(GameManager::level_no, 3);

  frame();
  world->send(*gui_object, "next_btn");
  ASSERT_GT(frames_until_loaded(200), 0);
  EXPECT_EQ(world->active_scene_name(), "main_menu");
  EXPECT_EQ(GameManager::level_no, 4);
}

TEST_F(LoadingTest, OnlyTheFirstCarrierLivesAcrossScenes) {
  GameObject& first = world->create_object("Ads");
  first.add_component<infinite_object>();
  EXPECT_TRUE(infinite_object::objCreated);
  EXPECT_TRUE(first.kept_across_loads());

  GameObject& copy = world->create_object("Ads");
  copy.add_component<infinite_object>();
  EXPECT_TRUE(copy.destroyed());

  world->load_scene("main_menu");
  frame();
  EXPECT_EQ(world->active_scene_name(), "main_menu");
  GameObject* kept = world->find_by_path("Ads");
  ASSERT_NE(kept, nullptr);
  EXPECT_FALSE(kept->destroyed());
}

}  // namespace
}  // namespace brack::test
