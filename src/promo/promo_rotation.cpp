/*
 * Lays the promotion service's downloaded icons over the built-in games, position by position. The
 * three vectors run in parallel, so they are first grown to a common minimum size; after that a
 * position changes only when it has a picture and its link passes may_promote.
 */
#include "promo/promo_rotation.h"

#include "promo/Get_Data_From_Server.h"

namespace brack::promo {

void size_slots(std::vector<AdPicture>& images, std::vector<std::string>& names, std::vector<std::string>& links) {
  // Vectors only grow here, so longer ones set in the scene keep their entries.
  if (images.size() < kRotationSlots) images.resize(kRotationSlots);
  if (names.size() < kRotationSlots) names.resize(kRotationSlots);
  if (links.size() < kRotationSlots) links.resize(kRotationSlots);
}

void copy_downloads(const Get_Data_From_Server& service, const std::string& own_app_id,
                    std::vector<AdPicture>& images, std::vector<std::string>& names,
                    std::vector<std::string>& links) {
  size_slots(images, names, links);
  for (std::size_t i = 1; i < kRotationSlots; ++i) {
    if (i >= service.native_images.size() || !service.native_images[i]) continue;
    // The conditional makes a temporary string, which the const reference keeps alive for this
    // pass.
    const std::string& link = i < service.native_links.size() ? service.native_links[i] : std::string();
    if (!may_promote(link, own_app_id)) continue;
    // The content picture in file stays; pixels merely take precedence over it.
    images[i].pixels = service.native_images[i].pixels;
    links[i] = link;
    if (i < service.native_names.size()) names[i] = service.native_names[i];
  }
}

}  // namespace brack::promo
