// Small worlds with a canvas, widgets built in code, and a touch feed that
// lands in the frame's input step the way the SDL feed does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/test_world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/panel.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace brack::test {

// Touches queued between frames, applied in the next frame's input step.
class TouchFeed : public EngineService {
 public:
  struct Pending {
    int finger;
    TouchPhase phase;
    Vec2 position;
  };
  void on_input(World& world) override {
    for (const Pending& p : pending) world.input().touch(p.finger, p.phase, p.position);
    pending.clear();
  }
  std::vector<Pending> pending;
};

// Takes an object argument (the touch tests' object-argument binding).
class UiProbe : public Behaviour {
  BRACK_BEHAVIOUR(UiProbe)
 public:
  static void reflect(TypeBuilder<UiProbe>& t);
  void ping() { journal().push_back("ping"); }
  void take_int(int v) { journal().push_back("int " + std::to_string(v)); }
  void take_float(float v) { journal().push_back("float " + std::to_string(v)); }
  void take_string(const std::string& v) { journal().push_back("string " + v); }
  void take_object(ObjectRef o) { journal().push_back("object " + (o ? o->name() : std::string("none"))); }
  void hide() { game_object().set_active(false); }
  void fingers_seen() { journal().push_back("fingers " + std::to_string(world().input().touch_count())); }
};

class UiTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    world = std::make_unique<World>(WorldOptions{});
    world->set_screen_size({1280.0f, 800.0f});
    feed = world->add_service(std::make_unique<TouchFeed>());
    ui = world->add_service(std::make_unique<UiSystem>());
    GameObject& c = world->create_object("Canvas");
    canvas = c.add_component<Canvas>();
  }

  // A widget under `parent` (the canvas when null).
  GameObject& widget(const std::string& name, Vec2 anchor_min, Vec2 anchor_max, Vec2 pivot,
                     Vec2 position, Vec2 size, GameObject* parent = nullptr) {
    GameObject& o = world->create_object(name, parent ? parent : &canvas->game_object());
    UIRect* r = o.add_component<UIRect>();
    r->anchor_min = anchor_min;
    r->anchor_max = anchor_max;
    r->pivot = pivot;
    r->anchored_position = position;
    r->size_delta = size;
    return o;
  }
  // A 200x100 button centred at a canvas point, with an image to draw.
  Button& button_at(const std::string& name, Vec2 centre, GameObject* parent = nullptr) {
    GameObject& o = widget(name, {0, 0}, {0, 0}, {0.5f, 0.5f}, centre, {200, 100}, parent);
    o.add_component<Image>();
    return *o.add_component<Button>();
  }
  void touch(int finger, TouchPhase phase, Vec2 p) { feed->pending.push_back({finger, phase, p}); }
  void frame() { world->frame(1.0f / 60.0f); }

  std::unique_ptr<World> world;
  TouchFeed* feed = nullptr;
  UiSystem* ui = nullptr;
  Canvas* canvas = nullptr;
};

inline UiCall call(GameObject& target, std::string method, Value arg = None{}) {
  UiCall c;
  c.target = ObjectRef(&target);
  c.target_set = true;
  c.method = std::move(method);
  c.arg = std::move(arg);
  return c;
}

}  // namespace brack::test
