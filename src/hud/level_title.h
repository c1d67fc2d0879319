// The start panel's title and brief for the level being played: entry k of
// `titles` and `briefs` is level k (entry 0 stands for no level). A level
// past the end of a list keeps the text the panel was made with.
//
// Scene fields: `titles`, `briefs`; `title` and `brief`, the objects whose
// Text they set.
#pragma once

#include <string>
#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class level_title : public Behaviour {
  BRACK_BEHAVIOUR(level_title)
 public:
  static void reflect(TypeBuilder<level_title>& t);

  std::vector<std::string> titles;
  std::vector<std::string> briefs;
  ObjectRef title;
  ObjectRef brief;

  // Runs after every awake, so the level set-up has settled the level number.
  void start() override;
};

}  // namespace brack
