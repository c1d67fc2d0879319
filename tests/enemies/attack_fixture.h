// A small battlefield for the attack tests: a player with its camera, a
// soldier on the real soldier model and animator graph, the real enemy
// bullet template, and a record of every bullet the soldier fires.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/game_data.h"
#include "core/game_manager.h"
#include "core/level_state.h"
#include "enemies/enemy_attacker.h"
#include "enemies/enemy_bullet_mover.h"
#include "platform/anim/animator.h"
#include "platform/assets/content_library.h"
#include "platform/assets/model_instance.h"
#include "platform/test_world.h"


namespace brack::test {

// Raises or lowers the kill-cam's class-wide flag.
void set_golden_bullet(bool on);

struct FiredBullet {
  Vec3 target{0.0f};
  int volley_size = 0;  // the shooter's volley size when it was fired
  int number = 0;       // the shooter's bullet_count after it
};

class AttackTest : public WorldTest {
 public:
  AttackTest() : content(ContentLibrary::default_root()), world({true, &content}) {}

  void SetUp() override {
    WorldTest::SetUp();
    GameManager::level_no = 1;
    game_data::is_game_end = false;
    set_golden_bullet(false);
    std::string error;
    bullet.path = "templates/enemies/enemy_bullet";
    bullet.tmpl = content.load_template(bullet.path, error);
    ASSERT_TRUE(bullet.tmpl) << error;

    player = &world.create_object("player");
    player->set_tag("Player");
    player->transform().set_position(Vec3(0.0f, 1.0f, 30.0f));
    camera = &world.create_object("camera", player);
    camera->set_tag("MainCamera");
    camera->transform().set_local_position(Vec3(0.0f, 0.6f, 0.0f));
  }
  void TearDown() override {
    set_golden_bullet(false);
    game_data::is_game_end = false;
  }

  // A soldier carrying attack behaviour T, disabled until `go`.
  template <class T>
  T& soldier(const Vec3& at = Vec3(0.0f)) {
    GameObject& s = world.create_object("soldier");
    s.set_tag("enemy_soldier");
    s.transform().set_position(at);
    auto* model = s.add_component<ModelInstance>();
    model->model.path = "models/demo_soldier";
    model->awake();  // built by hand: the field was set after creation
    anim = s.add_component<Animator>();
    EXPECT_TRUE(anim->set_controller("animators/soldier"));
    GameObject& muzzle_pos = world.create_object("fire_pos", &s);
    muzzle_pos.transform().set_local_position(Vec3(0.2f, 1.4f, 0.6f));
    GameObject& flash = world.create_object("muzzle", &s);
    flash.set_active(false);
    T* attack = s.add_component<T>();
    attack->set_enabled(false);
    attack->anim_controller = Ref<Animator>(anim);
    attack->bullet_template = bullet;
    attack->bullet_fire_pos = muzzle_pos.ref();
    attack->muzzle = flash.ref();
    shooter = attack;
    return *attack;
  }

  void frame() {
    world.frame(kDt);
    collect_bullets();
  }
  void run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) frame();
  }
  // Frames until `done` holds; false after `seconds`.
  bool until(const std::function<bool()>& done, float seconds = 10.0f) {
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }

  void collect_bullets() {
    for (auto* b : world.find_objects_of_type<enemy_bullet_mover>()) {
      const std::uint64_t id = b->game_object().creation_index();
      if (id <= last_bullet_) continue;
      last_bullet_ = id;
      fired.push_back({b->target, shooter ? shooter->max_shooting_allowed : 0,
                       shooter ? shooter->bullet_count : 0});
    }
  }
  Vec3 camera_position() const { return camera->transform().position(); }
  Vec3 player_position() const { return player->transform().position(); }

  static constexpr float kDt = 1.0f / 60.0f;

  ContentLibrary content;
  World world;
  TemplateRef bullet;
  GameObject* player = nullptr;
  GameObject* camera = nullptr;
  Animator* anim = nullptr;
  enemy_attacker* shooter = nullptr;
  std::vector<FiredBullet> fired;

 private:
  std::uint64_t last_bullet_ = 0;
};

}  // namespace brack::test
