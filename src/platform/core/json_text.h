// Reading content JSON: the one parser every loader goes through (scenes,
// templates, levels, models, animators, scripts). A file that is not JSON, a
// number outside a double's range (1e309) or a value nested deeper than
// kMaxJsonDepth gives one line "FILE: JSON_PATH: problem" instead of an
// exception, so no loader can let the library's errors escape.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace brack {

// Deep enough for any object tree we author (each child level is two JSON
// levels), shallow enough that walking it recursively never nears the stack's end.
constexpr int kMaxJsonDepth = 256;
// Larger than any content file; a bigger one is a mistake, not content.
constexpr std::uintmax_t kMaxJsonFileBytes = 64u << 20;

bool parse_json_text(std::string_view text, const std::string& file, nlohmann::json& out,
                     std::string& error);
// Reads and parses a file; a folder, a missing or an oversized file is one line too.
bool read_json_file(const std::filesystem::path& file, nlohmann::json& out, std::string& error);

// Whole numbers and reals checked against the range of what they go into.
// The problem, when false, is one phrase for the caller's line.
bool json_to_int(const nlohmann::json& j, long long min, long long max, long long& out,
                 std::string& problem);
bool json_to_int(const nlohmann::json& j, int& out, std::string& problem);
bool json_to_float(const nlohmann::json& j, float& out, std::string& problem);

}  // namespace brack
