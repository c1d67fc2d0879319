// The geolocation reply: any bytes give a country name or none.
#include "fuzz_common.h"
#include "promo/promo_lists.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string country = brack::promo::country_from_reply(brack::fuzz::text(data, size));
  // A name is one piece of the reply: never longer, never holding a separator.
  if (country.size() > size || country.find_first_of(",:\"") != std::string::npos) __builtin_trap();
  return 0;
}
