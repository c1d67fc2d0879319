// Engine core costs: a named message against the plain virtual call it
// replaces, and the update pass over a crowd of behaviours.
#include <benchmark/benchmark.h>

#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace brack {

class bench_target : public Behaviour {
  BRACK_BEHAVIOUR(bench_target)
 public:
  static void reflect(TypeBuilder<bench_target>& t) {
    t.field("hits", &bench_target::hits).message<&bench_target::take_hit>("take_hit");
  }
  virtual void take_hit_virtual(int amount) { hits += amount; }
  void take_hit(int amount) { hits += amount; }
  int hits = 0;
};
BRACK_REGISTER(bench_target)

class bench_ticker : public Behaviour {
  BRACK_BEHAVIOUR(bench_ticker)
 public:
  static void reflect(TypeBuilder<bench_ticker>& t) { t.field("ticks", &bench_ticker::ticks); }
  void update() override { ++ticks; }
  int ticks = 0;
};
BRACK_REGISTER(bench_ticker)

namespace {

void BM_VirtualCall(benchmark::State& state) {
  World world;
  GameObject& o = world.create_object("Target");
  bench_target* t = o.add_component<bench_target>();
  Behaviour* as_base = t;
  for (auto _ : state) {
    benchmark::DoNotOptimize(as_base);
    static_cast<bench_target*>(as_base)->take_hit_virtual(1);
  }
  benchmark::DoNotOptimize(t->hits);
}
BENCHMARK(BM_VirtualCall);

void BM_NamedMessage(benchmark::State& state) {
  World world;
  GameObject& o = world.create_object("Target");
  // A few other behaviours on the object, as a soldier has.
  o.add_component<bench_ticker>();
  o.add_component<bench_ticker>();
  bench_target* t = o.add_component<bench_target>();
  const Name message("take_hit");
  const Value arg = 1;
  for (auto _ : state) benchmark::DoNotOptimize(world.send(o, message, arg));
  benchmark::DoNotOptimize(t->hits);
}
BENCHMARK(BM_NamedMessage);

void BM_NamedMessageByText(benchmark::State& state) {
  World world;
  GameObject& o = world.create_object("Target");
  o.add_component<bench_target>();
  for (auto _ : state) benchmark::DoNotOptimize(world.send(o, "take_hit", 1));
}
BENCHMARK(BM_NamedMessageByText);

void BM_UpdatePass(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  World world;
  for (int i = 0; i < count; ++i) world.create_object("Ticker" + std::to_string(i)).add_component<bench_ticker>();
  world.frame(1.0f / 60.0f);  // starts run
  for (auto _ : state) world.frame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns_per_behaviour"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdatePass)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brack
