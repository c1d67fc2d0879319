// Our own ad network for the desktop and the tests. Which placements have an
// ad comes from the services config (nothing is ready before the network is
// started). Showing one puts a full-screen advert of ours over everything: a
// countdown, then a close button; closing during the countdown reports
// "skipped", after it "finished"; a placement configured to fail reports
// "failed" at once. The advert counts real (unscaled) time, so it runs while
// the game is paused, and it survives scene loads.
//
// The advert is the root object "AdOverlay"; its button "AdOverlay/Close"
// takes a click like any button (scripts and tests click it by path).
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/core/object_ref.h"
#include "platform/services/ad_network.h"
#include "platform/services/services_config.h"

namespace brack {

class World;

class LocalAdNetwork : public AdNetwork {
 public:
  LocalAdNetwork(World& world, AdNetworkConfig config);

  void set_metadata(const AdMetadata& entry) override;
  void initialize(const std::string& game_id, bool test_mode) override;
  bool is_initialized() const override { return initialized_; }
  bool is_ready(std::string_view placement) const override;
  bool show(std::string_view placement, std::function<void(AdResult)> on_done) override;

  // What the game handed over, for tests and the log.
  const std::string& game_id() const { return game_id_; }
  bool test_mode() const { return test_mode_; }
  int start_count() const { return start_count_; }
  // Metadata as "category.key" -> value (the entries given before the start).
  const std::map<std::string, std::string>& metadata() const { return metadata_; }
  // Every placement shown, in order.
  const std::vector<std::string>& shown() const { return shown_; }
  GameObject* overlay() const { return overlay_.get(); }
  AdNetworkConfig& config() { return config_; }

 private:
  World& world_;
  AdNetworkConfig config_;
  bool initialized_ = false;
  std::string game_id_;
  bool test_mode_ = false;
  int start_count_ = 0;
  std::map<std::string, std::string> metadata_;
  std::vector<std::string> shown_;
  ObjectRef overlay_;
};

}  // namespace brack
