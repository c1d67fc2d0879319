// The interface service. Each frame's input step turns touches into widget
// pointer events: a touch that begins goes to the top-most widget under that
// finger (the nearest button or slider at or above it takes the events) and
// stays with it until it lifts; a lift over the same widget is a click. The
// touch list itself is left alone, so behaviours reading it still see every
// finger. The render step draws every canvas over the 3D view.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/service.h"
#include "platform/ui/glyph_atlas.h"
#include "platform/ui/ui_geometry.h"

namespace brack {

class UiRenderer;
class World;

// One object under a canvas, in draw order, with its frame this frame.
struct UiNode {
  GameObject* object = nullptr;
  UiFrame frame;
  bool catches = false;  // a graphic with raycast_target, or a button/slider
  Color tint{1.0f};
};

class UiSystem : public EngineService {
 public:
  UiSystem();
  ~UiSystem() override;

  void on_input(World& world) override;
  void on_render(World& world) override;

  // A click on an object, for a finger or a script alike: every behaviour of
  // the object gets on_click (a Button sends its calls). True when one took it.
  static bool click(GameObject& object);

  // Every object under the world's canvases in draw order (canvases by
  // sort_order, then in creation order; parents before children).
  static std::vector<UiNode> collect(World& world);
  // The top-most object that catches a touch at a screen point, or null.
  static GameObject* hit_test(World& world, Vec2 screen);
  // The object that holds a finger's touch (the widget it began on), or null.
  GameObject* finger_owner(int finger_id) const;
  bool finger_taken(int finger_id) const { return finger_owner(finger_id) != nullptr; }

  // Fills a draw list for the current screen. False when the glyph atlas ran
  // out of room; the atlas was cleared and the list is best effort.
  bool build_draw_list(World& world, UiDrawList& list);
  GlyphAtlas& atlas() { return atlas_; }

  // Frees the GL objects; the owner of the GL context calls it before the
  // context goes (also done on destruction while a context is current).
  void release_gl();

 private:
  struct Press {
    int finger_id = 0;
    ObjectRef owner;      // the object the touch began on (its handler)
    bool selectable = false;
    Vec2 press_position{0.0f};
  };

  void release(Press& p, const Vec2& position, bool over_owner);

  std::vector<Press> presses_;
  GlyphAtlas atlas_;
  UiDrawList list_;
  std::unique_ptr<UiRenderer> renderer_;
  bool renderer_failed_ = false;
};

}  // namespace brack
