// The frame clock. Scaled time stops at time scale 0; unscaled time does not.
#pragma once

#include <cstdint>

namespace brack {

struct Time {
  double time = 0.0;               // scaled seconds since the world began
  double unscaled_time = 0.0;
  float delta_time = 0.0f;         // scaled; the fixed step inside fixed_update
  float unscaled_delta_time = 0.0f;
  float time_scale = 1.0f;
  float fixed_delta_time = 0.02f;  // scaled seconds per fixed step
  std::int64_t frame_count = 0;    // frames begun
  bool in_fixed_step = false;
  int max_fixed_steps_per_frame = 5;
};

}  // namespace brack
