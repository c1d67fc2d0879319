// The rotating house banner: every 3 s of game time it shows one of five
// games (built-in, overlaid with the promotion service's downloads that do
// not promote this game). It tags its object "custom_banner_timer" so screens
// that were not given it find it; on_btn_banner shows it and starts the
// rotation, close_btn_banner stops and hides it, open_link opens the game shown.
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

class custom_banner_timer : public Behaviour {
  BRACK_BEHAVIOUR(custom_banner_timer)
 public:
  static void reflect(TypeBuilder<custom_banner_timer>& t);

  ObjectRef banner_obj;
  Ref<Image> icon;
  Ref<Text> game_name;
  std::vector<AdPicture> game_images;
  std::vector<std::string> game_names;
  std::vector<std::string> games_links;
  int rand = 0;
  Ref<Get_Data_From_Server> server_script;
  bool rotating = false;

  void awake() override;
  void start() override;

  void on_btn_banner();
  void close_btn_banner();
  void open_link();

 private:
  Routine rotate();
  void stop_rotation();
  void copy_downloads();
  RoutineId rotation_ = 0;
};

}  // namespace brack
