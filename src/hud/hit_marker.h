// The mark at the crosshair that tells the player a shot landed: a white
// cross for a body hit, gold for a head hit, and a larger red one when the
// hit was the kill. The player's bullet reports each hit it lands on a
// soldier ("show_hit" with a hit_kind); the mark fades out in a moment of
// real time, so the slow motion of a kill does not hold it up.
#pragma once

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class Image;

// What the bullet reports; the order is also the marker's precedence when
// two land in one frame.
enum hit_kind : int { hit_body = 1, hit_head = 2, hit_kill = 3 };

class hit_marker : public Behaviour {
  BRACK_BEHAVIOUR(hit_marker)
 public:
  static void reflect(TypeBuilder<hit_marker>& t);

  Ref<Image> mark;        // the cross, hidden between hits
  float seconds = 0.3f;   // how long a mark stays (real time)
  int kind = 0;           // the last hit shown
  float left = 0.0f;      // real seconds the mark still shows
  int body_hits = 0;      // this level's reports, by kind
  int head_hits = 0;
  int kills = 0;

  void start() override;
  void update() override;
  void show_hit(int what);

  // Colour and size (canvas units) of each kind's mark.
  static Color colour_of(int what);
  static float size_of(int what);
};

}  // namespace brack
