/*
 * Names a value's kind by its variant index and builds object references that take no anchor from
 * null or destroyed objects.
 */
#include "platform/core/value.h"

#include "platform/core/game_object.h"

namespace brack {

const char* value_kind_name(const Value& v) {
  static const char* const kNames[] = {"none", "bool", "int", "float", "string", "vector", "object"};
  return kNames[v.index()];
}

ObjectRef::ObjectRef(const GameObject* object) {
  if (object && !object->destroyed()) anchor_ = object->anchor();
}

}  // namespace brack
