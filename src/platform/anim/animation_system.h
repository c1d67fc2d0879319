// The animation step of the frame: after navigation, every active and
// enabled Animator and Animation advances by the frame's scaled time, in
// creation order, so nothing moves while the time scale is 0.
//
// Players register themselves while they are active and enabled, so the step
// walks only them and allocates nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/anim/clip.h"
#include "platform/anim/part_binding.h"
#include "platform/core/behaviour.h"
#include "platform/core/service.h"

namespace brack {

class AnimPlayer;

// Shared by the service and its players, so either may go first at teardown.
struct AnimPlayerList {
  std::vector<AnimPlayer*> players;  // by creation sequence
  void add(AnimPlayer& p);
  void remove(AnimPlayer& p);
};

class AnimationSystem : public EngineService {
 public:
  AnimationSystem();
  // The world's animation service, added when the world has none yet.
  static AnimationSystem& of(World& world);

  void on_animation(World& world, float dt) override;
  // Advances every registered player by `dt` (tests and benchmarks).
  void advance(float dt);

  std::size_t player_count() const { return list_->players.size(); }
  const std::shared_ptr<AnimPlayerList>& list() const { return list_; }

 private:
  std::shared_ptr<AnimPlayerList> list_;
};

// What Animator and Animation share: registration with the service while
// active and enabled, and a creation sequence for the step's order.
class AnimPlayer : public Behaviour {
 public:
  AnimPlayer();
  ~AnimPlayer() override;
  // One step of scaled time, already checked to be > 0.
  virtual void advance(float dt) = 0;
  std::uint64_t sequence() const { return sequence_; }

  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

  // Finds the part objects again (a model rebuilt under the player).
  void rebind_parts() { binding_.clear(); }

 protected:
  // Pose buffers sized for a clip set; the step fills `pose_` and calls
  // write_pose.
  void prepare_pose(const ClipSet& clips);
  // Writes `pose_` to the part objects, binding them first when needed.
  void write_pose(const ClipSet& clips);
  // One warning per player for each distinct problem text (a name asked for
  // every frame would otherwise flood the log).
  void warn_once(const std::string& problem);
  // Name of the player for messages: its type and object path.
  std::string describe() const;

  std::vector<PartPose> pose_, scratch_;

 private:
  PartBinding binding_;
  const ClipSet* bound_clips_ = nullptr;
  std::vector<std::string> warned_;
  std::uint64_t sequence_ = 0;
  std::shared_ptr<AnimPlayerList> list_;  // while registered
};

}  // namespace brack
