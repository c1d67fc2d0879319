// The picture of a music or sound toggle: `image_1` while the channel plays,
// `image_2` while it is muted. The settings buttons call sprite_swap (music)
// or sprite_swap2 (sound) after a toggle; `is_sound` says which key the
// picture follows when it first appears.
#pragma once

#include "platform/core/asset_ref.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class Image;

class sprite_switch : public Behaviour {
  BRACK_BEHAVIOUR(sprite_switch)
 public:
  static void reflect(TypeBuilder<sprite_switch>& t);

  PictureRef image_1;
  PictureRef image_2;
  bool is_sound = false;
  Ref<Image> image;

  void awake() override;
  void start() override;
  void sprite_swap();
  void sprite_swap2();

 private:
  void follow(std::string_view key);
};

}  // namespace brack
