#include "hud/damage_direction.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"

namespace brack {

namespace {
constexpr float kDegrees = 180.0f / 3.14159265358979f;
}  // namespace

void damage_direction::reflect(TypeBuilder<damage_direction>& t) {
  t.field("top", &damage_direction::top)
      .field("right", &damage_direction::right)
      .field("bottom", &damage_direction::bottom)
      .field("left", &damage_direction::left)
      .field("seconds", &damage_direction::seconds)
      .field("from", &damage_direction::from)
      .field("left_time", &damage_direction::left_time)
      .field("bearing", &damage_direction::bearing)
      .field("hits", &damage_direction::hits)
      .message<&damage_direction::hit_from>("hit_from");
}
BRACK_REGISTER(damage_direction)

std::array<float, 4> damage_direction::edge_weights(float bearing) {
  std::array<float, 4> w{};
  for (int i = 0; i < 4; ++i) {
    // Each edge faces 90 degrees further round; it glows within 90 degrees
    // of the source, most when facing it.
    float d = std::fmod(std::abs(bearing - 90.0f * static_cast<float>(i)), 360.0f);
    if (d > 180.0f) d = 360.0f - d;
    w[static_cast<size_t>(i)] = d < 90.0f ? std::cos(d / kDegrees) : 0.0f;
  }
  return w;
}

void damage_direction::start() { paint(0.0f); }

void damage_direction::hit_from(const Vec3& point) {
  from = point;
  left_time = seconds;
  ++hits;
}

void damage_direction::late_update() {
  if (left_time <= 0.0f) return;
  // Real time: a pause or the freeze does not hold the glow on the screen.
  left_time = std::max(0.0f, left_time - time().unscaled_delta_time);
  if (const Camera* cam = Camera::main(world())) {
    const Transform& view = cam->transform();
    const Vec3 to = from - view.position();
    const Vec3 fwd = view.forward();
    const Vec3 side = view.right();
    // On the ground plane: a shooter above or below still reads by its side.
    const float ahead = to.x * fwd.x + to.z * fwd.z;
    const float across = to.x * side.x + to.z * side.z;
    if (std::abs(ahead) + std::abs(across) > 1e-4f) bearing = std::atan2(across, ahead) * kDegrees;
  }
  paint(std::clamp(left_time / seconds, 0.0f, 1.0f));
}

void damage_direction::paint(float fade) {
  const std::array<float, 4> w = edge_weights(bearing);
  const std::array<Image*, 4> edges = {top.get(), right.get(), bottom.get(), left.get()};
  for (size_t i = 0; i < 4; ++i) {
    Image* e = edges[i];
    if (!e) continue;
    const float a = w[i] * fade;
    e->color.w = a;
    e->game_object().set_active(a > 0.01f);
  }
}

}  // namespace brack
