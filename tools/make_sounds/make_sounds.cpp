// Synthesizes the game's sound effects and music loops into content/sounds.
// Everything comes from fixed seeds, so running it again writes the same
// bytes. Build and run with ./make_sounds (next to this file).
#include <sndfile.h>

#include "ogg_serial.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Samples per second for each buffer and file here, in one channel.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<double>;

// xorshift64*: the same numbers on every machine, unlike std:: distributions.
class Noise {
 public:
  // The + 1 keeps seed 0 from giving a zero state, which xorshift could never leave.
  explicit Noise(std::uint64_t seed) : state_(seed * 2654435761u + 1) {}
  double next() {  // uniform in [-1, 1)
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const std::uint64_t v = state_ * 2685821657736338717ull;
    // The shift leaves 53 bits, as many as a double holds exactly. Dividing by 2^52 gives [0, 2),
    // and the - 1 centres it.
    return static_cast<double>(v >> 11) / static_cast<double>(1ull << 52) - 1.0;
  }

 private:
  std::uint64_t state_;
};

// Rounds down: 0.45 s is 9922 samples, not 9922.5.
std::size_t frames(double seconds) { return static_cast<std::size_t>(seconds * kRate); }
double t_of(std::size_t i) { return static_cast<double>(i) / kRate; }

// One-pole filters, enough to colour noise.
struct LowPass {
  // `a` is the share of the gap to the input closed per sample and `y` the last output. The filter
  // carries state, so each sound needs its own.
  double a, y = 0.0;
  // A cutoff of 900 Hz gives a = 0.226; higher cutoffs bring it towards 1, where the input passes
  // almost unchanged.
  explicit LowPass(double cutoff) : a(1.0 - std::exp(-2.0 * kPi * cutoff / kRate)) {}
  double operator()(double x) { return y += a * (x - y); }
};
struct HighPass {
  LowPass lp;
  explicit HighPass(double cutoff) : lp(cutoff) {}
  // What the low-pass removes is what remains here.
  double operator()(double x) { return x - lp(x); }
};

// Falls to about 37% after `decay` seconds, which must not be zero.
double env_exp(double t, double decay) { return std::exp(-t / decay); }
// Rises in a straight line from 0, so a sound does not start with a click.
double attack(double t, double time) { return t < time ? t / time : 1.0; }

// Adds `src` into `dst` at `at` seconds, wrapping past the end when `wrap`
// (music loops: a note's tail comes round to the start).
void mix(Buffer& dst, const Buffer& src, double at, double gain = 1.0, bool wrap = false) {
  // `dst` keeps its length: a tail past the end is dropped or wrapped. Wrapping needs a non-empty
  // `dst`, as the index is taken modulo its size.
  const std::size_t start = frames(at);
  for (std::size_t i = 0; i < src.size(); ++i) {
    std::size_t j = start + i;
    if (j >= dst.size()) {
      if (!wrap) break;
      j %= dst.size();
    }
    dst[j] += src[i] * gain;
  }
}

// Scales up or down so the loudest sample is at `peak`. A silent buffer is left as it is, which
// avoids dividing by zero.
void normalise(Buffer& b, double peak) {
  double m = 0.0;
  for (double v : b) m = std::max(m, std::fabs(v));
  if (m > 0.0)
    for (double& v : b) v *= peak / m;
}

// Fades the last `seconds` to silence so effects end without a click.
void fade_out(Buffer& b, double seconds) {
  // A fade longer than the buffer covers just the buffer. The gain runs from 1 down to 1/n on the
  // last sample.
  const std::size_t n = std::min(b.size(), frames(seconds));
  for (std::size_t i = 0; i < n; ++i) b[b.size() - n + i] *= 1.0 - static_cast<double>(i) / n;
}

// --- building blocks -------------------------------------------------------

