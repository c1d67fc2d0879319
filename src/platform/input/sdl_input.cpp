/*
 * Turns queued SDL events into Input calls, letting each finger, mouse button or key change state
 * once per frame. push filters and queues; apply, run after Input::begin_frame, replays the
 * deferred events and then the new ones through process, which hands them to a handler per device.
 * The handlers keep the held state (touch ids, mouse buttons, keys, pad axes), and update_buttons
 * derives the virtual buttons from it. Finger ids are shared between touches and mouse buttons, so
 * both go through finger_free.
 */
#include "platform/input/sdl_input.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/input/input.h"

namespace brack {

namespace {
// The finger a mouse button plays when it is free; -1 for buttons that are
// no finger.
int preferred_finger(int button) {
  if (button == SDL_BUTTON_LEFT) return 0;
  if (button == SDL_BUTTON_RIGHT) return 1;
  return -1;
}

// SDL's names for the gamepad parts the game reads.
const char* pad_axis_name(int axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return "Pad LeftX";
    case SDL_CONTROLLER_AXIS_LEFTY: return "Pad LeftY";
    case SDL_CONTROLLER_AXIS_RIGHTX: return "Pad RightX";
    case SDL_CONTROLLER_AXIS_RIGHTY: return "Pad RightY";
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return "Pad LeftTrigger";
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return "Pad RightTrigger";
    default: return nullptr;
  }
}

// A null result makes pad_event ignore the button.
const char* pad_button_name(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "Pad A";
    case SDL_CONTROLLER_BUTTON_B: return "Pad B";
    case SDL_CONTROLLER_BUTTON_X: return "Pad X";
    case SDL_CONTROLLER_BUTTON_Y: return "Pad Y";
    case SDL_CONTROLLER_BUTTON_START: return "Pad Start";
    case SDL_CONTROLLER_BUTTON_BACK: return "Pad Back";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "Pad LeftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "Pad RightShoulder";
    default: return nullptr;
  }
}
}  // namespace

// A virtual button may have several bindings and one input may drive several buttons: the right
// mouse button holds Look, Aim and Fire2 together.
SdlInputFeed::SdlInputFeed() {
  bind_mouse_button("Look", SDL_BUTTON_RIGHT);
  bind_mouse_button("Aim", SDL_BUTTON_RIGHT);
  bind_key("Aim", "Left Shift");
  bind_mouse_button("Fire1", SDL_BUTTON_LEFT);
  bind_key("Fire1", "Left Ctrl");
  bind_mouse_button("Fire2", SDL_BUTTON_RIGHT);
  bind_key("Fire2", "Left Alt");
}

SdlInputFeed::~SdlInputFeed() {
  // Closes the controllers still plugged in; pad_event has already closed and erased the ones that
  // were removed.
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

void SdlInputFeed::set_captured(bool captured) {
  if (captured == captured_) return;
  captured_ = captured;
  // There is no Input at hand here, so the fingers are ended at the start of the next apply.
  release_fingers_ = true;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

void SdlInputFeed::bind_mouse_button(const std::string& button, int mouse_button) {
  bindings_.push_back({button, mouse_button, {}});
}

void SdlInputFeed::bind_key(const std::string& button, const std::string& key) {
  // Mouse button 0 marks a key binding; SDL numbers its buttons from 1, so the value is free.
  bindings_.push_back({button, 0, key});
}

bool SdlInputFeed::push(const SDL_Event& e) {
  switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      // Touches SDL makes up from the mouse; the mouse itself is read below.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;  // made up from a touch
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
      break;
    case SDL_KEYDOWN:
      // A repeat would count as another change of the key and could push its real release into a
      // later frame.
      if (e.key.repeat) return false;
      break;
    case SDL_KEYUP:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST &&
          e.window.event != SDL_WINDOWEVENT_FOCUS_GAINED &&
          e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED)
        return false;
      break;
    default:
      return false;
  }
  queue_.push_back(e);
  return true;
}

