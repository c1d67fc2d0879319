// An image: a picture (or plain colour) over the widget's rectangle, shown in
// part by a fill: horizontal, vertical or radial around the centre, from a
// chosen origin. Bars and round timers are fills.
#pragma once

#include <memory>

#include "platform/ui/ui_graphic.h"

namespace brack {

class Image : public UiGraphic {
  BRACK_BEHAVIOUR(Image)
 public:
  static void reflect(TypeBuilder<Image>& t);

  PictureRef picture;
  FillMethod fill_method = FillMethod::none;
  float fill_amount = 1.0f;  // 0..1
  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top;
  // radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fill_origin = 0;
  bool fill_clockwise = true;

  // A picture made at run time instead of the content one (null to go back).
  void set_pixels(std::shared_ptr<const PictureData> pixels) { pixels_ = std::move(pixels); }
  const std::shared_ptr<const PictureData>& pixels() const { return pixels_; }

  void awake() override;
  void draw(UiDrawContext& ctx, const UiFrame& frame) override;

 private:
  std::shared_ptr<const PictureData> pixels_;
};

}  // namespace brack
