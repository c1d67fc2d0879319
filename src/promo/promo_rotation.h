// What the banner and the icon share: built-in games at positions 1 to 5,
// overlaid with the promotion service's downloads, and the pick shown.
#pragma once

#include <string>
#include <vector>

#include "promo/promo_lists.h"

namespace brack {

class Get_Data_From_Server;
class Image;
class Text;

namespace promo {

inline constexpr int kRotationSlots = 6;        // positions 1 to 5 used
inline constexpr float kRotationSeconds = 3.0f;  // game time between picks

// Copies every downloaded icon whose link promotes another game over the
// built-in entry at its position.
void copy_downloads(const Get_Data_From_Server& service, const std::string& own_app_id,
                    std::vector<AdPicture>& images, std::vector<std::string>& names,
                    std::vector<std::string>& links);
void size_slots(std::vector<AdPicture>& images, std::vector<std::string>& names, std::vector<std::string>& links);

}  // namespace promo
}  // namespace brack