Buffer blip(double seconds, double f0, double f1, double decay, double square = 0.0) {
  Buffer b(frames(seconds));
  double phase = 0.0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = t_of(i);
    // The pitch glides evenly from f0 to f1: a kick from 140 to 45 Hz is at 92.5 Hz halfway.
    const double f = f0 + (f1 - f0) * std::min(1.0, t / seconds);
    // Phase is summed step by step because the frequency changes; computing it from f * t would
    // bend the glide.
    phase += 2.0 * kPi * f / kRate;
    // `square` blends from a pure sine at 0 to a hard-edged square wave at 1.
    const double s = std::sin(phase);
    const double sq = s >= 0.0 ? 1.0 : -1.0;
    b[i] = ((1.0 - square) * s + square * sq) * env_exp(t, decay) * attack(t, 0.002);
  }
  return b;
}

// A noise burst through a low-pass that closes over time: gunshots and blasts.
Buffer burst(std::uint64_t seed, double seconds, double cutoff0, double cutoff1, double decay,
             double body_hz = 0.0, double body_gain = 0.0) {
  Noise n(seed);
  Buffer b(frames(seconds));
  double y = 0.0, phase = 0.0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = t_of(i);
    // The cutoff closes with a time constant of a quarter of the length. For 2500 to 600 Hz over
    // 1.4 s it has reached about 1300 Hz after 0.35 s.
    const double c = cutoff1 + (cutoff0 - cutoff1) * env_exp(t, seconds * 0.25);
    // The same formula as LowPass, worked out per sample because the cutoff moves.
    const double a = 1.0 - std::exp(-2.0 * kPi * c / kRate);
    y += a * (n.next() - y);
    // The body tone sinks to half its pitch by the end, as from 190 to 95 Hz in the snare.
    phase += 2.0 * kPi * body_hz * (1.0 - 0.5 * std::min(1.0, t / seconds)) / kRate;
    b[i] = (y + body_gain * std::sin(phase)) * env_exp(t, decay) * attack(t, 0.001);
  }
  return b;
}

Buffer kick() { return blip(0.35, 140.0, 45.0, 0.12); }
Buffer snare(std::uint64_t seed) {
  Buffer b = burst(seed, 0.25, 6000.0, 2500.0, 0.07, 190.0, 0.4);
  return b;
}
// The length is four decay times, so the noise is down to about 2% where it stops.
Buffer hat(std::uint64_t seed) {
  Noise n(seed);
  HighPass hp(6000.0);
  Buffer b(frames(0.06));
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = hp(n.next()) * env_exp(t_of(i), 0.015);
  return b;
}

// A soft pad note: a few detuned sines with slow attack and release.
Buffer pad(double hz, double seconds) {
  Buffer b(frames(seconds));
  // The near-unison partials beat slowly against each other: at 440 Hz, 1.003 is 1.3 Hz off. The
  // last is an octave up.
  const double detune[] = {1.0, 1.003, 0.997, 2.0};
  const double gains[] = {1.0, 0.6, 0.6, 0.15};
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = t_of(i);
    double s = 0.0;
    for (int k = 0; k < 4; ++k) s += gains[k] * std::sin(2.0 * kPi * hz * detune[k] * t);
    // A 4.6 s pad is at full level from 0.8 to 3.8 s.
    const double env = std::min(1.0, t / 0.8) * std::min(1.0, (seconds - t) / 0.8);
    b[i] = s * std::max(0.0, env);
  }
  return b;
}

Buffer pluck(double hz, double seconds, double decay) {
  Buffer b(frames(seconds));
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = t_of(i);
    // The fundamental with weaker second and third harmonics, all fading together.
    const double s = std::sin(2.0 * kPi * hz * t) + 0.3 * std::sin(4.0 * kPi * hz * t) +
                     0.15 * std::sin(6.0 * kPi * hz * t);
    b[i] = s * env_exp(t, decay) * attack(t, 0.003);
  }
  return b;
}

// Equal temperament: 12 gives 880 Hz and -12 gives 220 Hz.
double note(int semitones_from_a4) { return 440.0 * std::pow(2.0, semitones_from_a4 / 12.0); }

// --- the sounds ------------------------------------------------------------

Buffer click() { return blip(0.06, 1800.0, 1200.0, 0.012, 0.3); }
// The same click an octave lower and a little longer.
Buffer click2() { return blip(0.08, 900.0, 600.0, 0.018, 0.3); }

// Two notes five semitones apart; the second enters while the first still sounds.
Buffer coin() {
  Buffer b(frames(0.45));
  mix(b, blip(0.12, note(14), note(14), 0.05, 0.5), 0.0);
  mix(b, blip(0.35, note(19), note(19), 0.12, 0.5), 0.07);
  return b;
}

