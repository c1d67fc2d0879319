// One shared instance of a behaviour type (the weapon record, the golden-bullet
// selector), reached through Instance from any scene. The first request finds
// the instance the scene placed (which lives and dies with that scene), or
// makes one on an object of its own that survives scene loads.
#pragma once

#include <string>

#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace brack {

template <class T>
class Singleton : public Behaviour {
 public:
  static T* Instance(World& world);
  // Stores `b` when it is a T, else clears the cache.
  static void set_Instance(Behaviour* b) { instance_ = Ref<T>(dynamic_cast<T*>(b)); }
  static bool has_instance() { return static_cast<bool>(instance_); }

 private:
  static inline Ref<T> instance_;
};

template <class T>
T* Singleton<T>::Instance(World& world) {
  if (T* cached = instance_.get(); cached && &cached->world() == &world) return cached;
  instance_ = nullptr;
  const std::string& type_name = T::static_type().name;
  std::vector<T*> found = world.template find_objects_of_type<T>();
  if (found.size() == 1) {
    T* only = found.front();
    // One a scene placed belongs to that scene and goes with it; only the
    // instance made here below is kept across loads.
    only->game_object().set_name(type_name);
    instance_ = Ref<T>(only);
    return only;
  }
  if (found.size() > 1) {
    log().error("You have more than one " + type_name +
                " in the scene. You only need 1, it's a singleton!");
    for (T* t : found) world.destroy(t->game_object());
  }
  GameObject& holder = world.create_object(type_name);
  T* made = holder.template add_component<T>();
  world.keep_across_loads(holder);
  instance_ = Ref<T>(made);
  return made;
}

}  // namespace brack
