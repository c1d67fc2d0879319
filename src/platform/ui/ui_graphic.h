// Widgets that draw: a colour (and usually a picture) over their rectangle.
// A graphic with raycast_target set also catches touches, so a panel in front
// of a button keeps the finger from reaching it.
#pragma once

#include <memory>
#include <string>

#include "platform/core/type_registry.h"
#include "platform/ui/ui_geometry.h"

namespace brack {

class GlyphAtlas;

struct UiDrawContext {
  World& world;
  UiDrawList& list;
  GlyphAtlas* atlas = nullptr;  // null: texts are laid out but not drawn
  Color tint{1.0f};             // a pressed or disabled button darkens its own graphics
  bool atlas_full = false;      // set when a glyph found no room
};

// A graphic whose alpha is under half a step of an 8-bit screen changes no
// pixel and is not drawn (a flash left to fade away would otherwise cover
// the screen every frame for nothing).
inline constexpr float kInvisibleAlpha = 0.5f / 255.0f;

class UiGraphic : public Behaviour {
 public:
  Color color{1.0f};
  bool raycast_target = true;

  virtual void draw(UiDrawContext& ctx, const UiFrame& frame) = 0;

 protected:
  template <class T>
  static void reflect_graphic(TypeBuilder<T>& t) {
    t.field("color", &T::color).field("raycast_target", &T::raycast_target);
  }
  // Opens the batch for a content picture (file resolved through the world's
  // content) or plain colour when it has none or the file is missing.
  void use_picture(UiDrawContext& ctx, const std::string& picture,
                   const std::shared_ptr<const PictureData>& pixels) const;
};

}  // namespace brack