// Names what an event acts on, so that apply can hold back one finger or key while the others go
// on. Finger motion carries its finger's source and so waits behind a deferred release.
SdlInputFeed::Source SdlInputFeed::source_of(const SDL_Event& e) {
  Source s;
  switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      s.kind = 1;
      s.touch = e.tfinger.touchId;
      s.finger = e.tfinger.fingerId;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      s.kind = 2;
      s.button = e.button.button;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      s.kind = 3;
      s.key = SDL_GetKeyName(e.key.keysym.sym);
      break;
    // Mouse motion, wheel, pad and window events keep kind 0, which apply never defers.
    default:
      break;
  }
  return s;
}

// Motion is left out, so any number of moves of a finger can pass in one frame.
bool SdlInputFeed::is_transition(const SDL_Event& e) {
  return e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP || e.type == SDL_MOUSEBUTTONDOWN ||
         e.type == SDL_MOUSEBUTTONUP || e.type == SDL_KEYDOWN || e.type == SDL_KEYUP;
}

void SdlInputFeed::apply(Input& input, Vec2 screen) {
  // Ids freed in the last apply become available now, once begin_frame has dropped their ended
  // touches.
  released_ids_.clear();
  std::vector<SDL_Event> events;
  // Deferred events are older than the queued ones and must go first. The swap also empties
  // deferred_, which the loop below fills again.
  events.swap(deferred_);
  events.insert(events.end(), queue_.begin(), queue_.end());
  queue_.clear();

  // A source that already changed this frame keeps its next change, and all
  // that follows it, for the next frame.
  std::set<Source> changed, held_back;
  mouse_moved_ = Vec2(0.0f);
  wheel_ = 0.0f;
  // Runs before the events, so a button pressed in this batch already follows the new capture
  // mode. mouse_down_ stays as it is: a button still held goes on driving its virtual buttons
  // without a finger.
  if (release_fingers_) {
    release_fingers_ = false;
    for (const auto& [button, finger] : mouse_fingers_) {
      const Touch* t = input.find_touch(finger);
      input.touch(finger, TouchPhase::ended, t ? t->position : Vec2(0.0f));
      released_ids_.insert(finger);
    }
    mouse_fingers_.clear();
    update_buttons(input);
  }
  for (const SDL_Event& e : events) {
    const Source s = source_of(e);
    if (s.kind != 0) {
      // For down, move, up, down of one finger, the first two are applied; the up fails the insert
      // below and is deferred, and this test defers the second down. The next frame applies the up
      // and defers the down once more, so the order survives and each phase gets its own frame.
      if (held_back.count(s)) {
        deferred_.push_back(e);
        continue;
      }
      if (is_transition(e)) {
        if (!changed.insert(s).second) {
          held_back.insert(s);
          deferred_.push_back(e);
          continue;
        }
      }
    }
    process(e, input, screen);
  }
  // Written even when nothing moved. With the default scale of 0.1, 10 pixels to the right give
  // 1.0; y is negated because SDL counts it downwards.
  input.set_axis("Mouse X", mouse_moved_.x * mouse_axis_scale);
  input.set_axis("Mouse Y", -mouse_moved_.y * mouse_axis_scale);
  input.set_axis("Mouse ScrollWheel", wheel_ * mouse_axis_scale);
  input.set_axis("Pointer X", mouse_moved_.x);
  input.set_axis("Pointer Y", -mouse_moved_.y);
  input.set_axis("Wheel", wheel_);
  // begin_frame zeroes the axes while SDL reports a stick only when it changes, so the held
  // positions are written again each frame.
  for (const auto& [name, v] : pad_axes_) input.set_axis(name, v);
}

void SdlInputFeed::process(const SDL_Event& e, Input& input, Vec2 screen) {
  switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      touch_event(e, input, screen);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      mouse_button(e, input, screen);
      break;
    case SDL_MOUSEMOTION: {
      // Relative motion is summed because several events can arrive in a frame, and it still
      // arrives while the captured pointer stands still.
      mouse_moved_ += Vec2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
      const Vec2 at = mouse_to_screen(e.motion.x, e.motion.y, screen);
      for (const auto& [button, finger] : mouse_fingers_) input.touch(finger, TouchPhase::moved, at);
      break;
    }
    case SDL_MOUSEWHEEL:
      wheel_ += e.wheel.preciseY;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      key_event(e, input);
      break;
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      pad_event(e, input);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      lose_focus(input);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      focused_ = true;
      if (on_focus) on_focus(true);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        lose_focus(input);
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        focused_ = true;
        if (on_focus) on_focus(true);
      } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        window_size_ = Vec2(static_cast<float>(e.window.data1), static_cast<float>(e.window.data2));
      }
      break;
    default:
      break;
  }
}

