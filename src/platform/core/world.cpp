/*
 * Drives a scene: it owns the objects, advances time and calls behaviours, services, delayed calls
 * and routines in a fixed order each frame. New objects are built detached, then attach lists
 * them, wakes their behaviours and queues their starts. Destroying marks an object or behaviour;
 * free_destroyed later runs the closing callbacks, takes the pointers out of the world's lists and
 * frees the memory. Callbacks may create, destroy or send while a loop runs, so the loops work on
 * snapshots, indexes or ids. Creation indexes tie the lists together: they give the order of
 * starts and let freed entries be found by binary search.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

#include "platform/assets/content_library.h"
#include "platform/core/log.h"
#include "platform/core/scene_builder.h"
#include "platform/core/scene_file.h"
#include "platform/core/type_registry.h"
#include "platform/prefs/pref_store.h"
#include "platform/services/platform_services.h"

namespace brack {

// One delayed call. `object` is tested before the raw `behaviour` pointer is followed, and `seq`
// names the entry while the vector around it changes.
struct World::Invocation {
  Behaviour* behaviour;
  ObjectRef object;
  Name method;
  double due;
  // Zero also means once, since run_delayed re-arms a call only when this is above zero.
  float repeat;  // < 0: once
  std::uint64_t seq;
  bool cancelled = false;
};

struct World::DelayedDestroy {
  ObjectRef object;
  double due;
};

// The entry owns the coroutine frame behind `handle`, which sweep or the world's destructor
// destroys. `dead` only marks it, so a routine can be ended while it is running.
struct World::RoutineEntry {
  RoutineId id;
  Behaviour* owner;
  ObjectRef object;
  Routine::Handle handle;
  double until = 0.0;         // seconds waits
  std::int64_t frame = 0;     // frame the wait began
  bool dead = false;
};

// The world's private bookkeeping of routines, kept here and not in the
// header; it also holds what was marked destroyed since the last free, so
// freeing reads those and not every object.
struct World::Routines {
  std::vector<RoutineEntry> list;
  RoutineId next = 1;
  int running = 0;  // nesting depth of resumes
  std::vector<GameObject*> marked_objects;     // children too
  std::vector<Behaviour*> marked_behaviours;   // loose ones

  // The pointer points into `list` and is good only until the list grows or is swept.
  RoutineEntry* find(RoutineId id) {
    auto it = std::find_if(list.begin(), list.end(), [id](const RoutineEntry& e) { return e.id == id; });
    return it == list.end() ? nullptr : &*it;
  }
  // Ends every routine `pick` says yes to; the next sweep frees them.
  template <class Pred>
  void end_where(Pred pick) {
    for (auto& r : list)
      if (pick(r)) r.dead = true;
  }
  // Frees the frames of ended routines and drops them. Never while a routine
  // runs: the list and the frames are in use.
  void sweep() {
    if (running != 0) return;
    for (auto& r : list)
      if (r.dead && r.handle) {
        r.handle.destroy();
        r.handle = {};
      }
    list.erase(std::remove_if(list.begin(), list.end(), [](const RoutineEntry& r) { return r.dead; }),
               list.end());
  }
};

// A platform or preference store given in the options is borrowed and must outlive the world; a
// stand-by made here is owned by it. After this both pointers are set, which prefs() and
// platform() rely on.
World::World(WorldOptions options) : options_(options), routines_(std::make_unique<Routines>()) {
  if (!options_.platform) {
    own_platform_ = std::make_unique<RecordingPlatform>();
    options_.platform = own_platform_.get();
  }
  if (!options_.prefs) {
    own_prefs_ = PrefStore::open_in_memory();
    // Only an exhausted memory gets here; nothing can run without a store.
    if (!own_prefs_) throw std::runtime_error("world: no preference store could be made");
    options_.prefs = own_prefs_.get();
  }
}

World::~World() {
  // Routine frames first: their locals may refer to behaviours.
  for (auto& r : routines_->list)
    if (r.handle) r.handle.destroy();
  routines_->list.clear();
  // Services hear of each object while all objects still exist, and are themselves dropped last.
  for (auto& o : objects_) {
    for (auto& [type, s] : services_) s->on_object_freed(*this, *o);
  }
  // Free children before parents is not required: objects own no others.
  objects_.clear();
  services_.clear();
}

PrefStore& World::prefs() const { return *options_.prefs; }
PlatformServices& World::platform() const { return *options_.platform; }

// Zero pauses fixed steps, delayed calls and routines; update and late_update still run, with a
// delta_time of 0.
void World::set_time_scale(float scale) { time_.time_scale = std::max(0.0f, scale); }

// --- the frame -------------------------------------------------------------

void World::frame(float unscaled_dt) {
  // A negative step counts as zero, so neither clock runs backwards. With a step of 0.02 and a
  // time scale of 0.5, unscaled_time gains 0.02 and time gains 0.01.
  unscaled_dt = std::max(0.0f, unscaled_dt);
  time_.frame_count += 1;
  time_.unscaled_delta_time = unscaled_dt;
  time_.unscaled_time += unscaled_dt;
  time_.delta_time = unscaled_dt * time_.time_scale;
  time_.time += time_.delta_time;

  input_.begin_frame();
  for (auto& [type, s] : services_) s->on_input(*this);

  // Run before the fixed steps so that new behaviours take part in them, and again afterwards so
  // that those created during a step have started before update.
  run_pending_starts();
  run_fixed_steps();
  run_pending_starts();

  // Walked by index because an update may create behaviours, and track then appends to this list.
  // A newcomer reached in this same pass has not started yet and is passed over.
  for (std::size_t i = 0; i < update_list_.size(); ++i) {
    Behaviour* b = update_list_[i];
    if (b && b->started_ && b->enabled_ && !b->destroyed_ && b->object_->active_in_hierarchy_)
      b->update();
  }

  // Delayed calls come before routines, so a routine resumed in this frame sees what they did.
  run_delayed();
  run_routines();

  // All services finish navigation before the first one animates, and late_update runs after both,
  // so it can adjust the resulting poses.
  for (auto& [type, s] : services_) s->on_navigation(*this, time_.delta_time);
  for (auto& [type, s] : services_) s->on_animation(*this, time_.delta_time);

  for (std::size_t i = 0; i < late_list_.size(); ++i) {
    Behaviour* b = late_list_[i];
    if (b && b->started_ && b->enabled_ && !b->destroyed_ && b->object_->active_in_hierarchy_)
      b->late_update();
  }

  if (!options_.headless) {
    for (auto& [type, s] : services_) s->on_prepare_render(*this);
    for (auto& [type, s] : services_) s->on_render(*this);
  }

  // Objects destroyed during the frame stay in memory until here, apart from those a direct scene
  // load frees earlier.
  end_of_frame();
}

void World::run_pending_starts() {
  if (pending_start_.empty()) return;
  // The queue is swapped out first: a behaviour that goes live during a start lands in the emptied
  // queue and waits for the next pass.
  std::vector<Behaviour*> batch;
  batch.swap(pending_start_);
  // Starts follow creation order, whatever order the behaviours went live in.
  std::sort(batch.begin(), batch.end(), [](const Behaviour* a, const Behaviour* b) {
    return a->creation_index_ < b->creation_index_;
  });
  for (Behaviour* b : batch) {
    // Cleared before the checks, or a behaviour skipped here as inactive could not be queued again
    // by behaviour_became_live.
    b->queued_for_start_ = false;
    if (b->destroyed_ || b->started_) continue;
    if (!b->is_active_and_enabled()) continue;  // queued again once it is
    // Set before the call, so a start that disables and re-enables its own behaviour does not
    // queue a second start.
    b->started_ = true;
    b->start();
  }
}

void World::run_fixed_steps() {
  if (time_.time_scale <= 0.0f || time_.fixed_delta_time <= 0.0f) return;
  // Frame time is saved up and spent in whole steps. With a fixed step of 0.02, a frame of 0.05
  // runs two steps and leaves 0.01; the next frame of 0.05 makes 0.06 and runs three.
  fixed_accumulator_ += time_.delta_time;
  const float frame_dt = time_.delta_time;
  int steps = 0;
  const double fixed = time_.fixed_delta_time;
  // The small slack lets a sum that rounding left just short of a full step still count as one.
  while (fixed_accumulator_ + 1e-7 >= fixed && steps < time_.max_fixed_steps_per_frame) {
    fixed_accumulator_ -= fixed;
    ++steps;
    time_.in_fixed_step = true;
    // Code that reads delta_time within a step gets the step's length; the frame's own value is
    // put back after each step because update and the services need it.
    time_.delta_time = time_.fixed_delta_time;
    for (std::size_t i = 0; i < fixed_list_.size(); ++i) {
      Behaviour* b = fixed_list_[i];
      if (b && b->started_ && b->enabled_ && !b->destroyed_ && b->object_->active_in_hierarchy_)
        b->fixed_update();
    }
    for (auto& [type, s] : services_) s->on_fixed_step(*this, time_.fixed_delta_time);
    time_.in_fixed_step = false;
    time_.delta_time = frame_dt;
  }
  // A frame far longer than the cap drops the time it cannot catch up.
  if (fixed_accumulator_ > fixed) fixed_accumulator_ = std::fmod(fixed_accumulator_, fixed);
  // The slack in the loop can take the sum slightly below zero.
  if (fixed_accumulator_ < 0.0) fixed_accumulator_ = 0.0;
}

// --- delayed calls ----------------------------------------------------------

void World::invoke(Behaviour& b, std::string_view method, float seconds, float repeat_rate) {
  // Only a registered message without an argument can be delayed, as run_delayed has none to pass.
  // The check is made at request time, so a wrong name is logged where it was asked for.
  const Name name = Name::find(method);
  const MessageInfo* m = name.empty() ? nullptr : b.type().find_message(name);
  if (!m || m->arg != ArgKind::none) {
    log().error("Trying to Invoke method: " + b.type().name + "." + std::string(method) +
                " couldn't be called.");
    return;
  }
  // Shared by all worlds, so numbers may skip within one world but still rise with each request.
  static std::uint64_t seq = 0;
  invocations_.push_back({&b, b.game_object().ref(), name, time_.time + std::max(0.0f, seconds),
                          repeat_rate, ++seq});
}

void World::cancel_invoke(Behaviour& b, std::string_view method) {
  // Calls are only flagged here and erased at the end of run_delayed, because a handler may cancel
  // while that loop is running.
  const Name name = Name::find(method);
  for (auto& inv : invocations_)
    if (inv.behaviour == &b && inv.method == name) inv.cancelled = true;
}

void World::cancel_invoke(Behaviour& b) {
  for (auto& inv : invocations_)
    if (inv.behaviour == &b) inv.cancelled = true;
}

bool World::is_invoking(const Behaviour& b, std::string_view method) const {
  // A one-time call is flagged cancelled before its handler runs, so a handler asking about its
  // own call gets false unless it was requested again. A repeating call still counts.
  const Name name = Name::find(method);
  return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& inv) {
    return inv.behaviour == &b && inv.method == name && !inv.cancelled;
  });
}

bool World::is_invoking(const Behaviour& b) const {
  return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& inv) {
    return inv.behaviour == &b && !inv.cancelled;
  });
}

void World::run_delayed() {
  if (time_.time_scale > 0.0f && !invocations_.empty()) {
    // Due calls in order of due time, then of request.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < invocations_.size(); ++i)
      if (!invocations_[i].cancelled && invocations_[i].due <= time_.time + 1e-9) due.push_back(i);
    std::sort(due.begin(), due.end(), [this](std::size_t a, std::size_t b) {
      const auto& x = invocations_[a];
      const auto& y = invocations_[b];
      return x.due != y.due ? x.due < y.due : x.seq < y.seq;
    });
    // Handlers may request more calls, and a scene loaded from a handler erases some, so positions
    // do not last. Each due call is looked up again by its number just before it runs.
    std::vector<std::uint64_t> seqs;
    for (std::size_t i : due) seqs.push_back(invocations_[i].seq);
    for (std::uint64_t s : seqs) {
      auto it = std::find_if(invocations_.begin(), invocations_.end(),
                             [s](const Invocation& inv) { return inv.seq == s; });
      if (it == invocations_.end() || it->cancelled) continue;
      // A copy, because the handler may grow the vector and leave `it` dangling.
      Invocation inv = *it;
      // The next time counts from the due time, not from now, so repeats do not drift: due at 1.0
      // with a repeat of 0.5 and run at 1.2, it is next due at 1.5. A call runs at most once a
      // pass, so one that fell behind catches up over later frames.
      if (inv.repeat > 0.0f) it->due += inv.repeat;
      else it->cancelled = true;
      // The reference is tested first, since the behaviour pointer may only be followed while its
      // object exists. Re-arming came before these checks, so a repeating call on an inactive
      // object keeps its rhythm and is heard again once the object is active.
      if (!inv.object || inv.behaviour->destroyed_) continue;
      // A delayed call on an inactive object is skipped, not postponed.
      if (!inv.object->active_in_hierarchy_) continue;
      inv.behaviour->type().dispatch(*inv.behaviour, inv.method, None{});
    }
    invocations_.erase(std::remove_if(invocations_.begin(), invocations_.end(),
                                      [](const Invocation& inv) { return inv.cancelled || !inv.object; }),
                       invocations_.end());
  }
  if (time_.time_scale > 0.0f && !delayed_destroys_.empty()) {
    // Due entries leave the list before any object is marked, so the walk is finished by the time
    // destruction starts.
    std::vector<ObjectRef> now;
    auto& list = delayed_destroys_;
    for (auto it = list.begin(); it != list.end();) {
      if (!it->object) {
        it = list.erase(it);
      } else if (it->due <= time_.time + 1e-9) {
        now.push_back(it->object);
        it = list.erase(it);
      } else {
        ++it;
      }
    }
    // Marking a parent marks its children too and clears their references, so each one is tested
    // again here.
    for (ObjectRef& r : now)
      if (r) mark_destroyed(*r);
  }
}

// --- routines ---------------------------------------------------------------

RoutineId World::start_routine(Behaviour& b, Routine routine) {
  // 0 is the id of no routine, as numbering starts at 1.
  if (!routine.valid()) return 0;
  if (b.destroyed_ || !b.object_->active_in_hierarchy_) {
    log().warning("routine not started: " + b.type().name + " on inactive \"" +
                  b.game_object().name() + "\"");
    return 0;
  }
  const RoutineId id = routines_->next++;
  // release() hands the coroutine frame to the list, which from now on has to destroy it.
  routines_->list.push_back({id, &b, b.game_object().ref(), routine.release()});
  // The routine runs up to its first wait inside this call, so its early effects are visible to
  // the caller on return. It may even have finished by then.
  resume_routine(routines_->list.size() - 1);
  return id;
}

void World::resume_routine(std::size_t index) {
  // Handle and id are copied out because the routine may start others, and the growing list would
  // move the entry.
  Routine::Handle h = routines_->list[index].handle;
  const RoutineId id = routines_->list[index].id;
  // While this is above zero sweep does nothing, which keeps the frame of a routine that stops
  // itself alive until it has returned. It is a count because a routine can start another, whose
  // first resume is nested in this one.
  routines_->running += 1;
  h.resume();
  routines_->running -= 1;
  // The list may have grown while the routine ran.
  RoutineEntry* it = routines_->find(id);
  if (!it) return;
  if (h.done()) {
    it->dead = true;
    return;
  }
  const RoutineWait& w = h.promise().wait;
  // Stamps the frame in which the wait began, so run_routines will not resume the routine again in
  // this frame.
  it->frame = time_.frame_count;
  // Counted in scaled time: a wait of 0.5 begun at 10.0 ends at 10.5, and later on the wall clock
  // when time is slowed.
  if (w.kind == WaitKind::seconds) it->until = time_.time + w.seconds;
}

void World::stop_routine(RoutineId id) {
  // Only marks the entry, so a routine may stop itself by id. An unknown or finished id matches
  // nothing.
  routines_->end_where([id](const RoutineEntry& r) { return r.id == id; });
}

void World::stop_all_routines(Behaviour& b) {
  routines_->end_where([&b](const RoutineEntry& r) { return r.owner == &b; });
}

std::size_t World::routine_count(const Behaviour& b) const {
  return static_cast<std::size_t>(std::count_if(
      routines_->list.begin(), routines_->list.end(),
      [&](const RoutineEntry& r) { return r.owner == &b && !r.dead; }));
}

void World::run_routines() {
  // A routine ends with its behaviour, its object, or its object's activity.
  auto ended = [](RoutineEntry& r) {
    // The object reference comes first in the test, because the owner pointer may be followed only
    // while the object exists.
    if (!r.dead && (!r.object || r.owner->destroyed_ || !r.object->active_in_hierarchy_)) r.dead = true;
    return r.dead;
  };
  auto due = [this](const RoutineEntry& r) {
    if (r.frame >= time_.frame_count) return false;  // waits last at least until the next frame
    const RoutineWait& w = r.handle.promise().wait;
    switch (w.kind) {
      case WaitKind::none:
      case WaitKind::frame: return true;
      case WaitKind::seconds: return time_.time + 1e-9 >= r.until;
      // A wait on nothing counts as finished, as does a missing predicate below, so neither can
      // hang a routine.
      case WaitKind::until: return !w.until || w.until->done();
      // The predicate says whether to go on waiting, so the routine is due when it returns false.
      case WaitKind::predicate: return !w.keep_waiting || !w.keep_waiting();
    }
    return false;
  };
  if (time_.time_scale > 0.0f) {
    // Which routines are due is decided before any runs; one that a resumed
    // routine ends or starts meanwhile is looked at again by id.
    std::vector<RoutineId> ready;
    // By index, over those there now: a wait's predicate may start another.
    auto& list = routines_->list;
    // The count is fixed up front, so routines that a predicate starts are not examined in this
    // pass. Asking ended() first also spares the predicate of a routine whose object is gone.
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
      const RoutineId id = list[i].id;
      if (!ended(list[i]) && due(list[i])) ready.push_back(id);
    }
    for (RoutineId id : ready) {
      RoutineEntry* r = routines_->find(id);
      // A routine resumed earlier in this loop may have stopped this one or destroyed its object.
      if (!r || ended(*r)) continue;
      resume_routine(static_cast<std::size_t>(r - routines_->list.data()));
    }
  }
  // Runs while paused too, so routines stopped during a pause are freed.
  routines_->sweep();
}

// --- messages ---------------------------------------------------------------

void World::log_drop(GameObject& target, Name message) {
  log().warning("SendMessage " + message.str() + " has no receiver! (object \"" + target.path() +
                "\")");
}

bool World::send(GameObject& target, Name message, const Value& arg, bool no_receiver_ok) {
  bool taken = false;
  if (!target.destroyed_ && target.active_in_hierarchy_ && !message.empty()) {
    // Types with no handler for the name cost one bit test.
    const std::uint64_t bit = TypeInfo::message_bit(message);
    // By index: a handler may add behaviours to the target or destroy some.
    const auto& bits = target.message_bits_;
    for (std::size_t i = 0; i < bits.size(); ++i) {
      if (!(bits[i] & bit)) continue;
      Behaviour* b = target.behaviours_[i].get();
      const TypeInfo& type = *b->type_info_;
      const MessageInfo* m = type.find_message(message);
      // A set bit may belong to another name whose id is a multiple of 64 away, such as 3 and 67,
      // so the search can still come up empty.
      if (!m) continue;
      type.call(*b, *m, message, arg);
      // Counts as received even if call() refuses the argument; that case gets its own log entry,
      // not the one about a missing receiver.
      taken = true;
    }
  }
  if (!taken && !no_receiver_ok) log_drop(target, message);
  return taken;
}

bool World::send(GameObject& target, std::string_view message, const Value& arg,
                 bool no_receiver_ok) {
  const Name name = Name::find(message);
  // Without a known name no handler can match, so the behaviours are not looked at.
  if (name.empty()) {
    if (!no_receiver_ok)
      log().warning("SendMessage " + std::string(message) + " has no receiver! (object \"" +
                    target.path() + "\")");
    return false;
  }
  return send(target, name, arg, no_receiver_ok);
}

bool World::send_upwards(GameObject& target, std::string_view message, const Value& arg,
                         bool no_receiver_ok) {
  const Name name = Name::find(message);
  // Every object from the target up to its root is offered the message; a receiver does not stop
  // the climb. The single sends stay quiet, so a message nobody takes is logged once, against the
  // target.
  bool taken = false;
  if (!name.empty())
    for (GameObject* o = &target; o; o = o->parent_)
      if (send(*o, name, arg, true)) taken = true;
  if (!taken && !no_receiver_ok) log_drop(target, name.empty() ? Name(message) : name);
  return taken;
}

bool World::broadcast(GameObject& target, std::string_view message, const Value& arg,
                      bool no_receiver_ok) {
  const Name name = Name::find(message);
  bool taken = false;
  if (!name.empty()) taken = broadcast_tree(target, name, arg);
  if (!taken && !no_receiver_ok) log_drop(target, name.empty() ? Name(message) : name);
  return taken;
}

// Depth first, parents before children, without a heap-allocated stack: a
// receiver may add children while we walk, so sizes are read each step.
bool World::broadcast_tree(GameObject& o, Name name, const Value& arg) {
  // An inactive or destroyed object cuts off its whole branch, not just itself.
  if (o.destroyed_ || !o.active_in_hierarchy_) return false;
  bool taken = send(o, name, arg, true);
  for (std::size_t i = 0; i < o.children_.size(); ++i)
    if (broadcast_tree(*o.children_[i], name, arg)) taken = true;
  return taken;
}

// --- objects and lifecycle --------------------------------------------------

GameObject& World::make_detached(std::string name, GameObject* parent) {
  // The world owns the object through objects_; parent and child pointers are plain links.
  // Appending while next_creation_ rises keeps objects_ sorted by creation index, which freeing
  // depends on. The object is not announced or woken until attach.
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *objects_.back();
  o.creation_index_ = next_creation_++;
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
  }
  return o;
}

void World::free_detached(GameObject& root) {
  // Drops a tree that has not joined the world: no on_disable or on_destroy is called here and no
  // service is told, so it does not suit attached objects.
  std::vector<GameObject*> doomed;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    doomed.push_back(o);
    for (GameObject* c : o->children_) stack.push_back(c);
  }
  // Only the root needs unlinking, since every other parent in the tree goes with it.
  if (root.parent_) {
    auto& s = root.parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), &root), s.end());
  }
  auto discarded = [&](const GameObject* o) {
    return std::find(doomed.begin(), doomed.end(), o) != doomed.end();
  };
  // Marks are dropped before the objects, because the test on a behaviour reads its object_
  // pointer.
  std::erase_if(routines_->marked_objects, discarded);
  std::erase_if(routines_->marked_behaviours, [&](const Behaviour* b) { return discarded(b->object_); });
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [&](const std::unique_ptr<GameObject>& o) { return discarded(o.get()); }),
                 objects_.end());
}

void World::track(Behaviour& b) {
  // Appending keeps these lists in creation order only if the behaviour got its index just before,
  // as both callers do. erase_in_creation_order searches them on that basis.
  behaviours_.push_back(&b);
  const TypeInfo& t = b.type();
  if (t.has_fixed_update) fixed_list_.push_back(&b);
  if (t.has_update) update_list_.push_back(&b);
  if (t.has_late_update) late_list_.push_back(&b);
  // match gives a null pointer for a behaviour that does not belong in the list; otherwise the
  // pointer is stored, so readers need not convert again.
  for (auto& [type, list] : type_lists_)
    if (void* p = list->match(b)) list->items.emplace_back(&b, p);
}

void World::register_behaviour(Behaviour& b) {
  b.creation_index_ = next_creation_++;
  track(b);
  GameObject& o = *b.object_;
  note_change(o);
  // On an inactive object the behaviour sleeps until on_became_active wakes it.
  if (!o.attached_ || !o.active_in_hierarchy_ || o.destroyed_) return;
  if (!b.awoken_) {
    // Set before the call, so that an activation from inside awake cannot wake it twice.
    b.awoken_ = true;
    b.awake();
  }
  // Looked at afresh, since awake may have disabled or destroyed the behaviour or switched its
  // object off.
  if (b.enabled_ && !b.destroyed_ && o.active_in_hierarchy_) behaviour_became_live(b);
}

void World::behaviour_became_live(Behaviour& b) {
  // enable_called_ pairs the callbacks: on_enable runs once per live spell, and behaviour_stopped
  // answers with one on_disable. A later spell does not queue a start again if the first one ran.
  if (b.enable_called_ || b.destroyed_) return;
  b.enable_called_ = true;
  if (!b.started_ && !b.queued_for_start_) {
    b.queued_for_start_ = true;
    pending_start_.push_back(&b);
  }
  b.on_enable();
}

void World::behaviour_stopped(Behaviour& b) {
  if (!b.enable_called_) return;
  b.enable_called_ = false;
  b.on_disable();
}

namespace {
// Objects of a subtree that are active in the hierarchy, parents first.
void collect_active(GameObject& o, std::vector<GameObject*>& out) {
  // Uses the object's own flag, since the hierarchy flags are still to be set by the caller. An
  // inactive child hides everything below it.
  if (o.destroyed() || !o.active_self()) return;
  out.push_back(&o);
  for (GameObject* c : o.children()) collect_active(*c, out);
}
}  // namespace

// Every behaviour of `bs` still on an active object wakes, then every enabled
// one goes live: all of them wake before any is enabled.
void World::wake_and_go_live(const std::vector<Behaviour*>& bs) {
  // Conditions are read per behaviour, because an earlier awake may have destroyed or deactivated
  // a later one's object.
  for (Behaviour* b : bs)
    if (!b->awoken_ && !b->destroyed_ && b->object_->active_in_hierarchy_) {
      b->awoken_ = true;
      b->awake();
    }
  for (Behaviour* b : bs)
    if (b->enabled_ && !b->destroyed_ && b->object_->active_in_hierarchy_) behaviour_became_live(*b);
}

void World::on_became_active(GameObject& root) {
  std::vector<GameObject*> objs;
  collect_active(root, objs);
  // The whole subtree is flagged before any callback, so an awake that looks at a relative finds
  // it active already. The parent of `root` is expected to be active; that is not checked here.
  for (GameObject* o : objs) o->active_in_hierarchy_ = true;
  // Collected first because an awake may add behaviours to these objects.
  std::vector<Behaviour*> bs;
  for (GameObject* o : objs)
    for (auto& b : o->behaviours_) bs.push_back(b.get());
  wake_and_go_live(bs);
}

void World::on_became_inactive(GameObject& root) {
  std::vector<GameObject*> objs;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Below an object that is already inactive nothing is active, so the branch is left alone and
    // gets no second on_disable.
    if (!o->active_in_hierarchy_) continue;
    o->active_in_hierarchy_ = false;
    objs.push_back(o);
    for (GameObject* c : o->children_) stack.push_back(c);
  }
  for (GameObject* o : objs)
    for (auto& b : o->behaviours_) {
      // Routines end for good here, while delayed calls stay listed and are merely skipped while
      // the object is inactive.
      stop_all_routines(*b);
      behaviour_stopped(*b);
    }
}

void World::attach(const std::vector<GameObject*>& roots) {
  std::vector<GameObject*> all;
  for (GameObject* r : roots) {
    note_change(*r);
    std::vector<GameObject*> stack{r};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      all.push_back(o);
      // Children are pushed in reverse so they pop in their own order: for A, B the stack takes B,
      // then A, and A with its whole branch comes out first.
      for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
  }
  // Parents come before children in `all`, so activity flows down.
  for (GameObject* o : all) {
    o->attached_ = true;
    // Needs the parent's flag to be settled already, which the order of `all` provides.
    o->active_in_hierarchy_ = o->active_self_ && (!o->parent_ || o->parent_->active_in_hierarchy_);
    by_tag_[o->tag_.id()].push_back(o);
  }
  std::vector<Behaviour*> bs;
  for (GameObject* o : all)
    for (auto& b : o->behaviours_) {
      Behaviour& beh = *b;
      // Numbered anew in tree order, just before joining the lists. This keeps the lists sorted
      // and makes starts run parents first, whatever order the objects were built in.
      beh.creation_index_ = next_creation_++;
      track(beh);
      bs.push_back(&beh);
    }
  wake_and_go_live(bs);
  // Services are told once per batch, after every awake and on_enable in it has run.
  for (auto& [type, s] : services_) s->on_creation_pass_complete(*this);
}

GameObject& World::create_object(std::string name, GameObject* parent) {
  GameObject& o = make_detached(std::move(name), parent);
  if (parent && !parent->attached_) return o;  // joins its parent's attach
  attach({&o});
  return o;
}

GameObject* World::instantiate(const TemplateRef& tmpl, const Vec3& position,
                               const Quat& rotation, GameObject* parent) {
  if (!tmpl.tmpl) {
    log().error("instantiate: no template" + (tmpl.path.empty() ? std::string() : " \"" + tmpl.path + "\""));
    return nullptr;
  }
  const SceneFile& file = *tmpl.tmpl;
  const Pose pose{position, rotation};
  return build_and_attach({&file.roots, &file.root_pointers, file.file, options_.content, parent, nullptr},
                          &pose);
}

GameObject* World::instantiate(const TemplateRef& tmpl) {
  // The longer overload logs a missing template; a template without roots goes on to
  // build_and_attach, which fails on an empty result.
  if (!tmpl.tmpl || tmpl.tmpl->roots.empty()) return instantiate(tmpl, Vec3(0.0f), Quat(1, 0, 0, 0));
  // Keep the template's own pose.
  const SceneFile& file = *tmpl.tmpl;
  return build_and_attach({&file.roots, &file.root_pointers, file.file, options_.content, nullptr, nullptr},
                          nullptr);
}

GameObject* World::instantiate(const GameObject& original, const Vec3& position,
                               const Quat& rotation, GameObject* parent) {
  // A clone is described as JSON and built like a template. describe_object fills `externals` and
  // the builder gets the same list, so it has to live until the build is over.
  std::vector<ObjectRef> externals;
  nlohmann::json roots = nlohmann::json::array({describe_object(original, externals)});
  // Set explicitly so the copy has the original's own switch, not its state in the hierarchy.
  roots[0]["active"] = original.active_self();
  std::vector<std::string> pointers{""};
  const Pose pose{position, rotation};
  return build_and_attach({&roots, &pointers, "clone of " + original.path(), options_.content, parent, &externals},
                          &pose);
}

// The one path every instance takes: build detached and checked, place the
// root (or keep the template's own pose), then bring the tree to life.
GameObject* World::build_and_attach(const BuildRequest& req, const Pose* pose) {
  std::vector<GameObject*> built;
  std::string error;
  // Nothing has been attached at this point, so on failure no behaviour has woken.
  if (!build_objects(*this, req, built, error) || built.empty()) {
    log().error("instantiate: " + error);
    return nullptr;
  }
  GameObject* root = built.front();
  // Placed before attach, so awake and on_enable already see the final pose. Only the first root
  // is moved; any others keep the pose they were built with.
  if (pose) {
    root->transform().set_position(pose->position);
    root->transform().set_rotation(pose->rotation);
  }
  attach(built);
  // An awake or on_enable may have destroyed the new object, and callers are then given null.
  return root->destroyed() ? nullptr : root;
}

void World::destroy(GameObject& object, float delay) {
  if (object.destroyed_) return;
  if (delay > 0.0f) {
    // The delay runs on scaled time, so it stands still during a pause. A delay of zero or less
    // marks the object at once.
    delayed_destroys_.push_back({object.ref(), time_.time + delay});
    return;
  }
  mark_destroyed(object);
}

void World::destroy(Behaviour& b) {
  if (b.destroyed_) return;
  b.destroyed_ = true;
  GameObject& o = *b.object_;
  // Zeroing the bits stops messages at once while the slot stays, so a send() walking this object
  // by index is not disturbed.
  if (const std::size_t i = o.slot_of(b); i < o.message_bits_.size()) o.message_bits_[i] = 0;
  routines_->marked_behaviours.push_back(&b);
  note_change(*b.object_);
  stop_all_routines(b);
  cancel_invoke(b);
  any_destroyed_ = true;
}

void World::mark_destroyed(GameObject& object) {
  if (object.destroyed_) return;
  note_change(object);
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // A branch marked earlier is already in marked_objects and must not be listed twice.
    if (o->destroyed_) continue;
    o->destroyed_ = true;
    routines_->marked_objects.push_back(o);
    // References that go through the anchor turn empty now, although the object itself stays in
    // memory until it is freed.
    o->anchor_->object = nullptr;
    for (auto& b : o->behaviours_) {
      stop_all_routines(*b);
      cancel_invoke(*b);
    }
    for (GameObject* c : o->children_) stack.push_back(c);
  }
  any_destroyed_ = true;
}

// The flag goes on the root, since destroy_scene_objects looks at roots only; the whole tree is
// kept.
void World::keep_across_loads(GameObject& object) { object.root()->keep_across_loads_ = true; }

void World::tag_changed(GameObject& object, Name old_tag) {
  // Expects tag_ to hold the new tag already, with the previous one passed in.
  auto& old_list = by_tag_[old_tag.id()];
  old_list.erase(std::remove(old_list.begin(), old_list.end(), &object), old_list.end());
  auto& list = by_tag_[object.tag_.id()];
  // Keep creation order so "the first with this tag" is stable.
  auto pos = std::upper_bound(list.begin(), list.end(), &object,
                              [](const GameObject* a, const GameObject* b) {
                                return a->creation_index_ < b->creation_index_;
                              });
  list.insert(pos, &object);
}

GameObject* World::find_with_tag(std::string_view tag) const {
  const Name name = Name::find(tag);
  if (name.empty()) return nullptr;
  auto it = by_tag_.find(name.id());
  if (it == by_tag_.end()) return nullptr;
  // The lists also hold inactive objects and those waiting to be freed, so both are filtered out
  // here.
  for (GameObject* o : it->second)
    if (!o->destroyed_ && o->active_in_hierarchy_) return o;
  return nullptr;
}

std::vector<GameObject*> World::find_all_with_tag(std::string_view tag) const {
  std::vector<GameObject*> out;
  const Name name = Name::find(tag);
  if (name.empty()) return out;
  auto it = by_tag_.find(name.id());
  if (it == by_tag_.end()) return out;
  for (GameObject* o : it->second)
    if (!o->destroyed_ && o->active_in_hierarchy_) out.push_back(o);
  return out;
}

std::size_t World::count_with_tag(std::string_view tag) const {
  const Name name = Name::find(tag);
  if (name.empty()) return 0;
  auto it = by_tag_.find(name.id());
  if (it == by_tag_.end()) return 0;
  return static_cast<std::size_t>(std::count_if(it->second.begin(), it->second.end(), [](const GameObject* o) {
    return !o->destroyed_ && o->active_in_hierarchy_;
  }));
}

GameObject* World::find_by_path(std::string_view path) const {
  // For "a/b/c" the root is looked up as "a" and the rest "b/c" is left to find_path. The first
  // live root of that name decides: if it lacks the rest, others of the same name are not tried.
  // Inactive roots are found too.
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& o : objects_)
    if (o->attached_ && !o->destroyed_ && !o->parent_ && o->name_ == head)
      return slash == std::string_view::npos ? o.get() : o->find_path(path.substr(slash + 1));
  return nullptr;
}

std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o->attached_ && !o->destroyed_ && !o->parent_) out.push_back(o.get());
  return out;
}

// --- end of frame -----------------------------------------------------------

void World::free_object(GameObject& o) {
  // Every behaviour is disabled before the first on_destroy, so none is still live when a
  // neighbour goes. A behaviour that never woke gets no on_destroy. Services come last and still
  // see the whole object.
  for (auto& b : o.behaviours_) {
    if (b->enable_called_) {
      b->enable_called_ = false;
      b->on_disable();
    }
  }
  for (auto& b : o.behaviours_)
    if (b->awoken_) b->on_destroy();
  for (auto& [type, s] : services_) s->on_object_freed(*this, o);
}

void World::end_of_frame() {
  for (auto& [type, s] : services_) s->on_end_of_frame(*this);
  // Changes a sick disk would not take wait in the store; it retries now and then.
  options_.prefs->retry();
  // Routines of destroyed objects are swept before their behaviours go.
  routines_->sweep();
  // The callbacks run by a round may destroy more. The flag is cleared first, so a new mark sets
  // it again and brings another round.
  while (any_destroyed_) {
    any_destroyed_ = false;
    free_destroyed();
  }
  if (async_load_) step_async_load();
  if (!pending_scene_.empty()) {
    std::string name;
    // Emptied before the switch, so a load_scene called by the new scene's awake is kept for the
    // next frame instead of being lost.
    name.swap(pending_scene_);
    std::string error;
    auto file = options_.content ? options_.content->scene(name, error) : nullptr;
    if (!file) log().error("load_scene " + name + ": " + (options_.content ? error : "no content"));
    else activate_scene(*file);
  }
}

namespace {

// Takes `gone` (sorted by creation index) out of `list`, which is in
// creation order too: each is found by a binary search, and the list closes
// up over what it lost in one pass from the first of them; a list that held
// none of them (most of the per-type lists) is not walked at all. `item`
// gives an entry's pointer.
template <class Entry, class T, class Item>
void erase_in_creation_order(std::vector<Entry>& list, const std::vector<T*>& gone, Item item) {
  // Both inputs must be sorted by creation index. For a list with indexes 2, 5, 7, 9 and 5, 9
  // gone, `at` becomes 1, 3; 7 moves to slot 1 and the list is cut to two entries, 2 and 7.
  std::vector<std::size_t> at;
  auto from = list.begin();
  for (T* g : gone) {
    // Starts where the last search ended, since `gone` ascends too.
    from = std::lower_bound(from, list.end(), g->creation_index(), [&](const Entry& e, std::uint64_t key) {
      return item(e)->creation_index() < key;
    });
    if (from == list.end()) break;
    // The search gives the first entry not below the index, which is another one when this list
    // does not hold `g`.
    if (item(*from) == g) at.push_back(static_cast<std::size_t>(from++ - list.begin()));
  }
  if (at.empty()) return;
  std::size_t write = at.front(), next = 0;
  for (std::size_t read = at.front(); read < list.size(); ++read) {
    if (next < at.size() && at[next] == read) {
      ++next;
      continue;
    }
    list[write++] = std::move(list[read]);
  }
  // For objects_ the entries own their objects, so moving over them and cutting the tail is what
  // frees the memory.
  list.resize(write);
}

// A small sorted set of pointers: what one free takes away, looked up for
// the entries of the world's smaller lists.
template <class T>
class PointerSet {
 public:
  void add(const T* p) { items_.push_back(p); }
  // Must be called after the last add and before the first has(), which searches the sorted items.
  void seal() {
    std::sort(items_.begin(), items_.end());
    items_.erase(std::unique(items_.begin(), items_.end()), items_.end());
  }
  bool has(const T* p) const { return std::binary_search(items_.begin(), items_.end(), p); }
  bool empty() const { return items_.empty(); }

 private:
  std::vector<const T*> items_;
};

}  // namespace

void World::free_destroyed() {
  // Whole objects first (their on_disable/on_destroy), then loose components,
  // each in the order of the world's object list. Anything destroyed by those
  // callbacks waits for the next round. An object marked before it joined the
  // world's lists waits until it has joined.
  std::vector<GameObject*> doomed;
  std::vector<GameObject*> waiting;
  for (GameObject* o : routines_->marked_objects) (o->attached_ ? doomed : waiting).push_back(o);
  routines_->marked_objects.swap(waiting);
  // Objects are listed in creation order.
  std::sort(doomed.begin(), doomed.end(), [](const GameObject* a, const GameObject* b) {
    return a->creation_index_ < b->creation_index_;
  });
  // Loose: destroyed behaviours of objects still alive. Those of a destroyed
  // object go with it.
  std::vector<std::pair<Behaviour*, std::size_t>> loose_at;
  std::vector<Behaviour*> marked_b;
  // Taken out by swap, so behaviours destroyed by the callbacks below collect in a fresh list for
  // the next round.
  marked_b.swap(routines_->marked_behaviours);
  for (Behaviour* b : marked_b) {
    if (b->object_->destroyed_) continue;
    const auto& bs = b->object_->behaviours_;
    // Finds the slot, used below to order behaviours of one object as they sit on it.
    std::size_t at = 0;
    while (at < bs.size() && bs[at].get() != b) ++at;
    loose_at.push_back({b, at});
  }
  std::sort(loose_at.begin(), loose_at.end(), [](const auto& x, const auto& y) {
    const GameObject* a = x.first->object_;
    const GameObject* b = y.first->object_;
    if (a != b) return a->creation_index_ < b->creation_index_;
    return x.second < y.second;
  });
  std::vector<Behaviour*> loose;
  loose.reserve(loose_at.size());
  for (const auto& e : loose_at) loose.push_back(e.first);

  // What goes: in creation order for the world's big lists (a behaviour is
  // indexed as it joins them), and as a pointer set for the small ones.
  std::vector<Behaviour*> gone_in_order = loose;
  for (GameObject* o : doomed)
    for (auto& b : o->behaviours_) gone_in_order.push_back(b.get());
  std::sort(gone_in_order.begin(), gone_in_order.end(), [](const Behaviour* a, const Behaviour* b) {
    return a->creation_index_ < b->creation_index_;
  });
  gone_in_order.erase(std::unique(gone_in_order.begin(), gone_in_order.end()), gone_in_order.end());
  PointerSet<Behaviour> gone;
  PointerSet<GameObject> gone_objects;
  for (Behaviour* b : gone_in_order) gone.add(b);
  for (GameObject* o : doomed) gone_objects.add(o);
  gone.seal();
  gone_objects.seal();

  // Callbacks run before any list is changed, so they still find the other doomed objects and
  // their behaviours in memory.
  for (GameObject* o : doomed) free_object(*o);
  for (Behaviour* b : loose) {
    if (b->enable_called_) {
      b->enable_called_ = false;
      b->on_disable();
    }
    if (b->awoken_) b->on_destroy();
  }
  // A callback above may have started a routine on a doomed object, as only the object carries the
  // mark and not its behaviours. Its frame has to go before the owner does.
  routines_->end_where([&gone](const RoutineEntry& r) { return gone.has(r.owner); });
  routines_->sweep();

  // From here on no callbacks of the doomed are due; each list that holds raw pointers gives them
  // up before the memory goes.
  auto itself = [](Behaviour* b) { return b; };
  for (auto* list : {&behaviours_, &fixed_list_, &update_list_, &late_list_})
    erase_in_creation_order(*list, gone_in_order, itself);
  for (auto& [type, list] : type_lists_)
    erase_in_creation_order(list->items, gone_in_order, [](const std::pair<Behaviour*, void*>& e) { return e.first; });
  std::erase_if(pending_start_, [&](Behaviour* b) { return !b || gone.has(b); });
  invocations_.erase(std::remove_if(invocations_.begin(), invocations_.end(),
                                    [&](const Invocation& inv) { return gone.has(inv.behaviour); }),
                     invocations_.end());
  // An attached object is in the list of its tag as it is now.
  std::vector<std::uint32_t> gone_tags;
  for (GameObject* o : doomed) gone_tags.push_back(o->tag_.id());
  std::sort(gone_tags.begin(), gone_tags.end());
  gone_tags.erase(std::unique(gone_tags.begin(), gone_tags.end()), gone_tags.end());
  for (std::uint32_t tag : gone_tags)
    if (auto it = by_tag_.find(tag); it != by_tag_.end())
      std::erase_if(it->second, [&](GameObject* o) { return gone_objects.has(o); });
  for (Behaviour* b : loose) {
    GameObject& o = *b->object_;
    const std::size_t i = o.slot_of(*b);
    if (i == o.behaviours_.size()) continue;
    // Both vectors lose the same slot, which keeps the pairing that send() indexes by.
    o.behaviours_.erase(o.behaviours_.begin() + static_cast<std::ptrdiff_t>(i));
    o.message_bits_.erase(o.message_bits_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (GameObject* o : doomed)
    if (o->parent_ && !gone_objects.has(o->parent_)) {
      auto& sib = o->parent_->children_;
      sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
    }
  // Objects are listed in creation order; `doomed` is sorted by it.
  erase_in_creation_order(objects_, doomed, [](const std::unique_ptr<GameObject>& o) { return o.get(); });
}

// --- scenes -----------------------------------------------------------------

void World::destroy_scene_objects() {
  // Marking a root covers its children. The freeing then happens right here and repeats until the
  // callbacks destroy nothing more, so the caller goes on with the old objects gone.
  for (auto& o : objects_)
    if (o->attached_ && !o->parent_ && !o->destroyed_ && !o->keep_across_loads_) mark_destroyed(*o);
  while (any_destroyed_) {
    any_destroyed_ = false;
    free_destroyed();
  }
}

void World::activate_scene(const SceneFile& file) {
  // The old scene is torn down, its on_destroy callbacks included, before the first new object is
  // built.
  destroy_scene_objects();
  active_scene_ = file.name;
  BuildRequest req{&file.roots, &file.root_pointers, file.file, options_.content, nullptr, nullptr};
  std::vector<GameObject*> roots;
  std::string error;
  if (!build_objects(*this, req, roots, error)) {
    log().error("load_scene " + file.name + ": " + error);
    return;
  }
  attach(roots);
}

// Only noted here and carried out by end_of_frame; a second request in the same frame replaces the
// first.
void World::load_scene(std::string_view name) { pending_scene_ = std::string(name); }

bool World::load_scene_now(std::string_view name) {
  std::string error;
  // Looked up before anything is destroyed, so a name that cannot be loaded leaves the current
  // scene in place.
  auto file = options_.content ? options_.content->scene(name, error) : nullptr;
  if (!file) {
    log().error("load_scene " + std::string(name) + ": " + (options_.content ? error : "no content"));
    return false;
  }
  // Switches inside this call: objects of the old scene not kept across loads are freed by the
  // time it returns, so pointers the caller held to them are dead.
  activate_scene(*file);
  return true;
}

std::shared_ptr<SceneLoad> World::load_scene_async(std::string_view name) {
  auto load = std::make_shared<SceneLoad>();
  load->name_ = std::string(name);
  if (async_load_ && !async_load_->done_) {
    log().warning("load_scene_async " + load->name_ + ": replaces the pending load of " +
                  async_load_->name_);
    // Whoever holds the replaced load sees it finished and failed, and does not wait for it
    // forever.
    async_load_->failed_ = true;
    async_load_->done_ = true;
  }
  async_load_ = load;
  return load;
}

void World::step_async_load() {
  // One stage per frame: if activation is allowed from the start, progress reads 0.3, 0.6 and 0.9
  // on three frames, and the fourth switches the scene and sets 1.0.
  SceneLoad& l = *async_load_;
  // The work is sliced over frames: find and check the file, then two
  // preparation steps; the load then waits at 0.9 until activation is allowed.
  switch (l.stage_) {
    case 0: {
      std::string error;
      l.file_ = options_.content ? options_.content->scene(l.name_, error) : nullptr;
      if (!l.file_) {
        log().error("load_scene " + l.name_ + ": " + (options_.content ? error : "no content"));
        l.failed_ = true;
        l.done_ = true;
        // Gives up the world's share only; the caller's pointer still shows the failure.
        async_load_.reset();
        return;
      }
      l.progress_ = 0.3f;
      l.stage_ = 1;
      return;
    }
    case 1:
      l.progress_ = 0.6f;
      l.stage_ = 2;
      return;
    case 2:
      l.progress_ = 0.9f;
      l.stage_ = 3;
      return;
    default:
      // The load stays here, asked once a frame, for as long as its holder withholds activation.
      if (!l.allow_activation) return;
      activate_scene(*l.file_);
      l.progress_ = 1.0f;
      l.done_ = true;
      async_load_.reset();
  }
}

}  // namespace brack
