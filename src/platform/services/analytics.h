// The analytics service: custom events with a name and key/value data, and
// the standard store-opened event. JsonLinesAnalytics appends each event as
// one JSON line to a file in the data folder:
//   {"time":"2026-05-28T10:00:00Z","event":"Level_Start","data":{"level_number":3}}
//   {"time":"...","event":"store_opened","data":{"store_type":"soft"}}
// Failures to write are logged once and otherwise ignored: the game uses
// nothing an event returns.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/service.h"

namespace brack {

class Analytics : public EngineService {
 public:
  virtual void custom_event(const std::string& name, const nlohmann::json& data) = 0;
  // store_type: "soft" (in-game currency) or "premium".
  virtual void store_opened(const std::string& store_type) = 0;
};

class JsonLinesAnalytics : public Analytics {
 public:
  explicit JsonLinesAnalytics(std::filesystem::path file) : file_(std::move(file)) {}
  void custom_event(const std::string& name, const nlohmann::json& data) override;
  void store_opened(const std::string& store_type) override;
  const std::filesystem::path& file() const { return file_; }

 private:
  void append(const std::string& event, const nlohmann::json& data);
  std::filesystem::path file_;
  bool warned_ = false;
};

}  // namespace brack