void SdlInputFeed::touch_event(const SDL_Event& e, Input& input, Vec2 screen) {
  const auto key = std::make_pair(e.tfinger.touchId, e.tfinger.fingerId);
  // SDL positions are normalised with y down; ours are pixels with y up.
  const Vec2 at(e.tfinger.x * screen.x, (1.0f - e.tfinger.y) * screen.y);
  auto it = touch_ids_.find(key);
  if (e.type == SDL_FINGERUP) {
    if (it == touch_ids_.end()) return;  // its down went to another window
    input.touch(it->second, TouchPhase::ended, at);
    released_ids_.insert(it->second);
    touch_ids_.erase(it);
    return;
  }
  if (e.type == SDL_FINGERDOWN) {
    if (it != touch_ids_.end()) {  // a down we never saw the end of
      // The finger keeps its id and Input restarts the touch.
      input.touch(it->second, TouchPhase::began, at);
      return;
    }
    const int id = allocate_finger();
    touch_ids_.emplace(key, id);
    input.touch(id, TouchPhase::began, at);
    return;
  }
  if (it == touch_ids_.end()) {  // moving without a down we saw: it begins here
    const int id = allocate_finger();
    touch_ids_.emplace(key, id);
    input.touch(id, TouchPhase::began, at);
    return;
  }
  input.touch(it->second, TouchPhase::moved, at);
}

void SdlInputFeed::mouse_button(const SDL_Event& e, Input& input, Vec2 screen) {
  const int button = e.button.button;
  const Vec2 at = mouse_to_screen(e.button.x, e.button.y, screen);
  if (e.type == SDL_MOUSEBUTTONDOWN) {
    // A second down without an up between is ignored, so the button cannot take another finger and
    // lose track of the first.
    if (!mouse_down_.insert(button).second) return;
    // With -1 the press touches no finger and only feeds the virtual buttons.
    const int preferred =
        captured_ || (button == SDL_BUTTON_RIGHT && !right_button_finger) ? -1 : preferred_finger(button);
    if (preferred >= 0) {
      // A touch screen beside the mouse may already hold the button's finger.
      const int finger = finger_free(preferred) ? preferred : allocate_finger();
      mouse_fingers_[button] = finger;
      input.touch(finger, TouchPhase::began, at);
    }
  } else {
    // Ignores the up of a button whose down is not on record, for instance after lose_focus
    // cleared the set.
    if (!mouse_down_.erase(button)) return;
    // Looks up the finger chosen at the press rather than working it out again, so the right touch
    // ends even if right_button_finger changed meanwhile.
    if (auto it = mouse_fingers_.find(button); it != mouse_fingers_.end()) {
      input.touch(it->second, TouchPhase::ended, at);
      released_ids_.insert(it->second);
      mouse_fingers_.erase(it);
    }
  }
  update_buttons(input);
}

void SdlInputFeed::key_event(const SDL_Event& e, Input& input) {
  const std::string name = SDL_GetKeyName(e.key.keysym.sym);
  // Keys SDL has no name for would all share one entry.
  if (name.empty()) return;
  const bool down = e.type == SDL_KEYDOWN;
  if (down) keys_down_.insert(name);
  else keys_down_.erase(name);
  input.set_key(name, down);
  update_buttons(input);
}

void SdlInputFeed::pad_event(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // On this event `which` is a device index, while the removal event carries an instance id;
      // pads_ is keyed by the latter so that the removal finds its pad. A failed open stores
      // nothing.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
      }
      // A pad pulled out mid-push lets go of everything.
      pad_axes_.clear();
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (const char* name = pad_axis_name(e.caxis.axis)) {
        // SDL's range reaches -32768, which divides to slightly below -1, hence the clamp.
        float v = static_cast<float>(e.caxis.value) / 32767.0f;
        // SDL's sticks are y down; ours, like the screen, y up.
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY || e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
        pad_axes_[name] = std::clamp(v, -1.0f, 1.0f);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const char* name = pad_button_name(e.cbutton.button)) {
        const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        // Pad buttons share keys_down_ with the keyboard, so lose_focus releases them as well.
        if (down) keys_down_.insert(name);
        else keys_down_.erase(name);
        input.set_key(name, down);
      }
      break;
    default:
      break;
  }
}

