// The platform's share sheet: a title, a subject and a text. On the desktop
// the text goes to the clipboard and the whole share to the log; on Android
// the share plugin's static "share" call sits behind the same interface.
#pragma once

#include <string>
#include <vector>

#include "platform/core/service.h"

namespace brack {

struct SharedMessage {
  std::string title, subject, text;
};

class ShareSheet : public EngineService {
 public:
  virtual void share(const SharedMessage& message) = 0;
};

class DesktopShareSheet : public ShareSheet {
 public:
  // `clipboard`: whether a windowed run may put the text on the clipboard.
  explicit DesktopShareSheet(bool clipboard) : clipboard_(clipboard) {}
  void share(const SharedMessage& message) override;
  const std::vector<SharedMessage>& shared() const { return shared_; }

 private:
  bool clipboard_;
  std::vector<SharedMessage> shared_;
};

}  // namespace brack
