// A text or picture of the menus in the player's language: `texts` and
// `textures` hold one entry per language number (1 English, 2 French,
// 3 Spanish, 4 German, 5 Arabic; 0 is not used), and the entry of the
// class-wide `language_number` is shown. Arabic is laid out right to left
// with its letters joined.
//
// Scene fields: `texts`, `textures`; the Text and Image on the same object
// (either may be absent).
#pragma once

#include <string>
#include <vector>

#include "platform/core/asset_ref.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class Image;
class PrefStore;
class Text;

class language_changer : public Behaviour {
  BRACK_BEHAVIOUR(language_changer)
 public:
  static void reflect(TypeBuilder<language_changer>& t);

  static constexpr int kDefaultLanguage = 1;
  static constexpr int kArabic = 5;

  static int language_number;
  std::vector<std::string> texts;
  std::vector<PictureRef> textures;
  Ref<Text> text;
  Ref<Image> image;

  void awake() override;
  void on_enable() override;
  void start() override;
  void change_runtime();

  // Reads "language_selected" (creating it with 1) into language_number.
  static void read_stored_language(PrefStore& prefs);
  // Every language_changer in the world shows the current language now.
  static void apply_everywhere(World& world);
};

}  // namespace brack
