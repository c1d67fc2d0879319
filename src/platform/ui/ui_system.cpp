/*
 * Flattens the active canvases into a list of nodes, each with its frame, tint and whether it
 * catches touches, parents before children and canvases in draw order. Drawing reads that list
 * forwards and hit tests read it backwards, so what is on top gets the touch. on_input() turns
 * touches into presses that stay with the object they began on, and collects the nodes again once
 * events have run game code. on_prepare_render() builds the draw list and on_render() draws it,
 * building it first if that has not been done. The shape of the tree is cached between calls,
 * while frames and tints are worked out at each collect.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_renderer.h"

namespace brack {

namespace {

template <class F>
void each_enabled(GameObject& o, F&& f) {
  for (const auto& b : o.behaviours())
    if (!b->destroyed() && b->enabled()) f(*b);
}

bool has_enabled_selectable(GameObject& o) {
  bool found = false;
  each_enabled(o, [&](Behaviour& b) { found = found || dynamic_cast<UiSelectable*>(&b); });
  return found;
}

// The walk for worlds without a UiSystem. rebuild_cache() and collect_cached() together apply the
// same rules, so a change to one belongs in the other too. An inactive object ends the walk for
// its whole subtree.
void visit(GameObject& o, const UiFrame& parent, std::vector<UiNode>& out) {
  if (o.destroyed() || !o.active_in_hierarchy()) return;
  // A slider's fill and handle follow its value before they are laid out.
  each_enabled(o, [](Behaviour& b) {
    if (auto* s = dynamic_cast<Slider*>(&b)) s->sync_visuals();
  });
  UiNode node;
  node.object = &o;
  const UIRect* rect = o.get_component<UIRect>();
  // An object with a Canvas ignores its own UIRect and takes the frame handed in, which for a root
  // canvas is the root frame.
  node.frame = rect && o.get_component<Canvas>() == nullptr ? rect->frame_in(parent) : parent;
  each_enabled(o, [&](Behaviour& b) {
    // A graphic catches touches only when its raycast_target is set. A selectable catches them
    // even while `interactable` is false, so a greyed button still blocks what lies under it.
    if (auto* g = dynamic_cast<UiGraphic*>(&b)) node.catches = node.catches || g->raycast_target;
    else if (dynamic_cast<UiSelectable*>(&b)) node.catches = true;
    // The tint goes to the graphics on the button's own object; children start with a fresh node.
    if (auto* button = dynamic_cast<Button*>(&b)) node.tint = button->tint();
  });
  const UiFrame frame = node.frame;
  out.push_back(node);
  for (GameObject* child : o.children()) visit(*child, frame, out);
}

// The object that handles a touch on `hit`: the nearest button or slider at
// or above it inside the canvas, else the hit object itself.
GameObject* handler_of(GameObject& hit, bool& selectable) {
  // A touch on a label inside a button climbs to the button. The canvas object itself is tested
  // for a selectable before the climb stops there, and a nested canvas does not stop it.
  for (GameObject* o = &hit; o; o = o->parent()) {
    if (has_enabled_selectable(*o)) {
      selectable = true;
      return o;
    }
    if (o->get_component<Canvas>() && root_canvas_of(*o) == o->get_component<Canvas>()) break;
  }
  selectable = false;
  return &hit;
}

// The pointer leads into `nodes` and is void once that vector is collected again.
const UiNode* find_node(const std::vector<UiNode>& nodes, const GameObject* o) {
  for (const UiNode& n : nodes)
    if (n.object == o) return &n;
  return nullptr;
}

GameObject* hit_in(const std::vector<UiNode>& nodes, Vec2 p) {
  // Later nodes are drawn over earlier ones, so the first match from the end is the top-most.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    if (it->catches && it->frame.contains_screen_point(p)) return it->object;
  return nullptr;
}

template <class F>
void each_selectable(GameObject& o, F&& f) {
  // Copy first: a handler may hide its own object (and stop its siblings).
  std::vector<UiSelectable*> list;
  each_enabled(o, [&](Behaviour& b) {
    if (auto* s = dynamic_cast<UiSelectable*>(&b)) list.push_back(s);
  });
  // The state is tested again before each call, because the handler just run may have disabled or
  // destroyed the next one.
  for (UiSelectable* s : list)
    if (!s->destroyed() && s->enabled() && o.active_in_hierarchy()) f(*s);
}

}  // namespace

UiSystem::UiSystem() = default;

UiSystem::~UiSystem() { release_gl(); }

// The next on_render() makes a new renderer, which uploads the whole atlas because it starts
// without an atlas texture. The GL context must be current if a renderer exists.
void UiSystem::release_gl() {
  if (renderer_) renderer_->release();
  renderer_.reset();
}

// Every behaviour that is not destroyed is asked, even after one has taken the click, and disabled
// ones are asked as well. The list is copied first because a click may add or remove behaviours.
bool UiSystem::click(GameObject& object) {
  if (object.destroyed() || !object.active_in_hierarchy()) return false;
  bool taken = false;
  std::vector<Behaviour*> list;
  for (const auto& b : object.behaviours()) list.push_back(b.get());
  for (Behaviour* b : list)
    if (!b->destroyed() && b->on_click()) taken = true;
  return taken;
}

namespace {

// Root canvases that draw, in draw order (sort_order, then creation order).
template <class Key>
std::vector<Key> root_canvases(World& world) {
  std::vector<Key> out;
  // A canvas nested in another is left out here, since the walk from its root reaches it as a
  // child.
  for (Canvas* c : world.find_objects_of_type<Canvas>())
    if (c->enabled() && root_canvas_of(c->game_object()) == c) out.push_back({c, c->sort_order});
  std::stable_sort(out.begin(), out.end(),
                   [](const Key& a, const Key& b) { return a.sort_order < b.sort_order; });
  return out;
}

}  // namespace

std::vector<UiNode> UiSystem::collect(World& world) {
  if (UiSystem* ui = world.service<UiSystem>()) return ui->collect_cached(world);
  struct Key {
    Canvas* canvas;
    int sort_order;
  };
  std::vector<UiNode> nodes;
  for (const Key& k : root_canvases<Key>(world))
    visit(k.canvas->game_object(), k.canvas->root_frame(world.screen_size()), nodes);
  return nodes;
}

// Stores pointers and parent links, no frames. The pointers are good only while the world's change
// counter stands still, so collect_cached() compares it before using them.
void UiSystem::rebuild_cache(World& world, const std::vector<CanvasKey>& canvases) {
  cache_.clear();
  world.begin_watch();
  struct Walk {
    World& world;
    std::vector<CachedNode>& out;
    void node(GameObject& o, int parent, Canvas* root) {
      if (o.destroyed() || !o.active_in_hierarchy()) return;
      world.watch(o);
      CachedNode n;
      n.object = &o;
      n.parent = parent;
      n.root = root;
      const UIRect* rect = o.get_component<UIRect>();
      n.rect = rect && o.get_component<Canvas>() == nullptr && root == nullptr ? rect : nullptr;
      each_enabled(o, [&](Behaviour& b) {
        if (auto* s = dynamic_cast<Slider*>(&b)) n.sliders.push_back(s);
        if (auto* g = dynamic_cast<UiGraphic*>(&b)) n.graphics.push_back(g);
        else if (dynamic_cast<UiSelectable*>(&b)) n.selectable = true;
        if (auto* button = dynamic_cast<Button*>(&b)) n.button = button;
      });
      // Children refer to their parent by index, because the vector may move its elements as it
      // grows. A parent is pushed before its children, so its index is always the smaller one.
      const int self = static_cast<int>(out.size());
      out.push_back(std::move(n));
      for (GameObject* child : o.children()) node(*child, self, nullptr);
    }
  } walk{world, cache_};
  for (const CanvasKey& k : canvases) walk.node(k.canvas->game_object(), -1, k.canvas);
  cached_canvases_ = canvases;
  // Taken after the walk, so the stored number belongs to the finished cache.
  cached_changes_ = world.watched_changes();
  cache_valid_ = true;
}

std::vector<UiNode> UiSystem::collect_cached(World& world) {
  std::vector<UiNode> nodes;
  // A slider's visuals may show or hide widgets: then the walk starts again
  // over the tree as it is now (a second change in a row is left for the
  // next collect).
  for (int attempt = 0; attempt < 2; ++attempt) {
    // The root canvases are looked up on each pass, so a different set or order rebuilds the cache
    // even when the counter has not moved.
    const std::vector<CanvasKey> canvases = root_canvases<CanvasKey>(world);
    if (!cache_valid_ || cached_changes_ != world.watched_changes() || canvases != cached_canvases_)
      rebuild_cache(world, canvases);
    nodes.clear();
    nodes.reserve(cache_.size());
    const Vec2 screen = world.screen_size();
    for (const CachedNode& c : cache_) {
      // A slider's fill and handle follow its value before they are laid out.
      for (Slider* s : c.sliders) s->sync_visuals();
      UiNode node;
      node.object = c.object;
      if (c.root) node.frame = c.root->root_frame(screen);
      else {
        // `nodes` runs parallel to cache_, so the parent's frame is already there. For a canvas, a
        // panel and a label, the parents are -1, 0 and 1; the -1 is never used as an index because
        // a root takes the branch above.
        const UiFrame& parent = nodes[static_cast<std::size_t>(c.parent)].frame;
        node.frame = c.rect ? c.rect->frame_in(parent) : parent;
      }
      node.catches = c.selectable;
      for (const UiGraphic* g : c.graphics) node.catches = node.catches || g->raycast_target;
      if (c.button) node.tint = c.button->tint();
      nodes.push_back(node);
    }
    if (cached_changes_ == world.watched_changes()) break;
  }
  return nodes;
}

GameObject* UiSystem::hit_test(World& world, Vec2 screen) { return hit_in(collect(world), screen); }

// Null both when the finger has no press and when the pressed object is gone.
GameObject* UiSystem::finger_owner(int finger_id) const {
  for (const Press& p : presses_)
    if (p.finger_id == finger_id) return p.owner.get();
  return nullptr;
}

// Sends pointer_up first and the click after it. An owner that is gone or inactive gets neither.
void UiSystem::release(Press& p, const Vec2& position, bool over_owner) {
  GameObject* owner = p.owner.get();
  if (!owner || !owner->active_in_hierarchy()) return;
  if (p.selectable) {
    PointerEvent e;
    e.finger_id = p.finger_id;
    e.position = position;
    e.press_position = p.press_position;
    if (auto f = ui_frame_of(*owner)) e.frame = *f;
    each_selectable(*owner, [&](UiSelectable& s) { s.pointer_up(e); });
  }
  // The owner is asked for again because a pointer_up handler may have destroyed it; click()
  // checks that it is still active.
  if (over_owner && p.owner) click(*owner);
}

void UiSystem::on_input(World& world) {
  const std::vector<Touch>& touches = world.input().touches();

  // Presses whose widget went away, or whose finger vanished from the list
  // without lifting, are dropped (no click).
  std::erase_if(presses_, [&](Press& p) {
    GameObject* o = p.owner.get();
    if (!o || !o->active_in_hierarchy()) return true;
    if (p.selectable && !has_enabled_selectable(*o)) return true;
    if (!world.input().find_touch(p.finger_id)) {
      // The widget still gets its pointer_up, so its count of pressing fingers goes down. There is
      // no touch left to ask, so the press position is sent.
      release(p, p.press_position, false);
      return true;
    }
    return false;
  });
  // Leaves only after the pass above, because a finger can vanish and leave the list empty. Frames
  // without touches never collect the nodes.
  if (touches.empty()) return;

  // Events run game code that may show and hide widgets; the next touch
  // then looks at the screen as it is now.
  std::vector<UiNode> nodes = collect(world);
  // Set once events have run; the nodes are collected again only if another touch follows.
  bool stale = false;
  for (const Touch& t : touches) {
    if (stale) {
      nodes = collect(world);
      stale = false;
    }
    auto it = std::find_if(presses_.begin(), presses_.end(),
                           [&](const Press& p) { return p.finger_id == t.finger_id; });
    if (t.phase == TouchPhase::began) {
      if (it != presses_.end()) {  // the finger restarted: let the old press go
        // Copied and taken off the list before release() runs game code, so finger_owner() no
        // longer reports the old press.
        Press old = *it;
        presses_.erase(it);
        release(old, t.position, false);
        nodes = collect(world);
      }
      GameObject* hit = hit_in(nodes, t.position);
      // No press is recorded, so the later phases of this touch are passed over until the finger
      // begins again.
      if (!hit) continue;
      Press p;
      p.finger_id = t.finger_id;
      // Objects without a selectable get a press as well: they receive no pointer events but can
      // still be clicked on lifting.
      p.owner = handler_of(*hit, p.selectable);
      p.press_position = t.position;
      presses_.push_back(p);
      if (p.selectable) {
        PointerEvent e;
        e.finger_id = t.finger_id;
        e.position = e.press_position = t.position;
        GameObject* owner = p.owner.get();
        const UiNode* n = find_node(nodes, owner);
        e.frame = n ? n->frame : ui_frame_of(*owner).value_or(UiFrame{});
        each_selectable(*owner, [&](UiSelectable& s) { s.pointer_down(e); });
        stale = true;
      }
      continue;
    }
    if (it == presses_.end()) continue;
    GameObject* owner = it->owner.get();
    // A handler run for an earlier touch in this loop may have destroyed the owner.
    if (!owner) {
      presses_.erase(it);
      continue;
    }
    if (t.phase == TouchPhase::moved || t.phase == TouchPhase::stationary) {
      // Drags go to the owner wherever the finger is now, which lets a slider follow a finger that
      // has slid off it. A stationary finger sends nothing.
      if (t.phase == TouchPhase::moved && it->selectable) {
        PointerEvent e;
        e.finger_id = t.finger_id;
        e.position = t.position;
        e.press_position = it->press_position;
        e.delta = t.delta_position;
        const UiNode* n = find_node(nodes, owner);
        e.frame = n ? n->frame : ui_frame_of(*owner).value_or(UiFrame{});
        each_selectable(*owner, [&](UiSelectable& s) { s.drag(e); });
        stale = true;
      }
      continue;
    }
    // Lifted (a click when it lifts over the widget it began on) or canceled.
    Press p = *it;
    presses_.erase(it);
    bool over = false;
    // The owners are compared, not the objects hit: pressing a button's label and lifting over its
    // icon is still a click. A canceled touch leaves `over` false and gives a pointer_up without a
    // click.
    if (t.phase == TouchPhase::ended)
      if (GameObject* hit = hit_in(nodes, t.position)) {
        bool sel = false;
        over = handler_of(*hit, sel) == owner;
      }
    release(p, t.position, over);
    stale = true;
  }
}

// Returns false when the atlas had to be emptied on the way, even if the second pass then
// succeeded. That pass starts with an empty atlas, so glyphs from earlier frames no longer take up
// room.
bool UiSystem::build_draw_list(World& world, UiDrawList& list) {
  bool ok = true;
  for (int attempt = 0; attempt < 2; ++attempt) {
    list.clear();
    const std::vector<UiNode> nodes = collect(world);
    UiDrawContext ctx{world, list, &atlas_};
    for (const UiNode& n : nodes) {
      ctx.tint = n.tint;
      each_enabled(*n.object, [&](Behaviour& b) {
        if (auto* g = dynamic_cast<UiGraphic*>(&b)) g->draw(ctx, n.frame);
      });
    }
    list.close();
    if (!ctx.atlas_full) return ok;
    // Too many glyphs for the atlas: start it afresh and draw again.
    atlas_.clear();
    ok = false;
  }
  log().warning("ui: the glyph atlas cannot hold this frame's texts");
  return ok;
}

// Skipped once the renderer has failed; otherwise the 3D picture would be cut away behind an
// interface that is not drawn.
void UiSystem::on_prepare_render(World& world) {
  if (world.headless() || renderer_failed_) return;
  build_draw_list(world, list_);
  list_ready_ = true;
  if (auto* renderer = world.service<Renderer>()) {
    const Vec2 screen = world.screen_size();
    const PixelBox box =
        uncovered_pixels(static_cast<int>(screen.x), static_cast<int>(screen.y), list_.opaque);
    // The box holds two corners and the call takes a corner and a size: (0, 400) to (1000, 2000)
    // is passed as 0, 400, 1000, 1600.
    renderer->show_only(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
  }
}

void UiSystem::on_render(World& world) {
  if (world.headless() || renderer_failed_) return;
  if (!renderer_) {
    renderer_ = std::make_unique<UiRenderer>();
    if (!renderer_->init()) {
      log().error("ui: the interface renderer could not start; the interface is not drawn");
      renderer_.reset();
      // Remembered so that the start is not tried, and logged, again every frame.
      renderer_failed_ = true;
      return;
    }
  }
  if (!list_ready_) build_draw_list(world, list_);
  // The list serves one render only; without this the next frame could draw an old one.
  list_ready_ = false;
  renderer_->draw(list_, atlas_, world.screen_size(), world.content());
}

}  // namespace brack
