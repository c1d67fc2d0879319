/*
 * Sets up one button for two purposes, chosen by the stored answer to the rating question. refresh
 * writes the label, swaps the icon and replaces the button's click list with a single call back to
 * call_listner, which reads the answer afresh and opens the matching link. It runs from start and
 * again at each later enabling.
 */
#include "promo/rate_us_check.h"

#include "core/outside_links.h"
#include "core/stored_keys.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/services/platform_services.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace brack {

namespace {
// A player who was never asked must differ from one who declined (0), or new players would see
// "MORE GAMES".
constexpr int kNotAsked = -1;
constexpr int kDeclined = 0;

int rate_answer(const World& w) { return w.prefs().get_int(keys::yes_no_rate_us, kNotAsked); }
}  // namespace

void rate_us_check::reflect(TypeBuilder<rate_us_check>& t) {
  t.field("text", &rate_us_check::text)
      .field("icon", &rate_us_check::icon)
      .field("more_Games", &rate_us_check::more_Games)
      .message<&rate_us_check::call_listner>("call_listner");
}
BRACK_REGISTER(rate_us_check)

void rate_us_check::start() { refresh(); }

void rate_us_check::on_enable() {
  // An enabling before start does nothing, since start refreshes anyway.
  if (started()) refresh();
}

void rate_us_check::refresh() {
  if (!text) text = game_object().get_component_in_children<Text>(true);
  const bool declined = rate_answer(world()) == kDeclined;
  if (text) text->text = declined ? "MORE GAMES" : "RATE US";
  // The icon is replaced only after a refusal; otherwise the scene's own picture stays.
  if (declined && icon) icon->picture = more_Games;
  // Every earlier click action goes: the button does this one thing.
  if (auto* button = game_object().get_component<Button>()) {
    UiCall call;
    call.target = game_object().ref();
    call.target_set = true;
    // This must match the message name registered in reflect, as the button calls it by name.
    call.method = "call_listner";
    button->on_click_calls.calls = {call};
  }
}

void rate_us_check::call_listner() {
  const bool declined = rate_answer(world()) == kDeclined;
  const std::string& link = declined ? outside_links::more_games_link : outside_links::rate_us_link;
  if (!link.empty()) world().platform().open_url(link);
}

}  // namespace brack
