// Harness scripts: any bytes give actions or one error line.
#include "app/script.h"
#include "fuzz_common.h"
#include "platform/core/json_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nlohmann::json j;
  std::string error;
  if (!brack::parse_json_text(brack::fuzz::text(data, size), "script.json", j, error)) return 0;
  std::vector<brack::ScriptAction> actions;
  brack::parse_script(j, actions, error);
  return 0;
}
