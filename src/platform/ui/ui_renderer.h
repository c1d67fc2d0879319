// The interface's own small GL pipeline: one shader (shaped to the GLES 3.0
// subset), one stream buffer, a white texture for plain colour, the glyph
// atlas and one texture per picture. Only used with a GL context current.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/glyph_atlas.h"
#include "platform/ui/ui_geometry.h"

namespace brack {

class ContentLibrary;

class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Compiles the shader and makes the buffers; false (with log lines) on failure.
  bool init();
  // Draws the list over whatever is in the bound framebuffer; positions are
  // screen pixels of a screen of `screen` size (mapped onto the viewport).
  void draw(const UiDrawList& list, GlyphAtlas& atlas, Vec2 screen, ContentLibrary* content);
  // Deletes every GL object (the context must be current).
  void release();

 private:
  unsigned picture_texture(const std::string& file);
  // Where the picture is clear (see clear_bands); empty until it is loaded.
  const std::vector<Rect>& picture_clear(const std::string& file) const;
  unsigned runtime_texture(const std::shared_ptr<const PictureData>& pixels);

  static constexpr int kPrograms = 3;  // by UiTextureKind
  unsigned programs_[kPrograms] = {};
  int u_screen_[kPrograms] = {-1, -1, -1};
  unsigned vao_ = 0, vbo_ = 0, white_ = 0, atlas_tex_ = 0;
  int atlas_size_ = 0;
  std::size_t vbo_capacity_ = 0;
  struct Picture {
    unsigned texture = 0;      // 0: could not be loaded
    std::vector<Rect> clear;   // a picture's clear middle is not drawn at all
  };
  std::map<std::string, Picture, std::less<>> pictures_;
  std::vector<UiVertex> carved_;  // this frame's list with the clear parts cut out
  std::vector<UiBatch> carved_batches_;
  struct Runtime {
    std::weak_ptr<const PictureData> source;
    unsigned texture = 0;
  };
  std::map<const PictureData*, Runtime> runtime_;
};

}  // namespace brack
