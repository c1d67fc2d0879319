/*
 * Owns the SDL video subsystem, one window and its OpenGL context, and turns SDL events into quit
 * and focus state. Events from pump_events() or wait_events() go through handle(), which updates
 * that state first and then passes the event to the listeners. Drawing needs a successful open(),
 * and a frame is shown by present(). Screenshots read the back buffer, so they belong between
 * drawing and present().
 */
#include "platform/render/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/core/log.h"

namespace brack {

Window::~Window() { close(); }

// Can be called again on an open window: the old one is closed first, while registered listeners
// stay. On failure, error is filled in and whatever had been started is closed again.
bool Window::open(const WindowOptions& options, std::string& error) {
  close();
  // Set directly rather than through set_focus(), so reopening does not notify focus listeners.
  quit_requested_ = false;
  focused_ = true;
  minimised_ = false;
  // An asked-for driver beats SDL_VIDEODRIVER; otherwise the environment decides.
  if (!options.video_driver.empty())
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, options.video_driver.c_str(), SDL_HINT_OVERRIDE);
  else
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  // The phone keeps its screen on while playing; so do we.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return false;
  }
  // From here on close() has something to undo, so each later failure calls it before returning.
  // SDL counts subsystem starts, and this flag keeps the quit call matched to a start that
  // succeeded.
  video_started_ = true;
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      options.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  // A size below one, such as 0 or 0.5, becomes 1 pixel.
  const int w = std::max(1, static_cast<int>(options.size.x));
  const int h = std::max(1, static_cast<int>(options.size.y));
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                             h, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    close();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string(options.gles ? "cannot get an OpenGL ES 3.0 context: "
                                     : "cannot get an OpenGL 3.3 core context: ") +
            SDL_GetError();
    close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  // epoxy_gl_version() gives major * 10 + minor, so 3.1 comes back as 31 and falls short of 33. It
  // queries the current context, hence the MakeCurrent call before it.
  const int need = options.gles ? 30 : 33;
  if (epoxy_gl_version() < need) {
    error = std::string(options.gles ? "OpenGL ES 3.0" : "OpenGL 3.3") + " is needed, the driver gives " +
            std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10);
    close();
    return false;
  }
  // vsync_ records what the driver accepted, not merely what was asked for.
  vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  SDL_DisableScreenSaver();
  log().info(std::string("window: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
             std::to_string(w) + "x" + std::to_string(h) + (vsync_ ? ", vsync" : ""));
  return true;
}

// Tears down in reverse order of creation: context, window, then subsystem. Each step is guarded
// and clears its own marker, so this works on a half-opened window and does nothing the second
// time.
void Window::close() {
  if (context_) {
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
  }
  if (window_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (video_started_) {
    SDL_EnableScreenSaver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    video_started_ = false;
  }
}

bool Window::pump_events() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  // The quit flag is cleared only by open(), so once quit is requested each later call returns
  // false too.
  return !quit_requested_;
}

// Sleeps until one event arrives or the time runs out, then drains the rest of the queue without
// waiting.
bool Window::wait_events(int milliseconds) {
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, milliseconds)) handle(e);
  return pump_events();
}

void Window::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: quit_requested_ = true; break;
    // A phone sending the game to the background is a focus loss too.
    case SDL_APP_WILLENTERBACKGROUND: set_focus(false, minimised_); break;
    case SDL_APP_DIDENTERFOREGROUND: set_focus(true, minimised_); break;
    default: break;
  }
  // Events of other windows do not touch this window's state, but the listeners below still
  // receive them.
  if (e.type == SDL_WINDOWEVENT && window_ && e.window.windowID == SDL_GetWindowID(window_)) {
    switch (e.window.event) {
      case SDL_WINDOWEVENT_CLOSE: quit_requested_ = true; break;
      case SDL_WINDOWEVENT_FOCUS_LOST: set_focus(false, minimised_); break;
      case SDL_WINDOWEVENT_FOCUS_GAINED: set_focus(true, minimised_); break;
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN: set_focus(focused_, true); break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN: set_focus(focused_, false); break;
      default: break;
    }
  }
  // Listeners may add or remove listeners; walk a copy.
  const auto listeners = event_listeners_;
  for (const auto& [id, listener] : listeners) listener(e);
}

// Both flags are stored before has_focus() is asked again, and listeners hear only of a change in
// its answer. A flag change that leaves the answer the same is silent.
void Window::set_focus(bool focused, bool minimised) {
  const bool before = has_focus();
  focused_ = focused;
  minimised_ = minimised;
  if (before == has_focus()) return;
  const auto listeners = focus_listeners_;
  for (const auto& [id, listener] : listeners) listener(has_focus());
}

// Event and focus listeners draw ids from one counter, so an id is unique across both lists and
// remove_listener() needs no kind.
int Window::add_event_listener(EventListener listener) {
  event_listeners_.emplace_back(next_listener_, std::move(listener));
  return next_listener_++;
}

int Window::add_focus_listener(FocusListener listener) {
  focus_listeners_.emplace_back(next_listener_, std::move(listener));
  return next_listener_++;
}

// An unknown id is ignored. Dispatch walks a copy, so a listener removed during an event can still
// be called for that event.
void Window::remove_listener(int id) {
  std::erase_if(event_listeners_, [id](const auto& p) { return p.first == id; });
  std::erase_if(focus_listeners_, [id](const auto& p) { return p.first == id; });
}

// Measured in pixels, which on a high-DPI display can exceed the window size asked for in open().
// Zero when no window is open.
Vec2 Window::drawable_size() const {
  if (!window_) return Vec2(0.0f);
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return Vec2(static_cast<float>(w), static_cast<float>(h));
}

void Window::set_fullscreen(bool on) {
  if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::present() {
  if (window_) SDL_GL_SwapWindow(window_);
}

// Returns an empty image when no window is open. The context must be current, and framebuffer 0
// stays bound for reading afterwards.
PixelImage Window::read_pixels() const {
  PixelImage image;
  if (!window_) return image;
  const Vec2 size = drawable_size();
  image.width = static_cast<int>(size.x);
  image.height = static_cast<int>(size.y);
  // Widening before the multiplication keeps the byte count out of int range limits; 800 by 600
  // needs 1,920,000 bytes.
  image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // OpenGL returns the bottom row first, while the image is wanted top row first.
  image.flip_rows();
  // The back buffer's alpha is whatever blending left there; a screenshot is opaque.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

bool Window::save_screenshot(const std::string& path, std::string& error) const {
  if (!window_) {
    error = path + ": no window to take a screenshot of";
    return false;
  }
  return write_png(path, read_pixels(), error);
}

}  // namespace brack
