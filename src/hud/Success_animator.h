// The success panel's entrance: when the panel is shown its animators are told
// their parent is up (so their pop-in states run), the objects that belong to
// the fight are hidden, the level badge appears and the jingle plays.
#pragma once

#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class Animator;
class AudioSource;

class Success_animator : public Behaviour {
  BRACK_BEHAVIOUR(Success_animator)
 public:
  static void reflect(TypeBuilder<Success_animator>& t);

  std::vector<Ref<Animator>> animators;
  std::vector<ObjectRef> objs;  // hidden when the panel shows
  ObjectRef level_obj;
  Ref<AudioSource> audio_source;

  void on_enable() override;
};

}  // namespace brack
