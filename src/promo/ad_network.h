// The ad-network wrapper on the persistent object tagged "ads_obj" (next to
// the promotion service). It starts the network with the stored consent,
// shows interstitials through a fixed chain of placements that ends in our
// own house interstitial when no network ad is ready, and plays rewarded
// videos for a caller, which receives "CompleteMethod" with true when the
// video was watched to the end.
//
// How the rest of the game uses it (through the type from promo and above,
// or by message from core):
//   ad_network* ads = find_with_tag("ads_obj")->get_component<ad_network>();
//   ads->InitializeAds();                     // start-up, after the consent question
//   ads->show_default_ad();                   // level start (not level 1), pause, level end
//   ads->ShowRewardVideo(button_object);      // reward_video_interface does this
//   send(*ads_obj, "show_default_ad");        // the same from a lower folder
//
// The network itself is the world's AdNetwork service (LocalAdNetwork on
// the desktop); without one nothing is ever ready and the chain ends in the
// house interstitial.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"
#include "platform/services/ad_network.h"

namespace brack {

class ad_network : public Behaviour {
  BRACK_BEHAVIOUR(ad_network)
 public:
  static void reflect(TypeBuilder<ad_network>& t);

  std::string adsGameId;
  bool testMode = true;
  std::string default_videoAdPlacement = "video";
  std::string ins_start_videoAdPlacement = "ins_start";
  std::string ins_success_videoAdPlacement = "ins_success";
  std::string ins_fail_videoAdPlacement = "ins_fail";
  std::string rewarded_VideoAdPlacement = "rewardedVideo";
  int consent_is = -1;
  ObjectRef calling_gameobject;
  // The scene whose load was last seen (the re-start check).
  std::string last_scene;

  // The class-wide event the house interstitials subscribe to while enabled.
  struct Event {
    std::vector<std::pair<const void*, std::function<void()>>> subscribers;
    void subscribe(const void* who, std::function<void()> call);
    void unsubscribe(const void* who);
    void raise() const;
  };
  static Event On_Show_Custom_Interstitial;

  void on_enable() override;
  void update() override;

  void InitializeAds();
  void show_default_ad();
  void show_start_ad();
  void show_success_ad();
  void show_fail_ad();
  void show_custom_inst();
  bool Is_PlacementReady(const std::string& AdPlacement) const;
  void ShowInterstitial(const std::string& AdPlacement);
  bool Is_RewardVideoPlacementReady() const;
  void ShowRewardVideo(ObjectRef temp);
  void AdFinished(AdResult result);

 private:
  AdNetwork* network() const;
  // The chain from placement `first` (0 "video" .. 3 "ins_fail") on.
  void show_chain_from(int first);
};

}  // namespace brack
