/*
 * Keeps a list of players sorted by creation sequence for each world's animation service and steps
 * the active ones by the frame's time. Enabling a player adds it to its world's list; disabling or
 * destroying it takes it out, and its shared pointer to the list doubles as the registered flag. A
 * step is expected to size the buffers with prepare_pose, fill pose_, then call write_pose, which
 * binds the part objects when needed.
 */
#include "platform/anim/animation_system.h"

#include <algorithm>

#include "platform/assets/model_instance.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace brack {

namespace {
// Shared by all worlds and never reset, so no two players get the same sequence and a binary
// search lands on the exact player.
std::uint64_t next_sequence = 1;
}

void AnimPlayerList::add(AnimPlayer& p) {
  auto it = std::lower_bound(players.begin(), players.end(), p.sequence(),
                             [](const AnimPlayer* a, std::uint64_t s) { return a->sequence() < s; });
  // A player already listed sits exactly at the position found, so adding it twice changes
  // nothing.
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
  // Written as a negated test so that a NaN step is refused along with zero and negative ones.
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

void AnimPlayer::prepare_pose(const ClipSet& clips) {
  pose_.assign(clips.part_names.size(), PartPose{});
  scratch_.assign(clips.part_names.size(), PartPose{});
  // bound_clips_ stays as it was until write_pose has bound the new set.
  if (bound_clips_ != &clips) binding_.clear();
}

void AnimPlayer::write_pose(const ClipSet& clips) {
  if (clips.part_names.empty()) return;
  if (bound_clips_ != &clips || binding_.stale()) {
    std::vector<std::string> missing;
    binding_.bind(game_object(), clips, &missing);
    bound_clips_ = &clips;
    // Parts missing because the object's model could not be read are that
    // model's fault, reported once where it failed to load.
    const auto* model = game_object().get_component<ModelInstance>();
    if (model && model->broken()) missing.clear();
    for (const std::string& name : missing)
      warn_once("no part \"" + name + "\" under the animated object (" + clips.file + ")");
  }
  // The binding reads one pose entry per slot, so pose_ must have been sized by prepare_pose for
  // this same clip set.
  binding_.write(pose_);
}

void AnimPlayer::warn_once(const std::string& problem) {
  for (const std::string& w : warned_)
    if (w == problem) return;
  // Texts are kept through disable and enable, so a problem already reported stays quiet for the
  // player's whole life.
  warned_.push_back(problem);
  log().warning(describe() + ": " + problem);
}

std::string AnimPlayer::describe() const {
  return type().name + " on \"" + game_object().path() + "\"";
}

}  // namespace brack
