/*
 * Applies the player's control options to the HUD widgets. The first options_changed call has
 * remember record the rectangles and picture alphas, and every call then computes from that record
 * instead of the current state, so repeated changes do not add up. Entries are matched by index:
 * placed_ with controls, and alphas with what graphics_of returns, so neither order may change
 * after the first call.
 */
#include "player/control_layout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/player_options.h"
#include "platform/core/world.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"

namespace brack {

namespace {
// The pictures whose opacity the option sets: the widget's own and those of
// its children (a button's label and its pressed picture).
std::vector<UiGraphic*> graphics_of(GameObject& o) {
  std::vector<UiGraphic*> out;
  if (auto* g = o.get_component<UiGraphic>()) out.push_back(g);
  for (GameObject* child : o.children())
    if (auto* g = child->get_component<UiGraphic>()) out.push_back(g);
  return out;
}
}  // namespace

// A grown widget with a point anchor is pushed back inside its parent, so
// a control near an edge stays whole on the screen.
static void keep_inside(const GameObject& widget, UIRect& r) {
  // The sums below take size_delta as the widget's whole size, which holds only when both anchors
  // are the same point.
  if (r.anchor_min != r.anchor_max || !widget.parent()) return;
  const UIRect* parent_rect = widget.parent()->get_component<UIRect>();
  if (!parent_rect) return;
  const std::optional<UiFrame> frame = parent_rect->frame();
  if (!frame) return;
  const Vec2 area = frame->rect.size();
  constexpr float kMargin = 8.0f;
  for (int axis = 0; axis < 2; ++axis) {
    const float half = r.size_delta[axis] * 0.5f;
    // Without room for the widget and both margins the clamp's low bound would exceed its high
    // one, which std::clamp does not allow. In an area 100 wide a widget of 90 needs 106, so that
    // axis is left alone.
    if (area[axis] < 2.0f * (half + kMargin)) continue;
    const float anchor = r.anchor_min[axis] * area[axis];
    const float to_centre = (0.5f - r.pivot[axis]) * r.size_delta[axis];
    const float centre = std::clamp(anchor + r.anchored_position[axis] + to_centre, half + kMargin,
                                    area[axis] - half - kMargin);
    // The same sum solved for the position. With area 1000, anchor and pivot 1, size 200 and
    // position -5, the centre is 895, the clamp gives 892 and the position becomes -8.
    r.anchored_position[axis] = centre - anchor - to_centre;
  }
}

void control_layout::reflect(TypeBuilder<control_layout>& t) {
  t.field("controls", &control_layout::controls)
      .field("crosshair", &control_layout::crosshair)
      .field("sized", &control_layout::sized)
      .field("flipped", &control_layout::flipped)
      .field("mirrored", &control_layout::mirrored)
      .field("size_scale", &control_layout::size_scale)
      .field("opacity", &control_layout::opacity)
      .field("crosshair_scale", &control_layout::crosshair_scale)
      .message<&control_layout::options_changed>("options_changed");
}
BRACK_REGISTER(control_layout)

void control_layout::start() { options_changed(); }

void control_layout::remember() {
  remembered_ = true;
  for (const ObjectRef& ref : controls) {
    Placed p{};
    if (ref) {
      if (const UIRect* r = ref->get_component<UIRect>())
        p = {r->anchor_min, r->anchor_max, r->pivot, r->anchored_position, r->size_delta, {}};
      for (const UiGraphic* g : graphics_of(*ref)) p.alphas.push_back(g->color.w);
    }
    // An empty reference or a widget without a rectangle still adds an entry, which keeps the
    // indices in step with controls.
    placed_.push_back(p);
  }
  if (crosshair)
    if (const UIRect* r = crosshair->get_component<UIRect>()) crosshair_size_ = r->size_delta;
}

void control_layout::options_changed() {
  // Must come before any widget is changed, and only once: a second record would take scaled
  // values as the base.
  if (!remembered_) remember();
  const PlayerOptions o = read_player_options(world().prefs());
  mirrored = o.left_handed;
  size_scale = static_cast<float>(o.control_size) / 100.0f;
  opacity = static_cast<float>(o.control_opacity) / 100.0f;
  crosshair_scale = static_cast<float>(o.crosshair_size) / 100.0f;
  for (std::size_t i = 0; i < controls.size() && i < placed_.size(); ++i) {
    if (!controls[i]) continue;
    const Placed& p = placed_[i];
    if (UIRect* r = controls[i]->get_component<UIRect>()) {
      r->anchor_min = p.anchor_min;
      r->anchor_max = p.anchor_max;
      r->pivot = p.pivot;
      // Sized about their anchor: the gaps between neighbours grow with them.
      const float scale = i < sized_count() ? size_scale : 1.0f;
      r->anchored_position = p.position * scale;
      if (mirrored) {
        // Across the screen's middle: the anchors and pivot swap sides.
        r->anchor_min.x = 1.0f - p.anchor_max.x;
        // Read from the record because r's own anchor_min has just been overwritten. Anchors 0.8
        // and 0.9 become 0.1 and 0.2, so the minimum stays the smaller.
        r->anchor_max.x = 1.0f - p.anchor_min.x;
        r->pivot.x = 1.0f - p.pivot.x;
        r->anchored_position.x = -r->anchored_position.x;
      }
      r->size_delta = p.size * scale;
      // Comes last because keep_inside reads the mirrored anchors and the new size.
      if (scale > 1.0f) keep_inside(*controls[i], *r);
    }
    const std::vector<UiGraphic*> graphics = graphics_of(*controls[i]);
    for (std::size_t g = 0; g < graphics.size() && g < p.alphas.size(); ++g)
      graphics[g]->color.w = p.alphas[g] * opacity;
  }
  for (const ObjectRef& f : flipped) {
    if (!f) continue;
    Vec3 scale = f->transform().local_scale();
    // The sign is set on the magnitude, so applying the same option twice does not turn the
    // picture back.
    scale.x = mirrored ? -std::abs(scale.x) : std::abs(scale.x);
    f->transform().set_local_scale(scale);
  }
  if (crosshair)
    if (UIRect* r = crosshair->get_component<UIRect>()) r->size_delta = crosshair_size_ * crosshair_scale;
}

}  // namespace brack
