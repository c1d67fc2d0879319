// The part objects one animated object moves, found once by name and kept
// with their rest poses, so a frame's update is lookups by slot only.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/anim/clip.h"
#include "platform/core/math.h"
#include "platform/core/object_ref.h"
#include "platform/assets/model_instance.h"

namespace brack {

class GameObject;

class PartBinding {
 public:
  // Finds, under `root`, the part object of each of the clip set's part names
  // and records its rest pose: the model's pose for that part when a
  // ModelInstance built it, else the object's local pose right now. Names
  // that match no object are returned in `missing`.
  void bind(GameObject& root, const ClipSet& clips, std::vector<std::string>* missing = nullptr);
  void clear();
  bool bound() const { return bound_; }

  // True when the part objects were rebuilt or destroyed since bind (a model
  // swapped for its wreck): bind again before writing. Looks at the parts
  // only when something under the root changed since it last did.
  bool stale() const;

  // Writes rest pose + pose for every bound slot.
  void write(std::span<const PartPose> pose) const;

  std::size_t slot_count() const { return slots_.size(); }
  GameObject* object(std::size_t slot) const { return slots_[slot].ref.get(); }

 private:
  struct Slot {
    ObjectRef ref;
    bool present = false;
    Vec3 rest_position{0.0f};
    Quat rest_rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  // A model that built some of the parts, as it was at bind time.
  struct ModelSeen {
    Ref<ModelInstance> model;
    std::size_t part_count = 0;
    GameObject* first_part = nullptr;
  };
  std::vector<Slot> slots_;
  std::vector<ModelSeen> models_;
  ObjectRef root_;
  mutable std::uint64_t root_changes_ = 0;  // the root's subtree_changes when last looked
  bool bound_ = false;
};

}  // namespace brack
