/*
 * Finds the Animation on its own object, in start() or at an earlier fade_in(), and cross-fades to
 * the clip named in anim_name.
 */
#include "menus/fade.h"

#include "platform/anim/animation.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace brack {

void fade::reflect(TypeBuilder<fade>& t) {
  t.field("anim", &fade::anim).field("anim_name", &fade::anim_name).message<&fade::fade_in>("fade_in");
}
BRACK_REGISTER(fade)

void fade::start() {
  if (auto* a = game_object().get_component<Animation>()) anim = Ref<Animation>(a);
}

void fade::fade_in() {
  // A fade asked for before the first frame still plays.
  if (!anim)
    if (auto* a = game_object().get_component<Animation>()) anim = Ref<Animation>(a);
  // Without the component the request is logged and dropped, and the caller carries on.
  if (!anim) {
    log().warning("fade: " + game_object().path() + " has no Animation");
    return;
  }
  anim->cross_fade(anim_name);
}

}  // namespace brack
