/*
 * Samples an easing curve by finding the span that holds the time and blending smoothly between
 * its two keys, and converts curves to and from JSON lists of pairs. evaluate relies on keys
 * rising in time, which read enforces.
 */
#include "platform/anim/anim_curve.h"

#include <string>

namespace brack {

float AnimCurve::evaluate(float t) const {
  if (keys.empty()) return 0.0f;
  if (t <= keys.front().x) return keys.front().y;
  if (t >= keys.back().x) return keys.back().y;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Vec2 a = keys[i - 1];
    const Vec2 b = keys[i];
    if (t > b.x) continue;
    const float span = b.x - a.x;
    if (span <= 0.0f) return b.y;
    const float u = (t - a.x) / span;
    // Flat at both ends of the span: from (0, 0) to (1, 1), t = 0.25 gives 0.0625 * 2.5 = 0.156.
    const float eased = u * u * (3.0f - 2.0f * u);
    return a.y + (b.y - a.y) * eased;
  }
  return keys.back().y;
}

bool FieldCodec<AnimCurve>::read(const nlohmann::json& j, AnimCurve& out, FieldReadContext& ctx) {
  if (!j.is_array() || j.empty()) return ctx.fail(std::string("expected a list of [time, value] keys, found ") + json_kind(j));
  AnimCurve curve;
  curve.keys.clear();
  for (std::size_t i = 0; i < j.size(); ++i) {
    FieldReadContext::Scope scope(ctx, std::to_string(i));
    Vec2 key{0.0f};
    if (!FieldCodec<Vec2>::read(j[i], key, ctx)) return false;
    // Equal times pass and make a jump inside the curve: evaluate gives the earlier key's value at
    // that exact time.
    if (!curve.keys.empty() && key.x < curve.keys.back().x)
      return ctx.fail("keys must be in rising time order");
    curve.keys.push_back(key);
  }
  out = std::move(curve);
  return true;
}

nlohmann::json FieldCodec<AnimCurve>::write(const AnimCurve& v, FieldWriteContext& ctx) {
  nlohmann::json a = nlohmann::json::array();
  for (const Vec2& k : v.keys) a.push_back(FieldCodec<Vec2>::write(k, ctx));
  return a;
}

}  // namespace brack
