// Behaviours of other subsystems reached through their registered names: the
// level context reads the spawner's per-level tables and the environment's
// start data, and switches the carrier's movers, without depending on their
// code. Everything answers "absent" rather than failing, so the caller can
// take its fallback and write its own log line.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace brack::foreign {

// The first live behaviour on `object` whose type has this name.
Behaviour* find_behaviour(const GameObject& object, std::string_view type_name);
// Enables or disables that behaviour; false when the object has none.
bool set_enabled(GameObject& object, std::string_view type_name, bool enabled);

// A registered field's value as the state dump would write it.
std::optional<nlohmann::json> field_json(const Behaviour& b, std::string_view field);
std::optional<int> int_field(const Behaviour& b, std::string_view field);
std::optional<bool> bool_field(const Behaviour& b, std::string_view field);
std::optional<std::vector<int>> int_list_field(const Behaviour& b, std::string_view field);
// A list of object references (transforms, markers); entries left empty in
// the content come back as empty handles.
std::optional<std::vector<ObjectRef>> object_list_field(const Behaviour& b, std::string_view field);
std::optional<float> float_field(const Behaviour& b, std::string_view field);
std::optional<Vec3> vec3_field(const Behaviour& b, std::string_view field);

// Writes a registered field from its content form (what a scene file would
// hold); false when the type has no such field or the value does not fit.
bool set_field(Behaviour& b, std::string_view field, const nlohmann::json& value);
// The first live behaviour in `root`'s tree (root first, creation order)
// that registers `field`: how the gun finds the camera rig it kicks without
// knowing the rig's type.
Behaviour* find_behaviour_with_field(const GameObject& root, std::string_view field);

}  // namespace brack::foreign