Buffer weapon_select() {
  Buffer b(frames(0.35));
  mix(b, burst(11, 0.08, 5000.0, 2000.0, 0.015), 0.0);
  mix(b, burst(12, 0.12, 3000.0, 1200.0, 0.03, 320.0, 0.5), 0.12);
  return b;
}

Buffer play_button() {
  Buffer b(frames(0.6));
  const int steps[] = {0, 4, 7, 12};
  // A major chord climbed 70 ms at a time. The last note starts at 0.21 s and ends at 0.51 s,
  // inside the buffer.
  for (int k = 0; k < 4; ++k) mix(b, blip(0.3, note(steps[k]), note(steps[k]), 0.1, 0.4), k * 0.07);
  return b;
}

// `seed` drives the main blast and `seed + 1` the crack, so the two noises differ.
Buffer shot(std::uint64_t seed, double seconds, double bright, double decay, double body) {
  Buffer b = burst(seed, seconds, bright, 300.0, decay, body, 0.6);
  // The crack: a very short bright transient on top.
  mix(b, burst(seed + 1, 0.02, 12000.0, 8000.0, 0.004), 0.0, 0.8);
  fade_out(b, 0.02);
  return b;
}

Buffer machine_gun_burst() {
  Buffer b(frames(0.7));
  // Shots last 0.18 s but come every 0.09 s, so each overlaps the next; the last ends at 0.63 s.
  for (int k = 0; k < 6; ++k) mix(b, shot(40 + k, 0.18, 7000.0, 0.04, 110.0), k * 0.09);
  fade_out(b, 0.05);
  return b;
}

Buffer rocket_launch() {
  Buffer b = burst(50, 1.4, 2500.0, 600.0, 0.6, 70.0, 0.3);
  mix(b, shot(51, 0.3, 6000.0, 0.06, 80.0), 0.0);
  fade_out(b, 0.2);
  return b;
}

Buffer explosion(std::uint64_t seed, double seconds, double decay, double rumble_hz) {
  Buffer b = burst(seed, seconds, 4000.0, 150.0, decay, rumble_hz, 0.8);
  // A short, brighter burst from a different seed marks the moment of the blast.
  mix(b, burst(seed + 7, 0.3, 9000.0, 2000.0, 0.05), 0.0, 0.5);
  fade_out(b, 0.3);
  return b;
}

Buffer building_blast() {
  Buffer b = explosion(60, 3.0, 0.9, 38.0);
  // Debris: scattered small cracks as the building comes down.
  Noise n(61);
  for (int k = 0; k < 14; ++k) {
    // next() + 1 lies in [0, 2), so the cracks start between 0.4 and 2.4 s and fit within the 3 s.
    const double at = 0.4 + (n.next() + 1.0) * 1.0;
    mix(b, burst(62 + k, 0.08, 5000.0, 1500.0, 0.02), at, 0.25);
  }
  fade_out(b, 0.3);
  return b;
}

// With `ring_gain` 0 the hit is plain noise; otherwise a tone at `ring_hz` suggests the material.
Buffer impact(std::uint64_t seed, double bright, double ring_hz, double ring_gain) {
  Buffer b = burst(seed, 0.25, bright, 800.0, 0.03, ring_hz, ring_gain);
  fade_out(b, 0.02);
  return b;
}

Buffer heartbeat_breath() {
  Buffer b(frames(2.0));
  // Two beats a second apart, each a thump followed 0.22 s later by a softer, lower one.
  for (int beat = 0; beat < 2; ++beat) {
    mix(b, blip(0.2, 70.0, 50.0, 0.06), beat * 1.0);
    mix(b, blip(0.2, 65.0, 45.0, 0.05), beat * 1.0 + 0.22, 0.7);
  }
  Noise n(70);
  LowPass lp(900.0);
  for (std::size_t i = 0; i < b.size(); ++i) {
    // One swell over the 2 s, zero at both ends and fullest at 1 s.
    const double breath = std::pow(std::sin(kPi * t_of(i) / 2.0), 2.0);
    b[i] += 0.15 * lp(n.next()) * breath;
  }
  return b;
}

