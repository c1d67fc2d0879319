/*
 * Builds a world with navigation for the movement tests and steps it by a sixtieth of a second at
 * a time. SetUp must run first: it makes the content, then the world that borrows it, then the
 * navigation service that add_floor feeds.
 */
#include "enemies/move_test_fixture.h"

#include "platform/nav/nav_geometry.h"

namespace brack::test {

const TypeInfo& StubZombie::static_type() {
  // The description is built once, so its address stays the same; the fixture's add compares types
  // by address.
  static const TypeInfo info = [] {
    TypeInfo i = StubType::make("zombie_attacking", []() -> Behaviour* { return new StubZombie; });
    TypeBuilder<StubZombie> b(i);
    b.field("my_spawn_id_is", &StubZombie::my_spawn_id_is)
        .message<&StubZombie::my_spawn_id>("my_spawn_id");
    return i;
  }();
  return info;
}

EnemyMoveTest::EnemyMoveTest() = default;

void EnemyMoveTest::SetUp() {
  WorldTest::SetUp();
  content = std::make_unique<ContentLibrary>(ContentLibrary::default_root());
  world = std::make_unique<World>(WorldOptions{true, content.get()});
  nav = world->add_service(std::make_unique<Navigation>());
}

TemplateRef EnemyMoveTest::load(const std::string& path) {
  TemplateRef t;
  std::string error;
  t.path = path;
  t.tmpl = content->load_template(path, error);
  EXPECT_TRUE(t.tmpl) << error;
  return t;
}

void EnemyMoveTest::add_floor() { nav->add_geometry(floor_tris(-30, -30, 30, 30)); }

GameObject& EnemyMoveTest::marker(const std::string& name, const Vec3& at, GameObject* parent) {
  GameObject& o = world->create_object(name, parent);
  o.transform().set_position(at);
  return o;
}

// The condition is tested before each frame and once after the last, so one that already holds
// costs no frame. Ten seconds allow 600 frames.
bool EnemyMoveTest::until(const std::function<bool()>& done, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
    if (done()) return true;
    world->frame(kDt);
  }
  return done();
}

void EnemyMoveTest::frames(int n) {
  for (int i = 0; i < n; ++i) world->frame(kDt);
}

}  // namespace brack::test
