// Where a widget sits inside its parent. The anchors are two points in the
// parent's rectangle (0..1 each axis); apart they stretch the widget with the
// parent, together they pin it. The size delta is added to the anchored span,
// the anchored position moves the pivot away from its anchor point, and the
// object's local scale (x, y) and rotation about z act around the pivot, so a
// growing popup grows from where its pivot says.
#pragma once

#include <optional>

#include "platform/core/type_registry.h"
#include "platform/ui/ui_geometry.h"

namespace brack {

class Canvas;

class UIRect : public Behaviour {
  BRACK_BEHAVIOUR(UIRect)
 public:
  static void reflect(TypeBuilder<UIRect>& t);

  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchored_position{0.0f};
  Vec2 size_delta{100.0f, 100.0f};

  // Stretches to fill the parent exactly (anchors 0..1, no offsets).
  void fill_parent();
  // The widget's frame for the given parent frame.
  UiFrame frame_in(const UiFrame& parent) const;
  // The frame on the current screen (through every parent up to the canvas);
  // empty when the object is under no canvas.
  std::optional<UiFrame> frame() const;
  // Screen-pixel bounds (origin bottom-left); empty rect under no canvas.
  Rect screen_rect() const;
  // Whether a screen point (a touch) is over the widget, scale and turn included.
  bool contains_screen_point(Vec2 screen) const;
};

// The frame a child gets inside `parent` from layout values and its transform.
UiFrame layout_child(const UiFrame& parent, Vec2 anchor_min, Vec2 anchor_max, Vec2 pivot,
                     Vec2 anchored_position, Vec2 size_delta, Vec2 scale = Vec2(1.0f),
                     float rotation_degrees = 0.0f);

// The top-most canvas above (or on) an object; null when none.
Canvas* root_canvas_of(const GameObject& object);
// The frame of any object under a canvas on the world's screen: objects
// without a UIRect take their parent's frame.
std::optional<UiFrame> ui_frame_of(const GameObject& object);

// Rotation about z of an object's local rotation, degrees.
float ui_rotation_degrees(const Transform& t);

}  // namespace brack
