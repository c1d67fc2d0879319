// What downloads in flight cost a frame: the web client's one poll per frame
// while transfers from a silent server, a 2 GB reply and an endless reply
// are open, against the same poll with nothing in flight. The faulty
// transfers are renewed as they end, so every measured poll has them all.
// Needs python3 and openssl for the local HTTPS server; without them the
// faulty cases report an error and the idle baseline still runs.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/net/promo_server.h"
#include "platform/net/web_client.h"

namespace brack {
namespace {

constexpr int kTransfers = 9;  // as many as the link service opens at start-up

WebConfig bench_config(const test::PromoServer& server) {
  WebConfig c;
  c.ca_file = server.ca_file().string();
  c.limits.total_timeout_ms = 2000;
  c.limits.max_picture_bytes = 4 * 1024 * 1024;
  return c;
}

void BM_PollNothingInFlight(benchmark::State& state) {
  WebClient client;
  for (auto _ : state) {
    client.poll();
    benchmark::DoNotOptimize(client.in_flight());
  }
}
BENCHMARK(BM_PollNothingInFlight);

void poll_with_faults(benchmark::State& state, const char* fault) {
  test::PromoServer* server = test::PromoServer::shared();
  if (!server) {
    state.SkipWithError("no local promotion server");
    return;
  }
  WebClient client(bench_config(*server));
  const std::string url = server->base() + "fault/" + fault;
  std::vector<std::shared_ptr<WebRequest>> open;
  auto refill = [&] {
    std::erase_if(open, [](const auto& r) { return r->done(); });
    while (open.size() < kTransfers) open.push_back(client.get(url, WebBody::picture));
  };
  refill();
  for (auto _ : state) {
    client.poll();
    state.PauseTiming();
    refill();
    state.ResumeTiming();
  }
  state.counters["peak_body_bytes"] = static_cast<double>(client.peak_body_bytes());
}

void BM_PollSilentServer(benchmark::State& state) { poll_with_faults(state, "hang"); }
void BM_PollTwoGigabyteReplies(benchmark::State& state) { poll_with_faults(state, "huge"); }
void BM_PollEndlessReplies(benchmark::State& state) { poll_with_faults(state, "chunked"); }
BENCHMARK(BM_PollSilentServer)->Iterations(3000);
BENCHMARK(BM_PollTwoGigabyteReplies)->Iterations(3000);
BENCHMARK(BM_PollEndlessReplies)->Iterations(3000);

}  // namespace
}  // namespace brack
