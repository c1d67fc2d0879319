// The interface demo's HUD logic: the start button logs and plays a click (its
// own, or the main camera's), the zoom slider's value shows in a text and,
// when a camera is set, becomes its field of view, and a round timer fills and
// starts over.
#pragma once

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/type_registry.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace brack {

class ui_demo_hud : public Behaviour {
  BRACK_BEHAVIOUR(ui_demo_hud)
 public:
  static void reflect(TypeBuilder<ui_demo_hud>& t);

  Ref<Text> zoom_text;
  Ref<Image> timer;
  float timer_speed = 0.25f;  // fills per second
  int clicks = 0;
  float zoom_value = 0.0f;
  Ref<Camera> camera;        // the zoom slider drives its field of view, when set
  Ref<AudioSource> clicker;  // plays `click_sound` on each press, when set
  SoundRef click_sound;

  void start() override;
  void update() override;
  void start_pressed(const std::string& which);
  void zoom_changed(float value);
};

}  // namespace brack
