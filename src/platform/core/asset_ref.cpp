/*
 * Looks up a content kind's name and accepted file endings in a fixed table.
 */
#include "platform/core/asset_ref.h"

namespace brack {

const AssetKindInfo& asset_kind_info(AssetKind kind) {
  // Rows must follow the order of AssetKind, because the enum value is the index; nullptr fills
  // unused ending slots.
  static const AssetKindInfo kInfo[] = {
      {"model", {".json", nullptr, nullptr}},   {"sound", {".ogg", ".wav", nullptr}},
      {"animator", {".json", nullptr, nullptr}}, {"picture", {".png", ".jpg", nullptr}},
      {"font", {".ttf", ".otf", nullptr}},       {"config", {".json", ".txt", nullptr}},
  };
  return kInfo[static_cast<int>(kind)];
}

}  // namespace brack
