/*
 * Turns a row of widgets round for Arabic and back again. The first awake or apply takes one
 * snapshot of the children's rectangles and of the text alignments below them. Later calls compute
 * the layout from that snapshot, not from what is on screen, so applying twice never flips a row
 * back. Enabling a row applies the current language, and apply_everywhere does the same for the
 * rows the world finds.
 */
#include "menus/right_to_left_row.h"

#include "menus/language_changer.h"
#include "platform/core/world.h"

namespace brack {

void right_to_left_row::reflect(TypeBuilder<right_to_left_row>& t) {
  t.field("mirrored", &right_to_left_row::mirrored).message<&right_to_left_row::apply>("apply");
}
BRACK_REGISTER(right_to_left_row)

namespace {

TextAlignment mirror(TextAlignment a) {
  switch (a) {
    case TextAlignment::upper_left: return TextAlignment::upper_right;
    case TextAlignment::upper_right: return TextAlignment::upper_left;
    case TextAlignment::middle_left: return TextAlignment::middle_right;
    case TextAlignment::middle_right: return TextAlignment::middle_left;
    case TextAlignment::lower_left: return TextAlignment::lower_right;
    case TextAlignment::lower_right: return TextAlignment::lower_left;
    // Centred alignments have no side to swap.
    default: return a;
  }
}

}  // namespace

void right_to_left_row::apply_everywhere(World& world) {
  for (right_to_left_row* row : world.find_objects_of_type<right_to_left_row>()) row->apply();
}

// The scene's own layout is the left-to-right one; it is kept so a row
// can go back to it.
void right_to_left_row::awake() {
  // apply calls this too, so a second pass must stop here: it would add duplicates and could
  // record mirrored places as the originals.
  if (remembered_) return;
  remembered_ = true;
  for (GameObject* child : game_object().children()) remember(*child);
}

void right_to_left_row::remember(GameObject& child) {
  if (auto* r = child.get_component<UIRect>())
    placed_.push_back({Ref<UIRect>(r), r->anchor_min, r->anchor_max, r->pivot, r->anchored_position});
  remember_texts(child);
}

// Texts down the child's tree, short of a row of its own (that row mirrors them).
void right_to_left_row::remember_texts(GameObject& o) {
  if (o.get_component<right_to_left_row>()) return;
  if (auto* t = o.get_component<Text>()) aligned_.push_back({Ref<Text>(t), t->alignment});
  for (GameObject* child : o.children()) remember_texts(*child);
}

void right_to_left_row::on_enable() { apply(); }

void right_to_left_row::apply() {
  // The snapshot has to exist before anything moves, even if apply is called before the row's own
  // awake.
  awake();
  mirrored = language_changer::language_number == language_changer::kArabic;
  for (const Placed& p : placed_) {
    if (!p.rect) continue;
    UIRect& r = *p.rect;
    if (!mirrored) {
      r.anchor_min = p.anchor_min;
      r.anchor_max = p.anchor_max;
      r.pivot = p.pivot;
      r.anchored_position = p.anchored_position;
      continue;
    }
    // Mirroring swaps the two edges: anchors 0.1 to 0.4 become 0.6 to 0.9, which keeps min below
    // max.
    r.anchor_min = {1.0f - p.anchor_max.x, p.anchor_min.y};
    r.anchor_max = {1.0f - p.anchor_min.x, p.anchor_max.y};
    r.pivot = {1.0f - p.pivot.x, p.pivot.y};
    r.anchored_position = {-p.anchored_position.x, p.anchored_position.y};
  }
  for (const Aligned& a : aligned_)
    if (a.text) a.text->alignment = mirrored ? mirror(a.alignment) : a.alignment;
}

}  // namespace brack
