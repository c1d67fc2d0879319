/*
 * Plays the success effect each time its object is enabled, setting the animators, objects and
 * sound in one pass and skipping empty references.
 */
#include "hud/Success_animator.h"

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"

namespace brack {

void Success_animator::reflect(TypeBuilder<Success_animator>& t) {
  t.field("animators", &Success_animator::animators)
      .field("objs", &Success_animator::objs)
      .field("level_obj", &Success_animator::level_obj)
      .field("audio_source", &Success_animator::audio_source);
}
BRACK_REGISTER(Success_animator)

void Success_animator::on_enable() {
  for (const Ref<Animator>& a : animators)
    if (a) a->set_bool("Parent_active", true);
  for (const ObjectRef& o : objs)
    if (o) o->set_active(false);
  // Comes after the loop above, so level_obj ends up active even if objs lists it too.
  if (level_obj) level_obj->set_active(true);
  if (audio_source) audio_source->play();
}

}  // namespace brack
