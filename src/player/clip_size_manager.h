// The clip display of the HUD: cartridges left out of the clip the level
// started with, as "n/total" and as a bar that empties with the clip.
//
// Scene fields: `bullets` (a Text), `bar` (an Image with a fill). The gun
// reports through the named message "set_bullet_active".
#pragma once

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class Text;
class Image;

class clip_size_manager : public Behaviour {
  BRACK_BEHAVIOUR(clip_size_manager)
 public:
  static void reflect(TypeBuilder<clip_size_manager>& t);

  Ref<Text> bullets;
  Ref<Image> bar;
  int total_bullets = 0;

  void start() override;
  void set_bullet_active(int numbers);
};

}  // namespace brack
