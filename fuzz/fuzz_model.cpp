// Models: part hierarchies of primitives.
#include "fuzz_common.h"
#include "platform/assets/model.h"
#include "platform/core/json_text.h"

// Parses the input as JSON and builds a model from it; text that is not valid JSON never reaches
// the model parser.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nlohmann::json j;
  std::string error;
  if (!brack::parse_json_text(brack::fuzz::text(data, size), "models/fuzz.json", j, error)) return 0;
  brack::parse_model(j, "models/fuzz.json", "models/fuzz", nullptr, error);
  return 0;
}
