// Behaviours: the components that carry the game. The engine calls them at
// creation (awake), when enabled (on_enable), on their first frame (start), each
// fixed step, each frame, after each frame's updates, on contacts, and when
// they stop (on_disable) or go (on_destroy). Frame order and lifecycle are the
// World's; see world.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/contact.h"
#include "platform/core/game_object.h"
#include "platform/core/name.h"
#include "platform/core/routine.h"
#include "platform/core/value.h"

namespace brack {

struct TypeInfo;
class World;
class Template;
struct Time;

class Behaviour {
 public:
  Behaviour() = default;
  virtual ~Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;

  virtual const TypeInfo& type() const = 0;

  GameObject& game_object() const { return *object_; }
  Transform& transform() const { return object_->transform(); }
  World& world() const { return object_->world(); }

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not destroyed.
  bool is_active_and_enabled() const;
  bool started() const { return started_; }
  bool destroyed() const { return destroyed_; }
  // Order of entry into the world (the order every pass runs in).
  std::uint64_t creation_index() const { return creation_index_; }

  // Lifecycle and frame callbacks.
  virtual void awake() {}
  virtual void on_enable() {}
  virtual void start() {}
  virtual void fixed_update() {}
  virtual void update() {}
  virtual void late_update() {}
  virtual void on_disable() {}
  virtual void on_destroy() {}

  // Physics events (delivered to the behaviours of both objects).
  virtual void on_trigger_enter(const Contact&) {}
  virtual void on_trigger_exit(const Contact&) {}
  virtual void on_collision_enter(const Contact&) {}
  virtual void on_collision_exit(const Contact&) {}

  // A scripted or pointer click on this object (widgets answer true).
  virtual bool on_click() { return false; }

 protected:
  // Conveniences for behaviour code.
  const Time& time() const;
  float delta_time() const;
  GameObject* find_with_tag(std::string_view tag) const;
  bool send(GameObject& target, std::string_view message, const Value& arg = None{},
            bool no_receiver_ok = false) const;
  void invoke(std::string_view method, float seconds);
  void invoke_repeating(std::string_view method, float seconds, float rate);
  void cancel_invoke(std::string_view method);
  void cancel_invoke();
  bool is_invoking(std::string_view method) const;
  bool is_invoking() const;
  RoutineId start_routine(Routine routine);
  void stop_routine(RoutineId id);
  void stop_all_routines();
  void destroy(GameObject& object, float delay = 0.0f) const;

 private:
  friend class World;
  friend class GameObject;
  GameObject* object_ = nullptr;
  const TypeInfo* type_info_ = nullptr;  // type(), kept for message dispatch
  std::uint64_t creation_index_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enable_called_ = false;  // on_enable ran and on_disable has not yet
  bool destroyed_ = false;
  bool queued_for_start_ = false;
};

}  // namespace brack

// Inside a behaviour class body:  BRACK_BEHAVIOUR(enemy_movement1)
// and in its .cpp:                BRACK_REGISTER(enemy_movement1)
// with a static `void reflect(TypeBuilder<enemy_movement1>& t)` listing fields
// and messages.
#define BRACK_BEHAVIOUR(T)                                      \
 public:                                                        \
  static const ::brack::TypeInfo& static_type();                \
  const ::brack::TypeInfo& type() const override { return static_type(); }

// GameObject template members need the complete Behaviour.
#include "platform/core/game_object_inl.h"
