// The World owns the scene: every object, the clock, delayed calls, routines,
// scene loading and the engine services. One step, frame(dt), drives it:
//
//  1. input (services' on_input: touches, script actions, widget events)
//  2. pending starts
//  3. fixed steps, as many as scaled time owes (at most a few; none at time
//     scale 0): fixed_update, then services' on_fixed_step (physics, events)
//  4. pending starts of behaviours created during the fixed steps
//  5. update
//  6. due delayed calls, delayed destroys and timed routines
//  7. navigation agents, then animation (services, scaled delta)
//  8. late_update
//  9. render (services' on_render; skipped headless)
// 10. end of frame: destroyed objects are freed (on_disable, on_destroy),
//     then scene-load activation.
// Within each pass behaviours run in creation order.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/asset_ref.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/name.h"
#include "platform/core/routine.h"
#include "platform/core/service.h"
#include "platform/core/time.h"
#include "platform/core/value.h"
#include "platform/input/input.h"

namespace brack {

class ContentLibrary;
class PrefStore;
class PlatformServices;
class SceneFile;
class SceneLoad;
struct BuildRequest;

struct WorldOptions {
  bool headless = true;
  ContentLibrary* content = nullptr;   // not owned; needed for scenes and templates
  PrefStore* prefs = nullptr;          // not owned; an in-memory one when null
  PlatformServices* platform = nullptr;  // not owned; a recording one when null
  Vec2 screen_size{1280.0f, 720.0f};
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- the frame -----------------------------------------------------------
  void frame(float unscaled_dt);
  const Time& time() const { return time_; }
  void set_time_scale(float scale);
  void set_fixed_delta_time(float seconds) { time_.fixed_delta_time = seconds; }
  bool headless() const { return options_.headless; }

  // --- objects -------------------------------------------------------------
  // A new empty object, active, with its lifecycle run at once.
  GameObject& create_object(std::string name, GameObject* parent = nullptr);
  // Builds a template (or a clone of a live object) at a position and rotation.
  // Logs and returns null for an empty template.
  GameObject* instantiate(const TemplateRef& tmpl, const Vec3& position, const Quat& rotation,
                          GameObject* parent = nullptr);
  GameObject* instantiate(const TemplateRef& tmpl);
  GameObject* instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                          GameObject* parent = nullptr);
  // Destroys now (gone for the game at once, freed at the end of the frame) or
  // after `delay` seconds of scaled time.
  void destroy(GameObject& object, float delay = 0.0f);
  void destroy(Behaviour& behaviour);
  void keep_across_loads(GameObject& object);

  // Finds see only active, not destroyed objects.
  GameObject* find_with_tag(std::string_view tag) const;
  std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
  std::size_t count_with_tag(std::string_view tag) const;
  template <class T>
  T* find_object_of_type() const;
  template <class T>
  std::vector<T*> find_objects_of_type() const;
  // By full path "Root/Child" (active or not).
  GameObject* find_by_path(std::string_view path) const;
  // Root objects in creation order (attached, not destroyed).
  std::vector<GameObject*> roots() const;
  const std::vector<std::unique_ptr<GameObject>>& all_objects() const { return objects_; }

  // --- messages ------------------------------------------------------------
  // Calls `message` on every behaviour of `target` that registered it; logs the
  // drop when none does unless no_receiver_ok. Returns whether any took it.
  bool send(GameObject& target, Name message, const Value& arg = None{},
            bool no_receiver_ok = false);
  bool send(GameObject& target, std::string_view message, const Value& arg = None{},
            bool no_receiver_ok = false);
  bool send_upwards(GameObject& target, std::string_view message, const Value& arg = None{},
                    bool no_receiver_ok = false);
  bool broadcast(GameObject& target, std::string_view message, const Value& arg = None{},
                 bool no_receiver_ok = false);

