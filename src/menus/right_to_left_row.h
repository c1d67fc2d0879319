// A row of widgets that reads the other way in a right-to-left language
// (Arabic): while that language is chosen, every child sits at its mirror
// place across the row's middle and left- and right-aligned texts swap
// sides; in any other language the row is as the scene drew it. It follows
// the language whenever its row shows and whenever the player picks another.
#pragma once

#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace brack {

class right_to_left_row : public Behaviour {
  BRACK_BEHAVIOUR(right_to_left_row)
 public:
  static void reflect(TypeBuilder<right_to_left_row>& t);

  bool mirrored = false;  // the row shows right to left now

  void awake() override;
  void on_enable() override;
  // Lays the row out for the current language.
  void apply();

  // Every row in the world follows the current language now.
  static void apply_everywhere(World& world);

 private:
  struct Placed {
    Ref<UIRect> rect;
    Vec2 anchor_min, anchor_max, pivot, anchored_position;
  };
  struct Aligned {
    Ref<Text> text;
    TextAlignment alignment;
  };
  void remember(GameObject& child);
  void remember_texts(GameObject& o);

  std::vector<Placed> placed_;
  std::vector<Aligned> aligned_;
  bool remembered_ = false;
};

}  // namespace brack
