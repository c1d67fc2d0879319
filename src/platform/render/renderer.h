// Draws the scene each frame: every enabled MeshPart on an active object, seen
// by every enabled Camera in depth order, lit by the sun (Light) and the
// scene's RenderSettings (ambient, fog, sky), with one shadow map for the sun.
//
// Parts that have not moved or changed since they appeared (walls, rocks,
// buildings) are merged, once they have stood still for a moment, into one
// buffer per colour, layer and shadow flags and per block of ground, so a
// level draws in a few calls; a merged part that moves, changes or goes
// leaves its block, which is rebuilt. The shadow map is fitted to the slice
// of the view the shadows reach, on a coarse grid of whole texels: the
// standing parts' depth is kept and drawn again only when the fit, the light
// or the standing parts change; each frame the moving parts are drawn over a
// copy of it, and when none are in its reach the map is left as it is.
// Needs a current GL context (the Window's); never added headless. Add it
// before the interface service: it leaves depth test, culling and blending
// off and the whole screen as the viewport for what draws over it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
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

// What a lit draw needs of its shader: a surface picture, the sun's shadow
// map, fog (0 none, 1 exponential, 2 squared), and whether every normal of
// the part points straight up or down (flat ground, whose picture is one
// lookup instead of three). Each set is its own program, built when first
// drawn with, so a pixel pays only for what its part has.
struct LitFeatures {
  bool textured = false;
  bool shadowed = false;
  bool flat = false;  // only matters with a picture
  int fog = 0;
  bool instanced = false;  // many parts of one mesh in one draw
  int index() const {
    return ((textured ? 1 : 0) | (shadowed ? 2 : 0) | (textured && flat ? 4 : 0) | (fog << 3)) +
           (instanced ? 24 : 0);
  }
  static LitFeatures of_index(int i) {
    const int j = i % 24;
    return {.textured = (j & 1) != 0, .shadowed = (j & 2) != 0, .flat = (j & 4) != 0, .fog = j >> 3,
            .instanced = i >= 24};
  }
  friend bool operator==(const LitFeatures&, const LitFeatures&) = default;
};
inline constexpr int kLitVariants = 48;

struct RenderStats {
  int draw_calls = 0;         // every draw issued this frame (sky and shadow passes included)
  int shadow_draw_calls = 0;
  int parts_drawn = 0;        // part draws in camera passes
  int parts_culled = 0;       // parts outside a camera's view or beyond the draw distance
  int shadow_map_renders = 0; // 1 when the standing parts' shadow depth was drawn afresh
  int shadow_updates = 0;     // 1 when the shadow map changed at all this frame
  int sky_bakes = 0;          // 1 when the sky's cloud cube was drawn afresh this frame
  int batches = 0;            // blocks of merged standing parts
  int batched_parts = 0;      // parts drawn through them
  int cameras = 0;
  long long shown_pixels = 0;  // of the screen, where the cameras' drawing shows (see show_only)
  std::uint64_t lit_variants = 0;  // bit LitFeatures::index() set for each lit program drawn with
  int instanced_parts = 0;         // parts drawn by instanced draws, camera and shadow passes
  long long triangles = 0;
  std::size_t cached_meshes = 0;
};

struct RendererOptions {
  RenderQuality quality;
  bool frustum_culling = true;
  long long mesh_keep_frames = 300;  // a cached mesh not drawn for this long is freed
  bool batch_static = true;
  long long settle_frames = 30;      // a part unchanged this long counts as standing
  float batch_block = 48.0f;         // metres: the side of a block of ground
  bool cache_shadows = true;
  bool bake_sky = true;  // the clouds drawn once into a cube, not worked out for every pixel
  // Curved parts a few pixels big drawn with coarser meshes (merged standing
  // parts keep their full ones).
  bool level_of_detail = true;
  // Cameras draw only in the part of the screen the interface leaves showing
  // (see Renderer::show_only).
  bool trim_to_interface = true;
  // Parts of one mesh and one look (soldiers' limbs, barrels) drawn by one
  // instanced call each, in the camera and the shadow passes.
  bool instancing = true;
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
  // Builds every lit program now rather than when first drawn with (to
  // check that they all compile); false with the driver's log in `error`.
  bool build_lit_programs(std::string& error);

