/*
 * Interstitial requests walk a chain of placements and show the first one that is ready; when none
 * is, they raise a class-wide event that house interstitials answer. Rewarded videos take a
 * separate path: the caller is remembered, the network plays the video, and AdFinished messages
 * the caller. The network service is looked up afresh at each use, so calls made without one fall
 * through quietly. InitializeAds reads the stored consent and starts the network, and update
 * repeats that after a scene change while the network is not initialized.
 */
#include "promo/ad_network.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/stored_keys.h"
#include "platform/core/class_wide.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/services/platform_services.h"

namespace brack {

namespace {
constexpr const char* kConsentCategory = "gdpr";
constexpr const char* kConsentKey = "consent";
constexpr int kConsentRefused = 0;
constexpr int kConsentGiven = 1;

// The event shows in the state dump as its subscriber count.
struct EventRegistrar {
  EventRegistrar() {
    // The first function empties the subscriber list and the second reports its size; both reach
    // the event only when they are called.
    ClassWide::instance().add({"ad_network.On_Show_Custom_Interstitial",
                               [] { ad_network::On_Show_Custom_Interstitial.subscribers.clear(); },
                               [] {
                                 return nlohmann::json{
                                     {"subscribers", ad_network::On_Show_Custom_Interstitial.subscribers.size()}};
                               }});
  }
};
}  // namespace

ad_network::Event ad_network::On_Show_Custom_Interstitial;
// Defined after the event, because statics in one source file are initialized in the order they
// are written.
static EventRegistrar brack_ad_network_event;

void ad_network::Event::subscribe(const void* who, std::function<void()> call) {
  // Removing the old entry first keeps at most one per subscriber: subscribing twice replaces the
  // call and moves it to the end of the list.
  unsubscribe(who);
  subscribers.emplace_back(who, std::move(call));
}

void ad_network::Event::unsubscribe(const void* who) {
  std::erase_if(subscribers, [who](const auto& s) { return s.first == who; });
}

void ad_network::Event::raise() const {
  // A copy: a subscriber may unsubscribe while it shows itself.
  const auto calls = subscribers;
  // Calls run in subscription order. One that is unsubscribed by an earlier call in this round
  // still runs, since the loop walks the copy.
  for (const auto& [who, call] : calls) call();
}

void ad_network::reflect(TypeBuilder<ad_network>& t) {
  t.field("adsGameId", &ad_network::adsGameId)
      .field("testMode", &ad_network::testMode)
      .field("default_videoAdPlacement", &ad_network::default_videoAdPlacement)
      .field("ins_start_videoAdPlacement", &ad_network::ins_start_videoAdPlacement)
      .field("ins_success_videoAdPlacement", &ad_network::ins_success_videoAdPlacement)
      .field("ins_fail_videoAdPlacement", &ad_network::ins_fail_videoAdPlacement)
      .field("rewarded_VideoAdPlacement", &ad_network::rewarded_VideoAdPlacement)
      .field("consent_is", &ad_network::consent_is)
      .field("calling_gameobject", &ad_network::calling_gameobject)
      .field("last_scene", &ad_network::last_scene)
      .message<&ad_network::InitializeAds>("InitializeAds")
      .message<&ad_network::show_default_ad>("show_default_ad")
      .message<&ad_network::show_start_ad>("show_start_ad")
      .message<&ad_network::show_success_ad>("show_success_ad")
      .message<&ad_network::show_fail_ad>("show_fail_ad")
      .message<&ad_network::show_custom_inst>("show_custom_inst")
      .message<&ad_network::ShowInterstitial>("ShowInterstitial")
      .message<&ad_network::ShowRewardVideo>("ShowRewardVideo");
}
BRACK_REGISTER(ad_network)

AdNetwork* ad_network::network() const { return world().service<AdNetwork>(); }

// --- starting ------------------------------------------------------------------

void ad_network::InitializeAds() {
  testMode = world().platform().is_dev_build();
  // The default -1 means no stored answer; it matches neither constant below, so no consent entry
  // is sent.
  consent_is = world().prefs().get_int(keys::consent, -1);
  AdNetwork* net = network();
  if (!net) {
    log().info("ads: no ad network in this run");
    return;
  }
  // Never asked: no consent entry at all.
  if (consent_is == kConsentRefused) net->set_metadata({kConsentCategory, kConsentKey, "false"});
  else if (consent_is == kConsentGiven) net->set_metadata({kConsentCategory, kConsentKey, "true"});
  // Comes after the consent entry, so the network has the answer before it starts.
  net->initialize(adsGameId, testMode);
}

// Noting the current scene here keeps update from taking it for a newly loaded one.
void ad_network::on_enable() { last_scene = world().active_scene_name(); }

// After every completed scene load: a network that has not started is
// started again.
void ad_network::update() {
  if (world().active_scene_name() == last_scene) return;
  last_scene = world().active_scene_name();
  AdNetwork* net = network();
  if (net && !net->is_initialized()) InitializeAds();
}

// --- interstitials -------------------------------------------------------------

void ad_network::show_default_ad() { show_chain_from(0); }
void ad_network::show_start_ad() { show_chain_from(1); }
void ad_network::show_success_ad() { show_chain_from(2); }
void ad_network::show_fail_ad() { show_chain_from(3); }

// Starting further along skips the earlier placements. With first = 2, "ins_success" is tried,
// then "ins_fail", then the house interstitial; "video" and "ins_start" are not asked. A negative
// value counts as 0, and 4 or more goes straight to the house interstitial.
void ad_network::show_chain_from(int first) {
  const std::string* chain[] = {&default_videoAdPlacement, &ins_start_videoAdPlacement,
                                &ins_success_videoAdPlacement, &ins_fail_videoAdPlacement};
  for (int i = std::max(first, 0); i < 4; ++i) {
    if (Is_PlacementReady(*chain[i])) {
      ShowInterstitial(*chain[i]);
      return;
    }
  }
  show_custom_inst();
}

void ad_network::show_custom_inst() { On_Show_Custom_Interstitial.raise(); }

bool ad_network::Is_PlacementReady(const std::string& AdPlacement) const {
  const AdNetwork* net = network();
  // No network counts as not ready, which is what leads the chain to its house ending.
  return net && net->is_ready(AdPlacement);
}

void ad_network::ShowInterstitial(const std::string& AdPlacement) {
  // The null callback means nobody is told how an interstitial ended.
  if (AdNetwork* net = network()) net->show(AdPlacement, nullptr);
}

// --- rewarded video ------------------------------------------------------------

bool ad_network::Is_RewardVideoPlacementReady() const { return Is_PlacementReady(rewarded_VideoAdPlacement); }

void ad_network::ShowRewardVideo(ObjectRef temp) {
  // Kept in a member because AdFinished needs it once the video is over, long after this call has
  // returned.
  calling_gameobject = temp;
  AdNetwork* net = network();
  if (!net || !net->is_ready(rewarded_VideoAdPlacement)) return;
  // The wrapper may be gone when the video ends: the callback holds its
  // object by a weak handle.
  ObjectRef self = game_object().ref();
  net->show(rewarded_VideoAdPlacement, [self](AdResult result) {
    if (!self) return;
    // The object can outlive its wrapper component, so the component is looked up again as well.
    if (auto* wrapper = self->get_component<ad_network>()) wrapper->AdFinished(result);
  });
}

void ad_network::AdFinished(AdResult result) {
  // Any other result sends nothing, so the caller must not count on a message for a video that was
  // cut short. The caller may also have been destroyed while it played.
  if (result != AdResult::finished || !calling_gameobject) return;
  send(*calling_gameobject, "CompleteMethod", true);
}

}  // namespace brack