Buffer rotor_loop() {
  // Blade slaps at 12 per second over turbine whine; 1 s, so it loops cleanly.
  Buffer b(frames(1.0));
  for (int k = 0; k < 12; ++k) mix(b, burst(80 + k, 0.08, 900.0, 200.0, 0.025, 60.0, 0.5), k / 12.0, 1.0, true);
  // 1400 Hz makes whole cycles in the 1 s buffer, so the whine meets itself at the seam.
  for (std::size_t i = 0; i < b.size(); ++i) b[i] += 0.06 * std::sin(2.0 * kPi * 1400.0 * t_of(i));
  return b;
}

Buffer engine_loop() {
  Buffer b(frames(1.0));
  // Pulses come 30 a second and last 0.06 s, so they overlap; the last runs about 27 ms past the
  // end and wraps to the start.
  for (int k = 0; k < 30; ++k) mix(b, burst(100 + k, 0.06, 600.0, 150.0, 0.02, 45.0, 0.4), k / 30.0, 1.0, true);
  return b;
}

Buffer growl(std::uint64_t seed) {
  Noise n(seed);
  LowPass lp(500.0);
  Buffer b(frames(0.9));
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = t_of(i);
    // The 85 Hz buzz wobbles three times a second. Because the wobble is multiplied by t, its
    // swing widens as the growl goes on.
    const double buzz = std::sin(2.0 * kPi * (85.0 + 15.0 * std::sin(2.0 * kPi * 3.0 * t)) * t);
    // Half a sine over 0.9 s, silent at both ends. It has to match the buffer's length.
    const double env = std::sin(kPi * t / 0.9);
    b[i] = (0.7 * buzz * (0.6 + 0.4 * lp(n.next()) * 4.0) + 0.3 * lp(n.next())) * env;
  }
  return b;
}

Buffer jingle(bool won) {
  Buffer b(frames(won ? 2.2 : 2.4));
  const int win[] = {0, 4, 7, 12, 16};
  const int lose[] = {7, 6, 5, 4, -5};
  for (int k = 0; k < 5; ++k) {
    const int s = won ? win[k] : lose[k];
    // The fifth note is held. In the losing jingle it starts at 1.2 s and would last until 2.6 s,
    // so the buffer cuts it at 2.4 s and the final fade hides the cut.
    const double len = k == 4 ? 1.4 : 0.3;
    mix(b, pluck(note(s - 12), len, k == 4 ? 0.5 : 0.15), k * (won ? 0.16 : 0.3));
  }
  fade_out(b, 0.3);
  return b;
}

// The music sits mostly between 200 Hz and 2 kHz: a phone's speaker plays
// little below 300 Hz, so the bass only supports chords and melody an
// octave or two above it. Each loop runs past a minute before it repeats.

Buffer music_calm() {
  // 16 bars of 4 s: a minor progression in the mid range, a soft bass under
  // it and a melody that changes every four bars; tails wrap into the start.
  const double bar_s = 4.0;
  Buffer b(frames(bar_s * 16.0));
  // Semitones from A4, one chord per bar, coming round every four bars.
  const int chords[4][3] = {{-12, -9, -5}, {-16, -12, -9}, {-9, -5, -2}, {-14, -10, -7}};
  // Each root lies an octave below the lowest note of its chord.
  const int roots[4] = {-24, -28, -21, -26};
  const int phrases[4][8] = {{0, 3, 7, 5, 3, 2, 0, -2},
                             {3, 5, 7, 10, 7, 5, 3, 0},
                             {12, 10, 7, 5, 7, 3, 5, 0},
                             {0, -2, 0, 3, 5, 3, 2, 0}};
  for (int bar = 0; bar < 16; ++bar) {
    const int c = bar % 4;
    const double at = bar * bar_s;
    // Pads run 0.6 s into the next bar, so one chord fades out as the next fades in; the last
    // bar's pads wrap to the start.
    for (int k = 0; k < 3; ++k) mix(b, pad(note(chords[c][k]), bar_s + 0.6), at, 0.22, true);
    mix(b, pad(note(chords[c][2] + 12), bar_s + 0.6), at, 0.08, true);
    mix(b, pluck(note(roots[c]), 3.0, 1.2), at, 0.25, true);
    // The bar picks a phrase and a pair of notes in it: bar 6 takes phrase 1, entries 4 and 5,
    // which are 7 and 5, played at 24.5 and 26.5 s.
    const int* melody = phrases[bar / 4];
    for (int k = 0; k < 2; ++k)
      mix(b, pluck(note(melody[(bar % 4) * 2 + k] + 12), 1.8, 0.45), at + 0.5 + k * 2.0, 0.2, true);
  }
  return b;
}

