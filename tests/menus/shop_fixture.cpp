/*
 * Builds a headless world over an in-memory store, holding just a tagged main camera that carries
 * the probe. Tests add their own objects and widgets to it, activate them and step frames.
 */
#include "menus/shop_fixture.h"

#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace brack::test {

// Click and Click2 raise the same counter, so clicks is a total and cannot tell which of the two
// was sent.
void ShopProbe::reflect(TypeBuilder<ShopProbe>& t) {
  t.field("clicks", &ShopProbe::clicks)
      .message<&ShopProbe::start_loading>("start_loading")
      .message<&ShopProbe::Click>("Click")
      .message<&ShopProbe::Click2>("Click2");
}
BRACK_REGISTER(ShopProbe)

void ShopTest::SetUp() {
  WorldTest::SetUp();
  WorldOptions o;
  o.headless = true;
  o.prefs = prefs.get();
  world = std::make_unique<World>(o);
  camera = &world->create_object("Main Camera");
  camera->set_tag("MainCamera");
  clicks = camera->add_component<ShopProbe>();
}

GameObject& ShopTest::make(const std::string& name, GameObject* parent) {
  GameObject& o = world->create_object(name, parent);
  o.set_active(false);
  return o;
}

Text* ShopTest::text_on(GameObject& o, const std::string& s) {
  Text* t = o.add_component<Text>();
  t->text = s;
  return t;
}

Image* ShopTest::image_on(GameObject& o) { return o.add_component<Image>(); }

void ShopTest::frames(int n) {
  for (int i = 0; i < n; ++i) world->frame(1.0f / 60.0f);
}

}  // namespace brack::test
