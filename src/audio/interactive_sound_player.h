// Every voice line and combat sound of a level, on one sound source. Other
// behaviours find it by its tag "interactive_sound" and send it one named
// message per cue. A few voice lines wait their turn in a one-deep queue so
// they do not talk over each other, and the victory line silences the level
// music while it is spoken.
#pragma once

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/asset_ref.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class interactive_sound_player : public Behaviour {
  BRACK_BEHAVIOUR(interactive_sound_player)
 public:
  static void reflect(TypeBuilder<interactive_sound_player>& t);

  Ref<AudioSource> audio_player;  // the object's own, taken on the first frame
  ObjectRef main_menu_music;      // the object tagged "ingame_music"
  float generic_vol = 0.8f;
  bool is_queued = false;
  SoundRef queued_clip;
  SoundRef current_clip;
  int temp = 0;  // enemy-fire alternation

  // Clips, set per scene; a list plays one entry picked at random.
  std::vector<SoundRef> mans_left;
  std::vector<SoundRef> walk_sound_zombie;
  std::vector<SoundRef> attack_sound_zombie;
  SoundRef looser;
  std::vector<SoundRef> mission_accom;
  std::vector<SoundRef> generic_mission_fail;
  SoundRef open_fire;
  SoundRef random_military_sound;
  SoundRef request_air_support;
  SoundRef under_heavy_fire;
  SoundRef spotted_sound;
  std::vector<SoundRef> you_are_spotted;
  SoundRef you_not_forjob;
  SoundRef you_are_notgood;
  SoundRef shoot_for_head;
  SoundRef try_again;
  SoundRef try_some_time;
  std::vector<SoundRef> wave_sounds;
  std::vector<SoundRef> golden_bullet;
  SoundRef head_shot;
  std::vector<SoundRef> kill_them_all;
  SoundRef barrel_blast;
  SoundRef building_blast;
  SoundRef wood_hit;
  SoundRef fire_sound;
  SoundRef running_sound;
  SoundRef breath;  // kept for the scenes; no cue plays it
  std::vector<SoundRef> player_bullet_hit;
  std::vector<SoundRef> player_death_sound;
  std::vector<SoundRef> enemy_death_sound;
  std::vector<SoundRef> enemy_hit_sound;
  SoundRef player_blast_hit;

  void awake() override;
  void start() override;

  // Cues.
  void play_mans_left(int no);
  void play_walk_sound();
  void play_attack_sound();
  void play_looser();
  void play_mission_accomplished();
  void play_generic_mission_fail();
  void play_open_fire();
  void play_random_military_sound();
  void play_request_air_support();
  void play_under_heavyfire();
  void play_spotted_sound();
  void play_you_spotted();
  void play_youare_notforjob();
  void play_youare_notgood();
  void play_shoot_for_head();
  void play_try_again();
  void try_some_othertime();
  void play_wave_sound();
  void play_golden_shot();
  void play_head_shot();
  void play_kill_them_all();
  void play_kill_em_all();
  void barrel_shot_sound();
  void building_blast_sound();
  void wood_hit_sound();
  void play_fire_sound();
  void play_breath_sound();
  void player_hit();
  void play_player_death();
  void enemy_dead_sound();
  void play_enemy_hit_sound();
  void play_blast_shot();

 private:
  // Plays `clip` once over whatever sounds, unless sound is muted.
  void cue(const SoundRef& clip, float volume);
  void one_shot(const SoundRef& clip, float volume);
  // The one-deep queue for voice lines that must not overlap.
  void queue_line(const SoundRef& clip);
  Routine play_queued_after(float seconds);
  Routine unmute_music_after(float seconds);
  AudioSource* music_source() const;
};

}  // namespace brack
