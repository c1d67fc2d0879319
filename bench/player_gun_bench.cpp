// One frame of the player's gun in a level-sized range: the crosshair ray and
// the state machine every frame, plus a shot (ray, hit classification, bullet
// creation) on the frames the fire rate allows, against a few hundred static
// colliders and a few dozen soldier figures.
#include <benchmark/benchmark.h>

#include "core/game_data.h"
#include "platform/anim/animation.h"
#include "platform/assets/content_library.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "player/Gun.h"

namespace brack {
namespace {

// The content library and the preferences come before the world, which is given their addresses,
// so they are destroyed after it. The gun belongs to the world and is only pointed to here.
struct Range {
  ContentLibrary content{ContentLibrary::default_root()};
  std::unique_ptr<PrefStore> prefs = PrefStore::open_in_memory();
  World world{{true, &content, prefs.get()}};
  Gun* gun = nullptr;

  Range(int blocks, int soldiers) {
    world.add_service(std::make_unique<Physics>());
    GameObject& cam = world.create_object("Camera");
    cam.set_tag("MainCamera");
    cam.add_component<Camera>();
    const char* tags[] = {"sand", "wood", "metal", "wall", "water", "blocker"};
    for (int i = 0; i < blocks; ++i) {
      GameObject& o = world.create_object("block" + std::to_string(i));
      o.set_tag(tags[i % 6]);
      // Twenty columns 6 apart, five rows 15 apart, then a new layer 3 higher after every 100
      // blocks. Block 137 is in column 17, row 1, layer 1, at (42, 3, 55).
      o.transform().set_position({static_cast<float>(i % 20) * 6.0f - 60.0f, static_cast<float>(i / 100) * 3.0f,
                                  40.0f + static_cast<float>((i / 20) % 5) * 15.0f});
      o.add_component<BoxCollider>()->size = Vec3(2.0f);
    }
    for (int i = 0; i < soldiers; ++i) {
      GameObject& root = world.create_object("soldier" + std::to_string(i));
      root.set_tag("enemy_soldier");
      // The soldiers stand in a line at z = 30, nearer than the first row of blocks at z = 40.
      root.transform().set_position({static_cast<float>(i) * 2.0f - 30.0f, 0.0f, 30.0f});
      GameObject& head = world.create_object("head", &root);
      head.set_tag("head");
      // Local to the root, so the head stays 1.7 above wherever the soldier stands. The colliders
      // and their head and body tags sit on the children, while the root carries the soldier tag.
      head.transform().set_local_position({0.0f, 1.7f, 0.0f});
      head.add_component<BoxCollider>()->size = Vec3(0.3f);
      GameObject& body = world.create_object("body", &root);
      body.set_tag("body");
      body.transform().set_local_position({0.0f, 1.0f, 0.0f});
      body.add_component<BoxCollider>()->size = Vec3(0.5f, 1.2f, 0.3f);
    }
    game_data::Instance(world)->ist_clip_size = 1;
    GameObject& g = world.create_object("Gun");
    // Kept inactive until the clips, bullet template and crosshair are set, so the gun does not
    // start up half configured.
    g.set_active(false);
    auto* a = g.add_component<Animation>();
    a->set_clips("animators/rifle.clips");
    gun = g.add_component<Gun>();
    gun->gun_with_animator = false;
    gun->SemiAuto = true;
    std::string error;
    gun->player_bullet.path = "templates/player/player_bullet";
    gun->player_bullet.tmpl = content.load_template(gun->player_bullet.path, error);
    GameObject& crosshair = world.create_object("Crosshair");
    crosshair.add_component<Image>();
    gun->crosshair = ObjectRef(&crosshair);
    g.set_active(true);
    // Runs the first frame here, which keeps start-up work out of the timing.
    world.frame(1.0f / 60.0f);
  }
};

void BM_GunFrame(benchmark::State& state) {
  // Keeps log messages below error level from being echoed, since printing would swamp the frame
  // cost.
  Log::instance().set_echo_level(LogLevel::error);
  Range range(static_cast<int>(state.range(0)), 30);
  for (auto _ : state) {
    // Asked for on every frame, like a held trigger. Each iteration advances game time by 1/60 s
    // however long it really takes, so the firing pace does not depend on the machine.
    range.gun->Shoot();
    range.world.frame(1.0f / 60.0f);
  }
  // The 60 is the 30 soldiers with a head and a body collider each, so 200 blocks give 260. It
  // must follow the soldier count passed to the range.
  state.counters["colliders"] = static_cast<double>(state.range(0) + 60);
}
BENCHMARK(BM_GunFrame)->Arg(200)->Arg(600)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brack
