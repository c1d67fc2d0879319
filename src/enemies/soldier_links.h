// Reaching a soldier's movement and attack behaviours, which live in their
// own parts of the game, by the names the game gives them: health tells them
// to react without knowing their code. Every call says whether it landed so
// a soldier that lacks a variant simply gets no reaction.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/core/behaviour.h"

namespace brack::soldier_links {

// The behaviour of that type on `object`, or null.
Behaviour* find(const GameObject& object, std::string_view type_name);
// Same, but only when it is enabled on an active object.
Behaviour* find_active(const GameObject& object, std::string_view type_name);

// Runs a method the behaviour registered under `method`; warns (once per
// type and method) when it registered none.
bool call(Behaviour& b, std::string_view method);
// Writes a registered bool field; warns once when there is no such field.
bool set_bool(Behaviour& b, std::string_view field, bool value);
// Writes any registered field from its content form; warns once when there
// is no such field or the value does not fit.
bool set_field(Behaviour& b, std::string_view field, const nlohmann::json& value);
// The first behaviour on `object` that registers `field`, or null.
Behaviour* find_with_field(const GameObject& object, std::string_view field);
// A registered number field (int or float); `fallback` when there is none.
float get_number(const Behaviour& b, std::string_view field, float fallback);
// Reads a registered bool field; `fallback` when there is none.
bool get_bool(const Behaviour& b, std::string_view field, bool fallback);

}  // namespace brack::soldier_links
