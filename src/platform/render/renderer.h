// Draws the scene each frame: every enabled MeshPart on an active object, seen
// by every enabled Camera in depth order, lit by the sun (Light) and the
// scene's RenderSettings (ambient, fog, sky), with one shadow map for the sun.
// Needs a current GL context (the Window's); never added headless. Add it
// before the interface service: it leaves depth test, culling and blending
// off and the whole screen as the viewport for what draws over it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets/model.h"
#include "platform/core/math.h"
#include "platform/core/service.h"
#include "platform/render/pixel_image.h"
#include "platform/render/render_quality.h"

namespace brack {

class Camera;
class Light;
class MeshPart;
class RenderSettings;

struct RenderStats {
  int draw_calls = 0;         // every draw issued this frame (sky and shadow passes included)
  int shadow_draw_calls = 0;
  int parts_drawn = 0;        // part draws in camera passes
  int parts_culled = 0;       // parts outside a camera's view or beyond the draw distance
  int shadow_map_renders = 0; // 1 when the shadow map was drawn afresh this frame
  int cameras = 0;
  long long triangles = 0;
  std::size_t cached_meshes = 0;
};

struct RendererOptions {
  RenderQuality quality;
  bool frustum_culling = true;
  long long mesh_keep_frames = 300;  // a cached mesh not drawn for this long is freed
};

class Renderer : public EngineService {
 public:
  explicit Renderer(RendererOptions options = {});
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Builds the GL objects in the current context. False with `error` when a
  // shader does not compile; the renderer then draws nothing.
  bool init(std::string& error);
  // Frees every GL object; call while the context is still current.
  void shutdown();
  bool ready() const { return ready_; }

  void on_render(World& world) override;
  const RenderStats& stats() const { return stats_; }
  RendererOptions& options() { return options_; }
  // Takes effect from the next frame (a new shadow map size included).
  void set_quality(const RenderQuality& quality) { options_.quality = quality; }
  const RenderQuality& quality() const { return options_.quality; }

 private:
  struct GpuMesh;
  struct MeshKey {
    PartShape shape;
    std::uint32_t size[3];
    bool smooth;
    int resolution;
    std::uint64_t heights_hash;
    friend bool operator==(const MeshKey&, const MeshKey&) = default;
  };
  struct MeshKeyHash {
    std::size_t operator()(const MeshKey& k) const;
  };
  struct DrawItem {
    const MeshPart* part;
    const GpuMesh* mesh;
    Mat4 model;
    Vec3 centre;
    float radius;
    int layer;
    float sort_depth;
  };
  struct Program;
  struct SkyTexture;

  const GpuMesh* mesh_for(const MeshPart& part);
  void collect(World& world);
  void render_shadows(const Camera& camera, const Light& light, const RenderSettings* settings);
  void render_camera(const Camera& camera, const Light* light, const RenderSettings* settings,
                     World& world);
  void draw_sky(const Camera& camera, const Light* light, const RenderSettings& settings, World& world);
  unsigned sky_texture(World& world, const std::string& picture);
  void evict_unused_meshes();
  void check_gl_errors();
  bool make_shadow_map(int size);

  RendererOptions options_;
  bool ready_ = false;
  std::unique_ptr<Program> lit_, depth_, sky_;
  unsigned empty_vao_ = 0;
  unsigned shadow_fbo_ = 0, shadow_tex_ = 0;
  int shadow_size_ = 0;  // of the allocated map
  bool shadow_valid_ = false;
  Mat4 shadow_matrix_{1.0f};
  float shadow_texel_ = 0.0f;
  std::unordered_map<MeshKey, std::unique_ptr<GpuMesh>, MeshKeyHash> meshes_;
  std::unordered_map<std::string, std::unique_ptr<SkyTexture>> sky_textures_;
  std::vector<DrawItem> items_;
  std::vector<const DrawItem*> opaque_, transparent_;
  std::vector<Camera*> cameras_;
  RenderStats stats_;
  long long frame_ = 0;
  int gl_errors_logged_ = 0;
};

}  // namespace brack
