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

 private:
  std::uint64_t sequence_ = 0;
  std::shared_ptr<AnimPlayerList> list_;  // while registered
};

}  // namespace brack
