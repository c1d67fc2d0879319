// Turns a ModelInstance's part objects into bodies joined where the model's
// part hierarchy joins them, so a killed soldier falls and settles. The parts
// hit by the killing shot take the push. While the ragdoll runs, the object's
// animation behaviours ("Animator", "Animation") are disabled: the parts
// belong to the physics.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/type_registry.h"

namespace brack {

class ModelInstance;

class Ragdoll : public Behaviour {
  BRACK_BEHAVIOUR(Ragdoll)
 public:
  static void reflect(TypeBuilder<Ragdoll>& t);

  float total_mass = 70.0f;    // shared among the parts by volume
  float swing_limit = 40.0f;   // degrees a joint may bend
  float twist_limit = 25.0f;   // degrees a limb may twist
  float drag = 0.05f;
  float angular_drag = 0.8f;
  bool is_active = false;
  std::vector<int> hit_parts;  // of the last start
  Vec3 push{0.0f};             // of the last start, an impulse (N·s)

  using Behaviour::start;
  // Starts the ragdoll (once; a later call only pushes). Empty `parts` push
  // the model's root part.
  void start(const std::vector<int>& parts, const Vec3& push_vector);
  // Hands the parts back to animation.
  void stop();
  bool active() const { return is_active; }

  void on_destroy() override;

 private:
  ModelInstance* model_instance() const;
  void set_animation_enabled(bool enabled);
  void push_parts();
  // Model parts by index: the parent part (-1 for none), whether the part
  // rides on its parent, and the part whose body carries it (itself unless
  // it rides).
  int parent_part(ModelInstance& mi, int i) const;
  bool rides(ModelInstance& mi, int i) const;
  int body_part(ModelInstance& mi, int i) const;
  std::vector<Ref<Behaviour>> added_;  // colliders and bodies made for the ragdoll
  std::vector<int> joints_;
  std::vector<ObjectRef> part_objects_;
};

}  // namespace brack
