#include <gtest/gtest.h>

#include "platform/core/world.h"

TEST(World, Starts) {
  brack::World w;
  w.frame(0.016f);
  EXPECT_EQ(w.time().frame_count, 1);
}
