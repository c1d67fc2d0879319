#include "platform/render/renderer.h"

#include <SDL.h>
#include <epoxy/gl.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/assets/content_library.h"
#include "platform/assets/model_instance.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gl_program.h"
#include "platform/render/light.h"
#include "platform/render/mesh.h"
#include "platform/render/render_settings.h"
#include "platform/render/shaders.h"

namespace brack {

struct Renderer::GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei index_count = 0;
  float radius = 0.0f;
  bool up_normals = false;  // every normal straight up or down (x and z exactly 0)
  long long last_used = 0;  // frame
};

struct Renderer::SkyTexture {
  GLuint id = 0;  // 0: could not be loaded, the gradient is drawn instead
};

struct Renderer::Program {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> locations;
  // A lit program's per-draw uniforms, looked up once.
  GLint model = -1, normal = -1, color = -1, detail_scale = -1;
  // Asks GL once per name and remembers the answer, also the -1 of a name the program does not
  // use, which the glUniform calls ignore. Each lookup builds a std::string, so the draw loops
  // fetch their locations beforehand.
  GLint at(const char* name) {
    auto it = locations.find(name);
    if (it != locations.end()) return it->second;
    const GLint loc = glGetUniformLocation(id, name);
    locations.emplace(name, loc);
    return loc;
  }
  ~Program();
};

namespace {

bool context_current() { return SDL_GL_GetCurrentContext() != nullptr; }

#if defined(__GLIBC__)
// Free heap the C library keeps rather than hands back (see init).
constexpr int kKeptHeap = 16 << 20;
#endif

// Copies the bit pattern, so mesh keys compare exactly: 0.0 and -0.0 count as different sizes, and
// a NaN matches itself.
std::uint32_t float_bits(float f) {
  std::uint32_t u = 0;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// Multiplying between the values makes their order count. It runs over the whole height field for
// each enabled terrain on each frame, which is how edited heights are noticed: they lead to a new
// key and so to a new mesh.
std::uint64_t hash_floats(const std::vector<float>& v) {
  std::uint64_t h = 1469598103934665603ull;
  for (float f : v) {
    h ^= float_bits(f);
    h *= 1099511628211ull;
  }
  return h ^ v.size();
}

// Planes (a, b, c, d) with the inside where a x + b y + c z + d >= 0.
using Frustum = std::array<Vec4, 6>;

// glm stores columns, so m[column][row] is picked apart into rows here. A point is inside when -w
// <= x, y, z <= w in clip space, and each of the six comparisons becomes the last row plus or
// minus another. Dividing by the length of (a, b, c) turns the plane value into a distance, which
// sphere_visible needs to compare it with a radius.
Frustum frustum_of(const Mat4& m) {
  const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  Frustum f{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (Vec4& p : f) p /= glm::length(Vec3(p));
  return f;
}

// A sphere is dropped only when it lies wholly behind one plane: 3 units outside goes with radius
// 2 and stays with radius 4. Near a corner a sphere that is out of view may still pass, which
// costs a draw call but loses nothing.
bool sphere_visible(const Frustum& f, const Vec3& c, float r) {
  for (const Vec4& p : f)
    if (glm::dot(Vec3(p), c) + p.w < -r) return false;
  return true;
}

// Bit n of the mask stands for layer n, so mask 5 lets layers 0 and 2 through. The cast keeps bit
// 31 from being shifted as a sign; layer must lie in 0..31.
bool layer_in(int mask, int layer) { return (static_cast<unsigned>(mask) >> layer) & 1u; }

// Meshes with more indices than this (terrain) are drawn on their own: they
// are one call anyway, and a merged copy would double their memory.
constexpr std::size_t kBatchMaxIndices = 6000;

void upload_mesh(GLuint& vao, GLuint& vbo, GLuint& ebo, const std::vector<float>& vertices,
                 const std::vector<std::uint32_t>& indices) {
  if (!vao) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ebo);
  }
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
  glBindVertexArray(0);
}

}  // namespace

Renderer::Program::~Program() {
  if (id && context_current()) glDeleteProgram(id);
}

std::size_t Renderer::MeshKeyHash::operator()(const MeshKey& k) const {
  std::uint64_t h = static_cast<std::uint64_t>(k.shape) * 0x9E3779B97F4A7C15ull;
  for (std::uint32_t s : k.size) h = (h ^ s) * 0x100000001B3ull;
  h = (h ^ static_cast<std::uint64_t>(k.smooth)) * 0x100000001B3ull;
  h = (h ^ static_cast<std::uint64_t>(k.resolution)) * 0x100000001B3ull;
  h = (h ^ static_cast<std::uint64_t>(k.detail)) * 0x100000001B3ull;
  return static_cast<std::size_t>(h ^ k.heights_hash);
}

std::size_t Renderer::BatchKeyHash::operator()(const BatchKey& k) const {
  std::uint64_t h = static_cast<std::uint64_t>(k.layer) * 0x9E3779B97F4A7C15ull;
  for (std::uint32_t c : k.color) h = (h ^ c) * 0x100000001B3ull;
  h = (h ^ (k.cast_shadows ? 1u : 0u) ^ (k.receive_shadows ? 2u : 0u)) * 0x100000001B3ull;
  h = (h ^ static_cast<std::uint32_t>(k.block_x)) * 0x100000001B3ull;
  h = (h ^ static_cast<std::uint32_t>(k.block_z)) * 0x100000001B3ull;
  h = (h ^ k.detail) * 0x100000001B3ull;
  h = (h ^ k.detail_scale) * 0x100000001B3ull;
  return static_cast<std::size_t>(h);
}

Renderer::Renderer(RendererOptions options) : options_(options) {}

Renderer::~Renderer() {
  // The context may already be gone when the world outlives its window;
  // then the driver has freed everything with it.
  if (ready_ && context_current()) shutdown();
  else {
    for (auto& [k, m] : meshes_) *m = GpuMesh{};
    for (auto& [k, b] : batches_)
      if (b->mesh) *b->mesh = GpuMesh{};
    for (auto& [k, t] : sky_textures_) *t = SkyTexture{};
    for (auto& p : lit_)
      if (p) p->id = 0;
    if (depth_) depth_->id = 0;
    if (depth_instanced_) depth_instanced_->id = 0;
    for (auto& p : sky_)
      if (p) p->id = 0;
    instance_vbo_ = 0;
  }
}

