// Promotion lists from the link servers: any bytes split into links, fill the
// interstitial and native caches within their bounds, and pass or fail the
// house-ad rule. The first bytes pick the cache sizes and positions the game
// would take from its scene.
#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz_common.h"
#include "promo/promo_lists.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const int first_picture = in.ConsumeIntegralInRange(-2, 40);
  const int total = in.ConsumeIntegralInRange(-2, 40);
  const int fetch = in.ConsumeIntegralInRange(-2, 40);
  const auto slots = in.ConsumeIntegralInRange<std::size_t>(0, 12);
  const int native_total = in.ConsumeIntegralInRange(-2, 40);
  const auto native_slots = in.ConsumeIntegralInRange<std::size_t>(0, 12);
  const std::string own = in.ConsumeRandomLengthString(64);
  const std::string text = in.ConsumeRemainingBytesAsString();

  const auto list = brack::promo::split_list(text);
  const auto commas = brack::promo::split_commas(text);
  for (const auto& piece : list)
    if (piece.empty()) __builtin_trap();  // empty pieces are dropped

  std::vector<std::string> inst_links(slots);
  int stored = 0;
  brack::promo::fill_inst_links(list, first_picture, total, fetch, inst_links, stored);
  // A second call carries on from the first, as the game's does.
  brack::promo::fill_inst_links(commas, first_picture, total, fetch, inst_links, stored);
  if (inst_links.size() != slots) __builtin_trap();

  std::vector<std::string> links(native_slots), names(native_slots);
  brack::promo::fill_native(list, native_total, links, names);
  for (const auto& link : list) {
    (void)brack::promo::app_id_of(link);
    (void)brack::promo::may_promote(link, own);
  }
  return 0;
}
