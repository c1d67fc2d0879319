// Scene-wide look: ambient light, fog and the sky. One RenderSettings lives in
// each scene (the first enabled one is used); the level environment writes its
// sky, ambient and fog here at start, and the turning sky writes "_Rotation".
#pragma once

#include <map>
#include <string>

#include "platform/core/asset_ref.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

namespace brack {

// Named float properties of a material, {"_Rotation": 0, "_Exposure": 1}.
using FloatProperties = std::map<std::string, float, std::less<>>;

template <>
struct FieldCodec<FloatProperties> {
  static const char* kind() { return "floats"; }
  static bool read(const nlohmann::json& j, FloatProperties& out, FieldReadContext& ctx) {
    if (!j.is_object()) return ctx.fail(std::string("expected an object of floats, found ") + json_kind(j));
    FloatProperties props;
    for (auto it = j.begin(); it != j.end(); ++it) {
      FieldReadContext::Scope scope(ctx, it.key());
      float v = 0.0f;
      if (!FieldCodec<float>::read(it.value(), v, ctx)) return false;
      props[it.key()] = v;
    }
    out = std::move(props);
    return true;
  }
  static nlohmann::json write(const FloatProperties& v, FieldWriteContext& ctx) {
    nlohmann::json o = nlohmann::json::object();
    for (const auto& [k, f] : v) o[k] = FieldCodec<float>::write(f, ctx);
    return o;
  }
};

// A sky: a vertical gradient with drifting cloud bands, or a panorama picture
// (equirectangular, the middle row on the horizon). "_Rotation" turns it about
// the vertical axis in degrees; "_Exposure" scales its brightness; "_Clouds"
// (0..1) is how much of the gradient sky the clouds cover.
struct SkyMaterial {
  std::string name;
  Color top_color{0.23f, 0.42f, 0.72f, 1.0f};
  Color horizon_color{0.72f, 0.8f, 0.88f, 1.0f};
  Color bottom_color{0.36f, 0.35f, 0.33f, 1.0f};
  PictureRef texture;
  FloatProperties floats{{"_Rotation", 0.0f}, {"_Exposure", 1.0f}, {"_Clouds", 0.4f}};

  static void reflect(StructFields<SkyMaterial>& f) {
    f.field("name", &SkyMaterial::name)
        .field("top_color", &SkyMaterial::top_color)
        .field("horizon_color", &SkyMaterial::horizon_color)
        .field("bottom_color", &SkyMaterial::bottom_color)
        .field("texture", &SkyMaterial::texture)
        .field("floats", &SkyMaterial::floats);
  }

  float get_float(std::string_view property, float fallback = 0.0f) const {
    auto it = floats.find(property);
    return it == floats.end() ? fallback : it->second;
  }
  void set_float(std::string_view property, float value) { floats[std::string(property)] = value; }
  bool has_float(std::string_view property) const { return floats.find(property) != floats.end(); }
};

enum class FogMode { exponential = 0, exponential_squared = 1 };

class RenderSettings : public Behaviour {
  BRACK_BEHAVIOUR(RenderSettings)
 public:
  static void reflect(TypeBuilder<RenderSettings>& t);

  Color ambient_light{0.38f, 0.4f, 0.44f, 1.0f};
  bool fog = false;
  FogMode fog_mode = FogMode::exponential;
  Color fog_color{0.6f, 0.66f, 0.72f, 1.0f};
  float fog_density = 0.01f;
  bool use_skybox = true;  // false: cameras that clear to the sky show the fog colour
  SkyMaterial skybox;
  float shadow_distance = 60.0f;  // shadows are drawn this far from the camera

  // The scene's settings: the first enabled RenderSettings, else null.
  static RenderSettings* active(const World& world);
};

}  // namespace brack
