// How much the renderer draws: the shadow map and its size, fog, and how far
// parts are drawn at all. Presets by index: 0 low, 1 medium, 2 high (the full
// look). The renderer takes one through Renderer::set_quality.
#pragma once

#include <string_view>

namespace brack {

struct RenderQuality {
  bool shadows = true;
  int shadow_map_size = 1024;   // texels along a side of the sun's shadow map
  bool fog = true;              // the scene's fog, when it has one
  float draw_distance = 1000.0f;  // metres; parts wholly beyond it are not drawn

  friend bool operator==(const RenderQuality&, const RenderQuality&) = default;
};

inline constexpr int kRenderQualityPresets = 3;

// The preset of an index 0..2; an index outside that range gets the nearest.
RenderQuality render_quality_preset(int index);

// "low", "medium" or "high" as a preset index, else -1.
int render_quality_index(std::string_view name);

}  // namespace brack
