// Text layout cost per string: shaping from scratch (a new counter value, a
// language switch) and the cached path a label takes on every later frame,
// for an English and an Arabic HUD line; plus a whole HUD's draw list.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font_library.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace brack {
namespace {

const char* const kEnglish = "Enemies killed: 12 / 40";
const char* const kArabic = "ابدأ اللعبة - المرحلة 12";

void shape_fresh(benchmark::State& state, const char* text) {
  TextShaper* font = FontLibrary::instance().default_font();
  if (!font) {
    state.SkipWithError("no font");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(font->shape_uncached(text));
  state.SetLabel(text);
}

void shape_cached(benchmark::State& state, const char* text) {
  TextShaper* font = FontLibrary::instance().default_font();
  if (!font) {
    state.SkipWithError("no font");
    return;
  }
  font->shape_em(text);
  for (auto _ : state) benchmark::DoNotOptimize(font->shape(text, 36.0f));
}

// A Text widget's full layout (shaping cached, placement per glyph), as the
// draw pass runs it each frame.
void widget_layout(benchmark::State& state, const char* text) {
  World world;
  GameObject& canvas = world.create_object("Canvas");
  canvas.add_component<Canvas>();
  GameObject& label = world.create_object("Label", &canvas);
  label.add_component<UIRect>()->size_delta = {600, 80};
  Text* t = label.add_component<Text>();
  t->text = text;
  t->font_size = 36.0f;
  for (auto _ : state) benchmark::DoNotOptimize(t->layout_in({{0, 0}, {600, 80}}));
}

// Twenty labels and twenty images, the size of a busy HUD.
void hud_draw_list(benchmark::State& state) {
  World world;
  world.set_screen_size({1920, 1080});
  UiSystem ui;
  GameObject& canvas = world.create_object("Canvas");
  canvas.add_component<Canvas>();
  for (int i = 0; i < 20; ++i) {
    GameObject& o = world.create_object("W" + std::to_string(i), &canvas);
    UIRect* r = o.add_component<UIRect>();
    r->anchored_position = {float(i * 20 - 200), float(i * 15 - 150)};
    r->size_delta = {300, 60};
    Image* img = o.add_component<Image>();
    img->fill_method = i % 2 ? FillMethod::radial360 : FillMethod::horizontal;
    img->fill_amount = 0.6f;
    GameObject& l = world.create_object("L", &o);
    l.add_component<UIRect>()->fill_parent();
    l.add_component<Text>()->text = i % 2 ? kArabic : kEnglish;
  }
  UiDrawList list;
  for (auto _ : state) {
    ui.build_draw_list(world, list);
    benchmark::DoNotOptimize(list.vertices.data());
  }
  state.counters["vertices"] = static_cast<double>(list.vertices.size());
}

BENCHMARK_CAPTURE(shape_fresh, english, kEnglish);
BENCHMARK_CAPTURE(shape_fresh, arabic, kArabic);
BENCHMARK_CAPTURE(shape_cached, english, kEnglish);
BENCHMARK_CAPTURE(shape_cached, arabic, kArabic);
BENCHMARK_CAPTURE(widget_layout, english, kEnglish);
BENCHMARK_CAPTURE(widget_layout, arabic, kArabic);
BENCHMARK(hud_draw_list);

}  // namespace
}  // namespace brack
