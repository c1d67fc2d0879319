// The start-up scene's conductor: writes the first-run defaults, asks for
// advertising consent once per installation, starts the ad network and lets
// the main menu in once the loading bar (`fake_loading`) is full. The menu
// loads in the background from the first frame, held back until then.
//
// Scene fields: `ads_obj`, `loading_panel` (carries fake_loading, starts
// hidden), `dialog` (the consent question; its two buttons call
// yes_consent with 1 and 0), `date_checker`, and the editor flags.
#pragma once

#include <memory>
#include <string>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace brack {

// The pending load shows in the state dump as its scene, progress and state;
// it is made at run time, never set in a scene.
template <>
struct FieldCodec<std::shared_ptr<SceneLoad>> {
  static const char* kind() { return "scene_load"; }
  static bool read(const nlohmann::json&, std::shared_ptr<SceneLoad>&, FieldReadContext& ctx) {
    return ctx.fail("a pending scene load is made at run time, not set in a scene");
  }
  static nlohmann::json write(const std::shared_ptr<SceneLoad>& v, FieldWriteContext&);
};

class preloadingscene : public Behaviour {
  BRACK_BEHAVIOUR(preloadingscene)
 public:
  static void reflect(TypeBuilder<preloadingscene>& t);

  static constexpr const char* kMenuScene = "main_menu";
  static constexpr int kReleaseCoins = 10;
  static constexpr int kDevCoins = 999999;
  static constexpr int kDevFewCoins = 20;
  static constexpr int kDevExpectedYear = 2010;

  bool can_show_direct_rate_us = false;
  static bool& ignore_country;  // lives in core (start_up_flags), where the release gate reads it
  bool can_ignour_country = false;
  bool doNotIncreaseCoins = false;
  bool doNotAlterDateChecker = false;
  ObjectRef ads_obj;
  ObjectRef loading_panel;
  ObjectRef dialog;
  std::shared_ptr<SceneLoad> asyncOperation;
  ObjectRef date_checker;
  int default_coins = kReleaseCoins;

  void awake() override;
  void start() override;

  void yes_consent(int temp);
  void now_start();
  void consent_taken();
  void start_loading();
  void MakeTestingModeEnable();

 private:
  void write_first_run_defaults();
};

}  // namespace brack
