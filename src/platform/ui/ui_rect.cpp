/*
 * Turns anchors, pivot, offsets, scale and rotation into frames, and finds the frame of an object
 * on the screen. layout_child does the arithmetic of one parent-to-child step; ui_frame_of starts
 * from the root canvas's frame and repeats that step down the chain of ancestors. Nothing is
 * cached here, so each query for a frame, bounds or a hit walks the ancestors again and reads
 * their current values.
 */
#include "platform/ui/ui_rect.h"

#include <cmath>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"

namespace brack {

void UIRect::reflect(TypeBuilder<UIRect>& t) {
  t.field("anchor_min", &UIRect::anchor_min)
      .field("anchor_max", &UIRect::anchor_max)
      .field("pivot", &UIRect::pivot)
      .field("anchored_position", &UIRect::anchored_position)
      .field("size_delta", &UIRect::size_delta);
}
BRACK_REGISTER(UIRect)

void UIRect::fill_parent() {
  anchor_min = Vec2(0.0f);
  anchor_max = Vec2(1.0f);
  anchored_position = Vec2(0.0f);
  size_delta = Vec2(0.0f);
}

// Rotates the x axis and measures the angle of its projection on the xy plane, in -180..180. An
// axis turned to point along z has no such angle and gives 0.
float ui_rotation_degrees(const Transform& t) {
  const Vec3 x = t.local_rotation() * Vec3(1.0f, 0.0f, 0.0f);
  if (std::abs(x.x) < 1e-6f && std::abs(x.y) < 1e-6f) return 0.0f;
  return std::atan2(x.y, x.x) * (180.0f / 3.14159265358979f);
}

// On one axis, with a parent from 0 to 200, both anchors and the pivot at 0.5, position 10 and
// size delta 100: the anchored span is 0, the size 100, the pivot lands at 110 and the rectangle
// runs from 60 to 160.
UiFrame layout_child(const UiFrame& parent, Vec2 anchor_min, Vec2 anchor_max, Vec2 pivot,
                     Vec2 anchored_position, Vec2 size_delta, Vec2 scale, float rotation_degrees) {
  const Vec2 amin = parent.rect.at(anchor_min);
  const Vec2 amax = parent.rect.at(anchor_max);
  const Vec2 size = (amax - amin) + size_delta;
  const Vec2 pivot_pos = amin + (amax - amin) * pivot + anchored_position;

  UiFrame f;
  f.rect.min = pivot_pos - size * pivot;
  f.rect.max = f.rect.min + size;
  f.to_screen = parent.to_screen;
  f.axis_aligned = parent.axis_aligned;
  const bool scaled = scale != Vec2(1.0f);
  const bool rotated = std::abs(rotation_degrees) > 1e-4f;
  if (scaled || rotated) {
    // Scale and turn about the pivot: T(p) * R * S * T(-p).
    const float a = rotation_degrees * (3.14159265358979f / 180.0f);
    const float c = std::cos(a), s = std::sin(a);
    // glm fills matrices column by column, so the first three values are where the x axis goes and
    // the next three where y goes.
    glm::mat3 rs(c * scale.x, s * scale.x, 0.0f, -s * scale.y, c * scale.y, 0.0f, 0.0f, 0.0f, 1.0f);
    glm::mat3 to_pivot(1.0f), from_pivot(1.0f);
    to_pivot[2] = glm::vec3(pivot_pos, 1.0f);
    from_pivot[2] = glm::vec3(-pivot_pos, 1.0f);
    f.to_screen = parent.to_screen * to_pivot * rs * from_pivot;
    // Cleared for a pure scale too, since the flag promises a translation; descendants inherit it
    // through their parent's frame.
    f.axis_aligned = false;
  }
  return f;
}

UiFrame UIRect::frame_in(const UiFrame& parent) const {
  const Vec3& s = transform().local_scale();
  return layout_child(parent, anchor_min, anchor_max, pivot, anchored_position, size_delta,
                      Vec2(s.x, s.y), ui_rotation_degrees(transform()));
}

// Goes on after a match, so a canvas nested in another yields the outer one.
Canvas* root_canvas_of(const GameObject& object) {
  Canvas* top = nullptr;
  for (const GameObject* o = &object; o; o = o->parent())
    if (Canvas* c = o->get_component<Canvas>()) top = c;
  return top;
}

std::optional<UiFrame> ui_frame_of(const GameObject& object) {
  Canvas* canvas = root_canvas_of(object);
  if (!canvas) return std::nullopt;
  std::vector<const GameObject*> chain;
  // Gathered from the object upwards and applied in reverse, because each step needs its parent's
  // finished frame. The canvas object stays out: its frame comes from root_frame.
  for (const GameObject* o = &object; o != &canvas->game_object(); o = o->parent()) chain.push_back(o);
  UiFrame f = canvas->root_frame(object.world().screen_size());
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (const UIRect* r = (*it)->get_component<UIRect>()) f = r->frame_in(f);
  return f;
}

std::optional<UiFrame> UIRect::frame() const { return ui_frame_of(game_object()); }

Rect UIRect::screen_rect() const {
  auto f = frame();
  return f ? f->screen_bounds() : Rect{};
}

bool UIRect::contains_screen_point(Vec2 screen) const {
  auto f = frame();
  return f && f->contains_screen_point(screen);
}

}  // namespace brack
