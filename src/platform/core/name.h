// Interned names: message names, tags and field names compare as integers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brack {

class Name {
 public:
  constexpr Name() = default;
  // Interns `text` (adds it to the table when new).
  explicit Name(std::string_view text);
  // Looks `text` up without adding it; an unknown text gives the empty Name.
  static Name find(std::string_view text);

  std::uint32_t id() const { return id_; }
  bool empty() const { return id_ == 0; }
  const std::string& str() const;
  friend bool operator==(Name a, Name b) { return a.id_ == b.id_; }
  friend auto operator<=>(Name a, Name b) { return a.id_ <=> b.id_; }

 private:
  std::uint32_t id_ = 0;
};

}  // namespace brack

template <>
struct std::hash<brack::Name> {
  std::size_t operator()(brack::Name n) const noexcept { return n.id(); }
};
