// Engine core costs: a named message against the plain virtual call it
// replaces, and the update pass over a crowd of behaviours.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench_call_target.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace brack {

class bench_target : public Behaviour {
  BRACK_BEHAVIOUR(bench_target)
 public:
  static void reflect(TypeBuilder<bench_target>& t) {
    t.field("hits", &bench_target::hits).message<&bench_target::take_hit>("take_hit");
  }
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

// A real indirect call through the vtable (its target is in another file;
// see bench_call_target.h), the cost a named message is measured against.
void BM_VirtualCall(benchmark::State& state) {
  std::unique_ptr<HitTaker> taker = make_hit_taker();
  HitTaker* target = taker.get();
  for (auto _ : state) {
    benchmark::DoNotOptimize(target);
    target->take_hit(1);
  }
  benchmark::DoNotOptimize(target->hits());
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

// Both in one run, so the ratio the goal speaks of (3 or less) is read
// directly: a batch of real virtual calls, then the same number of named
// sends to a soldier-like object, each timed by itself.
void BM_NamedMessageOverVirtualCall(benchmark::State& state) {
  constexpr int kBatch = 1000;
  std::unique_ptr<HitTaker> taker = make_hit_taker();
  HitTaker* target = taker.get();
  World world;
  GameObject& o = world.create_object("Target");
  o.add_component<bench_ticker>();
  o.add_component<bench_ticker>();
  o.add_component<bench_target>();
  const Name message("take_hit");
  const Value arg = 1;
  double virtual_s = 0.0, named_s = 0.0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kBatch; ++i) {
      benchmark::DoNotOptimize(target);
      target->take_hit(1);
    }
    const auto t1 = std::chrono::steady_clock::now();
    for (int i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(world.send(o, message, arg));
    const auto t2 = std::chrono::steady_clock::now();
    virtual_s += std::chrono::duration<double>(t1 - t0).count();
    named_s += std::chrono::duration<double>(t2 - t1).count();
  }
  const double calls = static_cast<double>(state.iterations()) * kBatch;
  state.counters["virtual_ns"] = virtual_s * 1e9 / calls;
  state.counters["named_ns"] = named_s * 1e9 / calls;
  state.counters["ratio"] = named_s / virtual_s;
}
BENCHMARK(BM_NamedMessageOverVirtualCall);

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
