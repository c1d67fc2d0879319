// The one argument a named message may carry.
#pragma once

#include <string>
#include <variant>

#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace brack {

struct None {
  friend bool operator==(None, None) { return true; }
};

using Value = std::variant<None, bool, int, float, std::string, Vec3, ObjectRef>;

const char* value_kind_name(const Value& v);

}  // namespace brack
