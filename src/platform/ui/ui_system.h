// The interface service. Each frame's input step turns touches into widget
// pointer events: a touch that begins goes to the top-most widget under that
// finger (the nearest button or slider at or above it takes the events) and
// stays with it until it lifts; a lift over the same widget is a click. The
// touch list itself is left alone, so behaviours reading it still see every
// finger. The render step draws every canvas over the 3D view.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/service.h"
#include "platform/ui/glyph_atlas.h"
#include "platform/ui/ui_geometry.h"

namespace brack {

class Button;
class Canvas;
class Slider;
class UIRect;
class UiGraphic;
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
  // Lays out this frame's draw list and tells the renderer which part of the
  // screen it leaves showing; on_render draws it.
  void on_prepare_render(World& world) override;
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

  // The widget tree as last walked: what each object holds, kept until the
  // hierarchy under the canvases or an active or enabled flag changes (the
  // world's change watch) or the set of canvases does. Frames, tints and
  // raycast flags are read afresh from it on every collect.
  struct CachedNode {
    GameObject* object = nullptr;
    int parent = -1;  // index of the parent node; -1 for a canvas root
    Canvas* root = nullptr;
    const UIRect* rect = nullptr;  // null when the frame is the parent's
    std::vector<Slider*> sliders;
    std::vector<UiGraphic*> graphics;
    bool selectable = false;  // an enabled selectable that is not a graphic
    Button* button = nullptr;
  };
  struct CanvasKey {
    Canvas* canvas;
    int sort_order;
    bool operator==(const CanvasKey&) const = default;
  };
  std::vector<UiNode> collect_cached(World& world);
  void rebuild_cache(World& world, const std::vector<CanvasKey>& canvases);

  std::vector<CachedNode> cache_;
  std::vector<CanvasKey> cached_canvases_;
  std::uint64_t cached_changes_ = 0;
  bool cache_valid_ = false;

  std::vector<Press> presses_;
  GlyphAtlas atlas_;
  UiDrawList list_;
  bool list_ready_ = false;  // laid out this frame, not yet drawn
  std::unique_ptr<UiRenderer> renderer_;
  bool renderer_failed_ = false;
};

}  // namespace brack
