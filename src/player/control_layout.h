// The player's control options on the HUD: the left-handed layout mirrors
// the listed widgets across the screen (fire and zoom go left, the look area
// goes right, see MouseLook), the control size scales them, the opacity fades
// their pictures, and the crosshair takes its size. Each applies from the
// widgets' layout as the scene placed it, at the start and again whenever the
// settings change ("options_changed"), so it can be changed mid-level.
//
// Scene fields: `controls` (the widgets mirrored and faded), `sized` (how
// many of them, from the first, the control size scales: the rest are
// displays, not controls), `flipped` (of those, the ones whose picture is
// turned over too, such as the zoom arc), `crosshair` (sized only).
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class control_layout : public Behaviour {
  BRACK_BEHAVIOUR(control_layout)
 public:
  static void reflect(TypeBuilder<control_layout>& t);

  std::vector<ObjectRef> controls;
  ObjectRef crosshair;
  int sized = -1;  // -1: all of them
  std::vector<ObjectRef> flipped;  // pictures turned over when mirrored (the zoom arc)
  // What is applied (shown in the dump).
  bool mirrored = false;
  float size_scale = 1.0f;
  float opacity = 1.0f;
  float crosshair_scale = 1.0f;

  void start() override;
  void options_changed();

 private:
  struct Placed {
    Vec2 anchor_min, anchor_max, pivot, position, size;
    std::vector<float> alphas;  // the object's pictures and its children's, in order
  };
  void remember();
  std::size_t sized_count() const { return sized < 0 ? controls.size() : static_cast<std::size_t>(sized); }
  std::vector<Placed> placed_;
  Vec2 crosshair_size_{0.0f};
  bool remembered_ = false;
};

}  // namespace brack
