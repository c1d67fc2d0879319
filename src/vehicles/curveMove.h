// The slide-in of an interface panel: each time it is shown it starts
// `quickSlideDistance` away (in its own axes) and eases home along `curve`;
// at 40 % it reveals its follow-up objects and, when asked, tells the level
// interface that the success effect is done. Paused, it moves on by a fixed
// step a frame (home in at most 40 frames).
#pragma once

#include <vector>

#include "platform/anim/anim_curve.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class curveMove : public Behaviour {
  BRACK_BEHAVIOUR(curveMove)
 public:
  static void reflect(TypeBuilder<curveMove>& t);

  static constexpr float kRevealStep = 0.4f;
  static constexpr float kPausedStep = 0.025f;
  static constexpr float kPausedScale = 0.1f;

  AnimCurve curve;
  float speed = 1.0f;
  bool QuickSlideWhenShown = true;
  Vec3 quickSlideDistance{-200.0f, 0.0f, 0.0f};
  std::vector<ObjectRef> next_obj;
  bool effect_completed_msg = false;
  Vec3 targetToReach{0.0f};
  float incrementStep = 0.0f;
  bool first_time = true;
  bool once = false;

  void awake() override;
  void on_enable() override;
  void start() override;
  void update() override;

 private:
  void begin();
  void reveal();
  void move_home(float t);
  Vec3 place() const;
  void set_place(const Vec3& p);
};

}  // namespace brack
