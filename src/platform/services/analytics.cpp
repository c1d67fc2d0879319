#include "platform/services/analytics.h"

#include <ctime>
#include <fstream>

#include "platform/core/log.h"

namespace brack {

namespace {
std::string utc_stamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}
}  // namespace

void JsonLinesAnalytics::custom_event(const std::string& name, const nlohmann::json& data) { append(name, data); }

void JsonLinesAnalytics::store_opened(const std::string& store_type) {
  append("store_opened", {{"store_type", store_type}});
}

void JsonLinesAnalytics::append(const std::string& event, const nlohmann::json& data) {
  nlohmann::json line = {{"time", utc_stamp()}, {"event", event}, {"data", data}};
  // One line per event, opened for appending each time: a crash loses at
  // most the event being written, never the file.
  std::ofstream out(file_, std::ios::app);
  if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  if (!out && !warned_) {
    warned_ = true;
    log().warning("analytics: cannot append to " + file_.string());
  }
}

}  // namespace brack
