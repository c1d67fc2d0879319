// The ad network as the game sees it: start it with a game id, a test flag
// and consent metadata; ask whether a placement has an ad; show one and hear
// how it ended. The desktop and the tests use LocalAdNetwork (our own
// full-screen advert); a phone build puts the real SDK behind the same
// interface.
//
//   AdNetwork* ads = world.service<AdNetwork>();
//   ads->set_metadata({"gdpr", "consent", "false"});
//   ads->initialize("brackmoor-local", /*test_mode=*/true);
//   if (ads->is_ready("rewardedVideo"))
//     ads->show("rewardedVideo", [](AdResult r) { ... });
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/service.h"

namespace brack {

enum class AdResult { failed, skipped, finished };
const char* ad_result_name(AdResult r);

struct AdMetadata {
  std::string category;  // "gdpr"
  std::string key;       // "consent"
  std::string value;     // "true" / "false"
};

class AdNetwork : public EngineService {
 public:
  virtual void set_metadata(const AdMetadata& entry) = 0;
  virtual void initialize(const std::string& game_id, bool test_mode) = 0;
  virtual bool is_initialized() const = 0;
  virtual bool is_ready(std::string_view placement) const = 0;
  // Shows the placement's ad when it has a showable one (false otherwise, and
  // `on_done` is never called). `on_done` runs once when the ad ends; it may
  // be empty for ads nobody waits on.
  virtual bool show(std::string_view placement, std::function<void(AdResult)> on_done) = 0;
};

}  // namespace brack
