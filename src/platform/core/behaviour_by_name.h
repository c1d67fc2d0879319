// Finding a behaviour by its registered type name, for the few places where
// game code must switch on a behaviour whose type it cannot include (a type
// of a higher folder, or one not written yet). Only presence and the enabled
// flag are reachable this way: never fields or methods.
#pragma once

#include <string_view>

namespace brack {

class Behaviour;
class GameObject;

// The first live behaviour on `object` whose type registered this name.
Behaviour* find_behaviour_by_type_name(const GameObject& object, std::string_view type_name);

// Enables or disables that behaviour; false when the object has none.
bool set_behaviour_enabled(GameObject& object, std::string_view type_name, bool enabled);

}  // namespace brack
