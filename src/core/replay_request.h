// A request from the level's interface to the run's replay recorder, which
// lives above the game: the pause panel's "save replay" sets `keep`, the
// recorder takes it at the end of the frame and keeps the recording so far.
#pragma once

namespace brack {

struct replay_request {
  static bool keep;
  static int kept;  // replays kept this run (shown on the button)
};

}  // namespace brack
