// Models: a hierarchy of parts, each a primitive with a size, a colour and a
// local pose. content/models/NAME.json:
//   {"parts": [{"name": "pelvis", "parent": "", "shape": "box",
//               "size": [0.4, 0.2, 0.25], "color": [0.3, 0.35, 0.2],
//               "position": [0, 1, 0], "rotation": [0, 0, 0]}, ...],
//    "wrecked": "models/heli_wreck"}            (optional)
// Shapes: box (size x, y, z), cylinder and capsule (size x = diameter,
// y = height), sphere (size x = diameter), plane (size x, z), terrain (size
// x, y = height scale, z; "heights": rows of floats, "resolution": n).
// The part list doubles as the ragdoll and hit-collider layout.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace brack {

class ContentLibrary;

enum class PartShape { box, cylinder, sphere, capsule, plane, terrain };
const char* part_shape_name(PartShape s);
bool parse_part_shape(const std::string& text, PartShape& out);

struct ModelPart {
  std::string name;
  int parent = -1;  // index into parts, -1 for the model root
  PartShape shape = PartShape::box;
  Vec3 size{1.0f};
  Color color{1.0f};
  Vec3 position{0.0f};
  Vec3 rotation{0.0f};  // Euler degrees
  int resolution = 0;               // terrain: samples per side
  std::vector<float> heights;       // terrain: resolution x resolution, row-major (z rows)
  bool smooth = false;              // smooth instead of flat shading
  std::string texture;              // tiling picture over the colour ("textures/brick"), or empty
  float texture_scale = 2.0f;       // metres per repeat
  // In a ragdoll: carried by its parent part instead of being a body of its
  // own (the ball at a shoulder or a knee, an eye).
  bool rides = false;
};

struct Model {
  std::string path;  // content path, "models/soldier"
  std::vector<ModelPart> parts;
  std::string wrecked;  // content path of the wrecked version, or empty

  int find_part(const std::string& name) const;
};

// Loads and checks a model (cached by the library). Null with `error` set to
// one line naming file, JSON path and problem.
// `first_report`, when given, is set true only the first time a path is
// asked for, so a broken model is logged once however many use it.
std::shared_ptr<const Model> load_model(ContentLibrary& content, const std::string& path,
                                        std::string& error, bool* first_report = nullptr);
// Checks a model's parsed JSON (`content`, when given, resolves "wrecked").
std::shared_ptr<const Model> parse_model(const nlohmann::json& j, const std::string& file,
                                         const std::string& path, ContentLibrary* content,
                                         std::string& error);

}  // namespace brack
