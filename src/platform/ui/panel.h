// A panel: a screen or a box of a screen, shown and hidden as a whole. It
// draws its background and, by default, keeps touches from what lies behind.
#pragma once

#include "platform/ui/ui_graphic.h"

namespace brack {

class Panel : public UiGraphic {
  BRACK_BEHAVIOUR(Panel)
 public:
  static void reflect(TypeBuilder<Panel>& t);
  PictureRef picture;

  void draw(UiDrawContext& ctx, const UiFrame& frame) override;
};

}  // namespace brack
