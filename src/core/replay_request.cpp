/*
 * Starts the program with no replay requested and none kept.
 */
#include "core/replay_request.h"

namespace brack {

bool replay_request::keep = false;
int replay_request::kept = 0;

}  // namespace brack
