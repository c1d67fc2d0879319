// Interface enums read from content as their name ("radial360") or their
// number; anything else stops the load with the file and JSON path.
#pragma once

#include <cstddef>
#include <string>

#include "platform/core/field_codec.h"
#include "platform/core/json_text.h"

namespace brack {

// A name's position in `names` is the number it stands for, so the list must follow the
// enumerators from 0 with no gaps; with the TextAlignment list, "middle_center" is at index 4 and
// reads the same as the number 4. `out` is written only on success, so a failed read leaves the
// caller's value as it was.
template <class E, std::size_t N>
bool read_named_enum(const nlohmann::json& j, E& out, FieldReadContext& ctx,
                     const char* const (&names)[N]) {
  std::string list;
  for (std::size_t i = 0; i < N; ++i) list += (i ? ", " : "") + std::string(names[i]);
  if (j.is_string()) {
    // The match is exact, case included.
    for (std::size_t i = 0; i < N; ++i)
      if (j.get_ref<const std::string&>() == names[i]) {
        out = static_cast<E>(i);
        return true;
      }
    return ctx.fail("unknown value \"" + j.get<std::string>() + "\" (one of " + list + ")");
  }
  if (j.is_number_integer()) {
    long long v = 0;
    std::string problem;
    // Both bounds are inclusive and N comes from the array itself, so nine names accept 0 to 8 and
    // refuse 9. A number written as 4.0 is not an integer to the JSON library and ends at the last
    // error instead.
    if (json_to_int(j, 0, static_cast<long long>(N) - 1, v, problem)) {
      out = static_cast<E>(v);
      return true;
    }
    return ctx.fail(j.dump() + " is out of range 0.." + std::to_string(N - 1) + " (" + list + ")");
  }
  return ctx.fail(std::string("expected a name or a number, found ") + json_kind(j));
}

// Declares FieldCodec<E> reading the names given, writing the number.
#define BRACK_UI_ENUM_CODEC(E, ...)                                                     \
  template <>                                                                           \
  struct FieldCodec<E> {                                                                \
    static const char* kind() { return "enum"; }                                        \
    static bool read(const nlohmann::json& j, E& out, FieldReadContext& ctx) {          \
      static const char* const names[] = {__VA_ARGS__};                                 \
      return read_named_enum(j, out, ctx, names);                                       \
    }                                                                                   \
    static nlohmann::json write(const E& v, FieldWriteContext&) { return static_cast<int>(v); } \
  };

}  // namespace brack
