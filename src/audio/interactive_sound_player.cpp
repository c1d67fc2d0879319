/*
 * Turns named messages into sounds on one AudioSource. Most cues go through cue, which tests the
 * mute flag and hands over to one_shot, so they overlap whatever is sounding. Some voice lines go
 * through queue_line instead, which may hold one line back in a routine; is_queued, queued_clip
 * and current_clip carry that state between the two. The victory line also turns down the level
 * music, found by tag in start, and a second routine brings it back.
 */
#include "audio/interactive_sound_player.h"

#include "audio/sound_lists.h"
#include "core/game_manager1.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace brack {

// The strings given to message are the names that senders use, so renaming a method here must
// leave its string alone. The clip fields are registered as well, which is how a scene can fill
// them.
void interactive_sound_player::reflect(TypeBuilder<interactive_sound_player>& t) {
  using S = interactive_sound_player;
  t.field("audio_player", &S::audio_player)
      .field("main_menu_music", &S::main_menu_music)
      .field("generic_vol", &S::generic_vol)
      .field("is_queued", &S::is_queued)
      .field("queued_clip", &S::queued_clip)
      .field("current_clip", &S::current_clip)
      .field("temp", &S::temp)
      .field("mans_left", &S::mans_left)
      .field("walk_sound_zombie", &S::walk_sound_zombie)
      .field("attack_sound_zombie", &S::attack_sound_zombie)
      .field("looser", &S::looser)
      .field("mission_accom", &S::mission_accom)
      .field("generic_mission_fail", &S::generic_mission_fail)
      .field("open_fire", &S::open_fire)
      .field("random_military_sound", &S::random_military_sound)
      .field("request_air_support", &S::request_air_support)
      .field("under_heavy_fire", &S::under_heavy_fire)
      .field("spotted_sound", &S::spotted_sound)
      .field("you_are_spotted", &S::you_are_spotted)
      .field("you_not_forjob", &S::you_not_forjob)
      .field("you_are_notgood", &S::you_are_notgood)
      .field("shoot_for_head", &S::shoot_for_head)
      .field("try_again", &S::try_again)
      .field("try_some_time", &S::try_some_time)
      .field("wave_sounds", &S::wave_sounds)
      .field("golden_bullet", &S::golden_bullet)
      .field("head_shot", &S::head_shot)
      .field("kill_them_all", &S::kill_them_all)
      .field("barrel_blast", &S::barrel_blast)
      .field("building_blast", &S::building_blast)
      .field("wood_hit", &S::wood_hit)
      .field("fire_sound", &S::fire_sound)
      .field("running_sound", &S::running_sound)
      .field("breath", &S::breath)
      .field("player_bullet_hit", &S::player_bullet_hit)
      .field("player_death_sound", &S::player_death_sound)
      .field("enemy_death_sound", &S::enemy_death_sound)
      .field("enemy_hit_sound", &S::enemy_hit_sound)
      .field("player_blast_hit", &S::player_blast_hit)
      .message<&S::play_mans_left>("play_mans_left")
      .message<&S::play_walk_sound>("play_walk_sound")
      .message<&S::play_attack_sound>("play_attack_sound")
      .message<&S::play_looser>("play_looser")
      .message<&S::play_mission_accomplished>("play_mission_accomplished")
      .message<&S::play_generic_mission_fail>("play_generic_mission_fail")
      .message<&S::play_open_fire>("play_open_fire")
      .message<&S::play_random_military_sound>("play_random_military_sound")
      .message<&S::play_request_air_support>("play_request_air_support")
      .message<&S::play_under_heavyfire>("play_under_heavyfire")
      .message<&S::play_spotted_sound>("play_spotted_sound")
      .message<&S::play_you_spotted>("play_you_spotted")
      .message<&S::play_youare_notforjob>("play_youare_notforjob")
      .message<&S::play_youare_notgood>("play_youare_notgood")
      .message<&S::play_shoot_for_head>("play_shoot_for_head")
      .message<&S::play_try_again>("play_try_again")
      .message<&S::try_some_othertime>("try_some_othertime")
      .message<&S::play_wave_sound>("play_wave_sound")
      .message<&S::play_golden_shot>("play_golden_shot")
      .message<&S::play_head_shot>("play_head_shot")
      .message<&S::play_kill_them_all>("play_kill_them_all")
      .message<&S::play_kill_em_all>("play_kill_em_all")
      .message<&S::barrel_shot_sound>("barrel_shot_sound")
      .message<&S::building_blast_sound>("building_blast_sound")
      .message<&S::wood_hit_sound>("wood_hit_sound")
      .message<&S::play_fire_sound>("play_fire_sound")
      .message<&S::play_breath_sound>("play_breath_sound")
      .message<&S::player_hit>("player_hit")
      .message<&S::play_player_death>("play_player_death")
      .message<&S::enemy_dead_sound>("enemy_dead_sound")
      .message<&S::play_enemy_hit_sound>("play_enemy_hit_sound")
      .message<&S::play_blast_shot>("play_blast_shot");
}
BRACK_REGISTER(interactive_sound_player)

