#include "app/bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>
#include <vector>

#include "core/game_data.h"
#include "core/game_manager.h"
#include "core/interface_mode.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "player/Gun.h"
#include "player/mouse_look.h"

namespace brack {

namespace {

// The gun's own ray leaves out the player's layer; so do the bot's eyes.
constexpr std::uint32_t kSightMask = ~layer_bit(8);
constexpr float kReach = 1500.0f;
// A flick is fast but not a teleport: at most this many pixels a frame.
constexpr float kMaxDragPixels = 48.0f;
// The look eases after the finger; the bot expects the turn it asked for to
// arrive at about this rate (per second). Slower than the real easing, so
// it errs toward asking too little rather than overshooting.
constexpr float kEaseRate = 8.0f;
// Seconds on one soldier before trying another.
constexpr double kTargetPatience = 8.0;
constexpr double kShunSeconds = 6.0;
// An enemy this close is at the player's throat (a zombie at the foot of the
// post): a person turns to it before anything further off.
constexpr float kCloseThreat = 8.0f;
// The interface switches to its ended mode a second and a half after the
// level manager decides; past this the bot stops waiting for it.
constexpr double kEndPanelWait = 3.0;

constexpr float kRadToDeg = 57.29578f;

float yaw_of(const Vec3& d) { return std::atan2(d.x, d.z) * kRadToDeg; }
float pitch_of(const Vec3& d) {
  const float len = glm::length(d);
  return len > 0.0f ? std::asin(std::clamp(d.y / len, -1.0f, 1.0f)) * kRadToDeg : 0.0f;
}

bool is_enemy_soldier(const GameObject* o) {
  for (; o; o = o->parent())
    if (o->tag() == "enemy_soldier") return true;
  return false;
}

// Helicopters and humvees: whatever part of one the crosshair covers is a hit.
bool is_enemy_vehicle(const GameObject* o) {
  for (; o; o = o->parent())
    if (o->tag() == "Enemy") return true;
  return false;
}

bool is_target(const GameObject& o) { return o.tag() == "enemy_soldier" || o.tag() == "Enemy"; }

// The collider a vehicle is hit by: its own, solid one.
Collider* hull_of(const GameObject& vehicle) {
  auto* c = vehicle.get_component<Collider>();
  return c && c->is_active_and_enabled() && !c->is_trigger ? c : nullptr;
}

bool under(const GameObject* o, const GameObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

// The first usable collider with `tag` under a soldier, searched depth first.
Collider* find_part(const GameObject& o, std::string_view tag) {
  for (GameObject* c : o.children()) {
    if (!c->active_in_hierarchy() || c->destroyed()) continue;
    if (c->tag() == tag)
      if (auto* col = c->get_component<Collider>(); col && col->is_active_and_enabled() && !col->is_trigger) return col;
    if (Collider* deeper = find_part(*c, tag)) return deeper;
  }
  return nullptr;
}

// A point inside a widget where a finger would land on it and not on
// something drawn over it; nothing when the widget is not on screen.
bool touch_point(World& world, GameObject& widget, Vec2& out) {
  if (!widget.active_in_hierarchy()) return false;
  const auto* rect = widget.get_component<UIRect>();
  if (!rect) return false;
  const Rect r = rect->screen_rect();
  if (r.width() <= 0.0f || r.height() <= 0.0f) return false;
  // Centre first, then a spread of points towards the edges.
  static constexpr float kSpots[] = {0.5f, 0.35f, 0.65f, 0.2f, 0.8f};
  for (float fy : kSpots)
    for (float fx : kSpots) {
      const Vec2 p{r.min.x + r.width() * fx, r.min.y + r.height() * fy};
      GameObject* hit = UiSystem::hit_test(world, p);
      if (hit && under(hit, &widget)) {
        out = p;
        return true;
      }
    }
  return false;
}

}  // namespace

Bot::Bot(BotOptions options) : options_(std::move(options)) {}

void Bot::on_input(World& world) {
  const double now = world.time().unscaled_time;
  if (begun_at_ < 0.0) begun_at_ = now;
  // A tap lifts the frame after it went down, over the same spot: a click.
  if (tap_down_) {
    world.input().touch(kTapFinger, TouchPhase::ended, tap_at_);
    tap_down_ = false;
  }
  if (phase_ == Phase::ended) return;
  // In the start-up scene and the menus there is no level to play yet, and
  // what the menus leave in the interface mode says nothing about one: wait
  // for a scene with a level (its manager or its buttons), and count the
  // time from there.
  if (!world.find_object_of_type<GameManager>() && !world.find_by_path(options_.fire_button) &&
      !world.find_by_path(options_.start_button)) {
    begun_at_ = now;
    return;
  }

  if (level_over(world)) {
    finish(world);
    return;
  }
  if (game_data::is_game_end || decided_at_ >= 0.0) {
    release_all(world);  // the end panel is on its way; hands off
    return;
  }
  if (now - begun_at_ > options_.give_up_seconds) {
    log().warning("bot: the level did not end in " + std::to_string(static_cast<int>(options_.give_up_seconds)) +
                  " s; giving up");
    finish(world, "gave up");
    return;
  }
  if (interface_mode::Mode == interface_mode::waiting_for_start) {
    phase_ = Phase::starting;
    press_start(world);
    return;
  }
  if (interface_mode::Mode != interface_mode::playing) {
    release_all(world);  // paused: nothing a finger does counts
    return;
  }
  phase_ = Phase::playing;
  play(world);
}

bool Bot::level_over(World& world) {
  if (interface_mode::Mode == interface_mode::ended) return true;
  // The level manager decides the end; the interface shows it a moment
  // later. An interface that never does still ends the bot's game.
  const GameManager* manager = world.find_object_of_type<GameManager>();
  if (!manager || !manager->is_game_ended()) return false;
  const double now = world.time().unscaled_time;
  if (decided_at_ < 0.0) decided_at_ = now;
  return now - decided_at_ >= kEndPanelWait;
}

void Bot::press_start(World& world) {
  const double now = world.time().unscaled_time;
  if (now < next_start_tap_ || tap_down_) return;
  if (tap(world, options_.start_button)) next_start_tap_ = now + 0.5;
}

void Bot::play(World& world) {
  Camera* camera = Camera::main(world);
  if (!camera) {
    release_all(world);
    return;
  }
  Target t;
  if (!pick_target(world, *camera, t)) {
    // Nobody to shoot at yet (the next wave is on its way).
    hold_fire(world, false);
    lift_look(world);
    return;
  }
  const bool on = crosshair_on(world, *camera, t.body_only);
  // Patience runs out only while the soldier cannot be covered.
  if (on && target_ == t.root) target_since_ = world.time().unscaled_time;
  // On the mark the finger keeps still: every move also stirs the aim.
  aim(world, *camera, t, !on);
  hold_fire(world, on);
  manage_zoom(world, t);
  drive_slider(world);
}

void Bot::finish(World& world, const char* why) {
  release_all(world);
  phase_ = Phase::ended;
  std::string outcome = why ? why : "ended";
  if (!why)
    if (const GameManager* manager = world.find_object_of_type<GameManager>(); manager && manager->is_game_ended())
      outcome = manager->is_game_status ? "won" : "lost";
  const double played = world.time().unscaled_time - std::max(0.0, begun_at_);
  char line[256];
  std::snprintf(line, sizeof line,
                "bot: level %d %s after %.1f s (%lld frames); %d targets engaged, %d fire presses, %d scope toggles",
                GameManager::level_no, outcome.c_str(), played, static_cast<long long>(world.time().frame_count),
                targets_engaged_, fire_presses_, zoom_toggles_);
  log().info(line);
  // Headless or windowed, the run is over with the level.
  if (options_.quit_at_end) world.request_quit();
}

// --- seeing -----------------------------------------------------------------------

bool Bot::hull(World& world, GameObject& vehicle, const Vec3& eye, Target& out) const {
  Collider* c = hull_of(vehicle);
  if (!c) return false;
  out.root = &vehicle;
  out.head = &vehicle;
  out.body_only = true;
  const Bounds b = c->bounds();
  out.point = b.center();
  out.radius = std::min({b.extents().x, b.extents().y, b.extents().z});
  out.distance = glm::length(out.point - eye);
  out.visible = line_of_sight(world, eye, out);
  return true;
}

bool Bot::mark_of(World& world, GameObject& enemy, const Vec3& eye, Target& out) const {
  if (enemy.tag() == "Enemy") return hull(world, enemy, eye, out);
  return head_of(world, enemy, eye, out);
}

bool Bot::head_of(World& world, GameObject& soldier, const Vec3& eye, Target& out) const {
  Collider* head = find_part(soldier, "head");
  if (!head) return false;
  out.root = &soldier;
  out.head = &head->game_object();
  out.body_only = false;
  const Bounds b = head->bounds();
  out.point = b.center();
  out.radius = std::min({b.extents().x, b.extents().y, b.extents().z});
  out.distance = glm::length(out.point - eye);
  out.visible = line_of_sight(world, eye, out);
  if (out.visible) return true;
  // The head is behind cover; a body that shows is still worth a shot.
  if (Collider* body = find_part(soldier, "body")) {
    Target torso = out;
    const Bounds bb = body->bounds();
    torso.point = bb.center();
    torso.radius = std::min({bb.extents().x, bb.extents().y, bb.extents().z});
    torso.distance = glm::length(torso.point - eye);
    if (line_of_sight(world, eye, torso)) {
      torso.visible = true;
      torso.body_only = true;
      out = torso;
    }
  }
  return true;
}

bool Bot::line_of_sight(World& world, const Vec3& eye, const Target& t) const {
  const Vec3 d = t.point - eye;
  const float len = glm::length(d);
  if (len <= 0.0f) return false;
  RaycastHit hit;
  if (!Physics::raycast(world, eye, d / len, std::min(kReach, len + 1.0f), hit, kSightMask)) return false;
  return hit.object && under(hit.object, t.root.get());
}

bool Bot::close_threat(World& world, const Vec3& eye) const {
  for (GameObject* soldier : world.find_all_with_tag("enemy_soldier")) {
    Target t;
    if (head_of(world, *soldier, eye, t) && t.visible && t.distance < kCloseThreat) return true;
  }
  return false;
}

bool Bot::pick_target(World& world, const Camera& camera, Target& out) {
  const double now = world.time().unscaled_time;
  const Vec3 eye = camera.transform().position();
  const Vec3 forward = camera.transform().forward();

  // Stay on the current soldier while it lives, shows and patience lasts,
  // unless another has come right up to the player.
  if (target_ && now - target_since_ < kTargetPatience && target_->active_in_hierarchy() &&
      is_target(*target_) && mark_of(world, *target_, eye, out) && out.visible &&
      (out.distance < kCloseThreat || !close_threat(world, eye)))
    return true;
  if (target_ && now - target_since_ >= kTargetPatience) {
    shunned_ = target_;
    shunned_until_ = now + kShunSeconds;
  }
  target_ = nullptr;

  // Otherwise the one nearest the line of sight: visible ones first, then
  // any (it may step out of cover), and the shunned one only as a last resort.
  Target best;
  float best_score = std::numeric_limits<float>::max();
  std::vector<GameObject*> enemies = world.find_all_with_tag("enemy_soldier");
  for (GameObject* vehicle : world.find_all_with_tag("Enemy")) enemies.push_back(vehicle);
  for (GameObject* soldier : enemies) {
    Target t;
    if (!mark_of(world, *soldier, eye, t)) continue;
    const float angle = angle_degrees(forward, t.point - eye);
    float score = angle;
    if (t.visible && t.distance < kCloseThreat) score -= 500.0f;
    if (!t.visible) score += 1000.0f;
    if (soldier == shunned_.get() && now < shunned_until_) score += 2000.0f;
    if (score < best_score) {
      best_score = score;
      best = t;
    }
  }
  if (!best.root) return false;
  out = best;
  if (best.visible) {
    target_ = best.root;
    target_since_ = now;
    ++targets_engaged_;
  }
  return true;
}

bool Bot::crosshair_on(World& world, const Camera& camera, bool body_too) const {
  // The crosshair sits where the gun's ray leaves: the integer screen centre.
  const Vec2 screen = world.screen_size();
  const Vec3 centre(static_cast<float>(static_cast<int>(screen.x) / 2),
                    static_cast<float>(static_cast<int>(screen.y) / 2), 0.0f);
  const Ray ray = camera.screen_point_to_ray(centre);
  RaycastHit hit;
  if (!Physics::raycast(world, ray.origin, ray.direction, kReach, hit, kSightMask)) return false;
  if (!hit.object) return false;
  if (is_enemy_soldier(hit.object))
    return hit.object->tag() == "head" || (body_too && hit.object->tag() == "body");
  return is_enemy_vehicle(hit.object);
}

// --- aiming -------------------------------------------------------------------------

void Bot::aim(World& world, const Camera& camera, const Target& t, bool may_drag) {
  const float dt = world.time().delta_time;
  // The turn already asked for arrives as the look eases; what has not yet
  // arrived is still owed.
  pending_ *= std::exp(-kEaseRate * dt);

  const Vec3 eye = camera.transform().position();
  const Vec3 view = camera.transform().forward();
  const Vec3 to_mark = t.point - eye;
  // Degrees of turn per pixel of drag: the look scales with the field of view
  // (slower while zoomed) and the player's sensitivity setting.
  const float per_pixel = std::max(1e-4f, camera.field_of_view / 600.0f * std::max(0.05f, MouseLook::sensitivity));
  // On a flying carrier the mark slides across the view as the carrier turns
  // and travels; the finger keeps pace with it as well as closing the gap.
  const Vec2 lead = track_drift(camera, t, to_mark, dt) * dt / per_pixel;
  const bool drifting = glm::length(lead) > 0.05f;
  // The lead only keeps pace, so it is never counted as turn still owed.
  if (!may_drag) {
    if (drifting) drag_look(world, lead);
    return;
  }

  const Vec2 error{delta_angle(yaw_of(view), yaw_of(to_mark)), pitch_of(to_mark) - pitch_of(view)};
  const Vec2 still_owed = error - pending_;

  // Close enough that the rest is for the next look, once the easing has
  // settled: a third of the mark's size, seen from here.
  const float mark_degrees = std::atan2(t.radius, std::max(t.distance, 0.01f)) * kRadToDeg;
  if (glm::length(still_owed) < std::max(0.002f, mark_degrees * 0.35f)) {
    if (drifting) {
      drag_look(world, lead);
    } else if (++still_frames_ > 30) {
      lift_look(world);
    }
    return;
  }
  Vec2 drag = still_owed / per_pixel;
  const float len = glm::length(drag);
  if (len > kMaxDragPixels) drag *= kMaxDragPixels / len;
  still_frames_ = 0;
  if (drag_look(world, drag + lead)) pending_ += drag * per_pixel;
}

Vec2 Bot::track_drift(const Camera& camera, const Target& t, const Vec3& to_mark, float dt) {
  // The look turns the rig within its carrier: measure the mark in the
  // carrier's frame.
  Quat carrier{1.0f, 0.0f, 0.0f, 0.0f};
  if (const auto* look = camera.game_object().get_component_in_parent<MouseLook>())
    if (const GameObject* ride = look->game_object().parent()) carrier = ride->transform().rotation();
  const Vec3 local = glm::inverse(carrier) * to_mark;
  const Vec2 angle{yaw_of(local), pitch_of(local)};
  if (drift_target_ != t.root || dt <= 0.0f) {
    drift_ = Vec2{0.0f};
  } else {
    const Vec2 rate{delta_angle(drift_angle_.x, angle.x) / dt, (angle.y - drift_angle_.y) / dt};
    drift_ += (rate - drift_) * kDriftSmoothing;
  }
  drift_target_ = t.root;
  drift_angle_ = angle;
  return drift_;
}

bool Bot::drag_look(World& world, Vec2 delta) {
  const Vec2 screen = world.screen_size();
  const float margin = 8.0f;
  const Vec2 next = look_at_ + delta;
  const bool off_screen = next.x < margin || next.y < margin || next.x > screen.x - margin || next.y > screen.y - margin;
  if (look_down_ && !off_screen) {
    look_at_ = next;
    world.input().touch(kLookFinger, TouchPhase::moved, look_at_);
    return true;
  }
  if (look_down_) {
    // Out of room: lift and put the finger down again further in.
    lift_look(world);
    return false;
  }
  // A fresh press on the left half, where no widget would take it. The press
  // itself turns nothing; the drag starts next frame.
  static constexpr float kSpots[][2] = {{0.25f, 0.5f}, {0.2f, 0.4f}, {0.3f, 0.6f}, {0.15f, 0.65f}, {0.35f, 0.35f}};
  for (const auto& s : kSpots) {
    const Vec2 p{screen.x * s[0], screen.y * s[1]};
    if (UiSystem::hit_test(world, p)) continue;
    look_at_ = p;
    look_down_ = true;
    world.input().touch(kLookFinger, TouchPhase::began, look_at_);
    // Nothing of this frame's drag was made.
    return false;
  }
  return false;
}

void Bot::lift_look(World& world) {
  if (!look_down_) return;
  world.input().touch(kLookFinger, TouchPhase::ended, look_at_);
  look_down_ = false;
}

// --- firing and zoom -------------------------------------------------------------

void Bot::hold_fire(World& world, bool want) {
  // A button that was put away (the gun hides it while it reloads) lost the
  // finger on it; lift, and press again once it is back.
  if (fire_down_) {
    GameObject* button = world.find_by_path(options_.fire_button);
    const auto* ui = world.service<UiSystem>();
    GameObject* owner = ui ? ui->finger_owner(kFireFinger) : nullptr;
    if (!button || !button->active_in_hierarchy() || !owner || !under(owner, button)) {
      off_target_frames_ = 3;
      want = false;
    }
  }
  if (want) {
    off_target_frames_ = 0;
    if (fire_down_) return;
    GameObject* button = world.find_by_path(options_.fire_button);
    Vec2 p;
    if (!button || !touch_point(world, *button, p)) return;
    world.input().touch(kFireFinger, TouchPhase::began, p);
    fire_down_ = true;
    ++fire_presses_;
    return;
  }
  // A frame or two off the head (the sway) is not worth lifting for.
  if (!fire_down_ || ++off_target_frames_ < 3) return;
  const Touch* held = world.input().find_touch(kFireFinger);
  world.input().touch(kFireFinger, TouchPhase::ended, held ? held->position : Vec2{0.0f});
  fire_down_ = false;
}

void Bot::manage_zoom(World& world, const Target& t) {
  const double now = world.time().unscaled_time;
  if (now < next_zoom_toggle_ || tap_down_ || slider_down_) return;
  const bool far = t.distance > options_.zoom_distance;
  const bool near = t.distance < options_.zoom_distance * 0.6f;
  if ((far && !Gun::Zooming) || (near && Gun::Zooming)) {
    if (tap(world, options_.scope_button)) {
      ++zoom_toggles_;
      next_zoom_toggle_ = now + 1.0;
      // Each time the scope comes up, the arc sets how far it reaches.
      slider_done_ = !far;
    }
  }
}

void Bot::drive_slider(World& world) {
  if (slider_done_ || !Gun::Zooming) return;
  GameObject* arc = world.find_by_path(options_.zoom_slider);
  if (!slider_down_) {
    if (tap_down_ || !arc || !touch_point(world, *arc, slider_at_)) {
      slider_done_ = true;  // no arc on this HUD: the scope alone will do
      return;
    }
    world.input().touch(kSliderFinger, TouchPhase::began, slider_at_);
    slider_down_ = true;
    slider_step_ = 0;
    return;
  }
  // The zoom follows how far the finger is below where it first pressed:
  // dragging down by the value's share of that height, in a few moves.
  static constexpr int kSteps = 6;
  const float reference = slider_at_.y;
  if (slider_step_ < kSteps) {
    ++slider_step_;
    const float y = reference - reference * options_.zoom_slider_value / 100.0f * slider_step_ / kSteps;
    world.input().touch(kSliderFinger, TouchPhase::moved, {slider_at_.x, y});
    return;
  }
  const Touch* held = world.input().find_touch(kSliderFinger);
  world.input().touch(kSliderFinger, TouchPhase::ended, held ? held->position : slider_at_);
  slider_down_ = false;
  slider_done_ = true;
}

bool Bot::tap(World& world, const std::string& path) {
  if (tap_down_) return false;
  GameObject* widget = world.find_by_path(path);
  if (!widget || !touch_point(world, *widget, tap_at_)) return false;
  world.input().touch(kTapFinger, TouchPhase::began, tap_at_);
  tap_down_ = true;
  return true;
}

void Bot::release_all(World& world) {
  lift_look(world);
  if (fire_down_) {
    off_target_frames_ = 3;
    hold_fire(world, false);
  }
  if (slider_down_) {
    const Touch* held = world.input().find_touch(kSliderFinger);
    world.input().touch(kSliderFinger, TouchPhase::ended, held ? held->position : slider_at_);
    slider_down_ = false;
  }
  pending_ = Vec2{0.0f};
}

}  // namespace brack