  void on_render(World& world) override;
  const RenderStats& stats() const { return stats_; }
  RendererOptions& options() { return options_; }
  // Takes effect from the next frame (a new shadow map size included).
  void set_quality(const RenderQuality& quality) { options_.quality = quality; }
  const RenderQuality& quality() const { return options_.quality; }
  // For the next frame only: the screen shows what the cameras draw only in
  // this box of pixels (from the bottom left); whatever draws after the
  // renderer (the interface) paints over the rest. Cameras draw and cull to
  // it, and skip a frame where it is empty.
  void show_only(int x, int y, int width, int height) { shown_ = {x, y, width, height}; }

 private:
  struct GpuMesh;
  struct MeshKey {
    PartShape shape;
    std::uint32_t size[3];
    bool smooth;
    int resolution;
    std::uint64_t heights_hash;
    int detail;
    friend bool operator==(const MeshKey&, const MeshKey&) = default;
  };
  struct MeshKeyHash {
    std::size_t operator()(const MeshKey& k) const;
  };
  struct DrawItem {
    const MeshPart* part;  // null for a batch
    const GpuMesh* mesh;   // at full detail
    const GpuMesh* view_mesh = nullptr;  // at the detail the camera being drawn needs
    Mat4 model;
    Vec3 centre;
    float radius;
    int layer;
    float sort_depth;
    Color color;
    bool cast_shadows;
    bool receive_shadows;
    bool batched;   // drawn through its batch
    bool standing;  // unchanged since it appeared: its shadow is in the kept depth
    unsigned detail = 0;        // the surface picture's texture, 0 for none
    float detail_scale = 0.0f;  // metres per repeat of it
  };
  // What a merged block is made of: parts of one look in one block of ground.
  struct BatchKey {
    int layer;
    std::uint32_t color[4];
    bool cast_shadows, receive_shadows;
    int block_x, block_z;
    // Surface pictures are laid on from the world axes, so parts that share
    // one merge into a block and keep their look.
    unsigned detail;
    std::uint32_t detail_scale;
    friend bool operator==(const BatchKey&, const BatchKey&) = default;
  };
  struct BatchKeyHash {
    std::size_t operator()(const BatchKey& k) const;
  };
  struct Batch {
    std::vector<const MeshPart*> members;
    std::unique_ptr<GpuMesh> mesh;
    Vec3 centre{0.0f};
    float radius = 0.0f;
    bool dirty = true;
  };
  // What the renderer remembers of a part between frames.
  struct PartTrack {
    Mat4 model;
    const GpuMesh* mesh;
    Color color;
    int layer;
    bool cast_shadows, receive_shadows;
    unsigned detail = 0;
    long long first_seen, seen;
    bool moved = false;   // changed since it appeared: never merged again
    bool standing = false;
    Batch* batch = nullptr;
    BatchKey key{};
  };
  struct ShadowFit {
    Vec3 dir{0.0f};
    Vec3 centre{0.0f};  // light space, snapped
    float radius = 0.0f;
    int size = 0;
    int mask = 0;
    friend bool operator==(const ShadowFit&, const ShadowFit&) = default;
  };
  struct Program;
  struct SkyTexture;

  const GpuMesh* mesh_for(const MeshPart& part, int detail = 0);
  // The lit program of a set of features, built on first use; null (logged
  // once) when it does not compile.
  Program* lit_program(const LitFeatures& features, std::string* error = nullptr);
  // The mesh of an item for a view where a world unit at the item is
  // `pixels_per_unit` pixels across: coarser for curved parts a few pixels big.
  const GpuMesh* mesh_at_size(const DrawItem& item, float pixels_per_unit);
  void collect(World& world);
  void update_batches();
  void build_batch(Batch& batch);
  void free_mesh(GpuMesh& mesh);
  void render_shadows(const Camera& camera, const Light& light, const RenderSettings* settings);
  void render_camera(const Camera& camera, const Light* light, const RenderSettings* settings,
                     World& world);
  void draw_sky(const Camera& camera, const Light* light, const RenderSettings& settings, World& world);
  // The gradient and clouds drawn once into a cube when the sky's colours or
  // cover change, so the view's sky is one lookup a pixel.
  bool bake_sky(const std::array<float, 10>& key);
  // A picture as a GL texture, loaded once: a sky panorama (clamped at the
  // poles) or, with `tile`, a surface picture repeating both ways.
  unsigned sky_texture(World& world, const std::string& picture, bool tile = false);
  void evict_unused_meshes();
  void check_gl_errors();
  bool make_shadow_map(int size);
  void draw_casters(int mask, bool standing, const std::array<Vec4, 6>& box, float texel);

