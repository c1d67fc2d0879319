// Small helpers the game's sound behaviours share: picking one clip of a
// list and asking how long a clip lasts.
#pragma once

#include <vector>

#include "platform/core/asset_ref.h"

namespace brack {

class World;

// One entry of `list`, index uniform in [0, size); none for an empty list.
SoundRef pick_random(const std::vector<SoundRef>& list);

// Entry `index` of `list`, or none when the index is outside it.
SoundRef entry_or_none(const std::vector<SoundRef>& list, int index);

// Seconds `sound` lasts at pitch 1; 0 when it is none or cannot be loaded.
float sound_length(World& world, const SoundRef& sound);

}  // namespace brack
