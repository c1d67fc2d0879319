/*
 * Uploads a frame's vertices into one stream buffer and draws them batch by batch with a single
 * shader, in list order and alpha-blended. init() must succeed before draw() is used, and
 * release() must run while the context is current, because the destructor deletes nothing.
 * Textures are made during the draw when first needed: file pictures stay cached by name until
 * release, run-time pictures are dropped at the first draw after their pixels are freed, and the
 * glyph texture follows the CPU atlas.
 */
#include "platform/ui/ui_renderer.h"

#include <epoxy/gl.h>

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

// Mode 1 reads the red channel as glyph coverage and takes the colour from the vertex alone. Mode
// 0 multiplies all four channels.
const char* const kFragment = R"(
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_tex;
uniform int u_mode;
out vec4 o_color;
void main() {
  vec4 t = texture(u_tex, v_uv);
  if (u_mode == 1) o_color = vec4(v_color.rgb, v_color.a * t.r);
  else o_color = v_color * t;
}
)";

GLuint make_texture(GLint internal, GLenum format, int w, int h, const void* pixels) {
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  // Rows are packed without gaps. With GL's default alignment of 4, a one-channel image 5 pixels
  // wide would be read as if its rows were 8 bytes apart.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
  // The default minifying filter needs mipmaps; none are made here, so the texture would be
  // incomplete without this.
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

bool UiRenderer::init() {
  std::string error;
  program_ = link_gl_program(kVertex, kFragment, error);
  if (!program_) {
    log().error("ui: " + error);
    release();
    return false;
  }
  u_screen_ = glGetUniformLocation(program_, "u_screen");
  u_tex_ = glGetUniformLocation(program_, "u_tex");
  u_mode_ = glGetUniformLocation(program_, "u_mode");

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  // The vertex array remembers the attribute layout and the buffer bound when each pointer is set.
  // draw() later resizes that same buffer object, so the pointers set here stay valid.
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
  // One opaque white texel: multiplying by it leaves the vertex colour unchanged, so plain fills
  // use the same shader path as pictures. It also stands in for pictures that cannot be loaded.
  white_ = make_texture(GL_RGBA8, GL_RGBA, 1, 1, white);
  return glGetError() == GL_NO_ERROR;
}

// Zeroes the names and sizes along with deleting the objects, so a second call deletes nothing,
// and after another init() the vertex store and the atlas texture are made anew.
void UiRenderer::release() {
  for (auto& [file, tex] : pictures_) glDeleteTextures(1, &tex);
  pictures_.clear();
  for (auto& [key, r] : runtime_) glDeleteTextures(1, &r.texture);
  runtime_.clear();
  if (white_) glDeleteTextures(1, &white_);
  if (atlas_tex_) glDeleteTextures(1, &atlas_tex_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
  white_ = atlas_tex_ = vbo_ = vao_ = program_ = 0;
  atlas_size_ = 0;
  vbo_capacity_ = 0;
}

// A failed load is stored as texture 0, so a broken file is read and logged once and then drawn
// white. A file that changes on disk is not read again before release().
unsigned UiRenderer::picture_texture(const std::string& file) {
  if (auto it = pictures_.find(file); it != pictures_.end()) return it->second ? it->second : white_;
  PictureData pic;
  std::string error;
  GLuint tex = 0;
  if (load_picture_file(file, pic, error)) tex = make_texture(GL_RGBA8, GL_RGBA, pic.width, pic.height, pic.rgba.data());
  else log().error("ui: " + error);  // once: the failure is remembered
  pictures_.emplace(file, tex);
  return tex ? tex : white_;
}

// The cache key is the address, which is not enough by itself: after a picture is freed, another
// may be allocated in the same place. The weak pointer tells them apart, since locking it yields
// null once the first is gone. `pixels` must not be null.
unsigned UiRenderer::runtime_texture(const std::shared_ptr<const PictureData>& pixels) {
  if (auto it = runtime_.find(pixels.get()); it != runtime_.end()) {
    if (it->second.source.lock() == pixels) return it->second.texture;
    glDeleteTextures(1, &it->second.texture);  // the address was reused by a new picture
    runtime_.erase(it);
  }
  // GL reads width * height * 4 bytes from the vector, so a shorter one would be read past its
  // end; 64x64 needs 16384 bytes. A refused picture is not cached and is checked again at its next
  // use.
  const bool valid = pixels->width > 0 && pixels->height > 0 &&
                     pixels->width <= kMaxPictureSide && pixels->height <= kMaxPictureSide &&
                     pixels->rgba.size() >= static_cast<std::size_t>(pixels->width) * pixels->height * 4;
  if (!valid) return white_;
  GLuint tex = make_texture(GL_RGBA8, GL_RGBA, pixels->width, pixels->height, pixels->rgba.data());
  runtime_.emplace(pixels.get(), Runtime{pixels, tex});
  return tex;
}

// The sweep of dead pictures comes before the early return, so their textures are freed even while
// there is nothing to draw.
void UiRenderer::draw(const UiDrawList& list, GlyphAtlas& atlas, Vec2 screen, ContentLibrary*) {
  // Pictures made at run time that nobody holds any more.
  for (auto it = runtime_.begin(); it != runtime_.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.texture);
      it = runtime_.erase(it);
    } else {
      ++it;
    }
  }
  if (list.vertices.empty() || list.batches.empty() || screen.x <= 0.0f || screen.y <= 0.0f) return;

  // The atlas texture follows the CPU copy: whole on first use, then the
  // rows that changed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // A partial update cannot change a texture's size, so an atlas of another size gets a new
  // texture.
  if (!atlas_tex_ || atlas_size_ != atlas.size()) {
    if (atlas_tex_) glDeleteTextures(1, &atlas_tex_);
    atlas_tex_ = make_texture(GL_R8, GL_RED, atlas.size(), atlas.size(), atlas.pixels().data());
    atlas_size_ = atlas.size();
    atlas.mark_clean();
  } else if (atlas.dirty()) {
    glBindTexture(GL_TEXTURE_2D, atlas_tex_);
    // The maximum row counts as one past the last: with rows 10 to 14 the upload covers four rows,
    // starting at byte 10 * size. Full-width rows keep the source bytes contiguous.
    const int first = atlas.dirty_min_row(), rows = atlas.dirty_max_row() - first;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, atlas.size(), rows, GL_RED, GL_UNSIGNED_BYTE,
                    atlas.pixels().data() + static_cast<std::ptrdiff_t>(first) * atlas.size());
    atlas.mark_clean();
  }

  // Keep the 3D renderer's state as it left it.
  const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), blend = glIsEnabled(GL_BLEND),
                  cull = glIsEnabled(GL_CULL_FACE), scissor = glIsEnabled(GL_SCISSOR_TEST);
  GLint src_rgb = 0, dst_rgb = 0, src_a = 0, dst_a = 0, program = 0, vao = 0, active = 0;
  glGetIntegerv(GL_BLEND_SRC_RGB, &src_rgb);
  glGetIntegerv(GL_BLEND_DST_RGB, &dst_rgb);
  glGetIntegerv(GL_BLEND_SRC_ALPHA, &src_a);
  glGetIntegerv(GL_BLEND_DST_ALPHA, &dst_a);
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);

  glDisable(GL_DEPTH_TEST);
  // A negative scale mirrors a widget and flips its triangles' winding, which culling could drop.
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // Alpha uses factor ONE so that coverage accumulates: 0.5 drawn over 0.5 leaves 0.75, where
  // weighting it by itself would leave 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  glUseProgram(program_);
  // The vertex shader divides by this to reach clip space: on a screen 1080 wide, x = 540 becomes
  // 0 and x = 1080 becomes 1.
  glUniform2f(u_screen_, screen.x, screen.y);
  glUniform1i(u_tex_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const std::size_t bytes = list.vertices.size() * sizeof(UiVertex);
  // The upload below cannot grow the store. Doubling leaves headroom, so a list that grows slowly
  // does not reallocate every frame: 30000 bytes reserve 60000.
  if (bytes > vbo_capacity_) {
    vbo_capacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbo_capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.vertices.data());

  for (const UiBatch& b : list.batches) {
    if (b.count == 0) continue;
    GLuint tex = white_;
    int mode = 0;
    if (b.kind == UiTextureKind::glyphs) {
      tex = atlas_tex_;
      mode = 1;
    } else if (b.kind == UiTextureKind::picture) {
      tex = b.pixels ? runtime_texture(b.pixels) : picture_texture(b.picture);
    }
    // Bound after the lookup, which may have created a texture and left that one bound.
    glBindTexture(GL_TEXTURE_2D, tex);
    glUniform1i(u_mode_, mode);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
  }

  glBindVertexArray(static_cast<GLuint>(vao));
  glUseProgram(static_cast<GLuint>(program));
  glActiveTexture(static_cast<GLenum>(active));
  glBlendFuncSeparate(static_cast<GLenum>(src_rgb), static_cast<GLenum>(dst_rgb),
                      static_cast<GLenum>(src_a), static_cast<GLenum>(dst_a));
  // Only settings that differ from the ones this draw made need action: depth, culling and scissor
  // were turned off, blending on.
  if (depth) glEnable(GL_DEPTH_TEST);
  if (!blend) glDisable(GL_BLEND);
  if (cull) glEnable(GL_CULL_FACE);
  if (scissor) glEnable(GL_SCISSOR_TEST);
}

}  // namespace brack
