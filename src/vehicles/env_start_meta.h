// The level's sky, ambient light and fog, chosen when the level starts:
// at random, from a per-level table (`public_seq_array`, -1 meaning random),
// from the table up to a level and at random after it, or left as the scene
// set them (`seq`). The ambient colour of the chosen sky also tints the fog
// (and the sun, in `random_after`).
//
// Scene fields: `skyboxes`, `ambient_color` (same length), the table, the
// mode, the fog choice and bounds, `dir_light`.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"
#include "platform/render/render_settings.h"

namespace brack {

class Light;

enum class start_effects { random = 0, random_after = 1, public_seq = 2, seq = 3 };
enum class fog_checker { use_fog = 0, no_fog = 1 };

class env_start_meta : public Behaviour {
  BRACK_BEHAVIOUR(env_start_meta)
 public:
  static void reflect(TypeBuilder<env_start_meta>& t);

  std::vector<SkyMaterial> skyboxes;
  std::vector<Color> ambient_color;
  std::vector<int> public_seq_array;
  int random_after_no = 0;
  start_effects start_effects_type = start_effects::random;
  fog_checker fog_value = fog_checker::use_fog;
  float fog_intial_value = 0.002f;
  float fog_final_value = 0.003f;
  Ref<Light> dir_light;

  void start() override;
  void fog_settings();

  // The sky index for a level: `drawn` is the random pick, -1 = leave alone.
  int choose_sky(int level, int drawn) const;

 private:
  void apply_sky(int a, RenderSettings& settings);
  void apply_fog(int a, RenderSettings& settings);
  bool level_wants_thin_fog() const;
};

}  // namespace brack