  // --- delayed calls and routines -------------------------------------------
  void invoke(Behaviour& b, std::string_view method, float seconds, float repeat_rate = -1.0f);
  void cancel_invoke(Behaviour& b, std::string_view method);
  void cancel_invoke(Behaviour& b);
  bool is_invoking(const Behaviour& b, std::string_view method) const;
  bool is_invoking(const Behaviour& b) const;
  RoutineId start_routine(Behaviour& b, Routine routine);
  void stop_routine(RoutineId id);
  void stop_all_routines(Behaviour& b);
  std::size_t routine_count(const Behaviour& b) const;

  // --- scenes --------------------------------------------------------------
  // Replaces the scene at the end of this frame (kept objects survive).
  void load_scene(std::string_view name);
  // Loads in the background over several frames; progress rises to 0.9 and
  // waits there until allow_activation is set.
  std::shared_ptr<SceneLoad> load_scene_async(std::string_view name);
  // Builds a scene now, replacing the current one (the harness's first scene).
  bool load_scene_now(std::string_view name);
  const std::string& active_scene_name() const { return active_scene_; }

  // --- services ------------------------------------------------------------
  template <class S>
  S* add_service(std::unique_ptr<S> service);
  template <class S>
  S* service() const;
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  ContentLibrary* content() const { return options_.content; }
  // Always there: a world given no store keeps an in-memory one.
  PrefStore& prefs() const;
  PlatformServices& platform() const;
  Vec2 screen_size() const { return options_.screen_size; }
  void set_screen_size(Vec2 size) { options_.screen_size = size; }
  // Asks the driving loop to stop after this frame.
  void request_quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  // --- change watch ----------------------------------------------------------
  // For an engine part that caches what it found under some objects (the
  // interface's widget list): it marks the objects it cached, and the counter
  // rises whenever one of them, or a child of one, is activated, deactivated,
  // re-parented, destroyed, or gains, loses, enables or disables a behaviour.
  // begin_watch forgets every earlier mark.
  void begin_watch() { ++watch_stamp_; }
  void watch(GameObject& object) { object.watch_stamp_ = watch_stamp_; }
  std::uint64_t watched_changes() const { return watched_changes_; }
  void note_change(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent_) ++o->subtree_changes_;
    if (object.watch_stamp_ == watch_stamp_ ||
        (object.parent_ && object.parent_->watch_stamp_ == watch_stamp_))
      ++watched_changes_;
  }

  // --- used by the builder and the engine's own parts -----------------------
  GameObject& make_detached(std::string name, GameObject* parent);
  // Runs the lifecycle of freshly built trees: every awake, then every on_enable.
  void attach(const std::vector<GameObject*>& roots);
  void free_detached(GameObject& root);
  std::size_t behaviour_count() const { return behaviours_.size(); }

 private:
  friend class GameObject;
  friend class Behaviour;
  friend class SceneLoad;
  struct Invocation;
  struct RoutineEntry;
  struct DelayedDestroy;
  struct Routines;

  void register_behaviour(Behaviour& b);
  void on_became_active(GameObject& root);
  void on_became_inactive(GameObject& root);
  void behaviour_became_live(Behaviour& b);
  void wake_and_go_live(const std::vector<Behaviour*>& bs);
  void behaviour_stopped(Behaviour& b);
  void mark_destroyed(GameObject& object);
  void tag_changed(GameObject& object, Name old_tag);
  void run_pending_starts();
  void run_fixed_steps();
  void run_delayed();
  void run_routines();
  void resume_routine(std::size_t index);
  void end_of_frame();
  void free_destroyed();
  void step_async_load();
  void free_object(GameObject& object);
  void activate_scene(const SceneFile& file);
  void destroy_scene_objects();
  void log_drop(GameObject& target, Name message);
  bool broadcast_tree(GameObject& o, Name name, const Value& arg);
  struct Pose {
    Vec3 position;
    Quat rotation;
  };
  GameObject* build_and_attach(const BuildRequest& req, const Pose* pose);
  template <class F>
  void each_live(F&& f);
  // Enters a behaviour in the creation-order list and in every type list.
  void track(Behaviour& b);

  // The behaviours a type query matches, in creation order: made on the
  // first query of that type and kept up to date as behaviours come and go,
  // so a query walks only its own kind.
  struct TypeList {
    virtual ~TypeList() = default;
    virtual void* match(Behaviour& b) const = 0;
    std::vector<std::pair<Behaviour*, void*>> items;
  };
  template <class T>
  struct TypeListOf final : TypeList {
    void* match(Behaviour& b) const override { return dynamic_cast<T*>(&b); }
  };
  template <class T>
  const TypeList& type_list() const;

  WorldOptions options_;
  Time time_;
  double fixed_accumulator_ = 0.0;
  Input input_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;  // creation order; null once freed
  std::vector<Behaviour*> fixed_list_, update_list_, late_list_;  // pass lists
  std::vector<Behaviour*> pending_start_;
  std::unordered_map<std::uint32_t, std::vector<GameObject*>> by_tag_;
  mutable std::unordered_map<std::type_index, std::unique_ptr<TypeList>> type_lists_;
  std::uint64_t next_creation_ = 1;
  std::uint64_t watch_stamp_ = 1;  // objects start at 0: unwatched
  std::uint64_t watched_changes_ = 0;
  bool any_destroyed_ = false;
  std::vector<Invocation> invocations_;
  std::vector<DelayedDestroy> delayed_destroys_;
  std::unique_ptr<Routines> routines_;
  std::vector<std::pair<std::type_index, std::unique_ptr<EngineService>>> services_;
  std::string active_scene_;
  std::string pending_scene_;
  std::shared_ptr<SceneLoad> async_load_;
  std::unique_ptr<PlatformServices> own_platform_;
  std::unique_ptr<PrefStore> own_prefs_;
  bool quit_requested_ = false;
};

