// The lending rule shared by the wander pool and the firing-position
// registry: a random free marker is drawn, the caller's old one is freed and
// the new one locked. A pool with nothing free lends nothing and changes
// nothing, so the caller keeps what it holds and asks again later.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/object_ref.h"

namespace brack {

// Lock lists are plain bools in content and in the state dump.
template <>
struct FieldCodec<std::vector<bool>> {
  static const char* kind() { return "list"; }
  static bool read(const nlohmann::json& j, std::vector<bool>& out, FieldReadContext& ctx) {
    if (!j.is_array()) return ctx.fail(std::string("expected a list, found ") + json_kind(j));
    std::vector<bool> items(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      FieldReadContext::Scope scope(ctx, std::to_string(i));
      bool v = false;
      if (!FieldCodec<bool>::read(j[i], v, ctx)) return false;
      items[i] = v;
    }
    out = std::move(items);
    return true;
  }
  static nlohmann::json write(const std::vector<bool>& v, FieldWriteContext&) {
    nlohmann::json a = nlohmann::json::array();
    for (bool b : v) a.push_back(b);
    return a;
  }
};

namespace pool {

// Builds the lock list once, with the number of markers the pool starts with.
void build_locks(std::vector<bool>& locks, bool& built, std::size_t markers);

// Draws a free marker into `drawn`, frees `recieve` (when it is a valid
// index) and locks the drawn one. False when no marker is free; then
// nothing changes. Markers left empty in the content are never lent.
bool lend(const std::vector<ObjectRef>& markers, std::vector<bool>& locks, int recieve,
          int& drawn);

}  // namespace pool
}  // namespace brack
