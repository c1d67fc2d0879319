// Started with the level ("custom_start"): remembers the main camera's
// object. stop_help() puts the help away.
#pragma once

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class tut_manager : public Behaviour {
  BRACK_BEHAVIOUR(tut_manager)
 public:
  static void reflect(TypeBuilder<tut_manager>& t);

  bool should_show_help = false;
  ObjectRef main_camera_obj;

  void custom_start();
  void stop_help();
};

}  // namespace brack
