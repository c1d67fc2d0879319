// The shipped spawner tables: they load, cover every prepared level, and
// never ask for a vehicle the spawner could not make (such a level could
// never be won).
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "enemies/enemy_spawner.h"
#include "platform/assets/content_library.h"
#include "platform/core/class_wide.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"

namespace brack {
namespace {

TEST(SpawnerTables, CoverLevelsOneToTenWithVehiclesTheSpawnerCanMake) {
  ContentLibrary content(ContentLibrary::default_root());
  std::string error;
  TemplateRef tables;
  tables.path = "levels/enemy_spawner";
  tables.tmpl = content.load_template(tables.path, error);
  ASSERT_TRUE(tables.tmpl) << error;

  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ClassWide::instance().reset_all();
    GameManager::level_no = level;
    auto prefs = PrefStore::open_in_memory();
    World world(WorldOptions{true, &content, prefs.get()});
    LogCapture log;
    GameObject* holder = world.instantiate(tables);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->tag(), "enemy_spawner");
    auto* s = holder->get_component<enemy_spawner>();
    ASSERT_NE(s, nullptr);
    world.frame(1.0f / 60.0f);
    EXPECT_FALSE(log.contains("problem is with the level number"));
    EXPECT_FALSE(log.contains("maximum number of waves is not defined"));
    EXPECT_GE(s->max_waves, 1);
    const auto at = static_cast<std::size_t>(level);
    EXPECT_TRUE(s->number_of_humvees[at] == 0 || s->humvee_template);
    EXPECT_TRUE(s->number_of_helis[at] == 0 || s->heli_template);
  }
}

}  // namespace
}  // namespace brack
