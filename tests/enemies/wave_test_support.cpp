/*
 * Builds the scene objects that spawner and wave tests need and steps the world; probes attached
 * to those objects write the messages they receive to one shared list, which tests then filter by
 * object name.
 */
#include "enemies/wave_test_support.h"

#include "core/array_start_pos.h"
#include "enemies/point_list.h"

namespace brack::test {

void waves_probe::reflect(TypeBuilder<waves_probe>& t) {
  // The int type puts the argument in the recorded line, as in "WavesSoldier:my_spawn_id 2".
  listen<"my_spawn_id", int>(t);
  listen<"set_spawn_id", int>(t);
  listen<"enable_next_wave">(t);
  listen<"move_to_next_point">(t);
  listen<"play_wave_sound">(t);
  listen<"increase_speed">(t);
  listen<"play_mission_accomplished">(t);
}
BRACK_REGISTER(waves_probe)

void WavesTest::frames(int n) {
  // Fixed steps keep runs repeatable: frames(30) is half a second.
  for (int i = 0; i < n; ++i) world->frame(1.0f / 60.0f);
}

GameObject& WavesTest::probe(const std::string& name, const std::string& tag) {
  GameObject& o = world->create_object(name);
  if (!tag.empty()) o.set_tag(tag);
  o.add_component<waves_probe>();
  return o;
}

GameObject& WavesTest::point_list(const std::string& name, const std::string& tag, int count) {
  GameObject& holder = world->create_object(name);
  holder.set_tag(tag);
  auto* list = holder.add_component<brack::point_list>();
  for (int i = 0; i < count; ++i) {
    GameObject& marker = world->create_object(name + "_" + std::to_string(i), &holder);
    marker.transform().set_position(Vec3(10.0f * static_cast<float>(i + 1), 0.0f, 0.0f));
    list->trasn.push_back(marker.ref());
  }
  return holder;
}

GameObject& WavesTest::environment(int start_points) {
  // The root is itself a probe, so messages it takes are recorded under "Env:".
  GameObject& env = probe("Env", "env");
  auto* data = env.add_component<array_start_pos>();
  for (int i = 0; i < start_points; ++i)
    data->array_enemy_pos.push_back(world->create_object("start_" + std::to_string(i), &env).ref());
  return env;
}

std::vector<std::string> WavesTest::heard_starting(const std::string& prefix) const {
  std::vector<std::string> out;
  // Searching back from position 0 can match only at the start, so "Rig:" finds
  // "Rig:increase_speed" but not "Carrier:increase_speed".
  for (const auto& line : heard())
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

}  // namespace brack::test
