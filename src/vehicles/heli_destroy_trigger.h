// The crash trigger: a helicopter carrying it blows up when it runs into
// anything on collision layer 15 (the blast of its own explosive behaviour).
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class heli_destroy_trigger : public Behaviour {
  BRACK_BEHAVIOUR(heli_destroy_trigger)
 public:
  static void reflect(TypeBuilder<heli_destroy_trigger>&) {}
  void on_collision_enter(const Contact& contact) override;

  static constexpr int kCrashLayer = 15;
};

}  // namespace brack
