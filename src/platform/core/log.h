// The game's one log. Every fixed line goes through here; tests capture it.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brack {

enum class LogLevel { debug, info, warning, error };

class Log {
 public:
  static Log& instance();

  void write(LogLevel level, std::string_view line);
  void debug(std::string_view line) { write(LogLevel::debug, line); }
  void info(std::string_view line) { write(LogLevel::info, line); }
  void warning(std::string_view line) { write(LogLevel::warning, line); }
  void error(std::string_view line) { write(LogLevel::error, line); }

  // The most recent lines at info level and above (the state dump lists them).
  const std::deque<std::string>& recent() const { return recent_; }
  void clear_recent() { recent_.clear(); }
  // Lines at or above this level are echoed to stderr (default: warning).
  void set_echo_level(LogLevel level) { echo_level_ = level; }
  LogLevel echo_level() const { return echo_level_; }

  using Sink = std::function<void(LogLevel, std::string_view)>;
  int add_sink(Sink sink);
  void remove_sink(int id);

 private:
  std::deque<std::string> recent_;
  std::size_t recent_cap_ = 20000;
  LogLevel echo_level_ = LogLevel::warning;
  std::vector<std::pair<int, Sink>> sinks_;
  int next_sink_ = 1;
};

inline Log& log() { return Log::instance(); }

// Records every line written while it lives (tests assert on it).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view text) const;  // some line contains `text`
  std::size_t count(std::string_view text) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  int sink_ = 0;
};

}  // namespace brack
