/*
 * Stands in for an ad SDK by building the advert out of ordinary UI objects. A call to show first
 * checks the placement, then either reports a failure on the spot or has build_overlay create the
 * object tree. The caller's callback moves into the AdOverlay component on the root, which
 * delivers the result later, while the network keeps only overlay_ to know that an advert is up.
 */
#include "platform/services/local_ad_network.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/ad_overlay.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/panel.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace brack {

namespace {

constexpr int kOverlaySortOrder = 10000;  // above every canvas of the game
constexpr Color kBackdrop{0.03f, 0.05f, 0.09f, 0.97f};
constexpr Color kBanner{0.85f, 0.55f, 0.1f, 1.0f};
constexpr Color kCloseColour{0.2f, 0.2f, 0.22f, 0.95f};

// Pins the rectangle to a single anchor point: with anchor_min equal to anchor_max it keeps the
// given size instead of stretching with its parent.
UIRect& place(GameObject& o, Vec2 anchor, Vec2 position, Vec2 size) {
  auto* r = o.add_component<UIRect>();
  r->anchor_min = r->anchor_max = anchor;
  r->anchored_position = position;
  r->size_delta = size;
  return *r;
}

Text& label(World& w, GameObject& parent, const char* name, std::string text, Vec2 anchor, Vec2 position,
            Vec2 size, float font_size, Color colour = Color{1.0f}) {
  GameObject& o = w.create_object(name, &parent);
  place(o, anchor, position, size);
  auto* t = o.add_component<Text>();
  t->text = std::move(text);
  t->font_size = font_size;
  t->color = colour;
  return *t;
}

// The advert: a backdrop that keeps every touch from the game, our own
// promotion in the middle, the countdown and the close button.
GameObject& build_overlay(World& w, const std::string& placement, float seconds,
                          std::function<void(AdResult)> on_done) {
  GameObject& root = w.create_object("AdOverlay");
  // Without this a scene load would take the root away, and on_destroy would report the advert as
  // skipped.
  w.keep_across_loads(root);
  auto* canvas = root.add_component<Canvas>();
  canvas->sort_order = kOverlaySortOrder;
  GameObject& back = w.create_object("Backdrop", &root);
  back.add_component<UIRect>()->fill_parent();
  back.add_component<Panel>()->color = kBackdrop;

  GameObject& banner = w.create_object("Banner", &back);
  place(banner, {0.5f, 0.5f}, {0.0f, 60.0f}, {900.0f, 300.0f});
  banner.add_component<Image>()->color = kBanner;
  label(w, banner, "Title", "BRACKMOOR", {0.5f, 0.5f}, {0.0f, 50.0f}, {860.0f, 110.0f}, 96.0f,
        Color{0.08f, 0.06f, 0.04f, 1.0f});
  label(w, banner, "Line", "Hold the ridge. Take the harbour. Play the next mission now.", {0.5f, 0.5f},
        {0.0f, -60.0f}, {860.0f, 60.0f}, 27.0f, Color{0.08f, 0.06f, 0.04f, 1.0f});
  label(w, back, "Sponsored", "Advertisement  (" + placement + ")", {0.5f, 1.0f}, {0.0f, -50.0f},
        {900.0f, 50.0f}, 26.0f, Color{0.7f, 0.7f, 0.75f, 1.0f});
  Text& countdown = label(w, back, "Countdown", "", {0.5f, 0.0f}, {0.0f, 140.0f}, {900.0f, 60.0f}, 36.0f);

  // Parented to the root, not to the backdrop, because its path "AdOverlay/Close" is what scripts
  // and tests click.
  GameObject& close = w.create_object("Close", &root);
  place(close, {1.0f, 1.0f}, {-110.0f, -70.0f}, {180.0f, 80.0f});
  close.add_component<Image>()->color = kCloseColour;
  auto* button = close.add_component<Button>();
  UiCall call;
  call.target = root.ref();
  call.target_set = true;
  // Bound by name: this must stay equal to the message name that AdOverlay::reflect registers, and
  // the compiler does not check it.
  call.method = "close_ad";
  button->on_click_calls.calls.push_back(call);
  Text& caption = label(w, close, "Caption", "SKIP", {0.5f, 0.5f}, {0.0f, 0.0f}, {180.0f, 80.0f}, 32.0f);

  auto* overlay = root.add_component<AdOverlay>();
  overlay->placement = placement;
  overlay->seconds_left = seconds;
  overlay->countdown_text = Ref<Text>(&countdown);
  overlay->close_caption = Ref<Text>(&caption);
  overlay->on_done = std::move(on_done);
  return root;
}

}  // namespace

LocalAdNetwork::LocalAdNetwork(World& world, AdNetworkConfig config) : world_(world), config_(std::move(config)) {}

void LocalAdNetwork::set_metadata(const AdMetadata& entry) {
  // {"gdpr", "consent", "false"} is stored as "gdpr.consent" -> "false"; giving the same pair
  // again overwrites the value.
  metadata_[entry.category + "." + entry.key] = entry.value;
  log().info("ads: metadata " + entry.category + "." + entry.key + " = " + entry.value);
}

void LocalAdNetwork::initialize(const std::string& game_id, bool test_mode) {
  game_id_ = game_id;
  test_mode_ = test_mode;
  initialized_ = true;
  // A repeated start is accepted: it replaces the id and the mode, and the count shows that it
  // happened.
  ++start_count_;
  log().info("ads: started with game id \"" + game_id + "\"" + (test_mode ? " in test mode" : ""));
}

bool LocalAdNetwork::is_ready(std::string_view placement) const {
  if (!initialized_) return false;
  auto it = config_.placements.find(placement);
  return it != config_.placements.end() && it->second.ready;
}

bool LocalAdNetwork::show(std::string_view placement, std::function<void(AdResult)> on_done) {
  if (!is_ready(placement)) return false;
  // One advert at a time, as on a phone: a second request while one shows
  // is not showable.
  if (overlay_) return false;
  // Recorded before the failure check, so shown() also lists placements that fail, but not
  // requests that were refused above.
  shown_.emplace_back(placement);
  // is_ready has already found this placement, so the lookup cannot return end().
  if (config_.placements.find(placement)->second.fails) {
    log().info("ads: \"" + std::string(placement) + "\" ended failed");
    // Runs inside show, before it returns true, so callers must be ready for the result to arrive
    // during the call.
    if (on_done) on_done(AdResult::failed);
    return true;
  }
  log().info("ads: showing \"" + std::string(placement) + "\"");
  // Nothing in this class resets overlay_; the next show depends on the ref turning empty once the
  // root is destroyed.
  overlay_ = build_overlay(world_, std::string(placement), config_.countdown_seconds, std::move(on_done)).ref();
  return true;
}

}  // namespace brack
