// Encodes a 16-bit WAV as Ogg Vorbis with a fixed stream serial number, so
// running the voice generator again writes the same bytes.
#include <sndfile.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::uint32_t ogg_crc(const unsigned char* data, std::size_t n) {
  static std::uint32_t table[256];
  static bool ready = false;
  if (!ready) {
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
      table[i] = r;
    }
    ready = true;
  }
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < n; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xff];
  return crc;
}

void put32(unsigned char* p, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) p[k] = static_cast<unsigned char>(v >> (8 * k));
}

// libsndfile picks a random serial per stream; rewrite it and the page
// checksums that cover it.
bool fix_ogg_serial(const std::string& file, std::uint32_t serial) {
  std::vector<unsigned char> bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::size_t at = 0;
  while (at + 27 <= bytes.size()) {
    unsigned char* page = bytes.data() + at;
    if (std::string(reinterpret_cast<char*>(page), 4) != "OggS") return false;
    const std::size_t segments = page[26];
    if (at + 27 + segments > bytes.size()) return false;
    std::size_t body = 0;
    for (std::size_t k = 0; k < segments; ++k) body += page[27 + k];
    const std::size_t size = 27 + segments + body;
    if (at + size > bytes.size()) return false;
    put32(page + 14, serial);
    put32(page + 22, 0);
    put32(page + 22, ogg_crc(page, size));
    at += size;
  }
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return at == bytes.size();
}

}  // namespace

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
  sf_command(out, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
  sf_writef_short(out, pcm.data(), in_info.frames);
  sf_close(out);
  if (!fix_ogg_serial(argv[2], 0x42524b56u)) {
    std::fprintf(stderr, "%s: not the Ogg stream expected\n", argv[2]);
    return 1;
  }
  std::printf("%-28s %5.2f s\n", argv[2], static_cast<double>(in_info.frames) / in_info.samplerate);
  return 0;
}
