// Checked reading of animation content: every problem becomes one line
// "FILE: JSON_PATH: problem", the way scene files report theirs.
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace brack::anim_json {

// Parses a whole file's text; on a syntax error `error` is one line naming the
// file, the byte offset and the parser's complaint.
bool parse_text(std::string_view text, const std::string& file, nlohmann::json& out,
                std::string& error);

// JSON pointer of `key` below `path`, escaped as RFC 6901 asks.
std::string child(const std::string& path, std::string_view key);
std::string child(const std::string& path, std::size_t index);

class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}

  const std::string& file() const { return file_; }
  const std::string& error() const { return error_; }
  bool failed() const { return !error_.empty(); }
  // Records the first problem only; always returns false.
  bool fail(const std::string& path, std::string_view problem);

  bool object(const nlohmann::json& j, const std::string& path);
  bool array(const nlohmann::json& j, const std::string& path);
  // Rejects keys outside `allowed`, so a misspelt field never silently drops.
  bool only_keys(const nlohmann::json& obj, const std::string& path,
                 std::initializer_list<std::string_view> allowed);
  bool number(const nlohmann::json& j, const std::string& path, float& out);
  bool boolean(const nlohmann::json& j, const std::string& path, bool& out);
  bool string(const nlohmann::json& j, const std::string& path, std::string& out);
  bool vec3(const nlohmann::json& j, const std::string& path, Vec3& out);

  // Optional members: absent keeps `out`.
  bool opt_number(const nlohmann::json& obj, const std::string& path, const char* key, float& out);
  bool opt_boolean(const nlohmann::json& obj, const std::string& path, const char* key, bool& out);
  bool opt_string(const nlohmann::json& obj, const std::string& path, const char* key,
                  std::string& out);

 private:
  std::string file_;
  std::string error_;
};

}  // namespace brack::anim_json
