/*
 * Builds a tree of game objects from a parsed model and finds them again by index or name. On
 * awake an instance keeps the part objects it came with, or else calls build, which clears the old
 * ones, loads the model and makes one object with a MeshPart for each part. set_model runs the
 * same build, so `parts` and `loaded_` are replaced together.
 */
#include "platform/assets/model_instance.h"

#include "platform/assets/content_library.h"
#include "platform/core/world.h"

namespace brack {

void MeshPart::reflect(TypeBuilder<MeshPart>& t) {
  t.field("shape", &MeshPart::shape)
      .field("size", &MeshPart::size)
      .field("color", &MeshPart::color)
      .field("smooth", &MeshPart::smooth)
      .field("cast_shadows", &MeshPart::cast_shadows)
      .field("receive_shadows", &MeshPart::receive_shadows)
      .field("resolution", &MeshPart::resolution)
      .field("heights", &MeshPart::heights)
      .field("part_index", &MeshPart::part_index)
      .field("texture", &MeshPart::texture)
      .field("texture_scale", &MeshPart::texture_scale);
}
BRACK_REGISTER(MeshPart)

void ModelInstance::reflect(TypeBuilder<ModelInstance>& t) {
  t.field("model", &ModelInstance::model)
      .field("cast_shadows", &ModelInstance::cast_shadows)
      .field("receive_shadows", &ModelInstance::receive_shadows)
      .field("parts", &ModelInstance::parts);
}
BRACK_REGISTER(ModelInstance)

void ModelInstance::awake() {
  // A clone arrives with its part objects already built.
  bool have_parts = !parts.empty();
  // One empty reference is enough to have the whole set rebuilt.
  for (const ObjectRef& p : parts) have_parts = have_parts && static_cast<bool>(p);
  if (have_parts) {
    // `loaded_` is not a reflected field, so it is fetched here without touching the existing
    // parts.
    if (!loaded_ && world().content() && !model.empty()) {
      std::string error;
      loaded_ = load_model(*world().content(), model.path, error);
    }
    return;
  }
  build();
}

void ModelInstance::build() {
  for (ObjectRef& p : parts)
    if (p) world().destroy(*p);
  parts.clear();
  // Dropped before the load, so after a failure no old model stays behind and broken() can tell.
  loaded_.reset();
  if (model.empty()) return;
  if (!world().content()) {
    log().error("ModelInstance: no content library for \"" + model.path + "\"");
    return;
  }
  std::string error;
  bool first = false;
  loaded_ = load_model(*world().content(), model.path, error, &first);
  if (!loaded_) {
    // Many instances may name the same broken model; only the first to ask for it logs the error.
    if (first) log().error("ModelInstance on \"" + game_object().path() + "\": " + error);
    return;
  }
  std::vector<GameObject*> made;
  for (std::size_t i = 0; i < loaded_->parts.size(); ++i) {
    const ModelPart& mp = loaded_->parts[i];
    // Parents come before their children in the model, so made[mp.parent] is already filled: part
    // 2 with parent 0 hangs under made[0].
    GameObject* parent = mp.parent >= 0 ? made[mp.parent] : &game_object();
    GameObject& o = world().create_object(mp.name, parent);
    o.set_layer(game_object().layer());
    o.transform().set_local_position(mp.position);
    o.transform().set_local_euler_angles(mp.rotation);
    MeshPart* m = o.add_component<MeshPart>();
    m->shape = mp.shape;
    m->size = mp.size;
    m->color = mp.color;
    m->smooth = mp.smooth;
    m->cast_shadows = cast_shadows;
    m->receive_shadows = receive_shadows;
    m->resolution = mp.resolution;
    m->heights = mp.heights;
    m->part_index = static_cast<int>(i);
    if (!mp.texture.empty()) m->texture = PictureRef{mp.texture};
    m->texture_scale = mp.texture_scale;
    made.push_back(&o);
    // Pushed in model order, so an index from Model::find_part also fits part(int).
    parts.push_back(o.ref());
  }
}

GameObject* ModelInstance::part(int index) const {
  // The -1 that find_part gives for an unknown name ends here as null.
  if (index < 0 || index >= static_cast<int>(parts.size())) return nullptr;
  return parts[index].get();
}

GameObject* ModelInstance::part(std::string_view name) const {
  for (const ObjectRef& p : parts)
    if (p && p->name() == name) return p.get();
  return nullptr;
}

bool ModelInstance::set_model(const ModelRef& other) {
  // Checked before anything is destroyed, so a missing file leaves the current parts standing. A
  // file that exists but fails its checks gets as far as build, which has removed them by then.
  if (!world().content() || world().content()->resolve(AssetKind::model, other.path).empty()) {
    log().error("ModelInstance: no model file for \"" + other.path + "\"");
    return false;
  }
  model = other;
  build();
  return loaded_ != nullptr;
}

}  // namespace brack
