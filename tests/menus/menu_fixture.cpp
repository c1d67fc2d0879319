/*
 * Builds a headless World around a test's own content, store, platform and sound record, then
 * steps it by frames and finds or presses objects by path. SetUp() makes the library and the
 * store, the test may fill the store, and open() builds the world on plain pointers to them and
 * loads the scene. Frames, lookups and clicks need that world to exist.
 */
#include "menus/menu_fixture.h"

#include "platform/audio/audio_system.h"
#include "platform/ui/button.h"

namespace brack::test {

void MenuTest::SetUp() {
  WorldTest::SetUp();
  content = std::make_unique<ContentLibrary>(std::string(BRACK_SOURCE_DIR) + "/content");
  prefs = PrefStore::open_in_memory();
}

World& MenuTest::make_world() {
  WorldOptions o;
  o.headless = true;
  o.content = content.get();
  o.prefs = prefs.get();
  o.platform = &platform;
  o.screen_size = {1280.0f, 800.0f};
  // Replaces an earlier world, but `started` is not cleared, so sounds add up over several
  // openings.
  world = std::make_unique<World>(o);
  world->add_service(std::make_unique<AudioSystem>(std::make_unique<RecordingAudioDevice>(started)));
  return *world;
}

World& MenuTest::open(const std::string& scene) {
  make_world();
  screen = world->add_service(std::make_unique<DeviceScreen>());
  EXPECT_TRUE(world->load_scene_now(scene)) << scene;
  return *world;
}

void MenuTest::frames(int n) {
  for (int i = 0; i < n; ++i) world->frame(kDt);
}

bool MenuTest::frames_until_scene(const std::string& scene, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (world->active_scene_name() == scene) return true;
    world->frame(kDt);
  }
  // Checked once more, as the loop's last frame may have brought the scene.
  return world->active_scene_name() == scene;
}

GameObject* MenuTest::find(const std::string& path) const {
  GameObject* o = world->find_by_path(path);
  EXPECT_NE(o, nullptr) << "no object " << path;
  return o;
}

bool MenuTest::shown(const std::string& path) const {
  GameObject* o = world->find_by_path(path);
  EXPECT_NE(o, nullptr) << path;
  return o && o->active_in_hierarchy();
}

bool MenuTest::click(const std::string& path) {
  GameObject* o = world->find_by_path(path);
  EXPECT_NE(o, nullptr) << path;
  if (!o) return false;
  auto* b = o->get_component<Button>();
  EXPECT_NE(b, nullptr) << path << " is no button";
  // A missing button has been reported above, yet EXPECT carries on, so null is guarded here.
  return b && b->click();
}

int MenuTest::clicks_heard() const {
  int n = 0;
  for (const StartedVoice& v : started)
    if (v.clip == "sounds/click") ++n;
  return n;
}

}  // namespace brack::test