bool Renderer::init(std::string& error) {
  if (ready_) return true;
  depth_ = std::make_unique<Program>();
  depth_instanced_ = std::make_unique<Program>();
  lit_failed_ = false;
  // The program with every feature: the others are this one with parts left out.
  if (!lit_program({.textured = true, .shadowed = true, .fog = 2}, &error)) return false;
  depth_->id = link_gl_program(shaders::kDepthVertex, shaders::kDepthFragment, error);
  if (!depth_->id) return false;
  depth_instanced_->id =
      link_gl_program(shaders::kDepthVertex, shaders::kDepthFragment, error, "#define INSTANCED\n");
  if (!depth_instanced_->id) return false;
  glGenBuffers(1, &instance_vbo_);
  for (int i = 0; i < kSkyPrograms; ++i) {
    const std::string defines = "#define SKY " + std::to_string(i == kSkyBake ? int{kSkyClouds} : i) + "\n" +
                                (i == kSkyBake ? "#define BAKE\n" : "");
    auto& p = sky_[static_cast<std::size_t>(i)];
    p = std::make_unique<Program>();
    p->id = link_gl_program(shaders::kSkyVertex, shaders::kSkyFragment, error, defines.c_str());
    if (!p->id) return false;
    // The samplers' units are fixed: 1 the panorama, 3 the baked cube.
    glUseProgram(p->id);
    glUniform1i(p->at("u_panorama"), 1);
    glUniform1i(p->at("u_baked"), 3);
  }
  glUseProgram(0);

  glGenVertexArrays(1, &empty_vao_);
  // A software rasterizer filters a ground seen at a slant by taking sample
  // after sample: one far dune took llvmpipe eight seconds to draw. There the
  // surface pictures are filtered without anisotropy.
  const auto* gl_renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string name = gl_renderer ? gl_renderer : "";
  software_gl_ = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
                 name.find("swrast") != std::string::npos;
  if (software_gl_) {
    log().info("renderer: software rasterizer (" + name + "): surface pictures without anisotropic filtering");
    // The software driver takes a frame's bins from the heap and frees them
    // when the frame is drawn; the C library gave that memory back to the
    // system each time and the next frame faulted it in again (a few
    // milliseconds a frame on the drawing thread). The heap keeps it.
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, kKeptHeap);
#endif
  }

  if (!make_shadow_map(options_.quality.shadow_map_size)) {
    error = "the shadow map framebuffer is incomplete";
    return false;
  }
  ready_ = true;
  return true;
}

