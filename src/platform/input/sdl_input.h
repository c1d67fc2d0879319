// SDL events into the engine's Input: touches, the mouse as fingers, keys,
// virtual buttons and mouse axes. Events are queued as SDL delivers them and
// applied in the frame's input step, so they enter through the same Input
// calls as scripted touches.
//
//  - Touch: SDL's normalised, top-left positions become screen pixels with
//    the origin bottom-left. Each finger gets the lowest free small id, as
//    phones number them; an id freed this frame is reused from the next.
//  - Mouse (desktop): the left button is finger 0 and the right button
//    finger 1, so two-finger play (look plus zoom slider) works with one
//    mouse; a held button moves its finger with the pointer. (Should a
//    touch screen already hold that id, the button takes the lowest free one.)
//  - Keys by SDL's key name ("F", "Escape", "Space", "Left Shift").
//  - Virtual buttons from mouse buttons and keys: "Aim" (right button, Left
//    Shift), "Fire1" (left button, Left Ctrl), "Fire2" (right button, Left Alt).
//  - Axes "Mouse X", "Mouse Y" (up is positive) and "Mouse ScrollWheel": the
//    frame's mouse movement times `mouse_axis_scale`; "Pointer X", "Pointer Y"
//    the same movement in screen pixels and "Wheel" in notches. The virtual
//    button "Look" is the right mouse button; with `right_button_finger`
//    cleared that button is no finger (the mouse looks with it instead).
//  - Captured (`set_captured`): the window holds the pointer (SDL's relative
//    mouse mode), no mouse button is a finger, "Look" is held throughout so
//    the movement alone turns the view, and the left button holds "Space",
//    the fire key. Letting go ends any finger a button held.
//  - Gamepads through SDL's game controller API, opened as they are plugged
//    in: axes "Pad LeftX", "Pad LeftY", "Pad RightX", "Pad RightY" (-1..1,
//    up positive), "Pad LeftTrigger", "Pad RightTrigger" (0..1), held every
//    frame while the stick or trigger is; buttons as keys "Pad A", "Pad B",
//    "Pad X", "Pad Y", "Pad Start", "Pad Back", "Pad LeftShoulder",
//    "Pad RightShoulder".
//
// A finger or key changes state at most once a frame: a tap that goes down
// and up between two frames shows as began in one frame and ended in the
// next, so nothing that looks for began misses it. Losing focus (or going to
// the background) cancels every finger and lets go of every key.
#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/service.h"

namespace brack {

class Input;
class World;

class SdlInputFeed {
 public:
  SdlInputFeed();
  ~SdlInputFeed();
  SdlInputFeed(const SdlInputFeed&) = delete;
  SdlInputFeed& operator=(const SdlInputFeed&) = delete;

  // Queues an input event; false (and ignored) for events that are not input.
  bool push(const SDL_Event& event);
  // Applies everything queued to `input`; `screen_size` is the drawable size
  // in pixels that positions are given in.
  void apply(Input& input, Vec2 screen_size);

  // The window's size in SDL's mouse coordinates, when it differs from the
  // drawable size (high-density screens). Window size events update it.
  void set_window_size(Vec2 size) { window_size_ = size; }
  // Binds a virtual button to an SDL mouse button (SDL_BUTTON_LEFT...) or a key name.
  void bind_mouse_button(const std::string& button, int mouse_button);
  void bind_key(const std::string& button, const std::string& key);
  void clear_bindings() { bindings_.clear(); }

  float mouse_axis_scale = 0.1f;
  bool right_button_finger = true;
  // Takes or lets go of the pointer (see above); SDL's mouse mode changes
  // only when SDL's video is running.
  void set_captured(bool captured);
  bool captured() const { return captured_; }
  // Called while applying, when the window or app gains or loses focus.
  std::function<void(bool focused)> on_focus;
  bool focused() const { return focused_; }
  std::size_t queued() const { return queue_.size() + deferred_.size(); }

 private:
  struct Binding {
    std::string button;
    int mouse_button = 0;  // 0: a key binding
    std::string key;
  };
  struct Source {  // what one event changes: a touch, a mouse button or a key
    int kind = 0;  // 0 none, 1 touch, 2 mouse button, 3 key
    SDL_TouchID touch = 0;
    SDL_FingerID finger = 0;
    int button = 0;
    std::string key;
    friend auto operator<=>(const Source&, const Source&) = default;
  };
  static Source source_of(const SDL_Event& e);
  static bool is_transition(const SDL_Event& e);
  void process(const SDL_Event& e, Input& input, Vec2 screen);
  void touch_event(const SDL_Event& e, Input& input, Vec2 screen);
  void mouse_button(const SDL_Event& e, Input& input, Vec2 screen);
  void key_event(const SDL_Event& e, Input& input);
  void pad_event(const SDL_Event& e, Input& input);
  void lose_focus(Input& input);
  void update_buttons(Input& input);
  Vec2 mouse_to_screen(int x, int y, Vec2 screen) const;
  bool finger_free(int id) const;
  int allocate_finger() const;

  std::vector<SDL_Event> queue_;
  std::vector<SDL_Event> deferred_;  // second changes of a source within one frame
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> touch_ids_;
  std::set<int> released_ids_;  // freed this frame; reusable from the next
  std::set<int> mouse_down_;    // SDL mouse buttons held
  std::map<int, int> mouse_fingers_;  // held mouse button -> its finger
  std::set<std::string> keys_down_;
  std::vector<Binding> bindings_;
  Vec2 window_size_{0.0f};
  Vec2 mouse_moved_{0.0f};  // this frame, SDL pixels (y down)
  float wheel_ = 0.0f;
  std::map<std::string, float> pad_axes_;  // held stick and trigger positions
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  bool focused_ = true;
  bool captured_ = false;
  bool release_fingers_ = false;  // the capture changed: end the buttons' fingers
};

// The feed as an engine service: the desktop loop (or pump) hands it events,
// the frame's input step applies them.
class SdlInputService : public EngineService {
 public:
  bool handle(const SDL_Event& event) { return feed_.push(event); }
  // Polls SDL's queue: input events are queued, a quit request asks the
  // world to stop, window size changes reach the feed. Needs SDL's video or
  // events subsystem to be initialised.
  void pump(World& world);
  void on_input(World& world) override;
  SdlInputFeed& feed() { return feed_; }

 private:
  SdlInputFeed feed_;
};

}  // namespace brack
