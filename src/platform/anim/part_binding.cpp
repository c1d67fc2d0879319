#include "platform/anim/part_binding.h"

#include "platform/core/game_object.h"

namespace brack {

namespace {

// Depth first, parents before children, so the shallowest part of a name
// wins when a held weapon repeats one.
GameObject* find_descendant(const GameObject& root, const std::string& name) {
  for (GameObject* c : root.children()) {
    if (c->destroyed()) continue;
    if (c->name() == name) return c;
  }
  for (GameObject* c : root.children()) {
    if (c->destroyed()) continue;
    if (GameObject* found = find_descendant(*c, name)) return found;
  }
  return nullptr;
}

GameObject* first_part(const ModelInstance& m) {
  return m.parts.empty() ? nullptr : m.parts.front().get();
}

}  // namespace

void PartBinding::clear() {
  slots_.clear();
  models_.clear();
  root_ = ObjectRef();
  bound_ = false;
}

void PartBinding::bind(GameObject& root, const ClipSet& clips, std::vector<std::string>* missing) {
  clear();
  slots_.resize(clips.part_names.size());
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    GameObject* part = find_descendant(root, clips.part_names[i]);
    if (!part) {
      if (missing) missing->push_back(clips.part_names[i]);
      continue;
    }
    slot.ref = ObjectRef(part);
    slot.present = true;
    slot.rest_position = part->transform().local_position();
    slot.rest_rotation = part->transform().local_rotation();
    // A part a model built rests where the model puts it, even when this
    // object was cloned from one caught mid-animation.
    const MeshPart* mesh = part->get_component<MeshPart>();
    const ModelInstance* model = part->get_component_in_parent<ModelInstance>();
    if (mesh && model && model->loaded() && mesh->part_index >= 0 &&
        static_cast<std::size_t>(mesh->part_index) < model->loaded()->parts.size()) {
      const ModelPart& mp = model->loaded()->parts[static_cast<std::size_t>(mesh->part_index)];
      slot.rest_position = mp.position;
      slot.rest_rotation = euler_degrees(mp.rotation);
    }
  }
  // Every model under the root, including one that has not built its parts
  // yet, so parts that appear or change later are noticed.
  for (ModelInstance* model : root.get_components_in_children<ModelInstance>(true))
    models_.push_back({Ref<ModelInstance>(model), model->parts.size(), first_part(*model)});
  root_ = ObjectRef(&root);
  root_changes_ = root.subtree_changes();
  bound_ = true;
}

bool PartBinding::stale() const {
  if (!bound_) return true;
  const GameObject* root = root_.get();
  if (root && root->subtree_changes() == root_changes_) return false;
  for (const Slot& s : slots_)
    if (s.present && !s.ref) return true;
  for (const ModelSeen& m : models_) {
    const ModelInstance* model = m.model.get();
    if (!model) return true;
    if (model->parts.size() != m.part_count || first_part(*model) != m.first_part) return true;
  }
  if (root) root_changes_ = root->subtree_changes();
  return false;
}

void PartBinding::write(std::span<const PartPose> pose) const {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    GameObject* part = s.ref.get();
    if (!part) continue;
    Transform& t = part->transform();
    t.set_local_position(s.rest_position + pose[i].offset);
    t.set_local_rotation(s.rest_rotation * pose[i].rotation);
  }
}

}  // namespace brack
