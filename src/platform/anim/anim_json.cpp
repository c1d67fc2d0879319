/*
 * Checks and reads JSON values for animation content, turning the first problem into one line that
 * names the file and the place in it. The typed readers return true on success and otherwise go
 * through fail, whose false result lets a caller stop at once. child builds the paths those
 * messages carry.
 */
#include "platform/anim/anim_json.h"

#include <cmath>

#include "platform/core/field_codec.h"
#include "platform/core/json_text.h"

namespace brack::anim_json {

bool parse_text(std::string_view text, const std::string& file, nlohmann::json& out,
                std::string& error) {
  return parse_json_text(text, file, out, error);
}

// Escaping keeps a slash inside a key from reading as another level: "a/b" below "/clips" becomes
// "/clips/a~1b".
std::string child(const std::string& path, std::string_view key) {
  std::string out = path;
  out += '/';
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

std::string child(const std::string& path, std::size_t index) {
  return path + "/" + std::to_string(index);
}

bool Reader::fail(const std::string& path, std::string_view problem) {
  if (error_.empty()) {
    error_ = file_;
    error_ += ": ";
    // The document root has an empty path, so it is shown as "/" to keep the message's three parts
    // visible.
    error_ += path.empty() ? std::string("/") : path;
    error_ += ": ";
    error_ += problem;
  }
  return false;
}

bool Reader::object(const nlohmann::json& j, const std::string& path) {
  if (j.is_object()) return true;
  return fail(path, std::string("expected an object, found ") + json_kind(j));
}

bool Reader::array(const nlohmann::json& j, const std::string& path) {
  if (j.is_array()) return true;
  return fail(path, std::string("expected a list, found ") + json_kind(j));
}

// Call object first: over a list with elements, it.key() throws instead of reporting a problem.
bool Reader::only_keys(const nlohmann::json& obj, const std::string& path,
                       std::initializer_list<std::string_view> allowed) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    bool known = false;
    for (std::string_view a : allowed) known = known || it.key() == a;
    if (!known) return fail(child(path, it.key()), "unknown field \"" + it.key() + "\"");
  }
  return true;
}

bool Reader::number(const nlohmann::json& j, const std::string& path, float& out) {
  if (!j.is_number()) return fail(path, std::string("expected a number, found ") + json_kind(j));
  std::string problem;
  // Being a number is not enough: json_to_float can still refuse one, and its own words then
  // become the message.
  if (!json_to_float(j, out, problem)) return fail(path, problem);
  return true;
}

bool Reader::boolean(const nlohmann::json& j, const std::string& path, bool& out) {
  if (!j.is_boolean()) return fail(path, std::string("expected a bool, found ") + json_kind(j));
  out = j.get<bool>();
  return true;
}

bool Reader::string(const nlohmann::json& j, const std::string& path, std::string& out) {
  if (!j.is_string()) return fail(path, std::string("expected a string, found ") + json_kind(j));
  out = j.get<std::string>();
  return true;
}

bool Reader::vec3(const nlohmann::json& j, const std::string& path, Vec3& out) {
  if (!j.is_array() || j.size() != 3)
    return fail(path, std::string("expected [x, y, z], found ") + json_kind(j));
  // A bad element is reported under its own index, such as "/2", and the components before it have
  // already been written to out.
  for (std::size_t i = 0; i < 3; ++i)
    if (!number(j[i], child(path, i), out[static_cast<int>(i)])) return false;
  return true;
}

bool Reader::opt_number(const nlohmann::json& obj, const std::string& path, const char* key,
                        float& out) {
  // find also returns end() for a value that is not an object, which would pass as an absent
  // field, so check with object first. A key present with null is not absent and fails in number.
  auto it = obj.find(key);
  return it == obj.end() || number(*it, child(path, key), out);
}

bool Reader::opt_boolean(const nlohmann::json& obj, const std::string& path, const char* key,
                         bool& out) {
  auto it = obj.find(key);
  return it == obj.end() || boolean(*it, child(path, key), out);
}

bool Reader::opt_string(const nlohmann::json& obj, const std::string& path, const char* key,
                        std::string& out) {
  auto it = obj.find(key);
  return it == obj.end() || string(*it, child(path, key), out);
}

}  // namespace brack::anim_json
