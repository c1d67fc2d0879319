#include "enemies/move_test_fixture.h"

#include "nav/nav_geometry.h"

namespace brack::test {

const TypeInfo& StubHealth::static_type() {
  static const TypeInfo info = [] {
    TypeInfo i = StubType::make("enemy_damage", []() -> Behaviour* { return new StubHealth; });
    TypeBuilder<StubHealth> b(i);
    b.field("is_dead", &StubHealth::is_dead);
    return i;
  }();
  return info;
}

template <>
const char* StubAttacker<0>::name() { return "enemy_attacking_1"; }
template <>
const char* StubAttacker<1>::name() { return "enemy_attacking_tower"; }
template <>
const char* StubAttacker<2>::name() { return "zombie_attacking"; }

template <int K>
const TypeInfo& StubAttacker<K>::static_type() {
  static const TypeInfo info = [] {
    TypeInfo i = StubType::make(name(), []() -> Behaviour* { return new StubAttacker<K>; });
    TypeBuilder<StubAttacker<K>> b(i);
    b.field("my_spawn_id_is", &StubAttacker<K>::my_spawn_id_is)
        .template message<&StubAttacker<K>::my_spawn_id>("my_spawn_id");
    return i;
  }();
  return info;
}
template class StubAttacker<0>;
template class StubAttacker<1>;
template class StubAttacker<2>;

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
