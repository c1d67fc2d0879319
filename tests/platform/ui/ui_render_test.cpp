// The interface drawn through GL lands where its layout says: a button's
// pixels fill its anchored rectangle on two screen sizes, fills cut where
// their amount says, and texts leave ink inside their rectangle.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/assets/content_library.h"
#include "platform/core/log.h"

#include "platform/ui/ui_test_support.h"

namespace brack::test {
namespace {

// A hidden window with a GL 3.3 core context on the offscreen video driver,
// and a framebuffer of the size under test.
class GlTarget {
 public:
  bool open(std::string& why) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      why = SDL_GetError();
      return false;
    }
    video_ = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window_ = SDL_CreateWindow("ui test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) {
      why = SDL_GetError();
      return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
      why = SDL_GetError();
      return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    return true;
  }
  void resize(int w, int h) {
    drop_framebuffer();
    w_ = w;
    h_ = h;
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &rbo_);
    glBindRenderbuffer(GL_RENDERBUFFER, rbo_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rbo_);
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  void read() {
    pixels_.assign(static_cast<std::size_t>(w_) * h_ * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w_, h_, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  }
  // Pixel at (x, y), origin bottom-left like the interface.
  glm::ivec4 at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * w_ + x) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
  }
  ~GlTarget() {
    if (context_) drop_framebuffer();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

 private:
  void drop_framebuffer() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (rbo_) glDeleteRenderbuffers(1, &rbo_);
    fbo_ = rbo_ = 0;
  }
  bool video_ = false;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  GLuint fbo_ = 0, rbo_ = 0;
  int w_ = 0, h_ = 0;
  std::vector<unsigned char> pixels_;
};

// A content folder of its own under the temporary folder, with a ui/ folder
// for the pictures a test writes (write_picture).
std::filesystem::path content_folder(const std::string& name) {
  const auto root = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "ui");
  return root;
}

// An RGBA picture, rows top-down, as a PNG file.
bool write_picture(const std::filesystem::path& file, int width, int height, const unsigned char* rgba) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(width);
  img.height = static_cast<png_uint_32>(height);
  img.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&img, file.c_str(), 0, rgba, 0, nullptr) != 0;
}

class UiRender : public WorldTest {};

