// Small worlds built in code for the shops: an in-memory store, objects made
// inactive so a test sets a behaviour's fields before its awake, a probe for
// the loading object and the click sounds, and a few widgets.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/test_world.h"

namespace brack {
class Text;
class Image;
}

namespace brack::test {

// Stands in for the loading object and the main camera: notes the scene it is
// asked to load and every click.
class ShopProbe : public Behaviour {
  BRACK_BEHAVIOUR(ShopProbe)
 public:
  static void reflect(TypeBuilder<ShopProbe>& t);
  void start_loading(const std::string& scene) { loads.push_back(scene); }
  void Click() { ++clicks; }
  void Click2() { ++clicks; }
  std::vector<std::string> loads;
  int clicks = 0;
};

class ShopTest : public WorldTest {
 protected:
  void SetUp() override;
  // An inactive object: add behaviours, set fields, then activate.
  GameObject& make(const std::string& name, GameObject* parent = nullptr);
  Text* text_on(GameObject& o, const std::string& s = "");
  Image* image_on(GameObject& o);
  void frames(int n);
  int coins() const { return prefs->get_int("total_coins"); }

  std::unique_ptr<PrefStore> prefs = PrefStore::open_in_memory();
  std::unique_ptr<World> world;
  GameObject* camera = nullptr;
  ShopProbe* clicks = nullptr;
};

}  // namespace brack::test
