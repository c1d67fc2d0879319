/*
 * Keeps the one log that all recorders append to, and searches it by whole line or by prefix.
 */
#include "support/message_recorder.h"

namespace brack::test {

std::vector<std::string>& MessageRecorder::heard() {
  static std::vector<std::string> lines;
  return lines;
}

std::size_t MessageRecorder::heard_count(const std::string& line) {
  return static_cast<std::size_t>(std::count(heard().begin(), heard().end(), line));
}

std::vector<std::string> MessageRecorder::heard_starting(const std::string& prefix) {
  std::vector<std::string> out;
  // Searching backwards from position 0 can match only at the start of the line.
  for (const std::string& line : heard())
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

}  // namespace brack::test
