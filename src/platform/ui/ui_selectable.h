// Widgets that take a finger: buttons and sliders. The UiSystem gives each
// the pointer events of the touches that began on it; a touch belongs to the
// widget it began on until it lifts.
#pragma once

#include "platform/core/type_registry.h"
#include "platform/ui/ui_event.h"
#include "platform/ui/ui_geometry.h"

namespace brack {

struct PointerEvent {
  int finger_id = 0;
  Vec2 position{0.0f};       // screen pixels, origin bottom-left
  Vec2 press_position{0.0f};
  Vec2 delta{0.0f};
  UiFrame frame;             // the widget's frame this frame
};

class UiSelectable : public Behaviour {
 public:
  bool interactable = true;
  UiEvent on_pointer_down;
  UiEvent on_pointer_up;

  // Fingers pressing it now.
  int pressing() const { return pressing_; }

  // Called by the UiSystem; the events above fire here.
  virtual void pointer_down(const PointerEvent& e);
  virtual void pointer_up(const PointerEvent& e);
  virtual void drag(const PointerEvent&) {}

  void on_disable() override;

 protected:
  template <class T>
  static void reflect_selectable(TypeBuilder<T>& t) {
    t.field("interactable", &T::interactable)
        .field("on_pointer_down", &T::on_pointer_down)
        .field("on_pointer_up", &T::on_pointer_up);
  }
  // A press or release changed the number of fingers on the widget.
  virtual void pressing_changed() {}
  int pressing_ = 0;
};

}  // namespace brack
