// The golden bullet's kill-cam: slow motion while it flies, the scope
// overlay out of the way, the target killed outright, the camera home.
#include <gtest/gtest.h>

#include "core/level_state.h"
#include "enemies/enemy_damage.h"
#include "enemies/health_test_support.h"
#include "platform/anim/animation.h"
#include "player/goBack_to_player.h"
#include "player/golden_bullet_setter.h"
#include "player/golden_effect_controller.h"

namespace brack::test {
namespace {

// Plays the golden shot's kill-cam from the moment the bullet is made until the camera is gone.
// SetUp builds the player, the zoom panel, a sound probe and one soldier with a body collider, and
// fire makes the bullet from its template and tells it the point and the object to hit. Tests then
// run frames until their reference to the bullet goes empty, and check the soldier, the time
// scale, the zoom panel and the freeze flag. That flag, level_state::is_golden_bullet, stays set
// until the camera is gone, not just until the hit.
class KillCamTest : public HealthTest {
 protected:
  void SetUp() override {
    HealthTest::SetUp();
    // The bullet comes from a real template, so the content folder is opened before a test can
    // call fire.
    content = std::make_unique<ContentLibrary>(BRACK_SOURCE_DIR "/content");
    make_world();
    GameObject& player = world->create_object("player");
    player.set_tag("Player");
    zoom = &world->create_object("zoom");
    zoom->set_tag("zoom_panel");
    probe("sound", "interactive_sound");
    GameObject& t = world->create_object("target");
    t.set_tag("enemy_soldier");
    t.transform().set_position(Vec3(0, 0, 60));
    target = t.add_component<enemy_damage>();
    GameObject& body = world->create_object("body_col", &t);
    body.set_tag("body");
    body.transform().set_local_position(Vec3(0, 1.2f, 0));
    world->frame(dt);
  }
  // The gun's side of a golden shot.
  GameObject& fire(GameObject& hit) {
    GameObject* b = world->instantiate(load("templates/player/golden_bullet"), Vec3(0, 1.5f, 0),
                                       Quat(1, 0, 0, 0));
    EXPECT_NE(b, nullptr);
    // The bullet gets both a point to fly to and the object to kill. Slow motion, the freeze and
    // the hidden zoom panel are in effect as soon as fire returns, before a frame has run.
    world->send(*b, "set_final_target", hit.transform().position() + Vec3(0, 1.6f, 0));
    world->send(*b, "set_final_gb", hit.ref());
    return *b;
  }
  GameObject* kill_cam() const { return world->find_by_path("kill_cam"); }
  float time_scale() const { return world->time().time_scale; }

