/*
 * Builds SDL events by hand, feeds them to the input service and checks what the world's Input
 * reports after each frame. Events go in through handle(), and the world's next frame turns them
 * into touches, keys, buttons and axes, so every check follows a frame() call. Positions change on
 * the way from SDL's top-left origin to a bottom-left one in drawable pixels. Many tests run
 * through several frames in a row, and their later checks depend on what earlier frames left held.
 * The second half covers mouse look, the captured pointer and gamepads.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/input/sdl_input.h"

namespace brack {
namespace {

// Coordinates are in SDL's window pixels, counted from the top. The zeroed event leaves `which` at
// 0, so it passes for a real mouse and not for one SDL made out of a touch.
SDL_Event mouse_button(bool down, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// The relative movement is passed separately and need not match the position: the axes are checked
// against xrel and yrel, the fingers against x and y.
SDL_Event mouse_motion(int x, int y, int xrel, int yrel) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = xrel;
  e.motion.yrel = yrel;
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left. The touch id
// only has to differ from SDL_MOUSE_TOUCHID, which marks touches made out of the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event key(bool down, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// The two data fields carry the new width and height for a size change; the focus events leave
// them at zero.
SDL_Event window(Uint8 event, int w = 0, int h = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  e.window.data1 = w;
  e.window.data2 = h;
  return e;
}

// A 1280x720 world fed through the service, as the desktop loop feeds it.
class SdlInputTest : public ::testing::Test {
 protected:
  SdlInputTest() : sdl(world.add_service(std::make_unique<SdlInputService>())) {}
  // All events are handed over first and then one frame runs, so everything in one call counts as
  // having happened between two frames.
  void frame(std::initializer_list<SDL_Event> events = {}) {
    for (const SDL_Event& e : events) sdl->handle(e);
    world.frame(1.0f / 60.0f);
  }
  const Input& input() const { return world.input(); }
  // Throws when the finger is missing, so the test fails with the id in its message instead of
  // reading through a null pointer.
  const Touch& touch(int id) const {
    const Touch* t = input().find_touch(id);
    if (!t) throw std::runtime_error("no finger " + std::to_string(id));
    return *t;
  }

  // The world must stay declared before the service pointer: members are initialised in this
  // order, and the pointer comes from adding the service to the world, which owns it.
  World world;
  SdlInputService* sdl;
};

TEST_F(SdlInputTest, MouseButtonsAreFingersZeroAndOneThroughTheirPhases) {
  frame({mouse_button(true, SDL_BUTTON_LEFT, 100, 200)});
  ASSERT_EQ(input().touch_count(), 1);
  EXPECT_EQ(touch(0).phase, TouchPhase::began);
  EXPECT_EQ(touch(0).position, Vec2(100, 520));  // y flipped to bottom-left

  // Ten pixels right and ten up on the screen. SDL's y shrinks on the way up, so the finger's
  // delta is +10 on both axes, and the mouse axes give a tenth of the pixels: 1.0.
  frame({mouse_motion(110, 190, 10, -10)});
  EXPECT_EQ(touch(0).phase, TouchPhase::moved);
  EXPECT_EQ(touch(0).delta_position, Vec2(10, 10));
  EXPECT_FLOAT_EQ(input().axis("Mouse X"), 1.0f);
  EXPECT_FLOAT_EQ(input().axis("Mouse Y"), 1.0f);  // up is positive

  frame();  // held still
  EXPECT_EQ(touch(0).phase, TouchPhase::stationary);
  EXPECT_EQ(touch(0).delta_position, Vec2(0, 0));
  EXPECT_FLOAT_EQ(input().axis("Mouse X"), 0.0f);

  frame({mouse_button(true, SDL_BUTTON_RIGHT, 900, 300)});
  ASSERT_EQ(input().touch_count(), 2);
  EXPECT_EQ(touch(1).phase, TouchPhase::began);
  EXPECT_EQ(touch(1).position, Vec2(900, 420));
  EXPECT_EQ(touch(0).phase, TouchPhase::stationary);
  EXPECT_TRUE(input().button("Aim"));

  // Both motions fall into one frame and add up. The x steps 5 + 5 give an axis of 1.0, and the 5
  // pixels down give -0.5. One pointer drives both held buttons, so both fingers move.
  frame({mouse_motion(905, 300, 5, 0), mouse_motion(910, 305, 5, 5)});
  EXPECT_EQ(touch(0).phase, TouchPhase::moved);
  EXPECT_EQ(touch(1).phase, TouchPhase::moved);
  EXPECT_EQ(touch(1).delta_position, Vec2(10, -5));
  EXPECT_FLOAT_EQ(input().axis("Mouse X"), 1.0f);
  EXPECT_FLOAT_EQ(input().axis("Mouse Y"), -0.5f);

  // An ended finger is still listed for this one frame and is gone in the next, while finger 1
  // keeps its id.
  frame({mouse_button(false, SDL_BUTTON_LEFT, 910, 305)});
  EXPECT_EQ(touch(0).phase, TouchPhase::ended);
  EXPECT_EQ(touch(1).phase, TouchPhase::stationary);

  frame({mouse_button(false, SDL_BUTTON_RIGHT, 910, 305)});
  EXPECT_EQ(input().find_touch(0), nullptr);
  EXPECT_EQ(touch(1).phase, TouchPhase::ended);
  EXPECT_FALSE(input().button("Aim"));
  frame();
  EXPECT_EQ(input().touch_count(), 0);
}

TEST_F(SdlInputTest, MotionWithNoButtonMovesNoFingerButTheAxes) {
  // Twenty pixels left make -2.0 and four down make -0.4. The middle button is pressed as well, to
  // show that it makes no finger.
  frame({mouse_motion(50, 50, -20, 4), mouse_button(true, SDL_BUTTON_MIDDLE, 50, 50)});
  EXPECT_EQ(input().touch_count(), 0);
  EXPECT_FLOAT_EQ(input().axis("Mouse X"), -2.0f);
  EXPECT_FLOAT_EQ(input().axis("Mouse Y"), -0.4f);
}

TEST_F(SdlInputTest, TouchesFlipToBottomLeftPixelsAndTakeTheLowestFreeId) {
  // SDL's ids 1000 and 77 become 0 and 1 in the order they land. The first lies at 0.25 * 1280 =
  // 320 across and (1 - 0.1) * 720 = 648 up.
  frame({finger(SDL_FINGERDOWN, 1000, 0.25f, 0.1f), finger(SDL_FINGERDOWN, 77, 0.75f, 0.5f)});
  EXPECT_EQ(touch(0).position, Vec2(320, 648));
  EXPECT_EQ(touch(1).position, Vec2(960, 360));

  frame({finger(SDL_FINGERMOTION, 77, 0.8f, 0.25f)});
  EXPECT_EQ(touch(0).phase, TouchPhase::stationary);
  EXPECT_EQ(touch(1).phase, TouchPhase::moved);
  // 0.05 of 1280 is 64, and 0.25 of 720 is 180. Fractions such as 0.8 are not exact in a float,
  // hence the tolerance.
  EXPECT_NEAR(touch(1).delta_position.x, 64.0f, 1e-3f);
  EXPECT_NEAR(touch(1).delta_position.y, 180.0f, 1e-3f);

  // The first finger lifts and a new one lands in the same frame: it may not
  // take the id that is ending.
  frame({finger(SDL_FINGERUP, 1000, 0.25f, 0.1f), finger(SDL_FINGERDOWN, 5, 0.1f, 0.9f)});
  EXPECT_EQ(touch(0).phase, TouchPhase::ended);
  // Id 0 still belongs to the ending finger and id 1 to the one held since the start, so the new
  // finger gets 2.
  EXPECT_EQ(touch(2).phase, TouchPhase::began);

  frame({finger(SDL_FINGERDOWN, 6, 0.5f, 0.5f)});
  EXPECT_EQ(touch(0).phase, TouchPhase::began);  // id 0 is free again
  EXPECT_EQ(input().touch_count(), 3);
}

TEST_F(SdlInputTest, ATapBetweenTwoFramesBeginsInOneAndEndsInTheNext) {
  frame({finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), finger(SDL_FINGERUP, 3, 0.5f, 0.5f),
         mouse_button(true, SDL_BUTTON_LEFT, 10, 10), mouse_button(false, SDL_BUTTON_LEFT, 10, 10),
         key(true, SDLK_f), key(false, SDLK_f)});
  // The releases came in the same batch as the presses but are held back a frame; otherwise a
  // quick tap would never be seen as down.
  EXPECT_EQ(touch(0).phase, TouchPhase::began);  // the touch came first...
  EXPECT_EQ(touch(1).phase, TouchPhase::began);  // ...so the left button takes the next id
  EXPECT_TRUE(input().key("F"));
  EXPECT_TRUE(input().key_down("F"));
  frame();
  EXPECT_EQ(touch(0).phase, TouchPhase::ended);
  EXPECT_EQ(touch(1).phase, TouchPhase::ended);
  EXPECT_FALSE(input().key("F"));
  EXPECT_TRUE(input().key_up("F"));
  frame();
  EXPECT_EQ(input().touch_count(), 0);
  // Nothing may stay queued once the delayed releases have been delivered.
  EXPECT_EQ(sdl->feed().queued(), 0u);
}

TEST_F(SdlInputTest, KeysByNameAndTheirButtons) {
  frame({key(true, SDLK_f), key(true, SDLK_LSHIFT)});
  EXPECT_TRUE(input().key_down("F"));
  EXPECT_TRUE(input().key("Left Shift"));
  EXPECT_TRUE(input().button("Aim"));
  frame({key(true, SDLK_f, true)});  // auto-repeat is not a new press
  EXPECT_TRUE(input().key("F"));
  EXPECT_FALSE(input().key_down("F"));
  // Aim stays held while any of its sources is.
  frame({mouse_button(true, SDL_BUTTON_RIGHT, 0, 0), key(false, SDLK_LSHIFT)});
  // The right button goes down in the same frame as Shift comes up, and Aim must pass from one to
  // the other without a gap.
  EXPECT_TRUE(input().button("Aim"));
  frame({mouse_button(false, SDL_BUTTON_RIGHT, 0, 0), key(false, SDLK_f)});
  EXPECT_FALSE(input().button("Aim"));
  EXPECT_FALSE(input().key("F"));
}

// SDL can turn a touch into mouse events and a mouse press into touch events. Taking both would
// count one press twice, so events marked with these special ids are refused.
TEST_F(SdlInputTest, EventsSdlMakesUpFromOtherDevicesAreIgnored) {
  SDL_Event from_touch = mouse_button(true, SDL_BUTTON_LEFT, 10, 10);
  from_touch.button.which = SDL_TOUCH_MOUSEID;
  SDL_Event from_mouse = finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
  from_mouse.tfinger.touchId = SDL_MOUSE_TOUCHID;
  EXPECT_FALSE(sdl->handle(from_touch));
  EXPECT_FALSE(sdl->handle(from_mouse));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // handle() tells its caller whether it took the event. Quitting is not input, so it is left to
  // the caller.
  EXPECT_FALSE(sdl->handle(quit));
  frame();
  EXPECT_EQ(input().touch_count(), 0);
}

TEST_F(SdlInputTest, LosingFocusCancelsFingersAndLetsGoOfKeys) {
  std::vector<bool> focus;
  sdl->feed().on_focus = [&](bool f) { focus.push_back(f); };
  frame({mouse_button(true, SDL_BUTTON_LEFT, 10, 10), finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f),
         key(true, SDLK_f)});
  frame({window(SDL_WINDOWEVENT_FOCUS_LOST)});
  // The fingers end as canceled and not as ended, so a lost window does not look like a finished
  // tap.
  EXPECT_EQ(touch(0).phase, TouchPhase::canceled);
  EXPECT_EQ(touch(1).phase, TouchPhase::canceled);
  EXPECT_FALSE(input().key("F"));
  EXPECT_FALSE(sdl->feed().focused());
  // The release that comes after focus returns finds nothing held.
  frame({window(SDL_WINDOWEVENT_FOCUS_GAINED), mouse_button(false, SDL_BUTTON_LEFT, 10, 10)});
  EXPECT_EQ(input().touch_count(), 0);
  // The callback runs once for each change, in order: lost, then gained.
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
}

TEST_F(SdlInputTest, MouseCoordinatesScaleFromWindowToDrawablePixels) {
  frame({window(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 360),
         mouse_button(true, SDL_BUTTON_LEFT, 100, 100)});
  // The window is 640x360 and the drawable 1280x720, so the factor is 2: (100, 100) becomes (200,
  // 200) from the top, which is 720 - 200 = 520 from the bottom.
  EXPECT_EQ(touch(0).position, Vec2(200, 520));
}

TEST_F(SdlInputTest, ScriptAndSdlTouchesShareTheTouchList) {
  // Writes a touch straight into Input from within the frame, as a script would. Its id 5 stays
  // clear of the low ids the SDL service hands out, so both must show up side by side.
  struct ScriptedFinger : EngineService {
    void on_input(World& w) override { w.input().touch(5, TouchPhase::began, Vec2(1, 2)); }
  };
  world.add_service(std::make_unique<ScriptedFinger>());
  frame({mouse_button(true, SDL_BUTTON_LEFT, 0, 0)});
  EXPECT_EQ(input().touch_count(), 2);
  EXPECT_EQ(touch(0).position, Vec2(0, 720));
  EXPECT_EQ(touch(5).position, Vec2(1, 2));
}

}  // namespace
}  // namespace brack

namespace brack {
namespace {

// The value is SDL's raw signed 16-bit one, from -32768 to 32767; a trigger uses only the part
// from 0 up.
SDL_Event pad_axis(Uint8 axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

// Only the event's type tells press from release here; the state field stays zero.
SDL_Event pad_button(bool down, Uint8 button) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = button;
  return e;
}

// With mouse look the right button is the "Look" button and no finger; the
// movement comes as pixels, the wheel as notches.
TEST_F(SdlInputTest, MouseLookTakesTheRightButtonAwayFromTheFingers) {
  sdl->feed().right_button_finger = false;
  frame({mouse_button(true, SDL_BUTTON_RIGHT, 900, 300)});
  EXPECT_EQ(input().touch_count(), 0);
  EXPECT_TRUE(input().button("Look"));
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // Only the precise value is set and the whole-notch field stays 0, so the 2.0 below can only
  // come from preciseY.
  wheel.wheel.preciseY = 2.0f;
  frame({mouse_motion(912, 296, 12, -4), wheel});
  // The Pointer axes give whole pixels, unlike Mouse X and Mouse Y, which give a tenth of them.
  EXPECT_FLOAT_EQ(input().axis("Pointer X"), 12.0f);
  EXPECT_FLOAT_EQ(input().axis("Pointer Y"), 4.0f);  // up is positive
  EXPECT_FLOAT_EQ(input().axis("Wheel"), 2.0f);
  frame({mouse_button(false, SDL_BUTTON_RIGHT, 912, 296)});
  EXPECT_FALSE(input().button("Look"));
  // Movement belongs to its own frame, so without a new motion event the axis falls back to 0.
  EXPECT_FLOAT_EQ(input().axis("Pointer X"), 0.0f);
}

// Captured, the movement alone turns the view: "Look" is held with no button
// down, no button is a finger (the pointer is on no widget), the left button
// holds the fire key. Taking the pointer ends a finger a button held, and
// letting it go gives the buttons back.
TEST_F(SdlInputTest, ACapturedPointerLooksWithNoButtonAndFiresWithTheLeft) {
  frame({mouse_button(true, SDL_BUTTON_LEFT, 100, 200)});
  ASSERT_EQ(input().touch_count(), 1);
  // Capturing takes effect on the touches in the next frame, where the finger of the held left
  // button ends.
  sdl->feed().set_captured(true);
  frame();
  EXPECT_EQ(touch(0).phase, TouchPhase::ended);
  EXPECT_TRUE(input().button("Look"));
  // The real release arrives after its finger has already ended; it must neither bring it back nor
  // leave anything held.
  frame({mouse_button(false, SDL_BUTTON_LEFT, 100, 200)});
  EXPECT_EQ(input().touch_count(), 0);
  frame({mouse_motion(640, 360, -7, 3), mouse_button(true, SDL_BUTTON_LEFT, 640, 360),
         mouse_button(true, SDL_BUTTON_RIGHT, 640, 360)});
  EXPECT_EQ(input().touch_count(), 0);
  EXPECT_FLOAT_EQ(input().axis("Pointer X"), -7.0f);
  EXPECT_FLOAT_EQ(input().axis("Pointer Y"), -3.0f);
  // The left button holds the same key as the keyboard's Space, so letting go of the button must
  // clear it, and the keyboard must still work by itself afterwards.
  EXPECT_TRUE(input().key("Space"));
  EXPECT_TRUE(input().button("Look"));
  frame({mouse_button(false, SDL_BUTTON_LEFT, 640, 360)});
  EXPECT_FALSE(input().key("Space"));
  // The keyboard's Space still fires on its own.
  frame({key(true, SDLK_SPACE)});
  EXPECT_TRUE(input().key("Space"));
  frame({key(false, SDLK_SPACE)});
  EXPECT_FALSE(input().key("Space"));

  sdl->feed().set_captured(false);
  frame();
  // The right button went down during the capture and made no finger. Its state was still tracked,
  // which is why Look carries on.
  EXPECT_TRUE(input().button("Look"));  // the right button is still held
  frame({mouse_button(false, SDL_BUTTON_RIGHT, 640, 360)});
  EXPECT_FALSE(input().button("Look"));
  frame({mouse_button(true, SDL_BUTTON_LEFT, 100, 200)});
  EXPECT_EQ(input().touch_count(), 1);
  // The left button is a finger again, so it must no longer press the fire key.
  EXPECT_FALSE(input().key("Space"));
}

// A stick or trigger holds its value from frame to frame until it moves;
// the pad's buttons are keys; losing the focus lets go of all of them.
TEST_F(SdlInputTest, GamepadSticksHoldTheirValueAndButtonsAreKeys) {
  frame({pad_axis(SDL_CONTROLLER_AXIS_RIGHTX, 16384), pad_axis(SDL_CONTROLLER_AXIS_RIGHTY, -32768),
         pad_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), pad_button(true, SDL_CONTROLLER_BUTTON_START)});
  // 16384 is half of the range to within one step, hence the tolerance. Stick y is negative when
  // pushed up, so -32768 must come out as exactly 1.0, although it lies one step further from zero
  // than 32767.
  EXPECT_NEAR(input().axis("Pad RightX"), 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(input().axis("Pad RightY"), 1.0f);  // pushed up
  EXPECT_FLOAT_EQ(input().axis("Pad RightTrigger"), 1.0f);
  EXPECT_TRUE(input().key_down("Pad Start"));
  // No event arrives in this frame. SDL reports an axis only when it changes, so the last value
  // has to be kept, while key_down is true only in the frame of the press.
  frame();
  EXPECT_NEAR(input().axis("Pad RightX"), 0.5f, 1e-4);
  EXPECT_TRUE(input().key("Pad Start"));
  EXPECT_FALSE(input().key_down("Pad Start"));
  frame({pad_axis(SDL_CONTROLLER_AXIS_RIGHTX, 0), pad_button(false, SDL_CONTROLLER_BUTTON_START)});
  EXPECT_FLOAT_EQ(input().axis("Pad RightX"), 0.0f);
  EXPECT_TRUE(input().key_up("Pad Start"));
  // The button goes down in the same frame in which focus is lost. The trigger has been fully
  // pulled since the first frame and gets no event of its own, so only the loss of focus can bring
  // it to 0.
  frame({pad_button(true, SDL_CONTROLLER_BUTTON_X), window(SDL_WINDOWEVENT_FOCUS_LOST)});
  frame();
  EXPECT_FALSE(input().key("Pad X"));
  EXPECT_FLOAT_EQ(input().axis("Pad RightTrigger"), 0.0f);
}

}  // namespace
}  // namespace brack
