// Shared by the fuzz targets: input bytes as text, or as a file for the
// decoders that read files.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

namespace brack::fuzz {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// One scratch file per process, rewritten for each input.
inline std::string as_file(const std::uint8_t* data, std::size_t size, const char* ending) {
  static const std::string base = "/tmp/brack-fuzz-" + std::to_string(::getpid());
  const std::string path = base + ending;
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  return path;
}

}  // namespace brack::fuzz