void interactive_sound_player::awake() { game_object().set_tag("interactive_sound"); }

// The music object is looked up once, here. If no object has the tag by then, music_source yields
// null and the victory line plays without touching the music.
void interactive_sound_player::start() {
  audio_player = game_object().get_component<AudioSource>();
  if (!audio_player)
    log().warning("interactive_sound_player: \"" + game_object().path() +
                  "\" has no AudioSource; cues stay silent");
  main_menu_music = find_with_tag("ingame_music");
}

// The common end of every cue. It does not look at the mute flag, which the callers test, and it
// drops an empty clip silently, so a scene may leave clips unset.
void interactive_sound_player::one_shot(const SoundRef& clip, float volume) {
  // A cue can arrive before the first frame (the level start sends one).
  if (!audio_player) audio_player = game_object().get_component<AudioSource>();
  if (!audio_player || clip.empty()) return;
  audio_player->play_one_shot(clip, volume);
}

// The clip argument is already chosen when the mute test runs, so a muted cue still makes its
// random pick.
void interactive_sound_player::cue(const SoundRef& clip, float volume) {
  if (GameManager1::isSoundMute) return;
  one_shot(clip, volume);
}

// Plays a voice line at once when nothing is in its way, otherwise holds it back. Say a 4 second
// line starts and another is asked for 3 seconds in: the second waits the full 4 seconds and
// starts at second 7. A third asked for at second 5 finds is_queued set and plays immediately,
// while the second still comes at 7.
void interactive_sound_player::queue_line(const SoundRef& clip) {
  if (GameManager1::isSoundMute) return;
  // is_playing asks about the whole source, not just voice lines, while current_clip is set by
  // this queue alone; plain cues never change it. The empty test covers the first line, when there
  // is no earlier length to wait for.
  if (current_clip.empty() || !audio_player || !audio_player->is_playing() || is_queued) {
    // While one line waits, further lines do not queue behind it: they speak now.
    current_clip = clip;
    one_shot(clip, generic_vol);
    return;
  }
  // Stays set until play_queued_after has waited, and in that time sends further lines down the
  // immediate branch above.
  is_queued = true;
  queued_clip = clip;
  // The wait is the whole length of the line that started last, not what is
  // left of it.
  start_routine(play_queued_after(sound_length(world(), current_clip)));
}

// Reads queued_clip only after the wait. That is sound because queue_line does not replace it
// while is_queued is set.
Routine interactive_sound_player::play_queued_after(float seconds) {
  co_await wait_seconds(seconds);
  // Frees the slot and makes this line the current one, so the next line can queue behind it and
  // waits for this clip's length.
  is_queued = false;
  current_clip = queued_clip;
  one_shot(queued_clip, generic_vol);
}

// Null when there is no music object or it has no AudioSource; both callers then skip the volume
// change.
AudioSource* interactive_sound_player::music_source() const {
  return main_menu_music ? main_menu_music->get_component<AudioSource>() : nullptr;
}

// Goes back to full volume, not to the level the music had before.
Routine interactive_sound_player::unmute_music_after(float seconds) {
  co_await wait_seconds(seconds);
  if (AudioSource* music = music_source()) music->set_volume(1.0f);
}

// The number selects the entry in mans_left; this list is not picked from at random.
void interactive_sound_player::play_mans_left(int no) {
  if (GameManager1::isSoundMute) return;
  const SoundRef clip = entry_or_none(mans_left, no);
  // Tested here although one_shot also drops empty clips, because one_shot would do so without a
  // warning.
  if (clip.empty()) {
    log().warning("check mans left array! there is a problem");
    return;
  }
  one_shot(clip, generic_vol);
}

