/*
 * Draws a frame's interface triangles, batch by batch, into the framebuffer that is bound. init()
 * links one program per batch kind and makes the vertex array, the stream buffer and a white
 * texel, and it must succeed before draw() is used. Each draw() frees textures whose run-time
 * pictures are gone, brings the atlas texture up to date, cuts clear areas out of wide pictures,
 * uploads the vertices in one go and issues the batches in list order. Picture textures are made
 * at first use and kept until release(), so every call needs the same GL context current.
 */
#include "platform/ui/ui_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/gl_program.h"
#include "platform/ui/ui_picture.h"

namespace brack {

namespace {

// Written once for both desktop GL 3.3 and GLES 3.0 (see gl_program.h).
const char* const kVertex = R"(
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_pos / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A program for each kind of batch (plain colour, pictures, glyphs) rather
// than one with a branch: the software rasterizer would work every side for
// every pixel, and plain colour needs no texture at all.
const char* const kFragment = R"(
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_tex;
out vec4 o_color;
void main() {
#if defined(GLYPHS)
  o_color = vec4(v_color.rgb, v_color.a * texture(u_tex, v_uv).r);
#elif defined(PLAIN)
  o_color = v_color;
#else
  o_color = v_color * texture(u_tex, v_uv);
#endif
}
)";

// Leaves the new texture bound on the active unit. Rows are read as tightly packed: with GL's
// default alignment of 4, a one-byte-per-pixel image 5 wide would be read as 8 bytes a row and
// come out skewed.
GLuint make_texture(GLint internal, GLenum format, int w, int h, const void* pixels) {
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
  // No mipmaps are uploaded, and GL's default minifying filter needs them: without this line the
  // texture would be incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return tex;
}

}  // namespace

UiRenderer::~UiRenderer() {
  // Without a context there is nothing to delete through; release() should
  // have run while the context lived.
}

// On a link failure the programs linked so far are deleted again through release(), which skips
// names that are still 0.
bool UiRenderer::init() {
  std::string error;
  // In UiTextureKind's order: white, picture, glyphs.
  const char* const defines[kPrograms] = {"#define PLAIN\n", "", "#define GLYPHS\n"};
  for (int i = 0; i < kPrograms; ++i) {
    programs_[i] = link_gl_program(kVertex, kFragment, error, defines[i]);
    if (!programs_[i]) {
      log().error("ui: " + error);
      release();
      return false;
    }
    glUseProgram(programs_[i]);
    // glUniform1i acts on the program in use, hence the glUseProgram before it. The plain program
    // never samples u_tex, so its location may be -1, which GL ignores.
    glUniform1i(glGetUniformLocation(programs_[i], "u_tex"), 0);
    u_screen_[i] = glGetUniformLocation(programs_[i], "u_screen");
  }
  glUseProgram(0);

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  // glVertexAttribPointer records the buffer bound at that moment, so the vertex buffer has to be
  // bound before the three pointers are set. draw() then gets the whole layout back by binding the
  // vertex array.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);

  const unsigned char white[4] = {255, 255, 255, 255};
  // Also stands in for pictures that could not be loaded: the vertex colour times white is the
  // vertex colour, so such a widget shows as a plain tinted rectangle.
  white_ = make_texture(GL_RGBA8, GL_RGBA, 1, 1, white);
  return glGetError() == GL_NO_ERROR;
}

