/*
 * Picks the batch a widget's next vertices go into: pixels made at run time win over a content
 * file name, and a name that is empty or does not resolve ends in the white batch, so the widget
 * still shows in its plain colour.
 */
#include "platform/ui/ui_graphic.h"

#include "platform/assets/content_library.h"
#include "platform/core/world.h"

namespace brack {

void UiGraphic::use_picture(UiDrawContext& ctx, const std::string& picture,
                            const std::shared_ptr<const PictureData>& pixels) const {
  if (pixels) {
    ctx.list.use(UiTextureKind::picture, {}, pixels);
    return;
  }
  if (!picture.empty() && ctx.world.content()) {
    const auto file = ctx.world.content()->resolve(AssetKind::picture, picture);
    if (!file.empty()) {
      ctx.list.use(UiTextureKind::picture, file.string());
      return;
    }
  }
  ctx.list.use(UiTextureKind::white);
}

}  // namespace brack
