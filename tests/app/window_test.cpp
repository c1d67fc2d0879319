/*
 * Feeds synthetic SDL events to a window and to the windowed game loop, then checks what they
 * report. The first test pumps a window by hand; the loop tests describe a run, act from its open
 * and frame callbacks, and read the world and the returned status once the run is over. The last
 * test opens a visible X11 window, or starts itself again in a child process when there is no
 * display, and reads back what was drawn.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "app/windowed_loop.h"
#include "platform/render/gl_fixture.h"
#include "platform/core/log.h"
#include "support/run_game.h"

namespace brack::test {
namespace {

// The event carries the window's own ID and only waits in SDL's queue until the window is pumped.
// SDL copies it on push, so the local may go out of scope.
void push_window_event(const Window& w, Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(w.sdl_window());
  e.window.event = what;
  SDL_PushEvent(&e);
}

void push_quit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

TEST(RenderWindow, FocusLossAndMinimiseAreReportedAndListenersSeeEveryEvent) {
  use_offscreen_video();
  Window w;
  std::string error;
  ASSERT_TRUE(w.open({.size = {200, 100}, .hidden = true}, error)) << error;
  // Takes whatever opening the window queued before the listeners are attached, so the records
  // below start from a focused window.
  w.pump_events();
  ASSERT_TRUE(w.has_focus());
  std::vector<bool> focus_changes;
  int events = 0;
  w.add_focus_listener([&](bool focused) { focus_changes.push_back(focused); });
  const int listener = w.add_event_listener([&](const SDL_Event&) { ++events; });

  push_window_event(w, SDL_WINDOWEVENT_FOCUS_LOST);
  w.pump_events();
  EXPECT_FALSE(w.has_focus());
  // Both events go into one pump: gaining focus must not count while the window is minimised, so
  // no focus change is reported here.
  push_window_event(w, SDL_WINDOWEVENT_MINIMIZED);
  push_window_event(w, SDL_WINDOWEVENT_FOCUS_GAINED);
  w.pump_events();
  EXPECT_FALSE(w.has_focus()) << "still minimised";
  push_window_event(w, SDL_WINDOWEVENT_RESTORED);
  w.pump_events();
  EXPECT_TRUE(w.has_focus());
  SDL_Event app{};
  app.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_PushEvent(&app);
  w.pump_events();
  EXPECT_FALSE(w.has_focus()) << "a phone sent the game to the background";
  app.type = SDL_APP_DIDENTERFOREGROUND;
  SDL_PushEvent(&app);
  w.pump_events();
  EXPECT_TRUE(w.has_focus());
  // Four reports for six events: lost, restored, background, foreground. The minimise and the
  // focus gained under it changed nothing.
  EXPECT_EQ(focus_changes, (std::vector<bool>{false, true, false, true}));
  EXPECT_GE(events, 4);

  w.remove_listener(listener);
  const int before = events;
  push_quit();
  EXPECT_FALSE(w.pump_events());
  EXPECT_TRUE(w.quit_requested());
  EXPECT_EQ(events, before);
}

class RenderWindowedLoop : public ::testing::Test {
 protected:
  void SetUp() override { use_offscreen_video(); }
  // Headless has to be off, because run_windowed refuses a headless world with status 1.
  World world_{WorldOptions{.headless = false}};
};

TEST_F(RenderWindowedLoop, QuitEventEndsARunUntilQuitAndTellsTheWorld) {
  WindowedRun run;
  run.hidden = true;
  int frames = 0;
  run.on_open = [](Window& w) {
    EXPECT_TRUE(w.is_open());
    push_quit();
  };
  run.on_frame = [&](int) { ++frames; };
  EXPECT_EQ(run_windowed(world_, run), 0);
  EXPECT_TRUE(world_.quit_requested());
  EXPECT_EQ(frames, 0);
}

// SDL calls this on its timer thread, where pushing an event is allowed. Returning 0 makes the
// timer fire once only.
Uint32 refocus(Uint32, void* param) {
  push_window_event(*static_cast<Window*>(param), SDL_WINDOWEVENT_FOCUS_GAINED);
  return 0;
}

TEST_F(RenderWindowedLoop, RealTimeRunIdlesWhileUnfocused) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
  WindowedRun run;
  run.hidden = true;
  run.frames = 3;
  Uint64 opened = 0, first_frame = 0;
  SDL_TimerID timer = 0;
  run.on_open = [&](Window& w) {
    opened = SDL_GetTicks64();
    push_window_event(w, SDL_WINDOWEVENT_FOCUS_LOST);
    timer = SDL_AddTimer(300, refocus, &w);
  };
  run.on_frame = [&](int frame) {
    if (frame == 0) first_frame = SDL_GetTicks64();
  };
  EXPECT_EQ(run_windowed(world_, run), 0);
  SDL_RemoveTimer(timer);
  SDL_QuitSubSystem(SDL_INIT_TIMER);
  // The focus comes back about 300 ms after opening; the bound lies 50 ms below that as slack for
  // timing.
  EXPECT_GE(first_frame - opened, 250u) << "no frame ran before the focus came back";
  EXPECT_EQ(world_.time().frame_count, 3);
}

TEST_F(RenderWindowedLoop, ExactRunsIgnoreFocusAndStepByTheFixedDelta) {
  WindowedRun run;
  run.hidden = true;
  run.frames = 4;
  run.fixed_dt = 0.05f;
  // No event brings the focus back here, so a run that waited for it would not end. Four steps of
  // 0.05 give the 0.2 s checked below.
  run.on_open = [](Window& w) { push_window_event(w, SDL_WINDOWEVENT_FOCUS_LOST); };
  EXPECT_EQ(run_windowed(world_, run), 0);
  EXPECT_EQ(world_.time().frame_count, 4);
  EXPECT_NEAR(world_.time().time, 0.2, 1e-6);
}

TEST_F(RenderWindowedLoop, ResizingTheWindowResizesTheWorldsScreen) {
  WindowedRun run;
  run.hidden = true;
  run.size = {400, 300};
  run.frames = 2;
  run.fixed_dt = 0.02f;
  Vec2 first(0.0f);
  run.on_frame = [&](int frame) {
    if (frame == 0) {
      first = world_.screen_size();
      // The callback gets only a frame number, so the window is reached through the current GL
      // context.
      SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 640, 360);
    }
  };
  ASSERT_EQ(run_windowed(world_, run), 0);
  EXPECT_EQ(first, Vec2(400, 300));
  EXPECT_EQ(world_.screen_size(), Vec2(640, 360));
}

TEST_F(RenderWindowedLoop, FailuresAreOneLogLineAndAFailingStatus) {
  LogCapture log;
  WindowedRun run;
  run.hidden = true;
  run.frames = 1;
  run.fixed_dt = 0.02f;
  run.screenshot = "/nonexistent-dir/shot.png";
  EXPECT_EQ(run_windowed(world_, run), 1);
  EXPECT_TRUE(log.contains("screenshot: /nonexistent-dir/shot.png: cannot open for writing"));

  World headless;
  EXPECT_EQ(run_windowed(headless, run), 1);
  EXPECT_TRUE(log.contains("built headless"));
}

// A real window on an X server. ./test runs the suite under xvfb-run; from a
// plain shell the test starts itself under xvfb-run when it can.
TEST(RenderWindowX11, OpensARealWindowAndDraws) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    // The variable marks the child process. A child with no display fails here instead of starting
    // yet another child.
    if (std::getenv("BRACK_X11_CHILD")) FAIL() << "xvfb-run gave no DISPLAY";
    if (!on_path("xvfb-run"))
      GTEST_SKIP() << "no X display and no xvfb-run: the real-window smoke test needs one of them";
    // The link is resolved here because /proc/self/exe names whichever process looks it up. The
    // filter keeps the child to this one suite.
    const Command cmd{.program = "xvfb-run",
                      .args = {"-a", "-s", "-screen 0 1280x720x24",
                               std::filesystem::read_symlink("/proc/self/exe").string(),
                               "--gtest_filter=RenderWindowX11.*"},
                      .env = {{"BRACK_X11_CHILD", "1"}},
                      .time_limit = std::chrono::minutes(2)};
    const ScratchDir scratch;
    // xvfb-run -a can lose a race for a display number to a parallel run; try again once.
    Finished run = run_command(cmd, scratch.path());
    if (run.exit_code != 0) run = run_command(cmd, scratch.path());
    EXPECT_EQ(run.exit_code, 0) << "under xvfb-run: " << run.describe();
    return;
  }
  Window w;
  std::string error;
  ASSERT_TRUE(w.open({.size = {640, 360}, .video_driver = "x11"}, error)) << error;
  World world({.headless = false, .screen_size = w.drawable_size()});
  Renderer* renderer = world.add_service(std::make_unique<Renderer>());
  ASSERT_TRUE(renderer->init(error)) << error;
  GameObject& cam = world.create_object("cam");
  cam.add_component<Camera>()->clear_flags = CameraClear::solid_color;
  GameObject& box = world.create_object("box");
  box.transform().set_position({0, 0, 5});
  box.add_component<MeshPart>()->color = Color(0, 1, 0, 1);
  for (int i = 0; i < 3; ++i) {
    w.pump_events();
    world.frame(1.0f / 60.0f);
    // The last frame is not presented: after a swap the back buffer's content is undefined, and
    // read_pixels needs the picture just drawn.
    if (i < 2) w.present();
  }
  const PixelImage img = w.read_pixels();
  EXPECT_EQ(img.width, 640);
  // Samples a 4 by 4 block, 318 to 321 across and 178 to 181 down, in the middle of 640 by 360,
  // where the green box must show.
  EXPECT_GT(mean(img, 318, 178, 4, 4).y, 0.2f);
  EXPECT_GT(renderer->stats().draw_calls, 0);
  renderer->shutdown();
}

}  // namespace
}  // namespace brack::test
