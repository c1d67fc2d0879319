// Small worlds for the vehicle tests: an in-memory preference store, the
// fixture content, and a probe that records the messages vehicles send.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/game_world_test.h"
#include "support/message_recorder.h"

namespace brack::test {

// Hears what the vehicles send, in the shared message log.
class vehicle_probe : public MessageRecorder {
  BRACK_BEHAVIOUR(vehicle_probe)
 public:
  static void reflect(TypeBuilder<vehicle_probe>& t) {
    listen<"game_lost_called">(t);
    listen<"start_action">(t);
    listen<"show_enemy">(t);
    listen<"building_blast_sound">(t);
    listen<"play_blast_shot">(t);
    listen<"play_request_air_support">(t);
    listen<"complete_tut">(t);
    listen<"start_firing">(t);
    listen<"explode_barrel_rocket">(t);
    listen<"die_with_air_strike">(t);
    listen<"damage_is", int>(t);
  }
};

class VehiclesTest : public GameWorldTest {
 protected:
  void SetUp() override;

  void frames(int n);
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
  GameObject& object(const std::string& name, const Vec3& at = Vec3(0.0f), GameObject* parent = nullptr);
  GameObject& probe(const std::string& name, const std::string& tag = "", const Vec3& at = Vec3(0.0f));
  // Lines heard that start with `prefix`, and the scaled time of the frame
  // each came in.
  std::vector<std::string> heard_starting(const std::string& prefix) const {
    return MessageRecorder::heard_starting(prefix);
  }
  std::vector<double> times_heard(const std::string& prefix) const;

  std::vector<double> heard_at_;  // parallel to the message log
};

}  // namespace brack::test
