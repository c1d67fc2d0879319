// An easing curve drawn in the editor: keys (time, value) joined smoothly
// (each span eases in and out, so a key above 1 reads as an overshoot) and
// held flat before the first key and after the last. Popups and sliding
// panels evaluate one on their progress from 0 to 1.
//
// In content:  "curve": [[0, 0], [0.7, 1.1], [1, 1]]
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/math.h"

namespace brack {

struct AnimCurve {
  // Sorted by time; the default runs straight from (0, 0) to (1, 1).
  std::vector<Vec2> keys{{0.0f, 0.0f}, {1.0f, 1.0f}};

  float evaluate(float t) const;
};

template <>
struct FieldCodec<AnimCurve> {
  static const char* kind() { return "curve"; }
  static bool read(const nlohmann::json& j, AnimCurve& out, FieldReadContext& ctx);
  static nlohmann::json write(const AnimCurve& v, FieldWriteContext& ctx);
};

}  // namespace brack
