/*
 * Keeps one shared table in which a text's id is its index in texts, so equal texts get equal ids.
 * Entries are only added, which keeps ids valid.
 */
#include "platform/core/name.h"

#include <deque>
#include <unordered_map>

namespace brack {

namespace {
// is_transparent, with equal_to<>, lets find() take a string_view without building a string.
struct Hash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept {
    return std::hash<std::string_view>{}(s);
  }
};
struct Table {
  // A deque, because growing it leaves references returned by str() valid.
  std::deque<std::string> texts{std::string()};  // id 0 is the empty name
  std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>> ids{{"", 0}};
};
Table& table() {
  static Table t;
  return t;
}
}  // namespace

Name::Name(std::string_view text) {
  Table& t = table();
  auto it = t.ids.find(text);
  if (it != t.ids.end()) {
    id_ = it->second;
    return;
  }
  id_ = static_cast<std::uint32_t>(t.texts.size());
  t.texts.emplace_back(text);
  t.ids.emplace(t.texts.back(), id_);
}

Name Name::find(std::string_view text) {
  Table& t = table();
  auto it = t.ids.find(text);
  Name n;
  if (it != t.ids.end()) n.id_ = it->second;
  return n;
}

const std::string& Name::str() const { return table().texts[id_]; }

}  // namespace brack
