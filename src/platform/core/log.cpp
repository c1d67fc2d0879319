/*
 * Sends each line to a bounded list of recent lines, to stderr and to the registered sinks, in
 * that order. The list and stderr each filter by level, while sinks receive every line. LogCapture
 * is such a sink, copying lines until its destructor unregisters it.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>

namespace brack {

Log& Log::instance() {
  static Log log;
  return log;
}

void Log::write(LogLevel level, std::string_view line) {
  if (level >= LogLevel::info) {
    recent_.emplace_back(line);
    if (recent_.size() > recent_cap_) recent_.pop_front();
  }
  if (level >= echo_level_) {
    // Indexed by LogLevel, so the order must match the enum.
    static const char* const kPrefix[] = {"debug", "info", "warning", "error"};
    std::fprintf(stderr, "[%s] %.*s\n", kPrefix[static_cast<int>(level)],
                 static_cast<int>(line.size()), line.data());
  }
  // A sink must not add or remove sinks during its call, as that would change the vector being
  // walked.
  for (auto& [id, sink] : sinks_) sink(level, line);
}

int Log::add_sink(Sink sink) {
  sinks_.emplace_back(next_sink_, std::move(sink));
  return next_sink_++;
}

void Log::remove_sink(int id) {
  sinks_.erase(std::remove_if(sinks_.begin(), sinks_.end(),
                              [id](const auto& s) { return s.first == id; }),
               sinks_.end());
}

LogCapture::LogCapture() {
  sink_ = Log::instance().add_sink(
      [this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() { Log::instance().remove_sink(sink_); }

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

std::size_t LogCapture::count(std::string_view text) const {
  return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
    return l.find(text) != std::string::npos;
  }));
}

}  // namespace brack
