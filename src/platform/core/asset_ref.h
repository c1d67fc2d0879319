// References from content to other content files, by content path
// ("templates/player_bullet", "models/soldier", "sounds/shot"). Loading checks
// that the file exists; each kind says where it lives and how it ends.
#pragma once

#include <memory>
#include <string>

namespace brack {

class Template;

enum class AssetKind { model, sound, animator, picture, font, config };

// Folder-less content path of one kind; empty means "none set".
template <AssetKind K>
struct AssetRef {
  std::string path;
  bool empty() const { return path.empty(); }
  explicit operator bool() const { return !path.empty(); }
  friend bool operator==(const AssetRef&, const AssetRef&) = default;
};

using ModelRef = AssetRef<AssetKind::model>;
using SoundRef = AssetRef<AssetKind::sound>;
using AnimatorRef = AssetRef<AssetKind::animator>;
using PictureRef = AssetRef<AssetKind::picture>;
using FontRef = AssetRef<AssetKind::font>;
using ConfigRef = AssetRef<AssetKind::config>;

// A template file, parsed and checked when the referring content loads.
struct TemplateRef {
  std::string path;
  std::shared_ptr<const Template> tmpl;
  bool empty() const { return !tmpl; }
  explicit operator bool() const { return static_cast<bool>(tmpl); }
};

// A template named now and read when it is first used: for a table of many
// templates of which one run uses one (an environment per level number).
// Reading the field checks only that the file is there; the template itself
// is parsed and checked when taken (ContentLibrary::take), and the shipped
// content test checks every one of them.
struct DeferredTemplateRef {
  std::string path;
  bool empty() const { return path.empty(); }
  explicit operator bool() const { return !path.empty(); }
};

// The folder under content/ and the accepted endings of a kind.
struct AssetKindInfo {
  const char* name;
  const char* extensions[3];
};
const AssetKindInfo& asset_kind_info(AssetKind kind);

}  // namespace brack