Buffer music_combat() {
  // 140 bpm, 36 bars (a little over a minute): drums, a driving bass doubled
  // an octave up, off-beat stabs and a lead riff in the mid range.
  const double beat = 60.0 / 140.0;
  const int bars = 36;
  // 144 beats, about 61.7 s.
  Buffer b(frames(beat * 4.0 * bars));
  for (int k = 0; k < bars * 4; ++k) {
    const double at = k * beat;
    mix(b, kick(), at, 0.5, true);
    // Beats count from 0, so the snare falls on the second and fourth of each bar. The noise seeds
    // repeat every 16 beats.
    if (k % 2 == 1) mix(b, snare(200 + k % 16), at, 0.8, true);
    mix(b, hat(300 + k % 16), at + beat / 2.0, 0.35, true);
    mix(b, hat(400 + k % 16), at, 0.2, true);
  }
  const int bass[] = {-24, -24, -21, -24, -26, -26, -22, -19};
  for (int k = 0; k < bars * 8; ++k) {
    // k counts half beats, so a bass note holds for two beats and the line repeats every four
    // bars; k = 9 plays entry 2, -21.
    const int n = bass[(k / 4) % 8];
    const double at = k * beat / 2.0;
    mix(b, pluck(note(n - 12), beat * 0.6, 0.12), at, 0.2, true);
    mix(b, pluck(note(n), beat * 0.5, 0.1), at, 0.45, true);
    // The stab falls with the snare, two octaves above the bass note.
    if (k % 4 == 2) mix(b, blip(beat * 0.4, note(n + 24), note(n + 24), 0.06, 0.6), at, 0.3, true);
  }
  // The riff comes in for four bars out of every eight.
  const int riff[] = {12, 15, 17, 15, 12, 10, 12, 7};
  for (int bar = 0; bar < bars; ++bar) {
    // Bars 0 to 3 of each eight are skipped. The last four bars are too, so the loop passes
    // through eight bars without the riff.
    if (bar % 8 < 4) continue;
    for (int k = 0; k < 8; ++k)
      mix(b, pluck(note(riff[k] + (bar % 2) * 2), beat * 0.45, 0.15), (bar * 4 + k / 2.0) * beat, 0.4,
          true);
  }
  return b;
}


// The medic kit: a rising three-note chime with a soft breath under it.
Buffer medic_kit() {
  Buffer b(frames(1.2));
  const int notes[] = {0, 4, 7};
  // Chime notes start 0.12 s apart and ring for 0.8 s, so they sound together as a chord.
  for (int k = 0; k < 3; ++k) mix(b, blip(0.8, note(notes[k] + 12), note(notes[k] + 12), 0.3), k * 0.12, 0.5);
  mix(b, burst(140, 1.0, 1200.0, 400.0, 0.35), 0.0, 0.15);
  fade_out(b, 0.2);
  return b;
}

// The freeze: a glassy shimmer falling in pitch over a cold hiss.
Buffer freeze() {
  Buffer b(frames(1.6));
  // Each blip slides down two semitones to the pitch where the next one starts.
  for (int k = 0; k < 6; ++k)
    mix(b, blip(0.9, note(31 - k * 2), note(29 - k * 2), 0.35, 0.1), k * 0.09, 0.35);
  Buffer hiss = burst(141, 1.5, 9000.0, 5000.0, 0.6);
  HighPass hp(3000.0);
  // Strips the low end of the hiss; the filter keeps state, so samples go through in order.
  for (double& v : hiss) v = hp(v);
  mix(b, hiss, 0.0, 0.4);
  fade_out(b, 0.3);
  return b;
}

