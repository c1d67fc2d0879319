// The plain-text formats of the promotion servers and the application-id
// rule of the house ads.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/asset_ref.h"
#include "platform/core/field_codec.h"
#include "platform/ui/ui_geometry.h"

namespace brack::promo {

// Splits at any of `separators`, dropping empty pieces.
std::vector<std::string> split_dropping_empty(std::string_view text, std::string_view separators);
// Link lists: entries separated by commas and/or line breaks.
inline std::vector<std::string> split_list(std::string_view text) { return split_dropping_empty(text, ",\n"); }
// The top-new-games view of the interstitial list: commas only.
inline std::vector<std::string> split_commas(std::string_view text) { return split_dropping_empty(text, ","); }
// The geolocation reply read the game's way: split at comma, colon and double
// quote; piece 4 is the country name. Empty when there are fewer pieces.
std::string country_from_reply(std::string_view reply);
// The promoted game's application id: the second piece of the link split at
// "=" (empty pieces dropped); empty when there is none.
std::string app_id_of(std::string_view link);
// The interstitial links cached from the list: positions 1.. of `inst_links`
// take the entries from `first_picture` - 1 on, wrapping after `total` entries,
// until `fetch` are stored (`stored` counts them, across calls) or the list
// runs out.
void fill_inst_links(const std::vector<std::string>& list, int first_picture, int total, int fetch,
                     std::vector<std::string>& inst_links, int& stored);
// The native list: entries 0.. are the links of games 1..`total`, the next
// `total` entries their names, in the same order.
void fill_native(const std::vector<std::string>& list, int total, std::vector<std::string>& links,
                 std::vector<std::string>& names);
// Whether a downloaded link may go into an ad: it names a game, and not this one.
bool may_promote(std::string_view link, std::string_view own_app_id);

}  // namespace brack::promo

namespace brack {

// A picture downloaded at run time; the state dump shows its size.
struct WebPicture {
  std::shared_ptr<const PictureData> pixels;
  explicit operator bool() const { return static_cast<bool>(pixels); }
};

template <>
struct FieldCodec<WebPicture> {
  static const char* kind() { return "web_picture"; }
  // Content can only leave a slot empty: pictures come from the network.
  static bool read(const nlohmann::json& j, WebPicture& out, FieldReadContext& ctx) {
    if (!j.is_null()) return ctx.fail("a downloaded picture cannot be set in content; use null");
    out = {};
    return true;
  }
  static nlohmann::json write(const WebPicture& v, FieldWriteContext&) {
    if (!v.pixels) return nullptr;
    return std::to_string(v.pixels->width) + "x" + std::to_string(v.pixels->height);
  }
};

// A picture an ad shows: a content picture set in the scene, or one the
// promotion service downloaded (which wins while it is set).
struct AdPicture {
  PictureRef file;
  std::shared_ptr<const PictureData> pixels;
};

template <>
struct FieldCodec<AdPicture> {
  static const char* kind() { return "ad_picture"; }
  static bool read(const nlohmann::json& j, AdPicture& out, FieldReadContext& ctx) {
    out.pixels = nullptr;
    if (j.is_null()) {
      out.file = {};
      return true;
    }
    return FieldCodec<PictureRef>::read(j, out.file, ctx);
  }
  static nlohmann::json write(const AdPicture& v, FieldWriteContext& ctx) {
    if (v.pixels)
      return "downloaded " + std::to_string(v.pixels->width) + "x" + std::to_string(v.pixels->height);
    return FieldCodec<PictureRef>::write(v.file, ctx);
  }
};

}  // namespace brack
