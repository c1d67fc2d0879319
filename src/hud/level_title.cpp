/*
 * Looks up the current level's title and brief once, at start, and writes them into the Text
 * components of two configured objects.
 */
#include "hud/level_title.h"

#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace brack {

void level_title::reflect(TypeBuilder<level_title>& t) {
  t.field("titles", &level_title::titles)
      .field("briefs", &level_title::briefs)
      .field("title", &level_title::title)
      .field("brief", &level_title::brief);
}
BRACK_REGISTER(level_title)

namespace {

void show(const ObjectRef& holder, const std::vector<std::string>& texts, int level) {
  // A list needs two entries to cover level 1; testing level < 1 first keeps a negative from
  // becoming a huge index.
  if (!holder || level < 1 || static_cast<std::size_t>(level) >= texts.size()) return;
  if (auto* text = holder->get_component<Text>()) text->text = texts[static_cast<std::size_t>(level)];
}

}  // namespace

void level_title::start() {
  const int level = GameManager::level_no;
  show(title, titles, level);
  show(brief, briefs, level);
}

}  // namespace brack
