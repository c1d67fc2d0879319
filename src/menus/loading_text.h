// The loading screen present in every scene. Whoever changes the scene shows
// this object and then sends it "start_loading" with a scene name, or
// "start_loading_loaded" to load the active scene again. The scene loads in
// the background; the bar and percentage follow it, the caption animates,
// and a finished load holds "99%" for a moment before "Done" lets the new
// scene in, so even an instant load reads as a loading screen.
#pragma once

#include <string>
#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class Image;
class Text;

class loading_text : public Behaviour {
  BRACK_BEHAVIOUR(loading_text)
 public:
  static void reflect(TypeBuilder<loading_text>& t);

  Ref<Text> loading_string;   // the caption
  std::vector<ObjectRef> objs;  // hidden while loading
  Ref<Text> percentage_loaded;
  Ref<Image> loading_bar;
  int changer = 0;  // caption phase
  int looper = 0;   // frames towards the next caption phase
  bool loaded = false;
  int counter = 0;  // frames spent at the end of loading

  void on_enable() override;
  void update() override;

  void start_loading(const std::string& scene_name);
  void start_loading_loaded();
  void onlick_next_pressed() {}

  // Frames "99%" stays up once the load is ready.
  static constexpr int kHoldFrames = 15;
  static constexpr int kCaptionFrames = 8;
  // The engine parks a held-back load at this progress.
  static constexpr float kReady = 0.9f;

 private:
  Routine load(std::string scene_name);
  void show_progress(float progress, bool& allow_activation);
};

}  // namespace brack
