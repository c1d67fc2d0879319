// The rank header of the menu: the player's rank and the bar towards the
// next one, from the stored rank keys. A store without a rank gets rank 1 at
// a quarter bar, shown from the next time the header appears.
//
// Scene fields: `player_rank` (text), `rank_bar` (fill image).
#pragma once

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class Image;
class Text;

class header_panel : public Behaviour {
  BRACK_BEHAVIOUR(header_panel)
 public:
  static void reflect(TypeBuilder<header_panel>& t);

  static constexpr int kFirstRank = 1;
  static constexpr float kFirstPercentage = 0.25f;

  Ref<Text> player_rank;
  Ref<Image> rank_bar;

  void on_enable() override;
};

}  // namespace brack
