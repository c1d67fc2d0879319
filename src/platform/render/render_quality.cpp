/*
 * Maps quality names to preset indices, and indices to settings.
 */
#include "platform/render/render_quality.h"

#include <algorithm>

namespace brack {

RenderQuality render_quality_preset(int index) {
  switch (std::clamp(index, 0, kRenderQualityPresets - 1)) {
    case 0: return {.shadows = false, .shadow_map_size = 512, .fog = false, .draw_distance = 120.0f};
    case 1: return {.shadows = true, .shadow_map_size = 512, .fog = true, .draw_distance = 250.0f};
    // High is the struct's own defaults, so changing those in the header changes this preset as
    // well.
    default: return {};
  }
}

int render_quality_index(std::string_view name) {
  if (name == "low") return 0;
  if (name == "medium") return 1;
  if (name == "high") return 2;
  return -1;
}

}  // namespace brack
