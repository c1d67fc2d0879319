// Waiting for an animation state, as every zombie behaviour does it: first
// until the animator's current state on layer 0 has the awaited name (the
// entry phase), then until it has left it (the end phase). The flags are
// the behaviour's own fields, so the state dump shows where it waits.
#pragma once

#include <string>

#include "platform/anim/animator.h"

namespace brack::zombie_wait {

enum class Step {
  idle,      // nothing awaited
  entering,  // the state has not begun yet
  began,     // it began this frame
  inside,    // still in it
  left,      // it is over: the caller runs its end handler
};

inline void await(const std::string& state, std::string& current_state_name,
                  bool& waiting_end_state, bool& wait_for_anim_start) {
  current_state_name = state;
  waiting_end_state = true;
  wait_for_anim_start = true;
}

// One frame of the wait. `left` keeps waiting_end_state set: the caller
// clears it, or keeps waiting when its handler is not ready yet.
inline Step step(const Animator* anim, const std::string& current_state_name,
                 bool waiting_end_state, bool& wait_for_anim_start) {
  if (!waiting_end_state) return Step::idle;
  const bool in_state = anim && anim->is_name(current_state_name);
  if (wait_for_anim_start) {
    if (!in_state) return Step::entering;
    wait_for_anim_start = false;
    return Step::began;
  }
  return in_state ? Step::inside : Step::left;
}

}  // namespace brack::zombie_wait
