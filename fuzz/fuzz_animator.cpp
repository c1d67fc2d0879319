// Animator graphs (with their clips inline).
#include "fuzz_common.h"
#include "platform/anim/animator_graph.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  brack::parse_animator_graph_text(brack::fuzz::text(data, size), "animators/fuzz.json", error);
  return 0;
}