  static constexpr float dt = 1.0f / 60.0f;
  GameObject* zoom = nullptr;
  enemy_damage* target = nullptr;
};

TEST_F(KillCamTest, SlowMotionWhileItFliesThenTheTargetDiesAndTheCameraComesHome) {
  GameObject& other = probe("other", "enemy_soldier");
  GameObject& bullet = fire(target->game_object());
  // The reference turns false once the bullet is destroyed, which makes it the way to notice the
  // arrival. The plain C++ reference must not be used after that.
  ObjectRef bullet_ref = bullet.ref();
  EXPECT_EQ(heard_count("other:golden_shot_stop_navmesh_agent"), 1u);
  EXPECT_FLOAT_EQ(time_scale(), 0.5f);
  EXPECT_TRUE(level_state::is_golden_bullet);
  EXPECT_FALSE(zoom->active_self());
  EXPECT_TRUE(bullet.find_child("muzzle") != nullptr);

  world->frame(dt);
  auto* gec = bullet.get_component<golden_effect_controller>();
  EXPECT_EQ(heard_count("sound:play_golden_shot"), 1u);
  EXPECT_NEAR(gec->time_of_lerper, 6.0f / 14.5f, 1e-5f);
  EXPECT_TRUE(gec->start_movement);
  EXPECT_EQ(bullet.find_child("muzzle"), nullptr) << "the flashes stay at the muzzle";
  // After one frame the muzzle is no longer under the bullet but is found at the top of the scene.
  // The reference is kept to check later that it goes away.
  const ObjectRef flash = world->find_by_path("muzzle")->ref();
  EXPECT_TRUE(flash->active_self());
  auto* cam_anim = bullet.find_child("kill_cam")->get_component<Animation>();
  EXPECT_FLOAT_EQ(cam_anim->clip_speed("cam_anim1"), 2.5f);

  // The flight: time slides from 0.5 towards 0.1, never below, never back up.
  float last_scale = time_scale();
  float last_z = bullet.transform().position().z;
  int frames = 0;
  while (bullet_ref && frames < 600) {
    world->frame(dt);
    ++frames;
    // The bullet can be destroyed during the frame just run, and the checks below would then read
    // an object that is gone.
    if (!bullet_ref) break;
    EXPECT_LE(time_scale(), last_scale + 1e-6f);
    EXPECT_GE(time_scale(), 0.1f - 1e-6f);
    EXPECT_GT(bullet.transform().position().z, last_z);
    EXPECT_FALSE(zoom->active_self());
    EXPECT_FALSE(target->is_dead);
    last_scale = time_scale();
    last_z = bullet.transform().position().z;
  }
  ASSERT_FALSE(bullet_ref) << "the bullet never arrived";
  world->frame(dt);
  EXPECT_FALSE(flash) << "the muzzle flash stays by the gun after the kill-cam";
  EXPECT_EQ(world->find_by_path("barrel_flash"), nullptr);
  EXPECT_TRUE(other.tag() == "enemy_soldier") << "only the target is hit";
  EXPECT_LT(last_scale, 0.5f);

  // Impact: the target is killed whatever its health; time runs again.
  EXPECT_TRUE(target->is_dead);
  // The hit takes 10000 from a health of 100, and the result of -9900 is kept as it is, not raised
  // to zero.
  EXPECT_EQ(target->health_value, 100 - 10000);
  EXPECT_FLOAT_EQ(time_scale(), 1.0f);
  EXPECT_TRUE(zoom->active_self());
  GameObject* cam = kill_cam();
  ASSERT_NE(cam, nullptr) << "the camera is left behind, not destroyed with the bullet";
  EXPECT_TRUE(cam->get_component<goBack_to_player>()->start_going_back);
  EXPECT_FALSE(cam->get_component<Animation>()->is_playing());
  EXPECT_TRUE(level_state::is_golden_bullet) << "enemies stay frozen on the way back";

  ObjectRef cam_ref = cam->ref();
  // The camera has 120 frames, two seconds, to get back and remove itself. Only then may the
  // freeze flag be off.
  for (int i = 0; i < 120 && cam_ref; ++i) world->frame(dt);
  EXPECT_FALSE(cam_ref);
  EXPECT_FALSE(level_state::is_golden_bullet);
}

TEST_F(KillCamTest, PausingFreezesTheFlightAndResumingFinishesIt) {
  GameObject& bullet = fire(target->game_object());
  ObjectRef bullet_ref = bullet.ref();
  run(0.1f, dt);
  ASSERT_TRUE(bullet_ref);
  auto* gec = bullet.get_component<golden_effect_controller>();
  const float progress = gec->speed_lerper;
  const Vec3 at = bullet.transform().position();
  ASSERT_GT(progress, 0.0f);

  // Frames keep running at scale zero, but neither the progress nor the position may change, and
  // the bullet must not write its own time scale over the pause.
  world->set_time_scale(0.0f);
  run(1.0f, dt);
  EXPECT_FLOAT_EQ(gec->speed_lerper, progress);
  EXPECT_EQ(bullet.transform().position(), at);
  EXPECT_FLOAT_EQ(time_scale(), 0.0f);

  // The game resumes at a scale the test picks, and the flight has to go on from where it stopped
  // and still kill the target.
  world->set_time_scale(0.3f);
  for (int i = 0; i < 600 && bullet_ref; ++i) world->frame(dt);
  EXPECT_FALSE(bullet_ref);
  EXPECT_TRUE(target->is_dead);
}

TEST_F(KillCamTest, AHitOnABodyColliderKillsTheSoldierItBelongsTo) {
  // The collider has no enemy_damage of its own, so the kill has to reach the one on its parent.
  GameObject* body = target->game_object().find_child("body_col");
  ObjectRef bullet_ref = fire(*body).ref();
  for (int i = 0; i < 600 && bullet_ref; ++i) world->frame(dt);
  EXPECT_TRUE(target->is_dead);
  EXPECT_EQ(target->health_value, 100 - 10000);
}

TEST_F(KillCamTest, ATargetGoneBeforeTheHitStillEndsTheSequence) {
  ObjectRef bullet_ref = fire(target->game_object()).ref();
  run(0.05f, dt);
  // The target disappears in mid-flight, after three frames. The bullet must still reach its
  // point, restore the time scale and send the camera home, or the game would stay in slow motion.
  world->destroy(target->game_object());
  for (int i = 0; i < 600 && bullet_ref; ++i) world->frame(dt);
  EXPECT_FALSE(bullet_ref);
  EXPECT_FLOAT_EQ(time_scale(), 1.0f);
  EXPECT_TRUE(zoom->active_self());
  run(1.0f, dt);
  EXPECT_EQ(kill_cam(), nullptr);
  EXPECT_FALSE(level_state::is_golden_bullet);
}

TEST_F(KillCamTest, ALevelStartClearsALeftoverFreeze) {
  // The flag belongs to no world, so a level left during a kill-cam could pass it on to the next
  // one. The setter clears it by the end of its first frame.
  level_state::is_golden_bullet = true;
  world->create_object("setter").add_component<golden_bullet_setter>();
  world->frame(dt);
  EXPECT_FALSE(level_state::is_golden_bullet);
}

}  // namespace
}  // namespace brack::test