namespace {

bool make_depth_target(int size, GLuint& fbo, GLuint& tex) {
  if (fbo) glDeleteFramebuffers(1, &fbo);
  if (tex) glDeleteTextures(1, &tex);
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  // Sixteen bits hold the sun's box (a few hundred metres deep) to a few
  // millimetres, well inside the shadow bias, in half the memory of 24.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  return status == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace

bool Renderer::make_shadow_map(int size) {
  size = std::clamp(size, 64, 8192);
  shadow_size_ = size;
  static_shadow_valid_ = false;
  const bool ok = make_depth_target(size, shadow_fbo_, shadow_tex_);
  return make_depth_target(size, static_fbo_, static_tex_) && ok;
}

Renderer::Program* Renderer::lit_program(const LitFeatures& f, std::string* error) {
  const int index = f.index();
  auto& p = lit_[static_cast<std::size_t>(index)];
  if (p && p->id) return p.get();
  if (p) return nullptr;  // tried and failed
  std::string defines = "#define FOG " + std::to_string(f.fog) + "\n";
  if (f.textured) defines += "#define TEXTURED\n";
  if (f.shadowed) defines += "#define SHADOWED\n";
  if (f.textured && f.flat) defines += "#define FLAT\n";
  if (f.instanced) defines += "#define INSTANCED\n";
  p = std::make_unique<Program>();
  std::string why;
  p->id = link_gl_program(shaders::kLitVertex, shaders::kLitFragment, why, defines.c_str());
  if (!p->id) {
    if (error) *error = why;
    if (!lit_failed_) log().error("renderer: lit program " + std::to_string(index) + ": " + why);
    lit_failed_ = true;
    return nullptr;
  }
  GLint previous = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
  // The samplers' units are fixed: 0 the shadow map, 2 the surface picture
  // (1 and 3 are the sky's).
  glUseProgram(p->id);
  glUniform1i(p->at("u_shadow_map"), 0);
  glUniform1i(p->at("u_detail"), 2);
  p->model = p->at("u_model");
  p->normal = p->at("u_normal_matrix");
  p->color = p->at("u_color");
  p->detail_scale = p->at("u_detail_scale");
  glUseProgram(static_cast<GLuint>(previous));
  return p.get();
}

bool Renderer::build_lit_programs(std::string& error) {
  for (int i = 0; i < kLitVariants; ++i)
    if (!lit_program(LitFeatures::of_index(i), &error)) return false;
  return true;
}

void Renderer::free_mesh(GpuMesh& mesh) {
  if (mesh.vao) glDeleteVertexArrays(1, &mesh.vao);
  if (mesh.vbo) glDeleteBuffers(1, &mesh.vbo);
  if (mesh.ebo) glDeleteBuffers(1, &mesh.ebo);
  mesh.vao = mesh.vbo = mesh.ebo = 0;
}

void Renderer::shutdown() {
  if (!context_current()) return;
  for (auto& [k, m] : meshes_) free_mesh(*m);
  meshes_.clear();
  for (auto& [k, b] : batches_)
    if (b->mesh) free_mesh(*b->mesh);
  batches_.clear();
  tracks_.clear();
  batch_items_.clear();
  for (auto& [k, t] : sky_textures_)
    if (t->id) glDeleteTextures(1, &t->id);
  sky_textures_.clear();
  if (shadow_fbo_) glDeleteFramebuffers(1, &shadow_fbo_);
  if (shadow_tex_) glDeleteTextures(1, &shadow_tex_);
  if (static_fbo_) glDeleteFramebuffers(1, &static_fbo_);
  if (static_tex_) glDeleteTextures(1, &static_tex_);
  if (empty_vao_) glDeleteVertexArrays(1, &empty_vao_);
  if (sky_fbo_) glDeleteFramebuffers(1, &sky_fbo_);
  if (sky_cube_) glDeleteTextures(1, &sky_cube_);
  sky_fbo_ = sky_cube_ = 0;
  sky_baked_ = sky_bake_failed_ = false;
  shadow_fbo_ = shadow_tex_ = static_fbo_ = static_tex_ = empty_vao_ = 0;
  static_shadow_valid_ = false;
  for (auto& p : lit_) p.reset();
  depth_.reset();
  depth_instanced_.reset();
  for (auto& p : sky_) p.reset();
  if (instance_vbo_) glDeleteBuffers(1, &instance_vbo_);
  instance_vbo_ = 0;
  ready_ = false;
}

const Renderer::GpuMesh* Renderer::mesh_for(const MeshPart& part, int detail) {
  const bool curved = part.shape != PartShape::box && part.shape != PartShape::plane;
  const bool terrain = part.shape == PartShape::terrain;
  if (!has_detail_levels(part.shape)) detail = 0;
  MeshKey key{part.shape,
              {float_bits(part.size.x), float_bits(part.size.y), float_bits(part.size.z)},
              curved && part.smooth,
              terrain ? part.resolution : 0,
              terrain ? hash_floats(part.heights) : 0,
              detail};
  auto it = meshes_.find(key);
  if (it != meshes_.end()) {
    it->second->last_used = frame_;
    return it->second.get();
  }

  PrimitiveDesc desc{part.shape, part.size, part.smooth, part.resolution, &part.heights, detail};
  const MeshData data = build_primitive(desc);
  auto mesh = std::make_unique<GpuMesh>();
  mesh->index_count = static_cast<GLsizei>(data.indices.size());
  mesh->radius = data.bounding_radius;
  mesh->up_normals = !data.normals.empty() && std::all_of(data.normals.begin(), data.normals.end(),
                                                          [](const Vec3& n) { return n.x == 0.0f && n.z == 0.0f; });
  mesh->last_used = frame_;
  std::vector<float> interleaved;
  interleaved.reserve(data.positions.size() * 6);
  for (std::size_t i = 0; i < data.positions.size(); ++i) {
    const Vec3& p = data.positions[i];
    const Vec3& n = data.normals[i];
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
  }
  upload_mesh(mesh->vao, mesh->vbo, mesh->ebo, interleaved, data.indices);
  const GpuMesh* raw = mesh.get();
  meshes_.emplace(key, std::move(mesh));
  return raw;
}

const Renderer::GpuMesh* Renderer::mesh_at_size(const DrawItem& item, float pixels_per_unit) {
  if (!options_.level_of_detail || !item.part || !has_detail_levels(item.part->shape)) return item.mesh;
  // The outline of the coarser cuts strays less than half a pixel from the
  // true curve at the sizes they are used for.
  const float pixels = item.radius * pixels_per_unit;
  const int detail = pixels >= 24.0f ? 0 : pixels >= 6.0f ? 1 : 2;
  return detail == 0 ? item.mesh : mesh_for(*item.part, detail);
}

void Renderer::collect(World& world) {
  items_.clear();
  for (MeshPart* part : world.find_objects_of_type<MeshPart>()) {
    if (!part->enabled()) continue;
    const GpuMesh* mesh = mesh_for(*part);
    if (mesh->index_count == 0) continue;
    DrawItem item;
    item.part = part;
    item.mesh = mesh;
    item.model = part->transform().local_to_world();
    item.centre = Vec3(item.model[3]);
    const float scale = std::max({glm::length(Vec3(item.model[0])), glm::length(Vec3(item.model[1])),
                                  glm::length(Vec3(item.model[2]))});
    item.radius = mesh->radius * scale;
    item.layer = part->game_object().layer();
    item.sort_depth = 0.0f;
    item.color = part->color;
    item.cast_shadows = part->cast_shadows;
    item.receive_shadows = part->receive_shadows;
    item.batched = false;
    item.standing = false;
    if (!part->texture.empty()) {
      item.detail = sky_texture(world, part->texture.path, true);
      item.detail_scale = std::max(0.05f, part->texture_scale);
    }
    items_.push_back(item);
  }
  update_batches();
}

void Renderer::update_batches() {
  batches_changed_ = false;
  batch_items_.clear();
  if (!options_.batch_static) {
    for (auto& [k, b] : batches_)
      if (b->mesh) free_mesh(*b->mesh);
    if (!batches_.empty()) batches_changed_ = true;
    batches_.clear();
    tracks_.clear();
    return;
  }
  // The block drops a part whose track no longer points at it when rebuilt.
  auto leave = [](PartTrack& t) {
    if (!t.batch) return;
    t.batch->dirty = true;
    t.batch = nullptr;
  };
  for (DrawItem& item : items_) {
    auto [it, fresh] = tracks_.try_emplace(item.part);
    PartTrack& t = it->second;
    if (fresh) {
      t.first_seen = frame_;
    } else if (t.model != item.model || t.mesh != item.mesh || t.color != item.color || t.layer != item.layer ||
               t.cast_shadows != item.cast_shadows || t.receive_shadows != item.receive_shadows ||
               t.detail != item.detail) {
      // Something that moves once is likely to move again: it stays out.
      t.moved = true;
      leave(t);
      if (t.standing && t.cast_shadows) batches_changed_ = true;
      t.standing = false;
    }
    t.model = item.model;
    t.mesh = item.mesh;
    t.color = item.color;
    t.layer = item.layer;
    t.cast_shadows = item.cast_shadows;
    t.receive_shadows = item.receive_shadows;
    t.detail = item.detail;
    t.seen = frame_;
    const bool standing = !t.moved && frame_ - t.first_seen >= options_.settle_frames;
    if (standing && !t.standing && item.cast_shadows) batches_changed_ = true;
    t.standing = standing;
    item.standing = standing;
    if (!t.batch && standing && item.color.w >= 0.999f &&
        item.mesh->index_count <= static_cast<GLsizei>(kBatchMaxIndices) && item.radius <= options_.batch_block) {
      const float block = std::max(1.0f, options_.batch_block);
      t.key = BatchKey{item.layer,
                       {float_bits(item.color.x), float_bits(item.color.y), float_bits(item.color.z),
                        float_bits(item.color.w)},
                       item.cast_shadows,
                       item.receive_shadows,
                       static_cast<int>(std::floor(item.centre.x / block)),
                       static_cast<int>(std::floor(item.centre.z / block)),
                       item.detail,
                       float_bits(item.detail_scale)};
      auto& slot = batches_[t.key];
      if (!slot) slot = std::make_unique<Batch>();
      slot->members.push_back(item.part);
      slot->dirty = true;
      t.batch = slot.get();
    }
    item.batched = t.batch != nullptr;
  }
  // Parts gone since the last frame (destroyed, disabled) leave their blocks.
  for (auto it = tracks_.begin(); it != tracks_.end();) {
    if (it->second.seen != frame_) {
      if (it->second.standing && it->second.cast_shadows) batches_changed_ = true;
      leave(it->second);
      it = tracks_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = batches_.begin(); it != batches_.end();) {
    Batch& b = *it->second;
    if (b.dirty) {
      // Members that left are those whose track no longer points here.
      std::erase_if(b.members, [&](const MeshPart* p) {
        auto t = tracks_.find(p);
        return t == tracks_.end() || t->second.batch != &b;
      });
      if (it->first.cast_shadows) batches_changed_ = true;
      if (b.members.empty()) {
        if (b.mesh) free_mesh(*b.mesh);
        it = batches_.erase(it);
        continue;
      }
      build_batch(b);
    }
    ++it;
  }
  for (const auto& [key, b] : batches_) {
    DrawItem item;
    item.part = nullptr;
    item.mesh = b->mesh.get();
    item.model = Mat4(1.0f);
    item.centre = b->centre;
    item.radius = b->radius;
    item.layer = key.layer;
    item.sort_depth = 0.0f;
    item.color = Color(glm::uintBitsToFloat(key.color[0]), glm::uintBitsToFloat(key.color[1]),
                       glm::uintBitsToFloat(key.color[2]), glm::uintBitsToFloat(key.color[3]));
    item.cast_shadows = key.cast_shadows;
    item.receive_shadows = key.receive_shadows;
    item.batched = false;
    item.standing = true;
    item.detail = key.detail;
    item.detail_scale = glm::uintBitsToFloat(key.detail_scale);
    batch_items_.push_back(item);
    ++stats_.batches;
    stats_.batched_parts += static_cast<int>(b->members.size());
  }
}

void Renderer::build_batch(Batch& b) {
  std::vector<float> vertices;
  std::vector<std::uint32_t> indices;
  Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  bool up_normals = true;
  // Members are parts drawn this frame, so they are alive; their meshes are
  // built again on the CPU rather than kept there for the whole level.
  for (const MeshPart* p : b.members) {
    const PartTrack& t = tracks_.at(p);
    const Mat4& m = t.model;
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    const auto base = static_cast<std::uint32_t>(vertices.size() / 6);
    const MeshData data = build_primitive({p->shape, p->size, p->smooth, p->resolution, &p->heights});
    for (std::size_t i = 0; i < data.positions.size(); ++i) {
      const Vec3 pos = Vec3(m * Vec4(data.positions[i], 1.0f));
      Vec3 n = nm * data.normals[i];
      const float len = glm::length(n);
      n = len > 1e-20f ? n / len : Vec3(0, 1, 0);
      up_normals = up_normals && n.x == 0.0f && n.z == 0.0f;
      vertices.insert(vertices.end(), {pos.x, pos.y, pos.z, n.x, n.y, n.z});
      lo = glm::min(lo, pos);
      hi = glm::max(hi, pos);
    }
    for (std::uint32_t i : data.indices) indices.push_back(base + i);
  }
  b.centre = (lo + hi) * 0.5f;
  b.radius = glm::length(hi - lo) * 0.5f;
  if (!b.mesh) b.mesh = std::make_unique<GpuMesh>();
  upload_mesh(b.mesh->vao, b.mesh->vbo, b.mesh->ebo, vertices, indices);
  b.mesh->index_count = static_cast<GLsizei>(indices.size());
  b.mesh->radius = b.radius;
  b.mesh->up_normals = up_normals;
  b.dirty = false;
}

void Renderer::evict_unused_meshes() {
  // A part whose size changes every frame (a growing blast) makes a new mesh
  // each frame; meshes nobody drew for a while go, so the cache stays small.
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame_ - it->second->last_used > options_.mesh_keep_frames) {
      free_mesh(*it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

void Renderer::check_gl_errors() {
  // glGetError hands out one flag at a time, so the loop runs until none is left. After ten
  // messages it keeps draining without logging, which stops a fault that returns each frame from
  // flooding the log; the count is not reset between frames.
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    if (gl_errors_logged_ >= 10) continue;
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", e);
    log().error(std::string("renderer: GL error ") + code + (++gl_errors_logged_ == 10 ? " (no more are told)" : ""));
  }
}

void Renderer::on_render(World& world) {
  stats_ = RenderStats{};
  if (!ready_) return;
  ++frame_;
  if (frame_ % 60 == 0) evict_unused_meshes();
  const Vec2 screen = world.screen_size();
  const auto sw = static_cast<GLsizei>(screen.x), sh = static_cast<GLsizei>(screen.y);
  shown_now_ = std::exchange(shown_, std::nullopt);
  if (!options_.trim_to_interface) shown_now_.reset();
  if (shown_now_) {
    // Kept inside the screen.
    ShownBox& b = *shown_now_;
    const int x1 = std::min(b.x + b.width, static_cast<int>(sw)), y1 = std::min(b.y + b.height, static_cast<int>(sh));
    b.x = std::max(b.x, 0);
    b.y = std::max(b.y, 0);
    b.width = std::max(x1 - b.x, 0);
    b.height = std::max(y1 - b.y, 0);
    stats_.shown_pixels = static_cast<long long>(b.width) * b.height;
    // The interface paints over all of the screen: nothing under it is drawn.
    if (stats_.shown_pixels == 0) {
      stats_.cached_meshes = meshes_.size();
      return;
    }
  } else {
    stats_.shown_pixels = static_cast<long long>(sw) * sh;
  }

  cameras_.clear();
  for (Camera* c : world.find_objects_of_type<Camera>())
    if (c->enabled()) cameras_.push_back(c);
  // Equal depths draw in creation order.
  std::sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->game_object().creation_index() < b->game_object().creation_index();
  });
  // A camera that clears the whole screen hides every camera drawn before it
  // (the kill-cam over the player's view and gun): those are not drawn at all.
  for (std::size_t i = cameras_.size(); i-- > 1;) {
    const Camera& c = *cameras_[i];
    const bool clears = c.clear_flags == CameraClear::skybox || c.clear_flags == CameraClear::solid_color;
    if (clears && c.rect.x <= 0.0f && c.rect.y <= 0.0f && c.rect.x + c.rect.z >= 1.0f && c.rect.y + c.rect.w >= 1.0f) {
      cameras_.erase(cameras_.begin(), cameras_.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (cameras_.empty()) {
    glViewport(0, 0, sw, sh);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    stats_.cached_meshes = meshes_.size();
    return;
  }

  collect(world);
  Light* light = Light::sun(world);
  RenderSettings* settings = RenderSettings::active(world);

  shadow_valid_ = false;
  const RenderQuality& quality = options_.quality;
  if (quality.shadows && std::clamp(quality.shadow_map_size, 64, 8192) != shadow_size_ &&
      !make_shadow_map(quality.shadow_map_size))
    log().error("renderer: the shadow map framebuffer is incomplete");
  if (quality.shadows && light && light->shadows) {
    // The shadow map follows the first camera that draws the world.
    for (Camera* c : cameras_)
      if (c->clear_flags == CameraClear::skybox || c->clear_flags == CameraClear::solid_color) {
        render_shadows(*c, *light, settings);
        break;
      }
  }
  // A map not kept up this frame may miss changes: the next one starts afresh.
  if (!shadow_valid_) static_shadow_valid_ = false;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Our view looks along +z, a mirror of GL's, so outside faces wind clockwise on screen.
  glFrontFace(GL_CW);
  for (Camera* c : cameras_) render_camera(*c, light, settings, world);

  // Leave a plain state for whatever draws after us (the interface).
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CCW);
  glViewport(0, 0, sw, sh);
  glBindVertexArray(0);
  glUseProgram(0);
  stats_.cached_meshes = meshes_.size();
  check_gl_errors();
}

// Casters in the light's box: the standing ones (the merged blocks and the
// standing parts too big to merge), or the moving ones.
void Renderer::draw_casters(int mask, bool standing, const Frustum& box, float texel) {
  const float texels_per_unit = 1.0f / std::max(texel, 1e-6f);
  pass_draws_.clear();
  auto each = [&](const DrawItem& item) {
    if (item.batched || item.standing != standing || !item.cast_shadows || item.color.w < 0.999f) return;
    if (!layer_in(mask, item.layer)) return;
    if (options_.frustum_culling && !sphere_visible(box, item.centre, item.radius)) return;
    pass_draws_.push_back({&item, mesh_at_size(item, texels_per_unit), glm::mat3(1.0f), {}});
  };
  for (const DrawItem& item : items_) each(item);
  if (standing)
    for (const DrawItem& item : batch_items_) each(item);
  group_pass_draws(false);
  // The single draws' program is bound on entry and on leaving.
  const GLint model_loc = depth_->at("u_model");
  bool instanced = false;
  for (const PassGroup& g : groups_) {
    const PassDraw& d = pass_draws_[group_members_[g.first_member]];
    if (g.count == 1) {
      if (instanced) glUseProgram(depth_->id);
      instanced = false;
      glBindVertexArray(d.mesh->vao);
      glUniformMatrix4fv(model_loc, 1, GL_FALSE, &d.item->model[0][0]);
      glDrawElements(GL_TRIANGLES, d.mesh->index_count, GL_UNSIGNED_INT, nullptr);
    } else {
      if (!instanced) glUseProgram(depth_instanced_->id);
      instanced = true;
      draw_instances(*d.mesh, g.first_instance, g.count);
      stats_.instanced_parts += static_cast<int>(g.count);
    }
    ++stats_.draw_calls;
    ++stats_.shadow_draw_calls;
  }
  if (instanced) glUseProgram(depth_->id);
}

std::size_t Renderer::GroupKeyHash::operator()(const GroupKey& k) const {
  std::uint64_t h = reinterpret_cast<std::uintptr_t>(k.mesh) * 0x9E3779B97F4A7C15ull;
  h = (h ^ static_cast<std::uint64_t>(k.features)) * 0x100000001B3ull;
  h = (h ^ k.detail) * 0x100000001B3ull;
  return static_cast<std::size_t>((h ^ k.detail_scale) * 0x100000001B3ull);
}

namespace {
// Per instance: model matrix, normal matrix, colour, padding.
constexpr std::size_t kInstanceFloats = 32;
}  // namespace

void Renderer::group_pass_draws(bool lit) {
  groups_.clear();
  group_members_.clear();
  instance_data_.clear();
  const std::size_t n = pass_draws_.size();
  group_of_.resize(n);
  group_index_.clear();
  for (std::size_t i = 0; i < n; ++i) {
    const PassDraw& d = pass_draws_[i];
    std::size_t g = groups_.size();
    // A merged block is a mesh of its own.
    if (options_.instancing && d.item->part) {
      const GroupKey key{d.mesh, lit ? d.features.index() : 0, lit ? d.item->detail : 0u,
                         lit ? float_bits(d.item->detail_scale) : 0u};
      g = group_index_.try_emplace(key, groups_.size()).first->second;
    }
    if (g == groups_.size()) groups_.push_back({});
    group_of_[i] = g;
    ++groups_[g].count;
  }
  // Members group by group, each group in draw order.
  std::size_t at = 0;
  for (PassGroup& g : groups_) {
    g.first_member = at;
    at += g.count;
    g.count = 0;
  }
  group_members_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    PassGroup& g = groups_[group_of_[i]];
    group_members_[g.first_member + g.count++] = i;
  }
  std::size_t instances = 0;
  for (PassGroup& g : groups_) {
    if (g.count < 2) continue;
    g.first_instance = instances;
    instances += g.count;
    for (std::size_t k = 0; k < g.count; ++k) {
      const PassDraw& d = pass_draws_[group_members_[g.first_member + k]];
      const float* model = &d.item->model[0][0];
      const float* normal = &d.normal[0][0];
      const float* color = &d.item->color[0];
      instance_data_.insert(instance_data_.end(), model, model + 16);
      instance_data_.insert(instance_data_.end(), normal, normal + 9);
      instance_data_.insert(instance_data_.end(), color, color + 4);
      instance_data_.insert(instance_data_.end(), kInstanceFloats - 29, 0.0f);
    }
  }
  if (instances == 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_data_.size() * sizeof(float)),
               instance_data_.data(), GL_STREAM_DRAW);
}

void Renderer::draw_instances(const GpuMesh& mesh, std::size_t first_instance, std::size_t count) {
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
  constexpr GLsizei stride = kInstanceFloats * sizeof(float);
  const std::size_t base = first_instance * stride;
  // Locations 2-5 the model matrix's columns, 6-8 the normal matrix's, 9 the colour.
  auto attribute = [&](GLuint location, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offset));
    glVertexAttribDivisor(location, 1);
  };
  for (GLuint c = 0; c < 4; ++c) attribute(2 + c, 4, c * 4 * sizeof(float));
  for (GLuint c = 0; c < 3; ++c) attribute(6 + c, 3, (16 + c * 3) * sizeof(float));
  attribute(9, 4, 25 * sizeof(float));
  glDrawElementsInstanced(GL_TRIANGLES, mesh.index_count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
  // The mesh's single draws read none of them.
  for (GLuint location = 2; location <= 9; ++location) glDisableVertexAttribArray(location);
}

void Renderer::render_shadows(const Camera& camera, const Light& light, const RenderSettings* settings) {
  const float reach = std::min(camera.far_clip_plane, settings ? settings->shadow_distance : 60.0f);
  if (reach <= camera.near_clip_plane) return;
  // A sphere around the shadowed slice of the view: its size does not change
  // as the camera turns, so the map does not swim.
  const Vec4 r = camera.pixel_rect();
  Vec3 corners[8];
  int n = 0;
  for (float z : {camera.near_clip_plane, reach})
    for (float sx : {r.x, r.x + r.z})
      for (float sy : {r.y, r.y + r.w}) corners[n++] = camera.screen_to_world_point(Vec3(sx, sy, z));
  Vec3 centre(0.0f);
  for (const Vec3& c : corners) centre += c / 8.0f;
  float radius = 0.0f;
  for (const Vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
  radius = std::ceil(radius);
  const float behind = 100.0f;  // casters between the sun and the view still cast

  const Vec3 dir = glm::normalize(light.direction());
  const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  const Mat4 view = glm::lookAt(Vec3(0.0f), dir, up);
  Vec3 c = Vec3(view * Vec4(centre, 1.0f));
  const int size = shadow_size_;
  const bool cached = options_.cache_shadows;
  float texel = 0.0f;
  if (cached) {
    // The box moves in steps of a sixteenth of the map (whole texels, so the
    // standing shadows do not shift) and is widened by a step, so the view's
    // slice stays inside it between steps: the standing parts' depth holds
    // while the camera walks within a step.
    radius *= 8.0f / 7.0f;
    texel = 2.0f * radius / static_cast<float>(size);
    const float step = texel * static_cast<float>(std::max(1, size / 16));
    c = glm::floor(c / step) * step;
  } else {
    texel = 2.0f * radius / static_cast<float>(size);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
  }
  const Mat4 proj = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                               -c.z - radius - behind, -c.z + radius);
  const Mat4 light_vp = proj * view;
  const Frustum box = frustum_of(light_vp);
  const int mask = camera.culling_mask;

  glViewport(0, 0, size, size);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  // Thin parts (planes, leaves of a model) cast from either side.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  glUseProgram(depth_instanced_->id);
  glUniformMatrix4fv(depth_instanced_->at("u_view_proj"), 1, GL_FALSE, &light_vp[0][0]);
  glUseProgram(depth_->id);
  glUniformMatrix4fv(depth_->at("u_view_proj"), 1, GL_FALSE, &light_vp[0][0]);

  if (!cached) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
    glClear(GL_DEPTH_BUFFER_BIT);
    draw_casters(mask, true, box, texel);
    draw_casters(mask, false, box, texel);
    stats_.shadow_map_renders = 1;
    stats_.shadow_updates = 1;
  } else {
    const ShadowFit fit{dir, c, radius, size, mask};
    const bool fresh = !static_shadow_valid_ || !(fit == static_fit_) || batches_changed_;
    if (fresh) {
      glBindFramebuffer(GL_FRAMEBUFFER, static_fbo_);
      glClear(GL_DEPTH_BUFFER_BIT);
      draw_casters(mask, true, box, texel);
      static_fit_ = fit;
      static_shadow_valid_ = true;
      stats_.shadow_map_renders = 1;
    }
    bool moving = false;
    for (const DrawItem& item : items_)
      if (!item.standing && item.cast_shadows && item.color.w >= 0.999f && layer_in(mask, item.layer) &&
          (!options_.frustum_culling || sphere_visible(box, item.centre, item.radius))) {
        moving = true;
        break;
      }
    // Unchanged standing depth and nothing moving in reach, now or the frame
    // before: the map already holds this frame's shadows.
    if (fresh || moving || dynamic_in_shadow_) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, static_fbo_);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadow_fbo_);
      glBlitFramebuffer(0, 0, size, size, 0, 0, size, size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
      glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
      if (moving) draw_casters(mask, false, box, texel);
      stats_.shadow_updates = 1;
    }
    dynamic_in_shadow_ = moving;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  const Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
  shadow_matrix_ = bias * light_vp;
  shadow_texel_ = 1.0f / static_cast<float>(size);
  shadow_box_ = box;
  shadow_valid_ = true;
}

