#include "platform/anim/animation_system.h"

#include <algorithm>

#include "platform/core/world.h"

namespace brack {

namespace {
std::uint64_t next_sequence = 1;
}

void AnimPlayerList::add(AnimPlayer& p) {
  auto it = std::lower_bound(players.begin(), players.end(), p.sequence(),
                             [](const AnimPlayer* a, std::uint64_t s) { return a->sequence() < s; });
  if (it != players.end() && *it == &p) return;
  players.insert(it, &p);
}

void AnimPlayerList::remove(AnimPlayer& p) {
  auto it = std::lower_bound(players.begin(), players.end(), p.sequence(),
                             [](const AnimPlayer* a, std::uint64_t s) { return a->sequence() < s; });
  if (it != players.end() && *it == &p) players.erase(it);
}

AnimationSystem::AnimationSystem() : list_(std::make_shared<AnimPlayerList>()) {}

AnimationSystem& AnimationSystem::of(World& world) {
  if (AnimationSystem* s = world.service<AnimationSystem>()) return *s;
  return *world.add_service(std::make_unique<AnimationSystem>());
}

void AnimationSystem::on_animation(World&, float dt) { advance(dt); }

void AnimationSystem::advance(float dt) {
  if (!(dt > 0.0f)) return;
  // Advancing moves transforms only and calls no game code, so the list
  // cannot change under the loop.
  for (AnimPlayer* p : list_->players)
    if (p->is_active_and_enabled()) p->advance(dt);
}

AnimPlayer::AnimPlayer() : sequence_(next_sequence++) {}

AnimPlayer::~AnimPlayer() {
  if (list_) list_->remove(*this);
}

void AnimPlayer::on_enable() {
  if (list_) return;
  list_ = AnimationSystem::of(world()).list();
  list_->add(*this);
}

void AnimPlayer::on_disable() {
  if (!list_) return;
  list_->remove(*this);
  list_.reset();
}

void AnimPlayer::on_destroy() { on_disable(); }

}  // namespace brack
