// Encodes a 16-bit WAV as Ogg Vorbis with a fixed stream serial number, so
// running the voice generator again writes the same bytes.
#include <sndfile.h>

#include "ogg_serial.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Loads the whole input into memory, encodes it in one write, then patches the serial in the
// closed output file. Exit status 2 means wrong arguments, 1 a failed open or serial fix.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: to_ogg IN.wav OUT.ogg\n");
    return 2;
  }
  SF_INFO in_info{};
  SNDFILE* in = sf_open(argv[1], SFM_READ, &in_info);
  if (!in) {
    std::fprintf(stderr, "%s: %s\n", argv[1], sf_strerror(nullptr));
    return 1;
  }
  // A frame holds one sample per channel, so 1000 stereo frames need 2000 shorts.
  std::vector<short> pcm(static_cast<std::size_t>(in_info.frames * in_info.channels));
  sf_readf_short(in, pcm.data(), in_info.frames);
  sf_close(in);

  SF_INFO out_info{};
  out_info.samplerate = in_info.samplerate;
  out_info.channels = in_info.channels;
  out_info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SNDFILE* out = sf_open(argv[2], SFM_WRITE, &out_info);
  if (!out) {
    std::fprintf(stderr, "%s: %s\n", argv[2], sf_strerror(nullptr));
    return 1;
  }
  double quality = 0.4;
  // Must come before the first write, when the Vorbis encoder is set up.
  sf_command(out, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
  sf_writef_short(out, pcm.data(), in_info.frames);
  sf_close(out);
  // Runs after sf_close, which flushes the last Ogg pages to disk.
  if (!ogg_tools::fix_ogg_serial(argv[2], 0x42524b56u)) {
    std::fprintf(stderr, "%s: not the Ogg stream expected\n", argv[2]);
    return 1;
  }
  std::printf("%-28s %5.2f s\n", argv[2], static_cast<double>(in_info.frames) / in_info.samplerate);
  return 0;
}
