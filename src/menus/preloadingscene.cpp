/*
 * Runs the start-up sequence: awake() settles the coin default and the country flag, then start()
 * publishes the flag, writes the first-run defaults, begins the menu load and either asks for
 * consent or goes straight on. Both ways meet in consent_taken(), which messages the ads object
 * and shows the loading panel. The pending load is kept in asyncOperation until now_start()
 * permits its activation.
 */
#include "menus/preloadingscene.h"

#include "core/outside_links.h"
#include "core/stored_keys.h"
#include "platform/core/class_wide.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/services/platform_services.h"
#include "promo/read_date.h"

namespace brack {

nlohmann::json FieldCodec<std::shared_ptr<SceneLoad>>::write(const std::shared_ptr<SceneLoad>& v,
                                                             FieldWriteContext&) {
  // A load that has not been started is written as null, not as an object with empty members.
  if (!v) return nullptr;
  return {{"scene", v->scene_name()}, {"progress", v->progress()}, {"allow_activation", v->allow_activation},
          {"done", v->done()}};
}

// A reference, not a copy, so the assignment in start() writes straight into start_up_flags.
bool& preloadingscene::ignore_country = start_up_flags::ignore_country;

void preloadingscene::reflect(TypeBuilder<preloadingscene>& t) {
  using P = preloadingscene;
  t.field("can_show_direct_rate_us", &P::can_show_direct_rate_us)
      .field("can_ignour_country", &P::can_ignour_country)
      .field("doNotIncreaseCoins", &P::doNotIncreaseCoins)
      .field("doNotAlterDateChecker", &P::doNotAlterDateChecker)
      .field("ads_obj", &P::ads_obj)
      .field("loading_panel", &P::loading_panel)
      .field("dialog", &P::dialog)
      .field("asyncOperation", &P::asyncOperation)
      .field("date_checker", &P::date_checker)
      .field("default_coins", &P::default_coins)
      .message<&P::yes_consent>("yes_consent")
      .message<&P::now_start>("now_start")
      .message<&P::consent_taken>("consent_taken")
      .message<&P::start_loading>("start_loading")
      .message<&P::MakeTestingModeEnable>("MakeTestingModeEnable");
}
BRACK_REGISTER(preloadingscene)

void preloadingscene::awake() {
  if (world().platform().is_dev_build()) {
    MakeTestingModeEnable();
    return;
  }
  // Replaces whatever the scene set in these two fields: outside a development build the flag is
  // off and the coin default is 10.
  can_ignour_country = false;
  default_coins = kReleaseCoins;
}

void preloadingscene::MakeTestingModeEnable() {
  // A development build's release date has always passed.
  if (read_date* checker = date_checker ? date_checker->get_component<read_date>() : nullptr;
      checker && !doNotAlterDateChecker)
    checker->expected_year = kDevExpectedYear;
  // start() passes this flag and default_coins on, so calling this method after start() no longer
  // changes the shared flag or the first-run coins.
  can_ignour_country = true;
  default_coins = doNotIncreaseCoins ? kDevFewCoins : kDevCoins;
}

void preloadingscene::start() {
  ignore_country = can_ignour_country;
  // Written before the menu load begins, so that the menu scene finds its defaults in place.
  write_first_run_defaults();
  asyncOperation = world().load_scene_async(kMenuScene);
  // -1 means the question is still unanswered. yes_consent() stores 0 or 1, so a refusal counts as
  // an answer and is not asked about again.
  if (world().prefs().get_int(keys::consent, -1) == -1) {
    if (dialog) dialog->set_active(true);
    return;  // the dialog's buttons carry on
  }
  if (dialog) dialog->set_active(false);
  consent_taken();
}

void preloadingscene::write_first_run_defaults() {
  PrefStore& prefs = world().prefs();
  report_wrong_types(prefs);
  FirstRunOptions options;
  options.default_coins = default_coins;
  options.can_show_direct_rate_us = can_show_direct_rate_us;
  for (const std::string& key : create_first_run_defaults(prefs, options))
    log().info("preloadingscene: first run: wrote \"" + key + "\"");
  // The value displays of the item store refresh on their own first frame;
  // the start-up scene carries none.
}

void preloadingscene::yes_consent(int temp) {
  world().prefs().set_int(keys::consent, temp == 1 ? 1 : 0);
  if (dialog) dialog->set_active(false);
  consent_taken();
}

void preloadingscene::consent_taken() {
  // The ad-network wrapper on the persistent object reads the stored consent.
  if (ads_obj) send(*ads_obj, "InitializeAds", None{}, true);
  start_loading();
}

void preloadingscene::start_loading() {
  if (loading_panel) loading_panel->set_active(true);
}

void preloadingscene::now_start() {
  // The pointer is null until start() has run, and a call before that does nothing.
  if (asyncOperation) asyncOperation->allow_activation = true;
}

}  // namespace brack
