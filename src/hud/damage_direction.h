// Where a hit on the player came from, shown at the screen's edges: a red
// glow on the edge that faces the shooter (the top for one ahead, the bottom
// for one behind, the sides for the flanks, two edges for a corner). Each
// hit sets the glow full and it fades over `seconds`; while it shows it
// follows the view, so turning towards the shooter moves it to the top.
// The player's damage controller reports the point a landed hit came from
// ("hit_from").
#pragma once

#include <array>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class Image;

class damage_direction : public Behaviour {
  BRACK_BEHAVIOUR(damage_direction)
 public:
  static void reflect(TypeBuilder<damage_direction>& t);

  // The edge glows: top, right, bottom, left.
  Ref<Image> top, right, bottom, left;
  float seconds = 1.2f;
  Vec3 from{0.0f};       // where the last hit came from
  float left_time = 0.0f;  // seconds the glow still shows
  float bearing = 0.0f;  // degrees of the source clockwise from the view's forward
  int hits = 0;          // hits reported this level

  void start() override;
  void late_update() override;
  void hit_from(const Vec3& point);

  // How strongly each edge (top, right, bottom, left) glows for a source at
  // `bearing` degrees clockwise from straight ahead: full on the facing
  // edge, shared between two at a corner, none on the far side.
  static std::array<float, 4> edge_weights(float bearing);

 private:
  void paint(float fade);
};

}  // namespace brack
