// Builds object trees from checked or unchecked content JSON. Objects are
// made detached (no lifecycle yet); World::attach runs awake and on_enable.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace brack {

class World;
class GameObject;
class ContentLibrary;
class SceneFile;

struct BuildRequest {
  const nlohmann::json* roots = nullptr;           // array of object descriptions
  const std::vector<std::string>* root_pointers = nullptr;
  std::string file;                                 // for error lines
  ContentLibrary* content = nullptr;
  GameObject* parent = nullptr;
  const std::vector<ObjectRef>* externals = nullptr;  // clones of live objects
};

// On failure frees everything built and sets `error` to
// "<file>: <json path>: <problem>".
bool build_objects(World& world, const BuildRequest& request, std::vector<GameObject*>& roots,
                   std::string& error);

// Describes a live tree as JSON (for cloning); references leaving the tree go
// to `externals`.
nlohmann::json describe_object(const GameObject& root, std::vector<ObjectRef>& externals);

}  // namespace brack
