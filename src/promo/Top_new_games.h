// A button that opens a random newly promoted game from the promotion
// service's top-new-games list, or the publisher's store page
// (links.more_games_link1) when the pick is empty or is this game.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class Get_Data_From_Server;

class Top_new_games : public Behaviour {
  BRACK_BEHAVIOUR(Top_new_games)
 public:
  static void reflect(TypeBuilder<Top_new_games>& t);
  Ref<Get_Data_From_Server> server_script;

  void start() override;
  void open_top_new_game();
};

}  // namespace brack
