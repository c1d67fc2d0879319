// The cap the windowed real-time loop keeps: the command line over the
// player's setting over the game's own target frame rate.
#include <gtest/gtest.h>

#include "app/windowed_loop.h"

namespace brack {
namespace {

TEST(FrameCap, FlagThenSettingThenTheGamesTargetThenSixty) {
  const struct {
    std::optional<int> flag, stored;
    int device_target, cap;
  } cases[] = {
      {std::nullopt, std::nullopt, 0, 60},  {std::nullopt, std::nullopt, 30, 30},
      {std::nullopt, 120, 30, 120},         {std::nullopt, 0, 30, 0},
      {0, 30, 60, 0},                       {144, 30, 60, 144},
  };
  for (const auto& c : cases)
    EXPECT_EQ(effective_frame_cap(c.flag, c.stored, c.device_target), c.cap)
        << c.flag.value_or(-1) << " " << c.stored.value_or(-1) << " " << c.device_target;
}

}  // namespace
}  // namespace brack
