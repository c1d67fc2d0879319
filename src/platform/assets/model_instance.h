// Model components. A ModelInstance builds its model's parts as child objects
// (named after the parts, nested as the parts are) when it awakes; each part
// object carries a MeshPart that the renderer draws. Animation moves the part
// objects' local poses by name; the ragdoll turns them into bodies.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/assets/model.h"
#include "platform/core/asset_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

// Shapes read and write by name ("box", "terrain").
template <>
struct FieldCodec<PartShape> {
  static const char* kind() { return "shape"; }
  static bool read(const nlohmann::json& j, PartShape& out, FieldReadContext& ctx) {
    if (!j.is_string() || !parse_part_shape(j.get<std::string>(), out))
      return ctx.fail("expected a shape name (box, cylinder, sphere, capsule, plane, terrain)");
    return true;
  }
  static nlohmann::json write(const PartShape& v, FieldWriteContext&) { return part_shape_name(v); }
};

// One primitive to draw, in its object's frame (centred on the object).
class MeshPart : public Behaviour {
  BRACK_BEHAVIOUR(MeshPart)
 public:
  static void reflect(TypeBuilder<MeshPart>& t);

  PartShape shape = PartShape::box;
  Vec3 size{1.0f};
  Color color{1.0f};
  bool smooth = false;
  bool cast_shadows = true;
  bool receive_shadows = true;
  int resolution = 0;          // terrain
  std::vector<float> heights;  // terrain, resolution x resolution
  int part_index = -1;         // index in the owning model, -1 when placed by hand
  // A tiling picture over the colour, laid on from the world's axes (so a
  // long wall and a short one show the same grain): one repeat every
  // `texture_scale` metres. Empty: plain colour.
  PictureRef texture;
  float texture_scale = 2.0f;
};

class ModelInstance : public Behaviour {
  BRACK_BEHAVIOUR(ModelInstance)
 public:
  static void reflect(TypeBuilder<ModelInstance>& t);
  void awake() override;

  ModelRef model;
  bool cast_shadows = true;
  bool receive_shadows = true;
  std::vector<ObjectRef> parts;  // part objects, in model order

  const Model* loaded() const { return loaded_.get(); }
  // A model is named but could not be read. The load said so, once for the
  // file; what animates or moves the missing parts stays quiet about them.
  bool broken() const { return !model.empty() && !loaded_; }
  GameObject* part(int index) const;
  GameObject* part(std::string_view name) const;
  // Replaces the part objects with those of another model (a wreck).
  bool set_model(const ModelRef& other);

 private:
  void build();
  std::shared_ptr<const Model> loaded_;
};

}  // namespace brack
