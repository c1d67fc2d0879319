// Parsed content files: a scene (a list of root objects) or a template (one
// root object). Files are checked completely when parsed; building objects
// from a checked file cannot fail.
//
// Object: {"name", "tag", "layer", "active", "transform": {"position",
//          "rotation" (Euler degrees), "scale"}, "components": [...], "children": [...]}
// Component: {"type": "TypeName", "enabled": true, <field>: <value>, ...}
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace brack {

class ContentLibrary;

class SceneFile {
 public:
  std::string name;      // scene name or template content path
  std::string file;      // file on disk, for messages
  nlohmann::json roots;  // array of object descriptions
  // JSON pointer of each root in its file ("/objects/0" in a scene, "" for a template).
  std::vector<std::string> root_pointers;
};

class Template : public SceneFile {};

}  // namespace brack