// Names and sizes go back to 0, so a second call deletes nothing twice. The zeroed sizes also make
// a later draw() allocate the buffer and upload the whole atlas again.
void UiRenderer::release() {
  // Entries of failed loads hold texture 0, which glDeleteTextures ignores.
  for (auto& [file, pic] : pictures_) glDeleteTextures(1, &pic.texture);
  pictures_.clear();
  for (auto& [key, r] : runtime_) glDeleteTextures(1, &r.texture);
  runtime_.clear();
  if (white_) glDeleteTextures(1, &white_);
  if (atlas_tex_) glDeleteTextures(1, &atlas_tex_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  for (unsigned& p : programs_) {
    if (p) glDeleteProgram(p);
    p = 0;
  }
  white_ = atlas_tex_ = vbo_ = vao_ = 0;
  atlas_size_ = 0;
  vbo_capacity_ = 0;
}

// A failed file is stored too, with texture 0, so later calls find the entry and answer with white
// without reading the file again.
unsigned UiRenderer::picture_texture(const std::string& file) {
  if (auto it = pictures_.find(file); it != pictures_.end()) return it->second.texture ? it->second.texture : white_;
  PictureData pic;
  std::string error;
  Picture entry;
  if (load_picture_file(file, pic, error)) {
    entry.texture = make_texture(GL_RGBA8, GL_RGBA, pic.width, pic.height, pic.rgba.data());
    entry.clear = clear_bands(pic);
  } else {
    log().error("ui: " + error);  // once: the failure is remembered
  }
  const unsigned tex = entry.texture;
  pictures_.emplace(file, std::move(entry));
  return tex ? tex : white_;
}

// The reference points into the map entry. Adding other pictures does not move std::map nodes, so
// it holds until release() clears the map.
const std::vector<Rect>& UiRenderer::picture_clear(const std::string& file) const {
  static const std::vector<Rect> none;
  auto it = pictures_.find(file);
  return it != pictures_.end() ? it->second.clear : none;
}

// Entries are keyed by address but hold only a weak pointer, so the cache does not keep pixels
// alive. The address alone proves nothing once a picture has been freed, hence the comparison with
// the locked source. The upload happens once per object: pixels changed in place afterwards do not
// reach the texture. `pixels` must not be null.
unsigned UiRenderer::runtime_texture(const std::shared_ptr<const PictureData>& pixels) {
  if (auto it = runtime_.find(pixels.get()); it != runtime_.end()) {
    if (it->second.source.lock() == pixels) return it->second.texture;
    glDeleteTextures(1, &it->second.texture);  // the address was reused by a new picture
    runtime_.erase(it);
  }
  // glTexImage2D reads width * height * 4 bytes whatever the vector holds, so a 2 x 3 picture
  // needs at least 24 bytes. A refused picture is not remembered and is checked again at its next
  // use.
  const bool valid = pixels->width > 0 && pixels->height > 0 &&
                     pixels->width <= kMaxPictureSide && pixels->height <= kMaxPictureSide &&
                     pixels->rgba.size() >= static_cast<std::size_t>(pixels->width) * pixels->height * 4;
  if (!valid) return white_;
  GLuint tex = make_texture(GL_RGBA8, GL_RGBA, pixels->width, pixels->height, pixels->rgba.data());
  runtime_.emplace(pixels.get(), Runtime{pixels, tex});
  return tex;
}

void UiRenderer::draw(const UiDrawList& list, GlyphAtlas& atlas, Vec2 screen, ContentLibrary*) {
  // Pictures made at run time that nobody holds any more.
  for (auto it = runtime_.begin(); it != runtime_.end();) {
    // This runs before the early return below, so textures are freed even in frames that draw
    // nothing.
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.texture);
      it = runtime_.erase(it);
    } else {
      ++it;
    }
  }
  // The vertex shader divides by the screen size, so a zero side must not get that far. Atlas
  // changes stay marked dirty and are uploaded by the next draw that passes.
  if (list.vertices.empty() || list.batches.empty() || screen.x <= 0.0f || screen.y <= 0.0f) return;

  // The atlas texture follows the CPU copy: whole on first use, then the
  // rows that changed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (!atlas_tex_ || atlas_size_ != atlas.size()) {
    if (atlas_tex_) glDeleteTextures(1, &atlas_tex_);
    // One red byte per pixel, which the glyph program reads as coverage through `.r`.
    atlas_tex_ = make_texture(GL_R8, GL_RED, atlas.size(), atlas.size(), atlas.pixels().data());
    atlas_size_ = atlas.size();
    atlas.mark_clean();
  } else if (atlas.dirty()) {
    glBindTexture(GL_TEXTURE_2D, atlas_tex_);
    // The last dirty row is exclusive. With rows 10 to 14 and an atlas 512 wide, 4 rows are sent
    // and the source starts at byte 10 * 512 = 5120.
    const int first = atlas.dirty_min_row(), rows = atlas.dirty_max_row() - first;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, atlas.size(), rows, GL_RED, GL_UNSIGNED_BYTE,
                    atlas.pixels().data() + static_cast<std::ptrdiff_t>(first) * atlas.size());
    atlas.mark_clean();
  }

  // Keep the 3D renderer's state as it left it.
  const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), blend = glIsEnabled(GL_BLEND),
                  cull = glIsEnabled(GL_CULL_FACE), scissor = glIsEnabled(GL_SCISSOR_TEST);
  // Read before the first change below, because the end of this function puts these values back.
  GLint src_rgb = 0, dst_rgb = 0, src_a = 0, dst_a = 0, program = 0, vao = 0, active = 0;
  glGetIntegerv(GL_BLEND_SRC_RGB, &src_rgb);
  glGetIntegerv(GL_BLEND_DST_RGB, &dst_rgb);
  glGetIntegerv(GL_BLEND_SRC_ALPHA, &src_a);
  glGetIntegerv(GL_BLEND_DST_ALPHA, &dst_a);
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: drawing alpha 0.5 over 1
  // gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  // A picture drawn over a wide area with a clear middle (the vignette
  // round the whole screen) is drawn as a frame round the middle: blending
  // clear texels changes no pixel, and the software rasterizer pays for
  // every pixel a draw covers. Small pictures are not worth the cut.
  const float min_area = 0.02f * screen.x * screen.y;
  // Takes the first and third of a quad's six vertices as opposite corners. On a 1000 x 2000
  // screen the limit is 40000 pixels, so a 300 x 200 quad is wide and a 100 x 100 one is not.
  auto wide_quad = [&](const UiVertex* q) {
    const Vec2 d = q[2].position - q[0].position;
    return std::abs(d.x * d.y) >= min_area;
  };
  // Only pictures from files qualify, because clear areas are not worked out for run-time ones.
  // The vertex count must be whole quads of six, and one wide quad is enough.
  auto cuttable = [&](const UiBatch& b) {
    if (b.kind != UiTextureKind::picture || b.pixels || b.count == 0 || b.count % 6 != 0) return false;
    bool wide = false;
    for (std::size_t i = b.first; i < b.first + b.count && !wide; i += 6) wide = wide_quad(&list.vertices[i]);
    if (!wide) return false;
    picture_texture(b.picture);  // loaded, so its clear parts are known
    return !picture_clear(b.picture).empty();
  };
  // The caller's list is used as it is unless something can be cut, which saves copying the
  // vertices in ordinary frames.
  const std::vector<UiVertex>* vertices = &list.vertices;
  const std::vector<UiBatch>* batches = &list.batches;
  if (std::any_of(list.batches.begin(), list.batches.end(), cuttable)) {
    carved_.clear();
    carved_batches_.clear();
    for (const UiBatch& b : list.batches) {
      UiBatch c = b;
      // Cutting changes vertex counts, so each batch gets a new start. If a first batch of 6
      // vertices becomes four quads, the next one starts at 24 instead of 6.
      c.first = carved_.size();
      const UiVertex* first = list.vertices.data() + b.first;
      if (cuttable(b)) {
        const std::vector<Rect>& clear = picture_clear(b.picture);
        // Quads that are too small, or that append_without_clear turns down, are copied whole.
        for (const UiVertex* q = first; q < first + b.count; q += 6)
          if (!wide_quad(q) || !append_without_clear(carved_, q, clear)) carved_.insert(carved_.end(), q, q + 6);
      } else {
        carved_.insert(carved_.end(), first, first + b.count);
      }
      c.count = carved_.size() - c.first;
      carved_batches_.push_back(std::move(c));
    }
    vertices = &carved_;
    batches = &carved_batches_;
  }

  // Uniform values belong to a program, so each one needs the screen size. Setting them all here
  // leaves only program switches for the batch loop.
  for (int i = 0; i < kPrograms; ++i) {
    glUseProgram(programs_[i]);
    glUniform2f(u_screen_[i], screen.x, screen.y);
  }
  // The loop above leaves the last program in use, so tracking starts from that one.
  unsigned bound = programs_[kPrograms - 1];
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  // The array buffer binding is not part of the vertex array's state, and the uploads below need
  // it.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const std::size_t bytes = vertices->size() * sizeof(UiVertex);
  // Doubling keeps reallocation rare: a need of 10000 bytes against a capacity of 8000 allocates
  // 20000. The buffer does not shrink until release().
  if (bytes > vbo_capacity_) {
    vbo_capacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbo_capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices->data());

  // Batches keep their order because later ones blend over earlier ones.
  for (const UiBatch& b : *batches) {
    if (b.count == 0) continue;
    GLuint tex = white_;
    if (b.kind == UiTextureKind::glyphs) tex = atlas_tex_;
    else if (b.kind == UiTextureKind::picture) tex = b.pixels ? runtime_texture(b.pixels) : picture_texture(b.picture);
    // Bound after the lookup, since making a texture changes the binding.
    glBindTexture(GL_TEXTURE_2D, tex);
    // The kind is the index into programs_, so the enum's values and the order of the defines in
    // init() must agree.
    const unsigned want = programs_[static_cast<int>(b.kind)];
    if (want != bound) {
      glUseProgram(want);
      bound = want;
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
  }

  glBindVertexArray(static_cast<GLuint>(vao));
  glUseProgram(static_cast<GLuint>(program));
  glActiveTexture(static_cast<GLenum>(active));
  glBlendFuncSeparate(static_cast<GLenum>(src_rgb), static_cast<GLenum>(dst_rgb),
                      static_cast<GLenum>(src_a), static_cast<GLenum>(dst_a));
  // Depth test, culling and scissor were switched off above and blending on, so each needs only
  // the opposite step, and only if it was different before.
  if (depth) glEnable(GL_DEPTH_TEST);
  if (!blend) glDisable(GL_BLEND);
  if (cull) glEnable(GL_CULL_FACE);
  if (scissor) glEnable(GL_SCISSOR_TEST);
}

}  // namespace brack
