// Rewrites the stream serial number of an Ogg file written by libsndfile.
// libsndfile gives each stream a random serial; a fixed one (and the page
// checksums that cover it) makes the sound generators' output reproducible.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ogg_tools {

inline std::uint32_t ogg_crc(const unsigned char* data, std::size_t n) {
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

inline void put32(unsigned char* p, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) p[k] = static_cast<unsigned char>(v >> (8 * k));
}

inline bool fix_ogg_serial(const std::string& file, std::uint32_t serial) {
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
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  return at == bytes.size();
}

}  // namespace ogg_tools
