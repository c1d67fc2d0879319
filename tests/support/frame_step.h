// The frame step most tests run their worlds at.
#pragma once

namespace brack::test {

inline constexpr float kDt = 1.0f / 60.0f;

}  // namespace brack::test
