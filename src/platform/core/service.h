// Engine services (physics, navigation, animation, input, rendering, audio,
// the harness's script feed) hook into the World's frame at fixed points.
// They run in the order they were added.
#pragma once

namespace brack {

class World;
class GameObject;

class EngineService {
 public:
  virtual ~EngineService() = default;
  // Step 1: touches, keys, script actions, widget pointer events.
  virtual void on_input(World&) {}
  // Step 3, after each fixed_update pass: the physics step and its events.
  virtual void on_fixed_step(World&, float /*fixed_dt*/) {}
  // Step 7: navigation agents advance, then animation (scaled delta).
  virtual void on_navigation(World&, float /*dt*/) {}
  virtual void on_animation(World&, float /*dt*/) {}
  // Step 9 (never called headless): every service prepares what it will draw
  // (the interface lays out its draw list, so the 3D view knows which part of
  // the screen it paints over), then every service draws.
  virtual void on_prepare_render(World&) {}
  virtual void on_render(World&) {}
  // Step 10, before objects are freed.
  virtual void on_end_of_frame(World&) {}
  // After a scene's or template's creation pass (all awakes and on_enables),
  // before the first start pass: the navmesh is built here.
  virtual void on_creation_pass_complete(World&) {}
  // An object is about to be freed (end of frame or world teardown).
  virtual void on_object_freed(World&, GameObject&) {}
};

}  // namespace brack
