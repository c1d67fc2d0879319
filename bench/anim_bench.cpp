// Animation step cost: a level's worth of soldiers on the soldier graph
// (demo_soldier model, 11 animated joints of 21 parts), and guns on plain clips.
#include <benchmark/benchmark.h>

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/assets/content_library.h"
#include "platform/assets/model_instance.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace brack {
namespace {

struct Crowd {
  ContentLibrary content{ContentLibrary::default_root()};
  World world{{true, &content}};
  std::vector<Animator*> animators;
  std::vector<Animation*> animations;

  void soldiers(int n) {
    for (int i = 0; i < n; ++i) {
      GameObject& o = world.create_object("soldier" + std::to_string(i));
      o.transform().set_position({static_cast<float>(i % 40), 0.0f, static_cast<float>(i / 40)});
      auto* m = o.add_component<ModelInstance>();
      m->model.path = "models/demo_soldier";
      m->awake();
      auto* a = o.add_component<Animator>();
      a->set_controller("animators/soldier");
      animators.push_back(a);
    }
  }
  void rifles(int n) {
    for (int i = 0; i < n; ++i) {
      GameObject& o = world.create_object("rifle" + std::to_string(i));
      auto* m = o.add_component<ModelInstance>();
      m->model.path = "models/demo_rifle";
      m->awake();
      auto* a = o.add_component<Animation>();
      a->set_clips("animators/rifle.clips");
      a->play("Idle");
      animations.push_back(a);
    }
  }
};

// Walking soldiers: one state, one clip sampled and written per soldier.
void BM_SoldierAnimatorsWalking(benchmark::State& state) {
  Crowd c;
  c.soldiers(static_cast<int>(state.range(0)));
  auto& sys = AnimationSystem::of(c.world);
  sys.advance(1.0f / 60.0f);  // bind the parts outside the timing
  for (auto _ : state) sys.advance(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SoldierAnimatorsWalking)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Soldiers kept switching between states as game code drives them: every
// frame a share of them is blending two clips and evaluating transitions.
void BM_SoldierAnimatorsFighting(benchmark::State& state) {
  Crowd c;
  int n = static_cast<int>(state.range(0));
  c.soldiers(n);
  auto& sys = AnimationSystem::of(c.world);
  for (int i = 0; i < n; ++i) c.animators[static_cast<std::size_t>(i)]->set_bool("running", i % 2 == 0);
  sys.advance(1.0f / 60.0f);
  int frame = 0;
  for (auto _ : state) {
    // Every soldier flips its orders about once a second, staggered.
    for (int i = frame % 60; i < n; i += 60) {
      Animator* a = c.animators[static_cast<std::size_t>(i)];
      bool shoot = !a->get_bool("shoot");
      a->set_bool("hide", true);
      a->set_bool("attack", shoot);
      a->set_bool("shoot", shoot);
    }
    sys.advance(1.0f / 60.0f);
    ++frame;
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SoldierAnimatorsFighting)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The queries soldier behaviours make every frame.
void BM_AnimatorQueries(benchmark::State& state) {
  Crowd c;
  c.soldiers(1);
  Animator* a = c.animators.front();
  for (auto _ : state) {
    benchmark::DoNotOptimize(a->is_tag("firing_stand_tag"));
    benchmark::DoNotOptimize(a->is_name("shooting_state"));
    a->set_bool("scared_run", true);
    benchmark::DoNotOptimize(a->get_float("mover_speed"));
  }
}
BENCHMARK(BM_AnimatorQueries);

void BM_RifleAnimations(benchmark::State& state) {
  Crowd c;
  c.rifles(static_cast<int>(state.range(0)));
  auto& sys = AnimationSystem::of(c.world);
  sys.advance(1.0f / 60.0f);
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 30 == 0)
      for (Animation* a : c.animations) a->cross_fade(a->is_playing("Reload") ? "Idle" : "Reload", 0.3f);
    sys.advance(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RifleAnimations)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brack

BENCHMARK_MAIN();
