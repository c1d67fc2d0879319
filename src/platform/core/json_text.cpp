/*
 * Turns JSON text into a document and checks numbers against the range of their destination.
 * read_json_file vets a file and reads it whole, then hands the text to parse_json_text, which
 * runs the library's SAX parser with CheckedSax as handler. The handler builds the tree through a
 * stack of open containers and keeps the first problem with its path, which parse_json_text shapes
 * into one line. Results are written to the out argument only on success, so a caller's old value
 * survives a failure.
 */
#include "platform/core/json_text.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

namespace brack {

namespace {

// Escapes a key for a JSON pointer, so that a slash inside it is not read as another level: "a/b"
// becomes "a~1b".
std::string escape_key(std::string_view key) {
  std::string out;
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

// Builds the document like the library's own parser, but keeps the JSON path
// of the value being read so an error can name it, and stops at kMaxJsonDepth.
class CheckedSax {
 public:
  using json = nlohmann::json;
  explicit CheckedSax(json& root) : root_(root) {}

  // The parser stops when a callback returns false. add() never gives null, so these scalar values
  // always let it go on.
  bool null() { return add(nullptr) != nullptr; }
  bool boolean(bool v) { return add(v) != nullptr; }
  bool number_integer(json::number_integer_t v) { return add(v) != nullptr; }
  bool number_unsigned(json::number_unsigned_t v) { return add(v) != nullptr; }
  bool number_float(json::number_float_t v, const json::string_t&) { return add(v) != nullptr; }
  bool string(json::string_t& v) { return add(std::move(v)) != nullptr; }
  bool binary(json::binary_t&) { return fail("binary values are not JSON text"); }
  bool start_object(std::size_t) { return open(json::object()); }
  // The key waits here until its value arrives. A nested object overwrites it, but by then open()
  // has already used it.
  bool key(json::string_t& k) {
    key_ = std::move(k);
    return true;
  }
  bool end_object() { return close(); }
  bool start_array(std::size_t) { return open(json::array()); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::json::exception& ex) {
    if (!problem_.empty()) return false;
    // 406 is the library's id for a number that overflows a double, such as 1e309.
    if (ex.id == 406) {
      problem_ = "number out of range (" + token + ")";
    } else {
      // The library's text is "[json.exception.parse_error.101] parse error at ...": keep the words.
      std::string what = ex.what();
      if (auto close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
      problem_ = "not valid JSON at byte " + std::to_string(position) + " (" + what + ")";
    }
    path_ = slot_path();
    return false;
  }

  const std::string& problem() const { return problem_; }
  const std::string& path() const { return path_; }

 private:
  struct Open {
    // Points into the tree under root_. Only the innermost container grows, so a parent's array
    // cannot reallocate and move this value while it is open.
    json* value;
    std::string path;  // JSON pointer of this container
  };

  // Path of the value about to be stored. In an array the current size is the next index, so after
  // two elements of /items it gives /items/2.
  std::string slot_path() const {
    if (open_.empty()) return "/";
    const Open& top = open_.back();
    if (top.value->is_array()) return top.path + "/" + std::to_string(top.value->size());
    return top.path + "/" + escape_key(key_);
  }

  bool fail(std::string problem) {
    if (problem_.empty()) {
      problem_ = std::move(problem);
      path_ = slot_path();
    }
    return false;
  }

  // Stores a value as the root, the next array element or the member named by key_, and returns
  // its address in the tree for open() to keep.
  template <class V>
  json* add(V&& v) {
    if (open_.empty()) {
      root_ = json(std::forward<V>(v));
      return &root_;
    }
    json& top = *open_.back().value;
    if (top.is_array()) {
      // Parentheses matter: json{v} could wrap the value in a one-element array.
      top.push_back(json(std::forward<V>(v)));
      return &top.back();
    }
    // A repeated key lands in the same slot, so its last value wins.
    json& slot = top[key_];
    slot = json(std::forward<V>(v));
    return &slot;
  }

  bool open(json empty) {
    // Checked before anything is added: 256 containers may be open at once, and the next one
    // fails.
    if (open_.size() >= static_cast<std::size_t>(kMaxJsonDepth))
      return fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    // Taken before add(), which grows the array and would shift the index by one. The root's path
    // is empty so that its members read "/a" and not "//a".
    std::string path = open_.empty() ? std::string() : slot_path();
    json* v = add(std::move(empty));
    open_.push_back({v, std::move(path)});
    return true;
  }

  // The finished container already sits in its parent, so only the stack entry goes.
  bool close() {
    open_.pop_back();
    return true;
  }

  json& root_;
  std::vector<Open> open_;
  std::string key_;
  std::string problem_;
  std::string path_;
};

}  // namespace

bool parse_json_text(std::string_view text, const std::string& file, nlohmann::json& out,
                     std::string& error) {
  nlohmann::json doc;
  CheckedSax sax(doc);
  bool ok = false;
  try {
    ok = nlohmann::json::sax_parse(text, &sax);
  } catch (const nlohmann::json::exception& e) {
    // sax_parse reports through parse_error; this is only a guard.
    error = file + ": /: " + e.what();
    return false;
  }
  if (!ok) {
    // A path hundreds of levels deep says no more than its two ends.
    constexpr std::size_t kShownPath = 160;
    std::string path = sax.path().empty() ? "/" : sax.path();
    // A 400-character path becomes its first 80 characters, "..." and its last 80.
    if (path.size() > kShownPath) path = path.substr(0, kShownPath / 2) + "..." + path.substr(path.size() - kShownPath / 2);
    error = file + ": " + path + ": " +
            (sax.problem().empty() ? "not valid JSON" : sax.problem());
    return false;
  }
  out = std::move(doc);
  return true;
}

bool read_json_file(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
  std::error_code ec;
  // The error_code overload does not throw; a failed lookup gives a status that is neither folder
  // nor regular file and ends in the second message below.
  const auto status = std::filesystem::status(file, ec);
  if (std::filesystem::is_directory(status)) {
    error = file.string() + ": is a folder, not a file";
    return false;
  }
  if (!std::filesystem::is_regular_file(status)) {
    error = file.string() + ": cannot be read (no such file)";
    return false;
  }
  const auto size = std::filesystem::file_size(file, ec);
  if (!ec && size > kMaxJsonFileBytes) {
    error = file.string() + ": is larger than " + std::to_string(kMaxJsonFileBytes >> 20) + " MB";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  // An empty file sets the fail bit on text, not on in, so it passes the next check and the parser
  // reports it.
  if (in) text << in.rdbuf();
  if (!in || in.bad()) {
    error = file.string() + ": cannot be read";
    return false;
  }
  return parse_json_text(text.str(), file.string(), out, error);
}

bool json_to_int(const nlohmann::json& j, long long min, long long max, long long& out,
                 std::string& problem) {
  long long v = 0;
  // Must come before is_number_integer(), which is true for unsigned values too; reading one above
  // the signed maximum as signed would change its value.
  if (j.is_number_unsigned()) {
    const auto u = j.get<nlohmann::json::number_unsigned_t>();
    if (u > static_cast<unsigned long long>(max)) {
      problem = "whole number out of range " + std::to_string(min) + ".." + std::to_string(max);
      return false;
    }
    v = static_cast<long long>(u);
  } else if (j.is_number_integer()) {
    v = j.get<nlohmann::json::number_integer_t>();
  } else if (j.is_number_float()) {
    // 3.0 is a whole number written as a real; 3.5 or 1e300 is not.
    const double d = j.get<double>();
    // The negated comparison also turns away NaN, which equals nothing.
    if (!(std::floor(d) == d) || d < static_cast<double>(min) || d > static_cast<double>(max)) {
      problem = std::floor(d) == d ? "whole number out of range " + std::to_string(min) + ".." +
                                         std::to_string(max)
                                   : "expected a whole number";
      return false;
    }
    v = static_cast<long long>(d);
  } else {
    problem = "expected a whole number";
    return false;
  }
  // The signed branch has not been checked yet, and the unsigned one only against max: a 3 with
  // min 5 is caught here.
  if (v < min || v > max) {
    problem = "whole number out of range " + std::to_string(min) + ".." + std::to_string(max);
    return false;
  }
  out = v;
  return true;
}

bool json_to_int(const nlohmann::json& j, int& out, std::string& problem) {
  long long v = 0;
  // The limits of int are passed down so that the cast below cannot lose anything.
  if (!json_to_int(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v, problem))
    return false;
  out = static_cast<int>(v);
  return true;
}

bool json_to_float(const nlohmann::json& j, float& out, std::string& problem) {
  if (!j.is_number()) {
    problem = "expected a number";
    return false;
  }
  const double d = j.get<double>();
  // Compared as a double before the cast, because converting an out-of-range value to float is
  // undefined. 1e39 is refused; 0.1 passes and is merely rounded.
  if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
    problem = "number out of a float's range";
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

}  // namespace brack