// Takes its own copy of the buffer, scales it, writes it as 16-bit mono Ogg Vorbis and then fixes
// the stream serial. Returns false after printing the reason.
bool write(const std::string& dir, const std::string& name, Buffer b, double peak = 0.9) {
  normalise(b, peak);
  std::vector<short> pcm(b.size());
  for (std::size_t i = 0; i < b.size(); ++i)
    pcm[i] = static_cast<short>(std::lround(std::clamp(b[i], -1.0, 1.0) * 32767.0));
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 1;
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  const std::string file = dir + "/" + name + ".ogg";
  SNDFILE* sf = sf_open(file.c_str(), SFM_WRITE, &info);
  if (!sf) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), sf_strerror(nullptr));
    return false;
  }
  double quality = 0.5;
  // The quality has to be set before the first samples are written.
  sf_command(sf, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
  sf_writef_short(sf, pcm.data(), static_cast<sf_count_t>(pcm.size()));
  // Closing writes out the final pages; the serial fix rereads the file from disk, so it has to
  // come after this.
  sf_close(sf);
  if (!ogg_tools::fix_ogg_serial(file, 0x42524b4du)) {
    std::fprintf(stderr, "%s: not the Ogg stream expected\n", file.c_str());
    return false;
  }
  std::printf("%-22s %6.2f s\n", name.c_str(), static_cast<double>(pcm.size()) / kRate);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sounds OUTPUT_DIR\n");
    // Exit code 2 is a wrong call, 1 a sound that could not be written.
    return 2;
  }
  const std::string dir = argv[1];
  // File names paired with their makers, which run one at a time in the loop below.
  const std::vector<std::pair<const char*, std::function<Buffer()>>> sounds = {
      {"click", click},
      {"click2", click2},
      {"coin", coin},
      {"weapon_select", weapon_select},
      {"play_button", play_button},
      {"shot_sniper", [] { return shot(20, 0.9, 9000.0, 0.22, 90.0); }},
      {"shot_rifle", [] { return shot(21, 0.45, 8000.0, 0.09, 120.0); }},
      {"shot_machine_gun", machine_gun_burst},
      {"enemy_fire", [] { return shot(22, 0.35, 3500.0, 0.07, 140.0); }},
      {"rocket_launch", rocket_launch},
      {"explosion", [] { return explosion(30, 2.0, 0.45, 45.0); }},
      {"barrel_blast", [] { return explosion(31, 1.6, 0.35, 60.0); }},
      {"building_blast", building_blast},
      {"air_strike", [] {
         Buffer b(frames(3.0));
         // Four blasts 0.35 s apart, their rumble rising from 40 to 55 Hz; the last ends at 2.65
         // s.
         for (int k = 0; k < 4; ++k) mix(b, explosion(32 + k, 1.6, 0.4, 40.0 + 5 * k), 0.35 * k);
         return b;
       }},
      {"medic_kit", medic_kit},
      {"freeze", freeze},
      {"hit_body", [] { return impact(90, 1800.0, 0.0, 0.0); }},
      {"hit_wood", [] { return impact(91, 3000.0, 260.0, 0.5); }},
      {"hit_metal", [] { return impact(92, 9000.0, 1900.0, 0.4); }},
      {"hit_sand", [] { return impact(93, 1200.0, 0.0, 0.0); }},
      {"hit_water", [] { return impact(94, 2500.0, 500.0, 0.2); }},
      {"player_hit", [] { return impact(95, 1500.0, 110.0, 0.9); }},
      {"breath", heartbeat_breath},
      {"heli_rotor_loop", rotor_loop},
      {"humvee_engine_loop", engine_loop},
      {"zombie_growl1", [] { return growl(120); }},
      {"zombie_growl2", [] { return growl(121); }},
      {"mission_accomplished_jingle", [] { return jingle(true); }},
      {"mission_failed_jingle", [] { return jingle(false); }},
      {"music_calm", music_calm},
      {"music_combat", music_combat},
  };
  // Names beginning with "music" peak at 0.7, below the 0.9 of the effects. The first failure
  // stops the run, leaving the files already written.
  for (const auto& [name, make] : sounds)
    if (!write(dir, name, make(), std::string(name).rfind("music", 0) == 0 ? 0.7 : 0.9)) return 1;
  return 0;
}
