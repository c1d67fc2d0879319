// The promotion link service on the persistent object tagged "ads_obj": at
// creation it downloads, from one of the two promotion servers, the
// interstitial list and pictures, the top-new-games view of that list and the
// account's native list and icons, and looks up the player's country once.
// It keeps them for the whole run and hands them out; position 0 of every
// array is never used. Each download is one GET with no retry; a failure
// leaves its cache empty (the house ads fall back on their built-in content)
// and logs one line, and a failed country lookup stores "Pakistan".
//
// The addresses come from the run's services settings (content/config/
// services.json or --services). Other behaviours find the service through
// the tag "ads_obj" and call it through the type:
//   auto* s = find_with_tag("ads_obj")->get_component<Get_Data_From_Server>();
//   s->get_inst_link(Get_Data_From_Server::inst_counter);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/type_registry.h"
#include "platform/net/web_client.h"
#include "promo/promo_lists.h"

namespace brack {

enum class screen_type { landscape = 0, potrait = 1 };
enum class account_type { local_account = 0, global_account = 1 };

class Get_Data_From_Server : public Behaviour {
  BRACK_BEHAVIOUR(Get_Data_From_Server)
 public:
  static void reflect(TypeBuilder<Get_Data_From_Server>& t);

  // --- configuration (scene) ---------------------------------------------------
  screen_type screen_type_is = screen_type::landscape;
  account_type account_nature_is = account_type::local_account;
  // The publisher account (enumeration `account`, 36 members): an index into
  // the services settings' account table, which gives its code and server.
  int account_is = 0;
  int how_many_inst_games_have_to_fetch = 4;
  int total_inst_ads = 8;
  int total_native_ads = 5;

  // --- derived addresses -----------------------------------------------------------
  std::string inst_base;
  std::string inst_list_url;
  std::string native_base;
  std::string native_list_url;

  // --- caches (position 0 unused) -------------------------------------------------
  std::vector<std::string> inst_links;
  std::vector<WebPicture> Inst_images;
  std::vector<std::string> top_new_games_links;
  std::vector<std::string> native_links;
  std::vector<std::string> native_names;
  std::vector<WebPicture> native_images;
  int dummy_inst_var = 0;

  // --- class-wide ---------------------------------------------------------------------
  static int inst_random_no;
  static int inst_counter;
  static int native_random_no;

  void awake() override;

  std::string get_inst_link(int temp) const;
  std::shared_ptr<const PictureData> get_inst_image(int temp) const;
  std::string get_me_random_inst_link() const;
  void check_more_inst_images();
  void check_more_native_images() {}

 private:
  void build_addresses();
  std::shared_ptr<WebRequest> fetch(const std::string& url, WebBody kind);
  Routine country_lookup();
  Routine native_list();
  Routine top_new_games_list();
  Routine inst_list();
  Routine inst_picture(int number);
  Routine native_pictures();
  void store_inst_links(const std::vector<std::string>& list);
};

}  // namespace brack
