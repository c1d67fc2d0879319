/*
 * Draws one random index, lets choose_sky keep it or replace it from the level table, and applies
 * the result to the active render settings. The length of ambient_color bounds the index; a bad
 * index or absent settings end the start with a warning and nothing changed. fog_settings can
 * later redraw the density by message.
 */
#include "vehicles/env_start_meta.h"

#include "core/game_manager.h"
#include "core/array_start_pos.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/light.h"

namespace brack {

void env_start_meta::reflect(TypeBuilder<env_start_meta>& t) {
  using E = env_start_meta;
  t.field("skyboxes", &E::skyboxes)
      .field("ambient_color", &E::ambient_color)
      .field("public_seq_array", &E::public_seq_array)
      .field("random_after_no", &E::random_after_no)
      .field("start_effects_type", &E::start_effects_type)
      .field("fog_value", &E::fog_value)
      .field("fog_intial_value", &E::fog_intial_value)
      .field("fog_final_value", &E::fog_final_value)
      .field("dir_light", &E::dir_light)
      .message<&E::fog_settings>("fog_settings");
}
BRACK_REGISTER(env_start_meta)

int env_start_meta::choose_sky(int level, int drawn) const {
  const int table = static_cast<int>(public_seq_array.size());
  // A level outside the table counts as having no entry and gets the draw, instead of reading past
  // the end.
  const bool in_table = level >= 0 && level < table;
  switch (start_effects_type) {
    case start_effects::random: return drawn;
    case start_effects::random_after:
      // With random_after_no 3 and the table {2, -1, 0, 1, 4}, level 0 gives 2, level 1 the draw,
      // and level 4 the draw too, despite its entry.
      return level <= random_after_no && in_table && public_seq_array[level] != -1 ? public_seq_array[level]
                                                                                    : drawn;
    case start_effects::public_seq:
      return in_table && public_seq_array[level] != -1 ? public_seq_array[level] : drawn;
    case start_effects::seq: break;
  }
  return -1;
}

void env_start_meta::start() {
  if (start_effects_type == start_effects::seq) return;
  // With no skies the draw is 0, so the scene keeps its own sky but can still take ambient colour
  // 0.
  const int drawn = skyboxes.empty() ? 0 : random().range(0, static_cast<int>(skyboxes.size()));
  const int a = choose_sky(GameManager::level_no, drawn);
  RenderSettings* settings = RenderSettings::active(world());
  if (!settings) {
    log().warning("env_start_meta: the scene has no RenderSettings for its sky");
    return;
  }
  // Table entries are not checked before this point: an entry of 9 with 4 colours stops here,
  // ahead of the indexing below.
  if (a < 0 || a >= static_cast<int>(ambient_color.size())) {
    log().warning("env_start_meta: sky " + std::to_string(a) + " has no ambient colour on " + game_object().path());
    return;
  }
  apply_sky(a, *settings);
  if (start_effects_type == start_effects::random_after && dir_light) dir_light->color = ambient_color[a];
  if (fog_value == fog_checker::use_fog) apply_fog(a, *settings);
}

void env_start_meta::apply_sky(int a, RenderSettings& settings) {
  // When there are more colours than skies, a high index changes the light and leaves the sky as
  // it was.
  if (a < static_cast<int>(skyboxes.size())) settings.skybox = skyboxes[a];
  settings.ambient_light = ambient_color[a];
}

void env_start_meta::apply_fog(int a, RenderSettings& settings) {
  settings.fog = true;
  settings.fog_color = ambient_color[a];
  settings.fog_density = random().range(fog_intial_value, fog_final_value);
  const bool random_modes =
      start_effects_type == start_effects::random || start_effects_type == start_effects::random_after;
  // The drawn density gives way to the lower bound here; in public_seq mode the level's flag is
  // not asked.
  if (random_modes && level_wants_thin_fog()) settings.fog_density = fog_intial_value;
}

// A scene without the tagged object or its component has no such wish, and the drawn density
// stands.
bool env_start_meta::level_wants_thin_fog() const {
  GameObject* env = find_with_tag("env");
  if (!env) return false;
  auto* pools = env->get_component<array_start_pos>();
  return pools && pools->should_not_fog;
}

// Only the density changes; the fog switch and colour stay as start left them.
void env_start_meta::fog_settings() {
  if (fog_value != fog_checker::use_fog) return;
  if (RenderSettings* settings = RenderSettings::active(world()))
    settings->fog_density = random().range(fog_intial_value, fog_final_value);
}

}  // namespace brack