void Renderer::render_camera(const Camera& camera, const Light* light, const RenderSettings* settings,
                             World& world) {
  const Vec4 r = camera.pixel_rect();
  if (r.z < 1.0f || r.w < 1.0f) return;
  const auto vx = static_cast<GLint>(r.x), vy = static_cast<GLint>(r.y);
  const auto vw = static_cast<GLsizei>(r.z), vh = static_cast<GLsizei>(r.w);
  // Drawn only where it shows: the viewport inside the box the interface leaves uncovered.
  GLint cx0 = vx, cy0 = vy, cx1 = vx + vw, cy1 = vy + vh;
  if (shown_now_) {
    cx0 = std::max(cx0, shown_now_->x);
    cy0 = std::max(cy0, shown_now_->y);
    cx1 = std::min(cx1, shown_now_->x + shown_now_->width);
    cy1 = std::min(cy1, shown_now_->y + shown_now_->height);
    if (cx1 <= cx0 || cy1 <= cy0) return;
  }
  ++stats_.cameras;
  glViewport(vx, vy, vw, vh);
  glScissor(cx0, cy0, cx1 - cx0, cy1 - cy0);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);

  const bool sky = camera.clear_flags == CameraClear::skybox && settings && settings->use_skybox;
  switch (camera.clear_flags) {
    case CameraClear::skybox:
    case CameraClear::solid_color: {
      const Color& bg = camera.background_color;
      glClearColor(bg.x, bg.y, bg.z, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClear::depth_only: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClear::nothing: break;
  }

  const Mat4 view_proj = camera.projection_matrix() * camera.view_matrix();
  // Parts wholly outside the drawn part of the view are culled: its frustum
  // is the view's, narrowed to the scissor box.
  Mat4 narrow(1.0f);
  const auto ndc = [](GLint p, GLint origin, GLsizei size) {
    return 2.0f * static_cast<float>(p - origin) / static_cast<float>(size) - 1.0f;
  };
  const float nx0 = ndc(cx0, vx, vw), nx1 = ndc(cx1, vx, vw), ny0 = ndc(cy0, vy, vh), ny1 = ndc(cy1, vy, vh);
  narrow[0][0] = 2.0f / (nx1 - nx0);
  narrow[3][0] = -(nx0 + nx1) / (nx1 - nx0);
  narrow[1][1] = 2.0f / (ny1 - ny0);
  narrow[3][1] = -(ny0 + ny1) / (ny1 - ny0);
  const Frustum frustum = frustum_of(narrow * view_proj);
  const Vec3 cam_pos = camera.transform().position();
  const Vec3 cam_fwd = camera.transform().forward();

  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  const Vec3 to_light = light ? -glm::normalize(light->direction()) : Vec3(0, 1, 0);
  const Vec3 light_color = light ? Vec3(light->color) * light->intensity : Vec3(0.0f);
  const Vec3 ambient = settings ? Vec3(settings->ambient_light) : Vec3(0.4f);
  const int fog_mode = settings && settings->fog && options_.quality.fog ? (settings->fog_mode == FogMode::exponential ? 1 : 2) : 0;
  const Vec3 fog_color = settings ? Vec3(settings->fog_color) : Vec3(0.0f);
  const float fog_density = settings ? std::max(0.0f, settings->fog_density) : 0.0f;
  const bool shadows = shadow_valid_ && light && light->shadows;
  const float strength = shadows ? std::clamp(light->shadow_strength, 0.0f, 1.0f) : 0.0f;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadow_tex_);

  // The view's uniforms go into a variant the first time this pass uses it.
  std::array<bool, kLitVariants> prepared{};
  Program* current = nullptr;
  auto use = [&](const LitFeatures& f) -> Program* {
    const auto i = static_cast<std::size_t>(f.index());
    Program* found = lit_program(f);
    if (!found) return nullptr;
    Program& p = *found;
    if (&p == current) return found;
    glUseProgram(p.id);
    current = &p;
    stats_.lit_variants |= std::uint64_t{1} << i;
    if (prepared[i]) return found;
    prepared[i] = true;
    glUniformMatrix4fv(p.at("u_view_proj"), 1, GL_FALSE, &view_proj[0][0]);
    glUniform3fv(p.at("u_to_light"), 1, &to_light[0]);
    glUniform3fv(p.at("u_light_color"), 1, &light_color[0]);
    glUniform3fv(p.at("u_ambient"), 1, &ambient[0]);
    glUniform3fv(p.at("u_camera_pos"), 1, &cam_pos[0]);
    if (f.fog) {
      glUniform3fv(p.at("u_fog_color"), 1, &fog_color[0]);
      glUniform1f(p.at("u_fog_density"), fog_density);
    }
    if (f.shadowed) {
      glUniformMatrix4fv(p.at("u_shadow_matrix"), 1, GL_FALSE, &shadow_matrix_[0][0]);
      glUniform1f(p.at("u_shadow_bias"), light ? light->shadow_bias : 0.0f);
      glUniform1f(p.at("u_shadow_texel"), shadow_texel_);
      glUniform1f(p.at("u_shadow_strength"), strength);
    }
    return found;
  };
  unsigned current_detail = ~0u;

  auto prepare = [&](const DrawItem& item) {
    // A merged block's vertices are in the world already.
    const glm::mat3 normal = item.part ? glm::transpose(glm::inverse(glm::mat3(item.model))) : glm::mat3(1.0f);
    const GpuMesh* mesh = item.view_mesh ? item.view_mesh : item.mesh;
    // Normals straight up stay so when the part's turn keeps its up axis upright.
    const bool flat = mesh->up_normals && normal[1].x == 0.0f && normal[1].z == 0.0f;
    // A part wholly outside the shadow map's box reads as lit from every
    // lookup, so it skips them (the far hills, most of a wide view).
    const LitFeatures f{.textured = item.detail != 0,
                        .shadowed = item.receive_shadows && strength > 0.0f &&
                                    sphere_visible(shadow_box_, item.centre, item.radius),
                        .flat = flat,
                        .fog = fog_mode};
    return PassDraw{&item, mesh, normal, f};
  };
  // The program and surface picture of a draw; null when it cannot be drawn.
  auto bind = [&](const PassDraw& d, bool instanced) -> Program* {
    LitFeatures f = d.features;
    f.instanced = instanced;
    Program* program = use(f);
    if (!program) return nullptr;
    const DrawItem& item = *d.item;
    if (item.detail != current_detail) {
      // Surface pictures go on unit 2 (0 is the shadow map, 1 the sky's).
      glActiveTexture(GL_TEXTURE2);
      glBindTexture(GL_TEXTURE_2D, item.detail);
      glActiveTexture(GL_TEXTURE0);
      current_detail = item.detail;
    }
    if (item.detail) glUniform1f(program->detail_scale, item.detail_scale);
    return program;
  };
  auto draw = [&](const PassDraw& d) {
    Program* program = bind(d, false);
    if (!program) return;
    Program& p = *program;
    const DrawItem& item = *d.item;
    glBindVertexArray(d.mesh->vao);
    glUniformMatrix4fv(p.model, 1, GL_FALSE, &item.model[0][0]);
    glUniformMatrix3fv(p.normal, 1, GL_FALSE, &d.normal[0][0]);
    glUniform4fv(p.color, 1, &item.color[0]);
    glDrawElements(GL_TRIANGLES, d.mesh->index_count, GL_UNSIGNED_INT, nullptr);
    ++stats_.draw_calls;
    ++stats_.parts_drawn;
    stats_.triangles += d.mesh->index_count / 3;
  };

  transparent_.clear();
  opaque_.clear();
  const float draw_distance = options_.quality.draw_distance;
  // Pixels a world unit covers: at unit distance for a perspective view.
  const float half_height = static_cast<float>(vh) * 0.5f;
  const float pixels_per_unit =
      camera.orthographic
          ? half_height / std::max(camera.orthographic_size, 1e-4f)
          : half_height / std::tan(glm::radians(std::clamp(camera.field_of_view, 1.0f, 179.0f)) * 0.5f);
  auto consider = [&](DrawItem& item) {
    if (item.batched || !layer_in(camera.culling_mask, item.layer)) return;
    if (options_.frustum_culling && (!sphere_visible(frustum, item.centre, item.radius) ||
                                     glm::dot(item.centre - cam_pos, cam_fwd) - item.radius > draw_distance)) {
      ++stats_.parts_culled;
      return;
    }
    const float to_centre = glm::length(item.centre - cam_pos);
    // Its size on screen from its near edge.
    const float near_edge = camera.orthographic ? 1.0f : std::max(to_centre - item.radius, camera.near_clip_plane);
    item.view_mesh = mesh_at_size(item, pixels_per_unit / std::max(near_edge, 1e-4f));
    if (item.color.w < 0.999f) {
      item.sort_depth = glm::dot(item.centre - cam_pos, cam_fwd);
      transparent_.push_back(&item);
    } else {
      // By the far edge of the bounds: near props first, the ground they
      // stand on last, so hidden ground pixels fail the depth test unshaded.
      item.sort_depth = to_centre + item.radius;
      opaque_.push_back(&item);
    }
  };
  for (DrawItem& item : items_) consider(item);
  for (DrawItem& item : batch_items_) consider(item);
  std::sort(opaque_.begin(), opaque_.end(),
            [](const DrawItem* a, const DrawItem* b) { return a->sort_depth < b->sort_depth; });
  pass_draws_.clear();
  for (const DrawItem* item : opaque_) pass_draws_.push_back(prepare(*item));
  group_pass_draws(true);
  for (const PassGroup& g : groups_) {
    const PassDraw& d = pass_draws_[group_members_[g.first_member]];
    if (g.count == 1) {
      draw(d);
      continue;
    }
    if (!bind(d, true)) continue;
    draw_instances(*d.mesh, g.first_instance, g.count);
    ++stats_.draw_calls;
    stats_.parts_drawn += static_cast<int>(g.count);
    stats_.instanced_parts += static_cast<int>(g.count);
    stats_.triangles += static_cast<long long>(g.count) * (d.mesh->index_count / 3);
  }
  // The sky goes in after the solid parts, at the far plane, so only the
  // pixels they left uncovered pay for it.
  if (sky) draw_sky(camera, light, *settings, world);
  current = nullptr;  // the sky's program is bound now
  if (!transparent_.empty()) {
    // Far to near, blended, without hiding each other in depth.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const DrawItem* a, const DrawItem* b) { return a->sort_depth > b->sort_depth; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const DrawItem* item : transparent_) draw(prepare(*item));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
}

void Renderer::draw_sky(const Camera& camera, const Light* light, const RenderSettings& settings,
                        World& world) {
  const SkyMaterial& m = settings.skybox;
  const Vec3 top(m.top_color), horizon(m.horizon_color), bottom(m.bottom_color);
  const float clouds = std::clamp(m.get_float("_Clouds", 0.0f), 0.0f, 1.0f);
  const unsigned tex = m.texture.empty() ? 0u : sky_texture(world, m.texture.path);
  // Only the clouds' noise is worth a bake; a plain gradient costs less
  // than the lookup.
  bool baked = false;
  if (!tex && clouds > 0.0f && options_.bake_sky && !sky_bake_failed_) {
    const std::array<float, 10> key{top.x, top.y, top.z, horizon.x, horizon.y, horizon.z,
                                    bottom.x, bottom.y, bottom.z, clouds};
    baked = (sky_baked_ && key == sky_key_) || bake_sky(key);
  }
  const Transform& t = camera.transform();
  const float tan_half = std::tan(glm::radians(std::clamp(camera.field_of_view, 1.0f, 179.0f)) * 0.5f);
  const Vec3 right = t.right() * (tan_half * camera.aspect());
  const Vec3 up = t.up() * tan_half;
  const Vec3 forward = t.forward();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  Program& sky = *sky_[baked ? kSkyCube : tex ? kSkyPanorama : clouds > 0.0f ? kSkyClouds : kSkyGradient];
  glUseProgram(sky.id);
  glUniform3fv(sky.at("u_right"), 1, &right[0]);
  glUniform3fv(sky.at("u_up"), 1, &up[0]);
  glUniform3fv(sky.at("u_forward"), 1, &forward[0]);
  glUniform3fv(sky.at("u_top"), 1, &top[0]);
  glUniform3fv(sky.at("u_horizon"), 1, &horizon[0]);
  glUniform3fv(sky.at("u_bottom"), 1, &bottom[0]);
  glUniform1f(sky.at("u_clouds"), clouds);
  glUniform1f(sky.at("u_rotation"), glm::radians(m.get_float("_Rotation", 0.0f)));
  glUniform1f(sky.at("u_exposure"), m.get_float("_Exposure", 1.0f));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, tex);
  glActiveTexture(GL_TEXTURE3);
  glBindTexture(GL_TEXTURE_CUBE_MAP, baked ? sky_cube_ : 0);
  glActiveTexture(GL_TEXTURE0);
  const Vec3 to_sun = light ? -glm::normalize(light->direction()) : Vec3(0, 1, 0);
  const Vec3 sun_color = light ? Vec3(light->color) * light->intensity : Vec3(0.0f);
  glUniform3fv(sky.at("u_to_sun"), 1, &to_sun[0]);
  glUniform3fv(sky.at("u_sun_color"), 1, &sun_color[0]);
  glBindVertexArray(empty_vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.draw_calls;
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

bool Renderer::bake_sky(const std::array<float, 10>& key) {
  // A face of 256 texels spans a right angle: two or three of the view's
  // pixels a texel at 1280 wide, which the soft clouds and gradient do not
  // show (even through the scope), in a quarter of 512's memory (6 MB there).
  constexpr int kFace = 256;
  if (!sky_cube_) {
    glGenTextures(1, &sky_cube_);
    glBindTexture(GL_TEXTURE_CUBE_MAP, sky_cube_);
    for (int face = 0; face < 6; ++face)
      glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, kFace, kFace, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   nullptr);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    glGenFramebuffers(1, &sky_fbo_);
  }
  // Each face's view: the direction through a texel of the face (the cube
  // map's own axes, t running down the picture's rows).
  struct Face {
    Vec3 forward, right, up;
  };
  static const Face faces[6] = {
      {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, 0, 1}, {1, 0, 0}, {0, -1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, -1, 0}},
  };
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST), depth = glIsEnabled(GL_DEPTH_TEST),
                  cull = glIsEnabled(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);  // the camera passes wind the other way
  glBindFramebuffer(GL_FRAMEBUFFER, sky_fbo_);
  glViewport(0, 0, kFace, kFace);
  Program& sky = *sky_[kSkyBake];
  glUseProgram(sky.id);
  const Vec3 top(key[0], key[1], key[2]), horizon(key[3], key[4], key[5]), bottom(key[6], key[7], key[8]);
  glUniform3fv(sky.at("u_top"), 1, &top[0]);
  glUniform3fv(sky.at("u_horizon"), 1, &horizon[0]);
  glUniform3fv(sky.at("u_bottom"), 1, &bottom[0]);
  glUniform1f(sky.at("u_clouds"), key[9]);
  glUniform1f(sky.at("u_rotation"), 0.0f);
  glActiveTexture(GL_TEXTURE3);
  glBindTexture(GL_TEXTURE_CUBE_MAP, 0);  // not read while it is drawn into
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(empty_vao_);
  bool ok = true;
  for (int face = 0; face < 6 && ok; ++face) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, sky_cube_,
                           0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      ok = false;
      break;
    }
    glUniform3fv(sky.at("u_forward"), 1, &faces[face].forward[0]);
    glUniform3fv(sky.at("u_right"), 1, &faces[face].right[0]);
    glUniform3fv(sky.at("u_up"), 1, &faces[face].up[0]);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.draw_calls;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  if (scissor) glEnable(GL_SCISSOR_TEST);
  if (depth) glEnable(GL_DEPTH_TEST);
  if (cull) glEnable(GL_CULL_FACE);
  ++stats_.sky_bakes;
  sky_baked_ = ok;
  sky_bake_failed_ = !ok;
  sky_key_ = key;
  if (!ok) log().warning("sky: the cloud cube cannot be drawn into; the clouds are drawn per pixel");
  return ok;
}

