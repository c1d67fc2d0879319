/*
 * Switches a behaviour on and off and gives behaviour code short forms of World calls for
 * messages, timed invokes, routines and destruction. Everything goes through object_, which
 * GameObject::add_component sets only after the behaviour is created, so a behaviour's constructor
 * must not use these methods.
 */
#include "platform/core/behaviour.h"

#include "platform/core/world.h"

namespace brack {

void Behaviour::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  world().note_change(*object_);
  // The flag is already stored, so a behaviour switched while detached or under an inactive object
  // keeps its setting. The World hears of a start or stop only when the switch changes whether the
  // behaviour runs.
  if (destroyed_ || !object_->attached_ || !object_->active_in_hierarchy()) return;
  if (enabled) world().behaviour_became_live(*this);
  else world().behaviour_stopped(*this);
}

bool Behaviour::is_active_and_enabled() const {
  // Being enabled is not enough: an inactive ancestor or a destroyed object also makes this false.
  return enabled_ && !destroyed_ && object_->active_in_hierarchy() && !object_->destroyed();
}

const Time& Behaviour::time() const { return world().time(); }
float Behaviour::delta_time() const { return world().time().delta_time; }
GameObject* Behaviour::find_with_tag(std::string_view tag) const {
  return world().find_with_tag(tag);
}
bool Behaviour::send(GameObject& target, std::string_view message, const Value& arg,
                     bool no_receiver_ok) const {
  return world().send(target, message, arg, no_receiver_ok);
}
void Behaviour::invoke(std::string_view method, float seconds) {
  world().invoke(*this, method, seconds);
}
void Behaviour::invoke_repeating(std::string_view method, float seconds, float rate) {
  world().invoke(*this, method, seconds, rate);
}
void Behaviour::cancel_invoke(std::string_view method) { world().cancel_invoke(*this, method); }
void Behaviour::cancel_invoke() { world().cancel_invoke(*this); }
bool Behaviour::is_invoking(std::string_view method) const {
  return world().is_invoking(*this, method);
}
bool Behaviour::is_invoking() const { return world().is_invoking(*this); }
RoutineId Behaviour::start_routine(Routine routine) {
  return world().start_routine(*this, std::move(routine));
}
void Behaviour::stop_routine(RoutineId id) { world().stop_routine(id); }
void Behaviour::stop_all_routines() { world().stop_all_routines(*this); }
void Behaviour::destroy(GameObject& object, float delay) const { world().destroy(object, delay); }

}  // namespace brack