  RendererOptions options_;
  bool ready_ = false;
  std::array<std::unique_ptr<Program>, kLitVariants> lit_;
  bool lit_failed_ = false;
  std::unique_ptr<Program> depth_, depth_instanced_;
  // The sky's programs, one a variant of its shader (the software rasterizer
  // would work every mode's branch for every pixel): the gradient, the
  // gradient with clouds, a panorama, the baked cube, and the cube's bake.
  enum SkyProgram { kSkyGradient, kSkyClouds, kSkyPanorama, kSkyCube, kSkyBake, kSkyPrograms };
  std::array<std::unique_ptr<Program>, kSkyPrograms> sky_;
  unsigned instance_vbo_ = 0;
  std::vector<float> instance_data_;
  // A camera or shadow pass's draws, grouped: parts of one mesh and look go
  // in one instanced draw, at the place of the group's first (nearest) part.
  struct PassDraw {
    const DrawItem* item;
    const GpuMesh* mesh;
    glm::mat3 normal;
    LitFeatures features;
  };
  struct PassGroup {
    std::size_t first_member = 0;  // into group_members_
    std::size_t count = 0;
    std::size_t first_instance = 0;  // into instance_data_, in instances
  };
  // What parts must share to be drawn in one instanced call.
  struct GroupKey {
    const void* mesh;
    int features;
    unsigned detail;
    std::uint32_t detail_scale;
    friend bool operator==(const GroupKey&, const GroupKey&) = default;
  };
  struct GroupKeyHash {
    std::size_t operator()(const GroupKey& k) const;
  };
  std::vector<PassDraw> pass_draws_;
  std::vector<PassGroup> groups_;
  std::vector<std::size_t> group_members_;  // indices into pass_draws_, group by group
  // Kept between passes: a pass reuses their room (the map its buckets).
  std::vector<std::size_t> group_of_;  // each pass draw's group
  std::unordered_map<GroupKey, std::size_t, GroupKeyHash> group_index_;
  // Sorts pass_draws_ (in draw order) into groups_ of one mesh and look, and
  // writes the instance data of the groups of more than one.
  void group_pass_draws(bool lit);
  // Draws `count` instances of `mesh` from `first_instance` of the uploaded data.
  void draw_instances(const GpuMesh& mesh, std::size_t first_instance, std::size_t count);
  unsigned empty_vao_ = 0;
  unsigned sky_cube_ = 0, sky_fbo_ = 0;
  std::array<float, 10> sky_key_{};  // top, horizon, bottom colours and cover of the baked cube
  bool sky_baked_ = false, sky_bake_failed_ = false;
  bool software_gl_ = false;  // llvmpipe and kin: no anisotropic filtering
  unsigned shadow_fbo_ = 0, shadow_tex_ = 0;
  int shadow_size_ = 0;  // of the allocated map
  unsigned static_fbo_ = 0, static_tex_ = 0;  // the standing parts' shadow depth
  ShadowFit static_fit_;
  bool static_shadow_valid_ = false;
  bool dynamic_in_shadow_ = true;   // last frame drew moving casters over the map
  bool batches_changed_ = false;    // the standing casters changed this frame
  std::unordered_map<const MeshPart*, PartTrack> tracks_;
  std::unordered_map<BatchKey, std::unique_ptr<Batch>, BatchKeyHash> batches_;
  std::vector<DrawItem> batch_items_;
  bool shadow_valid_ = false;
  Mat4 shadow_matrix_{1.0f};
  std::array<Vec4, 6> shadow_box_{};  // the map's box in the world, as frustum planes
  float shadow_texel_ = 0.0f;
  std::unordered_map<MeshKey, std::unique_ptr<GpuMesh>, MeshKeyHash> meshes_;
  std::unordered_map<std::string, std::unique_ptr<SkyTexture>> sky_textures_;
  std::vector<DrawItem> items_;
  std::vector<const DrawItem*> opaque_, transparent_;
  std::vector<Camera*> cameras_;
  RenderStats stats_;
  struct ShownBox {
    int x = 0, y = 0, width = 0, height = 0;
  };
  std::optional<ShownBox> shown_;      // from show_only, for the next frame
  std::optional<ShownBox> shown_now_;  // for the frame being drawn
  long long frame_ = 0;
  int gl_errors_logged_ = 0;
};

}  // namespace brack
