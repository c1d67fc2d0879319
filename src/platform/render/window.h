// The game's window: SDL2 with an OpenGL 3.3 core context (shaders keep to the
// GLES 3.0 subset so the phone builds can share them). It keeps the screen
// awake, tells the loop when the player has switched away, and hands every
// SDL event to whoever listens (the input feed, audio pause).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/pixel_image.h"

union SDL_Event;
struct SDL_Window;

namespace brack {

struct WindowOptions {
  std::string title = "Brackmoor";
  Vec2 size{1280.0f, 720.0f};  // landscape, like the phone it stands in for
  bool fullscreen = false;     // desktop-sized fullscreen
  bool resizable = true;
  bool vsync = true;
  bool hidden = false;         // benchmarks and tests need no visible window
  std::string video_driver;    // empty: SDL's choice (SDL_VIDEODRIVER)
  bool gles = false;           // a GLES 3.0 context, as on the phones
};

class Window {
 public:
  using EventListener = std::function<void(const SDL_Event&)>;
  using FocusListener = std::function<void(bool has_focus)>;

  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window and makes its GL context current. False with one line in
  // `error` when SDL, the window or a GL 3.3 context cannot be had.
  bool open(const WindowOptions& options, std::string& error);
  void close();
  bool is_open() const { return window_ != nullptr; }

  // Hands every pending event to the listeners. Returns false once the player
  // asked to quit (window closed, SDL_QUIT).
  bool pump_events();
  // Sleeps until an event arrives or `milliseconds` pass, then pumps.
  bool wait_events(int milliseconds);
  bool quit_requested() const { return quit_requested_; }

  // Focus: false while minimised or while another window has the keyboard.
  bool has_focus() const { return focused_ && !minimised_; }

  int add_event_listener(EventListener listener);
  int add_focus_listener(FocusListener listener);
  void remove_listener(int id);

  // Pixel size of the drawable (the GL framebuffer), which follows resizes.
  Vec2 drawable_size() const;
  void set_fullscreen(bool on);
  bool vsync() const { return vsync_; }
  void present();

  // The frame drawn so far (read before present), rows top-down.
  PixelImage read_pixels() const;
  bool save_screenshot(const std::string& path, std::string& error) const;

  SDL_Window* sdl_window() const { return window_; }

 private:
  void handle(const SDL_Event& e);
  void set_focus(bool focused, bool minimised);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool video_started_ = false;
  bool quit_requested_ = false;
  bool focused_ = true;
  bool minimised_ = false;
  bool vsync_ = false;
  int next_listener_ = 1;
  std::vector<std::pair<int, EventListener>> event_listeners_;
  std::vector<std::pair<int, FocusListener>> focus_listeners_;
};

}  // namespace brack