// A background scene load: progress in [0, 0.9] until activation is allowed,
// then 1 once the scene is active.
class SceneLoad : public Awaitable {
 public:
  float progress() const { return progress_; }
  bool done() const override { return done_; }
  bool failed() const { return failed_; }
  bool allow_activation = false;
  const std::string& scene_name() const { return name_; }

 private:
  friend class World;
  std::string name_;
  int stage_ = 0;
  float progress_ = 0.0f;
  bool done_ = false;
  bool failed_ = false;
  std::shared_ptr<const SceneFile> file_;
};

template <class T>
const World::TypeList& World::type_list() const {
  auto& slot = type_lists_[std::type_index(typeid(T))];
  if (!slot) {
    slot = std::make_unique<TypeListOf<T>>();
    for (Behaviour* b : behaviours_)
      if (b)
        if (void* t = slot->match(*b)) slot->items.emplace_back(b, t);
  }
  return *slot;
}

template <class T>
T* World::find_object_of_type() const {
  for (const auto& [b, t] : type_list<T>().items)
    if (!b->destroyed() && b->game_object().active_in_hierarchy()) return static_cast<T*>(t);
  return nullptr;
}

template <class T>
std::vector<T*> World::find_objects_of_type() const {
  std::vector<T*> out;
  for (const auto& [b, t] : type_list<T>().items)
    if (!b->destroyed() && b->game_object().active_in_hierarchy()) out.push_back(static_cast<T*>(t));
  return out;
}

template <class S>
S* World::add_service(std::unique_ptr<S> service) {
  S* raw = service.get();
  services_.emplace_back(std::type_index(typeid(S)), std::move(service));
  return raw;
}

template <class S>
S* World::service() const {
  // S may also be an interface a service implements besides EngineService.
  if constexpr (std::is_base_of_v<EngineService, S>)
    for (const auto& [type, s] : services_)
      if (type == std::type_index(typeid(S))) return static_cast<S*>(s.get());
  for (const auto& [type, s] : services_)
    if (auto* cast = dynamic_cast<S*>(s.get())) return cast;
  return nullptr;
}

}  // namespace brack