void interactive_sound_player::play_walk_sound() { cue(pick_random(walk_sound_zombie), generic_vol); }
void interactive_sound_player::play_attack_sound() {
  cue(pick_random(attack_sound_zombie), generic_vol);
}
void interactive_sound_player::play_looser() { cue(looser, 1.0f); }

// Returns before touching the music when sound is muted, so the music is not silenced for a line
// nobody hears.
void interactive_sound_player::play_mission_accomplished() {
  if (GameManager1::isSoundMute) return;
  // Picked once and kept, since the clip that plays must also be the one whose length times the
  // music's return.
  const SoundRef clip = pick_random(mission_accom);
  if (AudioSource* music = music_source()) music->set_volume(0.0f);
  one_shot(clip, 1.0f);
  start_routine(unmute_music_after(sound_length(world(), clip)));
}

void interactive_sound_player::play_generic_mission_fail() {
  cue(pick_random(generic_mission_fail), generic_vol);
}
// Goes through the queue, unlike the cues around it, so it may start late.
void interactive_sound_player::play_open_fire() { queue_line(open_fire); }
void interactive_sound_player::play_random_military_sound() { cue(random_military_sound, 1.0f); }
void interactive_sound_player::play_request_air_support() { cue(request_air_support, 1.0f); }
void interactive_sound_player::play_under_heavyfire() { cue(under_heavy_fire, 1.0f); }

void interactive_sound_player::play_spotted_sound() {
  queue_line(spotted_sound);
  cue(spotted_sound, 1.0f);
}

void interactive_sound_player::play_you_spotted() { cue(pick_random(you_are_spotted), generic_vol); }
void interactive_sound_player::play_youare_notforjob() { queue_line(you_not_forjob); }
void interactive_sound_player::play_youare_notgood() { queue_line(you_are_notgood); }
void interactive_sound_player::play_shoot_for_head() { queue_line(shoot_for_head); }
void interactive_sound_player::play_try_again() { queue_line(try_again); }
void interactive_sound_player::try_some_othertime() { queue_line(try_some_time); }
void interactive_sound_player::play_wave_sound() { cue(pick_random(wave_sounds), generic_vol); }

// Drops the line instead of queueing it when the source is busy. With no audio_player yet, the
// call goes on to one_shot, which looks the source up.
void interactive_sound_player::play_golden_shot() {
  // The kill-cam line never talks over another cue.
  if (audio_player && audio_player->is_playing()) return;
  cue(pick_random(golden_bullet), generic_vol);
}

void interactive_sound_player::play_head_shot() { cue(head_shot, 1.0f); }
void interactive_sound_player::play_kill_them_all() { cue(pick_random(kill_them_all), generic_vol); }
// Draws from the same list as play_kill_them_all; both message names are registered, so senders
// may use either.
void interactive_sound_player::play_kill_em_all() { cue(pick_random(kill_them_all), generic_vol); }
void interactive_sound_player::barrel_shot_sound() { cue(barrel_blast, 1.0f); }
void interactive_sound_player::building_blast_sound() { cue(building_blast, 1.0f); }
void interactive_sound_player::wood_hit_sound() { cue(wood_hit, 1.0f); }

// Plays the shot at a random volume between 0.01 and 0.5. Muted requests return first and leave
// the alternation where it was.
void interactive_sound_player::play_fire_sound() {
  if (GameManager1::isSoundMute) return;
  // Every soldier asks; only every second request sounds, so a volley does
  // not stack into noise.
  const float volume = random().range(0.01f, 0.5f);
  // From temp 0, the first request is silent and sets 1, the second sounds and sets 0, the third
  // is silent again. Any other value of temp matches neither branch, so no shot would sound.
  if (temp == 0) {
    temp = 1;
  } else if (temp == 1) {
    one_shot(fire_sound, volume);
    temp = 0;
  }
}

void interactive_sound_player::play_breath_sound() { cue(running_sound, 1.0f); }
void interactive_sound_player::player_hit() { cue(pick_random(player_bullet_hit), 1.0f); }
void interactive_sound_player::play_player_death() { cue(pick_random(player_death_sound), 5.0f); }
void interactive_sound_player::enemy_dead_sound() { cue(pick_random(enemy_death_sound), 1.0f); }
void interactive_sound_player::play_enemy_hit_sound() { cue(pick_random(enemy_hit_sound), 1.0f); }
void interactive_sound_player::play_blast_shot() { cue(player_blast_hit, 1.0f); }

}  // namespace brack
