/*
 * Each reported hit is tallied, then starts or restarts the countdown in `left`, which update()
 * runs down in unscaled time, fading the image and deactivating it at zero. show_hit() sets colour
 * and size at once; update() afterwards rewrites only the colour.
 */
#include "hud/hit_marker.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

namespace brack {

void hit_marker::reflect(TypeBuilder<hit_marker>& t) {
  t.field("mark", &hit_marker::mark)
      .field("seconds", &hit_marker::seconds)
      .field("kind", &hit_marker::kind)
      .field("left", &hit_marker::left)
      .field("body_hits", &hit_marker::body_hits)
      .field("head_hits", &hit_marker::head_hits)
      .field("kills", &hit_marker::kills)
      .message<&hit_marker::show_hit>("show_hit");
}
BRACK_REGISTER(hit_marker)

Color hit_marker::colour_of(int what) {
  switch (what) {
    case hit_kill: return Color(1.0f, 0.18f, 0.12f, 1.0f);
    case hit_head: return Color(1.0f, 0.82f, 0.2f, 1.0f);
    default: return Color(1.0f, 1.0f, 1.0f, 0.95f);
  }
}

float hit_marker::size_of(int what) { return what == hit_kill ? 64.0f : 44.0f; }

void hit_marker::start() {
  if (Image* m = mark.get()) m->game_object().set_active(left > 0.0f);
}

void hit_marker::update() {
  Image* m = mark.get();
  if (!m || left <= 0.0f) return;
  left -= time().unscaled_delta_time;
  if (left <= 0.0f) {
    left = 0.0f;
    kind = 0;
    m->game_object().set_active(false);
    return;
  }
  // Full for the first half, then fading.
  Color c = colour_of(kind);
  // With seconds at 0.3, 0.15 left gives 1 and 0.075 left gives 0.5, multiplied into the kind's
  // own alpha.
  c.w *= std::clamp(2.0f * left / seconds, 0.0f, 1.0f);
  m->color = c;
}

void hit_marker::show_hit(int what) {
  if (what < hit_body || what > hit_kill) return;
  // Counted before the precedence test, so a hit whose mark is held back still adds to its tally.
  if (what == hit_body) ++body_hits;
  if (what == hit_head) ++head_hits;
  if (what == hit_kill) ++kills;
  // A body hit in the same moment as a kill does not take its mark away.
  if (left > 0.0f && kind > what && left > seconds * 0.5f) return;
  // An equal or higher kind takes over at once, a lower one only in the fading half: at 0.3
  // seconds, a body hit 0.2 after a kill replaces it.
  kind = what;
  left = seconds;
  Image* m = mark.get();
  if (!m) return;
  m->color = colour_of(what);
  if (auto* r = m->game_object().get_component<UIRect>()) r->size_delta = Vec2(size_of(what));
  m->game_object().set_active(true);
}

}  // namespace brack
