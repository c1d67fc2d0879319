#include "enemies/pool_locks.h"

#include "platform/core/random.h"

namespace brack::pool {

void build_locks(std::vector<bool>& locks, bool& built, std::size_t markers) {
  if (built) return;
  locks.assign(markers, false);
  built = true;
}

bool lend(const std::vector<ObjectRef>& markers, std::vector<bool>& locks, int recieve,
          int& drawn) {
  const int n = static_cast<int>(locks.size());
  auto lendable = [&](int i) {
    return !locks[static_cast<std::size_t>(i)] && static_cast<std::size_t>(i) < markers.size() &&
           markers[static_cast<std::size_t>(i)];
  };
  int free_count = 0;
  for (int i = 0; i < n; ++i)
    if (lendable(i)) ++free_count;
  // The draw repeats only while it lands on a locked marker; with none free
  // it would never end, and the frame with it.
  if (free_count == 0) return false;
  int pick = 0;
  do {
    pick = random().range(0, n);
  } while (!lendable(pick));
  drawn = pick;
  if (recieve >= 0 && recieve < n) locks[static_cast<std::size_t>(recieve)] = false;
  locks[static_cast<std::size_t>(pick)] = true;
  return true;
}

}  // namespace brack::pool
