// The engine demo's spawner: drops a crate from its template on a repeating
// delayed call, stops after `max_crates`, and counts the crates that report
// back by message.
#pragma once

#include "platform/core/asset_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class demo_spawner : public Behaviour {
  BRACK_BEHAVIOUR(demo_spawner)
 public:
  static void reflect(TypeBuilder<demo_spawner>& t);

  TemplateRef crate;
  float interval = 1.0f;
  float spread = 4.0f;
  int max_crates = 5;
  int spawned = 0;
  int landed = 0;

  void start() override;
  void spawn_crate();
  void crate_landed(int crate_number);
  void stop_spawning();
};

}  // namespace brack
