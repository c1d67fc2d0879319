/*
 * Runs one advert from countdown to result. While time is left, update lowers seconds_left and
 * rewrites the two labels; close_ad turns what remains into skipped or finished, and on_destroy
 * covers an overlay that is removed some other way. Both ends go through report, where the
 * reported flag lets only the first result out.
 */
#include "platform/services/ad_overlay.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"

namespace brack {

const char* ad_result_name(AdResult r) {
  switch (r) {
    case AdResult::failed: return "failed";
    case AdResult::skipped: return "skipped";
    case AdResult::finished: return "finished";
  }
  return "failed";
}

void AdOverlay::reflect(TypeBuilder<AdOverlay>& t) {
  t.field("placement", &AdOverlay::placement)
      .field("seconds_left", &AdOverlay::seconds_left)
      .field("reported", &AdOverlay::reported)
      .field("countdown_text", &AdOverlay::countdown_text)
      .field("close_caption", &AdOverlay::close_caption)
      .message<&AdOverlay::close_ad>("close_ad");
}
BRACK_REGISTER(AdOverlay)

void AdOverlay::update() {
  if (seconds_left <= 0.0f) return;
  // Real time: the game may sit at time scale 0 behind the advert.
  seconds_left = std::max(0.0f, seconds_left - time().unscaled_delta_time);
  show_countdown();
}

void AdOverlay::show_countdown() {
  // Rounded up, so 0.2 seconds left still reads "Ad ends in 1" and CLOSE appears only at zero.
  const int whole = static_cast<int>(std::ceil(seconds_left));
  if (countdown_text) countdown_text->text = whole > 0 ? "Ad ends in " + std::to_string(whole) : "Thanks for watching";
  if (close_caption) close_caption->text = whole > 0 ? "SKIP" : "CLOSE";
}

void AdOverlay::close_ad() {
  // Reports before destroying, so the skipped that on_destroy sends finds reported already set and
  // is dropped.
  report(seconds_left > 0.0f ? AdResult::skipped : AdResult::finished);
  world().destroy(game_object());
}

void AdOverlay::on_destroy() { report(AdResult::skipped); }

void AdOverlay::report(AdResult result) {
  if (reported) return;
  reported = true;
  log().info("ads: \"" + placement + "\" ended " + ad_result_name(result));
  // Taken out first: the callback may show the next advert.
  auto done = std::move(on_done);
  on_done = nullptr;
  if (done) done(result);
}

}  // namespace brack