void SdlInputFeed::lose_focus(Input& input) {
  // Works from Input's own list, so fingers put down by scripts are canceled too. Their ids stay
  // reserved for the rest of the frame.
  for (const Touch& t : input.touches())
    if (t.phase != TouchPhase::ended && t.phase != TouchPhase::canceled)
      released_ids_.insert(t.finger_id);
  // Copy: canceling rewrites the list's phases while we walk it.
  const std::vector<Touch> touches = input.touches();
  for (const Touch& t : touches)
    if (t.phase != TouchPhase::ended && t.phase != TouchPhase::canceled)
      input.touch(t.finger_id, TouchPhase::canceled, t.position);
  // With the ids forgotten, a late up from one of these fingers is ignored, and a late motion
  // begins a new touch.
  touch_ids_.clear();
  mouse_down_.clear();
  mouse_fingers_.clear();
  for (const std::string& k : keys_down_) input.set_key(k, false);
  keys_down_.clear();
  pad_axes_.clear();
  // Must follow the clearing above, since it reads those sets. Look stays held if the pointer is
  // still captured.
  update_buttons(input);
  // Going to the background and losing window focus can both arrive; the flag makes
  // on_focus(false) fire once.
  if (focused_) {
    focused_ = false;
    if (on_focus) on_focus(false);
  }
}

void SdlInputFeed::update_buttons(Input& input) {
  std::map<std::string, bool> held;
  for (const Binding& b : bindings_) {
    const bool down = b.mouse_button ? mouse_down_.count(b.mouse_button) != 0
                                     : keys_down_.count(b.key) != 0;
    // Any held binding is enough: letting go of the right mouse button while Left Shift is down
    // keeps Aim held.
    held[b.button] = held[b.button] || down;
  }
  if (captured_) held["Look"] = true;
  // "Space" is also a real key's name, so the key itself has to count here, or this pass would
  // release it while it is held.
  held["Space"] = keys_down_.count("Space") != 0 || (captured_ && mouse_down_.count(SDL_BUTTON_LEFT) != 0);
  // Compares with Input's own state, so a button listed here that something else set returns to
  // its physical state at the next update.
  for (const auto& [button, down] : held)
    if (input.button(button) != down) input.set_button(button, down);
}

Vec2 SdlInputFeed::mouse_to_screen(int x, int y, Vec2 screen) const {
  // Until both sides of the window size are known the drawable size stands in, giving a scale of 1
  // and no division by a zero window size.
  const Vec2 window = window_size_.x > 0.0f && window_size_.y > 0.0f ? window_size_ : screen;
  // Window 800x600 and drawable 1600x1200 scale by 2: the mouse at (100, 150) lands at (200, 1200
  // - 300 = 900).
  const Vec2 scale = screen / window;
  return {static_cast<float>(x) * scale.x, screen.y - static_cast<float>(y) * scale.y};
}

bool SdlInputFeed::finger_free(int id) const {
  // Input still lists the ended touch under this id; a new began would overwrite it and hide the
  // end from readers.
  if (released_ids_.count(id)) return false;
  for (const auto& [key, used] : touch_ids_)
    if (used == id) return false;
  for (const auto& [button, used] : mouse_fingers_)
    if (used == id) return false;
  return true;
}

// With 0 and 2 in use the result is 1, or 3 if 1 was released in this frame. The caller has to
// record the id, as nothing is reserved here.
int SdlInputFeed::allocate_finger() const {
  int id = 0;
  while (!finger_free(id)) ++id;
  return id;
}

void SdlInputService::pump(World& world) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // The quit event still goes to push, which turns it down like other events that are not input.
    if (e.type == SDL_QUIT || e.type == SDL_APP_TERMINATING) world.request_quit();
    feed_.push(e);
  }
}

// Events pushed after this step wait in the queue for the next frame.
void SdlInputService::on_input(World& world) { feed_.apply(world.input(), world.screen_size()); }

}  // namespace brack
