// A throwaway content folder with sounds of exact lengths, written with
// libsndfile, so tests know to the sample how long each clip lasts.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/assets/content_library.h"

namespace brack::test {

class SoundContent {
 public:
  SoundContent();
  ~SoundContent();
  SoundContent(const SoundContent&) = delete;
  SoundContent& operator=(const SoundContent&) = delete;

  // Writes content/sounds/<name>.<ext> ("wav" or "ogg"): a tone of `seconds`.
  std::filesystem::path tone(const std::string& name, double seconds, const std::string& ext = "wav",
                             int channels = 1, int rate = 8000);
  // Writes raw bytes as content/sounds/<file>.
  std::filesystem::path raw(const std::string& file, const std::string& bytes);

  ContentLibrary& library() { return *library_; }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::unique_ptr<ContentLibrary> library_;
};

}  // namespace brack::test
