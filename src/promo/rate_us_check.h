// The rate button: "RATE US" (the store page) while the player has not
// declined, "MORE GAMES" (the publisher's page, with its own icon) once they
// have. The target is decided again at each click.
#pragma once

#include "platform/core/asset_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class Image;
class Text;

class rate_us_check : public Behaviour {
  BRACK_BEHAVIOUR(rate_us_check)
 public:
  static void reflect(TypeBuilder<rate_us_check>& t);
  Ref<Text> text;
  Ref<Image> icon;
  PictureRef more_Games;

  void start() override;
  void on_enable() override;
  void call_listner();

 private:
  void refresh();
};

}  // namespace brack
