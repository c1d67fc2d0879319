// The house interstitial: a full-screen picture of one of the publisher's
// games, shown when no network ad is ready (the ad wrapper raises
// On_Show_Custom_Interstitial, to which it subscribes while enabled). It shows
// the newest picture the promotion service has cached, or its built-in one
// (position 0) before any, and never a game that is this one.
// Buttons: open_game (the shown game's store page), close_btn, open_privacy.
#pragma once

#include <string>
#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"
#include "promo/promo_lists.h"

namespace brack {

class Image;
class Get_Data_From_Server;

class Custom_Interstitial : public Behaviour {
  BRACK_BEHAVIOUR(Custom_Interstitial)
 public:
  static void reflect(TypeBuilder<Custom_Interstitial>& t);

  Ref<Image> inst_bg;  // its object is the interstitial
  std::vector<AdPicture> inst_images;
  std::vector<std::string> links;
  Ref<Get_Data_From_Server> server_obj;
  int random_number_for_links = 0;

  void start() override;
  void on_enable() override;
  void on_disable() override;

  void Show_Custom_Interstitial();
  void open_game();
  void close_btn();
  void open_privacy();

 private:
  void show(bool visible);
  void find_service();
};

}  // namespace brack