unsigned Renderer::sky_texture(World& world, const std::string& picture, bool tile) {
  const std::string key = tile ? "tile:" + picture : picture;
  auto it = sky_textures_.find(key);
  if (it != sky_textures_.end()) return it->second->id;
  auto entry = std::make_unique<SkyTexture>();
  std::string error;
  PixelImage image;
  const char* what = tile ? "texture" : "sky";
  const auto file = world.content() ? world.content()->resolve(AssetKind::picture, picture)
                                    : std::filesystem::path();
  if (file.empty()) {
    log().error(std::string(what) + ": no picture file for \"" + picture + "\"");
  } else if (file.extension() != ".png") {
    log().error(std::string(what) + ": " + file.string() + ": only PNG pictures are drawn");
  } else if (!read_png(file.string(), image, error)) {
    log().error(std::string(what) + ": " + error);
  } else {
    glGenTextures(1, &entry->id);
    glBindTexture(GL_TEXTURE_2D, entry->id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, tile ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    // Ground seen at a slant stays sharp where the driver can filter so.
    if (tile && !software_gl_ &&
        (epoxy_gl_version() >= 46 || epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")))
      glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 4.0f);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  const unsigned id = entry->id;
  sky_textures_.emplace(key, std::move(entry));
  return id;
}

}  // namespace brack
