// A rotating icon of another game (built-in, overlaid with downloads), like
// the banner but never showing or hiding itself except with no internet.
#pragma once

#include <string>
#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"
#include "promo/promo_lists.h"

namespace brack {

class Image;
class Text;
class Get_Data_From_Server;

class native_icon_ad : public Behaviour {
  BRACK_BEHAVIOUR(native_icon_ad)
 public:
  static void reflect(TypeBuilder<native_icon_ad>& t);

  Ref<Image> icon;
  Ref<Text> game_name;
  std::vector<AdPicture> game_images;
  std::vector<std::string> game_names;
  std::vector<std::string> games_links;
  int rand = 0;
  Ref<Get_Data_From_Server> server_script;

  void on_enable() override;

  void open_link();
  void open_sponsored_link();

 private:
  Routine rotate();
};

}  // namespace brack
