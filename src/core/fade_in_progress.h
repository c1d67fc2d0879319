// How far a fade-in image has come (0 to 1). Whatever fades the screen in
// offers it through this face, so the soldiers' close-call effect can wait
// for the fade without knowing the interface code.
#pragma once

namespace brack {

class fade_in_progress {
 public:
  virtual ~fade_in_progress() = default;
  virtual float increment_step() const = 0;  // the fade's `incrementStep`
};

}  // namespace brack