TEST_F(UiRender, ButtonPixelsFollowItsAnchorsOnTwoScreens) {
  GlTarget gl;
  std::string why;
  if (!gl.open(why)) GTEST_SKIP() << "no offscreen GL context: " << why;

  WorldOptions options;
  options.headless = false;
  World world(options);
  UiSystem* ui = world.add_service(std::make_unique<UiSystem>());
  GameObject& root = world.create_object("Canvas");
  root.add_component<Canvas>();

  // The fire button, pinned to the bottom-right corner.
  GameObject& fire = world.create_object("Fire", &root);
  UIRect* r = fire.add_component<UIRect>();
  r->anchor_min = r->anchor_max = r->pivot = {1, 0};
  r->anchored_position = {-40, 40};
  r->size_delta = {240, 160};
  fire.add_component<Image>()->color = {1, 0, 0, 1};
  fire.add_component<Button>();

  // A round timer a quarter full from the bottom, clockwise: the bottom-left
  // quarter of its square.
  GameObject& timer = world.create_object("Timer", &root);
  UIRect* tr = timer.add_component<UIRect>();
  tr->anchor_min = tr->anchor_max = {0, 1};
  tr->pivot = {0, 1};
  tr->anchored_position = {40, -40};
  tr->size_delta = {200, 200};
  Image* fill = timer.add_component<Image>();
  fill->color = {0, 1, 0, 1};
  fill->fill_method = FillMethod::radial360;
  fill->fill_amount = 0.25f;

  // A label in the middle.
  GameObject& label = world.create_object("Label", &root);
  UIRect* lr = label.add_component<UIRect>();
  lr->size_delta = {600, 120};
  Text* text = label.add_component<Text>();
  text->text = "ابدأ اللعبة Start";
  text->font_size = 64.0f;

  for (Vec2 screen : {Vec2(640, 400), Vec2(1024, 576)}) {
    const std::string at = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
    world.set_screen_size(screen);
    gl.resize(int(screen.x), int(screen.y));
    ui->on_render(world);
    gl.read();

    const Rect b = r->screen_rect();
    EXPECT_NEAR(b.max.x, screen.x - 40 * b.width() / 240, 0.5f) << at;
    // Two pixels in from each edge is red, two pixels out is the clear colour.
    const int x0 = int(std::ceil(b.min.x)), x1 = int(std::floor(b.max.x)) - 1;
    const int y0 = int(std::ceil(b.min.y)), y1 = int(std::floor(b.max.y)) - 1;
    for (auto [x, y] : {std::pair{x0 + 2, y0 + 2}, {x1 - 2, y0 + 2}, {x0 + 2, y1 - 2}, {x1 - 2, y1 - 2},
                        {(x0 + x1) / 2, (y0 + y1) / 2}})
      EXPECT_EQ(gl.at(x, y), glm::ivec4(255, 0, 0, 255)) << at << " inside at " << x << "," << y;
    for (auto [x, y] : {std::pair{x0 - 3, (y0 + y1) / 2}, {x1 + 3, (y0 + y1) / 2},
                        {(x0 + x1) / 2, y0 - 3}, {(x0 + x1) / 2, y1 + 3}})
      EXPECT_EQ(gl.at(x, y), glm::ivec4(0, 0, 0, 255)) << at << " outside at " << x << "," << y;

    const Rect t = tr->screen_rect();
    const Vec2 c = t.center(), q = t.size() * 0.25f;
    EXPECT_EQ(gl.at(int(c.x - q.x), int(c.y - q.y)).y, 255) << at << " filled quarter";
    EXPECT_EQ(gl.at(int(c.x + q.x), int(c.y - q.y)).y, 0) << at << " bottom-right stays empty";
    EXPECT_EQ(gl.at(int(c.x - q.x), int(c.y + q.y)).y, 0) << at << " top-left stays empty";

    // The label leaves white ink inside its rectangle and none outside it.
    const Rect l = lr->screen_rect();
    int ink = 0, stray = 0;
    for (int y = 0; y < int(screen.y); y += 1)
      for (int x = 0; x < int(screen.x); x += 1) {
        const glm::ivec4 p = gl.at(x, y);
        if (p.x > 128 && p.y > 128 && p.z > 128) (l.contains({x + 0.5f, y + 0.5f}) ? ink : stray)++;
      }
    EXPECT_GT(ink, 200) << at;
    EXPECT_EQ(stray, 0) << at;
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  ui->release_gl();
}

// Pictures keep their rows the right way up, whether they come from a content
// file or are made at run time; a broken file draws plain colour and says so.
TEST_F(UiRender, PicturesFromFilesAndMemoryDrawUpright) {
  GlTarget gl;
  std::string why;
  if (!gl.open(why)) GTEST_SKIP() << "no offscreen GL context: " << why;

  // A 4x4 picture: the top half blue, the bottom half yellow.
  namespace fs = std::filesystem;
  const fs::path root = content_folder("brack_ui_pictures");
  std::vector<unsigned char> rgba(4 * 4 * 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      unsigned char* p = &rgba[std::size_t(y * 4 + x) * 4];
      p[0] = y < 2 ? 0 : 255;
      p[1] = y < 2 ? 0 : 255;
      p[2] = y < 2 ? 255 : 0;
      p[3] = 255;
    }
  ASSERT_TRUE(write_picture(root / "ui" / "flag.png", 4, 4, rgba.data()));
  { std::ofstream((root / "ui" / "broken.png").string()) << "not a png"; }

  ContentLibrary content(root);
  WorldOptions options;
  options.headless = false;
  options.content = &content;
  options.screen_size = {400, 200};
  World world(options);
  UiSystem* ui = world.add_service(std::make_unique<UiSystem>());
  GameObject& canvas = world.create_object("Canvas");
  canvas.add_component<Canvas>()->scale_mode = CanvasScaleMode::constant_pixel_size;
  auto square = [&](const char* name, float x) -> Image& {
    GameObject& o = world.create_object(name, &canvas);
    UIRect* r = o.add_component<UIRect>();
    r->anchor_min = r->anchor_max = r->pivot = {0, 0};
    r->anchored_position = {x, 0};
    r->size_delta = {100, 200};
    return *o.add_component<Image>();
  };
  square("FromFile", 0).picture.path = "ui/flag";
  auto made = std::make_shared<PictureData>();
  made->width = 4;
  made->height = 4;
  made->rgba = rgba;
  square("FromMemory", 100).set_pixels(made);
  Image& broken = square("Broken", 200);
  broken.picture.path = "ui/broken";
  broken.color = {1, 0, 1, 1};

  LogCapture logged;
  gl.resize(400, 200);
  ui->on_render(world);
  gl.read();
  for (int x : {50, 150}) {
    EXPECT_EQ(gl.at(x, 150), glm::ivec4(0, 0, 255, 255)) << "top half at x " << x;
    EXPECT_EQ(gl.at(x, 50), glm::ivec4(255, 255, 0, 255)) << "bottom half at x " << x;
  }
  EXPECT_EQ(gl.at(250, 100), glm::ivec4(255, 0, 255, 255));
  EXPECT_TRUE(logged.contains("broken.png"));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  ui->release_gl();
  fs::remove_all(root);
}

// A picture over the whole screen with a clear middle (the vignette) is drawn
// from its file as strips round the middle; the same picture made in memory
// is drawn whole. Over a busy background the two leave the same pixels.
TEST_F(UiRender, AWidePictureWithAClearMiddleLooksTheSameDrawnRoundIt) {
  GlTarget gl;
  std::string why;
  if (!gl.open(why)) GTEST_SKIP() << "no offscreen GL context: " << why;
  namespace fs = std::filesystem;
  const fs::path root = content_folder("brack_ui_ring");
  auto ring = std::make_shared<PictureData>();
  ring->width = ring->height = 64;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float dx = static_cast<float>(x) - 31.5f, dy = static_cast<float>(y) - 31.5f;
      const float r = std::sqrt(dx * dx + dy * dy);
      const auto a = static_cast<unsigned char>(std::clamp((r - 20.0f) * 20.0f, 0.0f, 255.0f));
      ring->rgba.insert(ring->rgba.end(), {static_cast<unsigned char>(4 * x), 30, static_cast<unsigned char>(4 * y), a});
    }
  ASSERT_TRUE(write_picture(root / "ui" / "ring.png", 64, 64, ring->rgba.data()));

  ContentLibrary content(root);
  WorldOptions options;
  options.headless = false;
  options.content = &content;
  options.screen_size = {320, 200};
  auto draw = [&](bool from_file) {
    World world(options);
    UiSystem* ui = world.add_service(std::make_unique<UiSystem>());
    GameObject& canvas = world.create_object("Canvas");
    canvas.add_component<Canvas>()->scale_mode = CanvasScaleMode::constant_pixel_size;
    GameObject& o = world.create_object("Ring", &canvas);
    UIRect* r = o.add_component<UIRect>();
    r->anchor_min = {0, 0};
    r->anchor_max = {1, 1};
    r->size_delta = {0, 0};
    Image* image = o.add_component<Image>();
    image->color = {1, 1, 1, 0.8f};
    if (from_file) image->picture.path = "ui/ring";
    else image->set_pixels(ring);
    gl.resize(320, 200);
    // Something under it to blend over.
    glEnable(GL_SCISSOR_TEST);
    for (int x = 0; x < 320; x += 40) {
      glScissor(x, 0, 20, 200);
      glClearColor(0.2f, 0.7f, static_cast<float>(x) / 320.0f, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    ui->on_render(world);
    gl.read();
    std::vector<glm::ivec4> px;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) px.push_back(gl.at(x, y));
    ui->release_gl();
    return px;
  };
  const auto strips = draw(true), whole = draw(false);
  int off = 0, worst = 0;
  for (std::size_t i = 0; i < strips.size(); ++i) {
    const glm::ivec4 d = glm::abs(strips[i] - whole[i]);
    const int m = std::max({d.x, d.y, d.z, d.w});
    off += m > 0;
    worst = std::max(worst, m);
  }
  EXPECT_LE(worst, 1) << "at most a rounding step";
  EXPECT_LT(off, 64) << "pixels off by a step, of 64,000";
  EXPECT_EQ(whole[100 * 320 + 160], strips[100 * 320 + 160]) << "the middle keeps what was under it";
  fs::remove_all(root);
}

}  // namespace
}  // namespace brack::test
