/*
 * Runs a foot soldier as a chain of small checks that update makes each frame, passing control
 * between them through the public flags. A position is requested from a pool, the pool's answer
 * sets the target and starts the agent, and the arrival checks compare the distance to it and then
 * drive the animator through its bools. Since an animation shows its start and end only through
 * the tag of the current state, steps that wait for one are repeated until the tag appears or
 * goes. The alarm, start_firing, switches the soldier for good from the wander half of the flags
 * to the firing half. Death is read from enemy_damage and ends the whole cycle.
 */
#include "enemies/enemy_movement1.h"

#include "enemies/dest_positions.h"
#include "enemies/enemy_damage.h"
#include "enemies/position_distributor.h"
#include "enemies/soldier_common.h"
#include "enemies/target_properties.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace brack {

namespace {
constexpr float kArrival = 1.0f;        // a wander or firing position is reached
constexpr float kPillarArrival = 2.0f;  // the side position next to a pillar is reached
constexpr int kCheckEvery = 5;          // arrival is measured every fifth frame
// One limit for two different counts: at an ordinary firing position it counts finished firing
// animations, at a pillar it counts frames spent outside the firing state (see
// count_pillar_firing).
constexpr int kFiringCycles = 15;
constexpr float kRunOnSpeed = 4.0f;     // agent speed once it has left a firing position
constexpr float kAskAgainAfter = 1.0f;  // seconds before a full pool is asked again
}  // namespace

void enemy_movement1::reflect(TypeBuilder<enemy_movement1>& t) {
  // Delayed calls go by name, so "ask_wander_again", "ask_firing_again" and
  // "move_firing_positions" must stay the same here and in the invoke calls below.
  t.field("anim", &enemy_movement1::anim)
      .field("player_look_pos", &enemy_movement1::player_look_pos)
      .field("pos_dest", &enemy_movement1::pos_dest)
      .field("dest_positions_script", &enemy_movement1::dest_positions_script)
      .field("en_dam", &enemy_movement1::en_dam)
      .field("navmesh", &enemy_movement1::navmesh)
      .field("target_point_wand", &enemy_movement1::target_point_wand)
      .field("target_point_firing", &enemy_movement1::target_point_firing)
      .field("recieve_pos_wand", &enemy_movement1::recieve_pos_wand)
      .field("recieve_pos_firing", &enemy_movement1::recieve_pos_firing)
      .field("stop_next_pos", &enemy_movement1::stop_next_pos)
      .field("counter", &enemy_movement1::counter)
      .field("counter_firing_mode", &enemy_movement1::counter_firing_mode)
      .field("counter_pillar", &enemy_movement1::counter_pillar)
      .field("seeing_around", &enemy_movement1::seeing_around)
      .field("is_soldier_dead", &enemy_movement1::is_soldier_dead)
      .field("is_firing_mode_already_on", &enemy_movement1::is_firing_mode_already_on)
      .field("crouching", &enemy_movement1::crouching)
      .field("fifteen_times", &enemy_movement1::fifteen_times)
      .field("firing_mode_activated", &enemy_movement1::firing_mode_activated)
      .field("altering_look_here_there", &enemy_movement1::altering_look_here_there)
      .field("target_transform", &enemy_movement1::target_transform)
      .field("target_transform_for_firing", &enemy_movement1::target_transform_for_firing)
      .field("pillar_bool", &enemy_movement1::pillar_bool)
      .field("target_pro_script", &enemy_movement1::target_pro_script)
      .field("fifteen_times_pillar", &enemy_movement1::fifteen_times_pillar)
      .field("one_time", &enemy_movement1::one_time)
      .field("pillar_check", &enemy_movement1::pillar_check)
      .field("rec_pos_pillar", &enemy_movement1::rec_pos_pillar)
      .field("firsttime_look_towards_player_bool",
             &enemy_movement1::firsttime_look_towards_player_bool)
      .field("firing_point_given", &enemy_movement1::firing_point_given)
      .field("waiting_for_wander_pos", &enemy_movement1::waiting_for_wander_pos)
      .field("waiting_for_firing_pos", &enemy_movement1::waiting_for_firing_pos)
      .message<&enemy_movement1::start_firing>("start_firing")
      .message<&enemy_movement1::move_next_target>("move_next_target")
      .message<&enemy_movement1::move_firing_positions>("move_firing_positions")
      .message<&enemy_movement1::stop_nav_mesh>("stop_nav_mesh")
      .message<&enemy_movement1::get_destination_position_script>(
          "get_destination_position_script")
      .message<&enemy_movement1::golden_shot_stop_navmesh_agent>("golden_shot_stop_navmesh_agent")
      .message<&enemy_movement1::ask_wander_again>("ask_wander_again")
      .message<&enemy_movement1::ask_firing_again>("ask_firing_again");
}
BRACK_REGISTER(enemy_movement1)

// --- set-up --------------------------------------------------------------------

void enemy_movement1::start() {
  if (!anim) anim = game_object().get_component_in_children<Animator>();
  navmesh = game_object().get_component<NavMeshAgent>();
  // Holds the object rather than the component; en_dam_is_dead looks the component up from it and
  // caches it.
  if (game_object().get_component<enemy_damage>()) en_dam = game_object().ref();
  if (GameObject* wand = find_with_tag("dest_wand")) pos_dest = wand->get_component<position_distributor>();
  if (!pos_dest) log().warning(game_object().name() + ": no position_distributor on \"dest_wand\"");
  if (GameObject* player = find_with_tag("Player")) player_look_pos = player->ref();
  get_destination_position_script();
  ask_for_wander_position();
}

void enemy_movement1::get_destination_position_script() {
  // Looks the registry up only while none is held, so it can be called before each request and
  // still finds one that appears after start.
  if (dest_positions_script) return;
  if (GameObject* reg = find_with_tag("dest_pos")) dest_positions_script = reg->get_component<dest_positions>();
}

bool enemy_movement1::en_dam_is_dead() const {
  GameObject* holder = en_dam.get();
  if (!holder) return false;
  // The first live enemy_damage on the object; a live one found before stays
  // the first, as components join at the end.
  const enemy_damage* health = en_dam_health_.get();
  // The second test catches en_dam being pointed at another object after the cache was filled.
  if (!health || en_dam_health_.object() != holder) {
    en_dam_health_ = holder->get_component<enemy_damage>();
    health = en_dam_health_.get();
  }
  return health && health->is_dead;
}

// --- each frame ---------------------------------------------------------------

void enemy_movement1::update() {
  if (!is_soldier_dead && en_dam_is_dead()) {
    // Must be set before stop_nav_mesh, which removes the agent and disables this behaviour only
    // when the flag is already true. It also makes this block run once.
    is_soldier_dead = true;
    stop_nav_mesh();
  }
  if (is_soldier_dead) return;

  // The order matters, as a check may set what the next one reads in the same frame:
  // check_firing_arrival raises pillar_bool, pillar_side_step then sets rec_pos_pillar, and
  // check_pillar_side_position measures the distance to it.
  check_wander_arrival();
  check_look_around_end();
  check_firing_arrival();
  pillar_side_step();
  check_pillar_side_position();
  count_pillar_firing();
  // Equality is enough, because the count grows by at most one per frame and is tested right
  // after; leave_pillar sets it back to 0.
  if (fifteen_times_pillar == kFiringCycles) leave_pillar();
  count_firing_cycles();
  if (fifteen_times == kFiringCycles) leave_firing_position();
}

void enemy_movement1::check_wander_arrival() {
  if (++counter < kCheckEvery) return;
  counter = 0;
  // While the pool has nothing to give, the old point still counts as reached, so the soldier
  // plays further look-arounds on the spot instead of freezing.
  if (distance_to(target_point_wand) > kArrival || seeing_around || firing_mode_activated) return;
  halt();
  // Until the animator has blended into the look-around this repeats five
  // frames later.
  if (altering_look_here_there == 1) {
    set_bool("idle_look", true);
    if (tag_is("idle_look_tag")) seeing_around = true;
  } else if (altering_look_here_there == 0) {
    set_bool("look_here_there", true);
    if (tag_is("look_here_there_tag")) seeing_around = true;
  }
}

void enemy_movement1::check_look_around_end() {
  if (!seeing_around) return;
  // seeing_around was raised only once this tag had been seen, so its absence now means that the
  // animation has ended, not that it has yet to begin.
  if (altering_look_here_there == 1 && !tag_is("idle_look_tag")) {
    seeing_around = false;
    set_bool("idle_look", false);
    // Together with the increment in the other branch this alternates the two look-arounds: 0
    // plays look_here_there, 1 plays idle_look, then 0 again.
    altering_look_here_there = 0;
    ask_for_wander_position();
  } else if (altering_look_here_there == 0 && !tag_is("look_here_there_tag")) {
    seeing_around = false;
    set_bool("look_here_there", false);
    ++altering_look_here_there;
    ask_for_wander_position();
  }
}

void enemy_movement1::check_firing_arrival() {
  if (++counter_firing_mode < kCheckEvery) return;
  counter_firing_mode = 0;
  if (!firing_point_given) return;
  // crouching means that the animator has been seen in the firing state, whatever the pose. While
  // it is set there is nothing to start; count_firing_cycles clears it when the animation ends,
  // and the next pass here starts another one.
  if (distance_to(target_point_firing) > kArrival || crouching) return;
  // Working a pillar, the soldier is still beside its marker for the first
  // frames of the side-step; stopping it again here would hold it behind
  // the pillar for good.
  if (pillar_bool) return;

  halt();
  set_bool("after_fire_simple_run", false);
  set_bool("scared_run", false);
  target_properties* cover =
      target_transform_for_firing ? target_transform_for_firing->get_component<target_properties>()
                                  : nullptr;
  // A position without target_properties is neither blocker nor pillar, so the soldier just stops
  // there with both run bools off.
  if (cover && cover->is_blocker) {
    set_bool("crouch", true);
    set_bool("one_frame", true);
    set_bool("after_fire_simple_run", false);
  }
  // Tested after the blocker case, so a marker with both flags ends with "crouch" off and is
  // worked as a pillar.
  if (cover && cover->is_pillar) {
    target_pro_script = cover;
    set_bool("crouch", false);
    set_bool("idle_pillar", true);
    halt();
    // Until the animator has reached the pillar idle, this branch is repeated at the next arrival
    // check, five frames later. Raising pillar_bool hands the soldier over to the pillar checks.
    if (tag_is("idle_for_pillar")) pillar_bool = true;
  }
  if (tag_is("firing_stand_tag")) crouching = true;
}

void enemy_movement1::pillar_side_step() {
  // one_time keeps the side-step from setting the path anew on every frame while the soldier is on
  // its way.
  if (!pillar_bool || one_time) return;
  GameObject* side = target_pro_script ? target_pro_script->get_pillar_new_destination() : nullptr;
  if (!side) {
    // Fire from behind the pillar itself rather than run to the origin.
    log().warning(game_object().name() + ": pillar has no pillar_new_destination");
    side = target_transform_for_firing.get();
  }
  rec_pos_pillar = side;
  if (navmesh) {
    navmesh->reset_path();
    if (side) navmesh->set_destination(side->transform().position());
    // The arrival at the pillar left the agent stopped by halt, so a new destination alone would
    // not get it moving.
    navmesh->resume();
  }
  set_bool("idle_pillar", false);
  set_bool("after_pillar_run", true);
  one_time = true;
}

void enemy_movement1::check_pillar_side_position() {
  // Counts outside pillar work too, so it has usually passed five when pillar_bool is raised and
  // the first measurement comes at once; after that it is every fifth frame.
  ++counter_pillar;
  if (!pillar_bool || counter_pillar < kCheckEvery) return;
  counter_pillar = 0;
  if (rec_pos_pillar && distance_to(rec_pos_pillar->transform().position()) < kPillarArrival) {
    face_player();
    halt();
    set_bool("after_pillar_run", false);
    set_bool("start_fire_for_pillar", true);
    set_bool("one_frame", true);
  }
  // Remembers that firing has begun. Without it, the frames before the first shot would be counted
  // as time outside the firing state.
  if (tag_is("firing_stand_tag")) pillar_check = true;
}

void enemy_movement1::count_pillar_firing() {
  // Unlike count_firing_cycles, this adds one on every frame outside the firing state once firing
  // has been seen. Three gaps of five frames between firing animations are therefore enough to
  // reach 15.
  if (!pillar_bool || !pillar_check || tag_is("firing_stand_tag")) return;
  if (firsttime_look_towards_player_bool) {
    face_player();
    firsttime_look_towards_player_bool = false;
  }
  ++fifteen_times_pillar;
  set_bool("crouch", false);
}

void enemy_movement1::leave_pillar() {
  set_bool("one_frame", false);
  fifteen_times_pillar = 0;
  set_bool("start_fire_for_pillar", false);
  set_bool("after_fire_simple_run", true);
  if (navmesh) navmesh->speed = kRunOnSpeed;
  // Lets check_firing_arrival act again; while pillar_bool is set it returns early, and the next
  // position would never be noticed as reached.
  pillar_bool = false;
  ask_for_firing_position();
}

void enemy_movement1::count_firing_cycles() {
  // crouching was set while the firing tag was showing, so the tag's absence here marks the end of
  // exactly one animation. Clearing crouching below keeps the same end from being counted twice.
  if (!crouching || tag_is("firing_stand_tag")) return;
  // One stand-and-fire animation has ended.
  if (firsttime_look_towards_player_bool) {
    face_player();
    firsttime_look_towards_player_bool = false;
  }
  ++fifteen_times;
  crouching = false;
  set_bool("crouch", false);
}

void enemy_movement1::leave_firing_position() {
  set_bool("one_frame", false);
  fifteen_times = 0;
  set_bool("start_fire_for_pillar", false);
  set_bool("after_fire_simple_run", true);
  if (navmesh) navmesh->speed = kRunOnSpeed;
  crouching = false;
  set_bool("after_fire_simple_run", true);
  // If no position is free, the old point still counts as reached, so the arrival check stops the
  // soldier there again within five frames until a later request succeeds.
  ask_for_firing_position();
}

// --- alert ----------------------------------------------------------------------

void enemy_movement1::start_firing() {
  set_bool("after_fire_simple_run", false);
  set_bool("look_here_there", false);
  set_bool("idle_look", false);
  set_bool("scared_run", true);
  // Raised on each alarm, so that the soldier turns to the player again when its next firing
  // animation ends.
  firsttime_look_towards_player_bool = true;
  firing_mode_activated = true;
  // Shuts the wander half off: move_next_target and ask_wander_again both return once it is set.
  stop_next_pos = true;
  if (!tag_is("hit_tag")) set_bool("scared_run", true);
  // The flag reads the other way round from its name: it is true until the first alarm. Later
  // alarms refresh the animator and the flags above but do not request another position, which
  // would pull the soldier away from the one it is using.
  if (!is_firing_mode_already_on) return;
  get_destination_position_script();
  is_firing_mode_already_on = false;
  firsttime_look_towards_player_bool = true;
  ask_for_firing_position();
}

// --- pool exchange ------------------------------------------------------------

void enemy_movement1::ask_for_wander_position() {
  // Passes the index from the pool's last answer, or -1 before the first one.
  if (pos_dest && pos_dest->get_random_position(*this, recieve_pos_wand)) return;
  // Nothing free (or no pool): stay put and ask again a little later.
  if (!pos_dest || waiting_for_wander_pos) return;
  waiting_for_wander_pos = true;
  invoke("ask_wander_again", kAskAgainAfter);
}

void enemy_movement1::ask_wander_again() {
  // Cleared before asking, or another refusal could not schedule the next try.
  waiting_for_wander_pos = false;
  // A look-around under way asks by itself when it ends.
  if (stop_next_pos || seeing_around) return;
  ask_for_wander_position();
}

void enemy_movement1::ask_for_firing_position() {
  get_destination_position_script();
  if (dest_positions_script &&
      dest_positions_script->get_random_position_for_firing(*this, recieve_pos_firing))
    return;
  // No retry is scheduled without a registry; the search is repeated only when something requests
  // a position again.
  if (!dest_positions_script) {
    log().warning(game_object().name() + ": no dest_positions on \"dest_pos\"");
    return;
  }
  if (waiting_for_firing_pos) return;
  waiting_for_firing_pos = true;
  invoke("ask_firing_again", kAskAgainAfter);
}

void enemy_movement1::ask_firing_again() {
  waiting_for_firing_pos = false;
  ask_for_firing_position();
}

void enemy_movement1::set_next_firing_pos(ObjectRef next_position, int next_point_index) {
  // Takes wander answers, despite the name. A look-around that ends after the alarm still requests
  // a position, and its answer must not send the soldier off patrolling.
  if (firing_mode_activated) return;
  target_transform = next_position;
  recieve_pos_wand = next_point_index;
  move_next_target();
}

void enemy_movement1::set_next_firing_pos_for_firing(ObjectRef next_position,
                                                     int next_point_index) {
  target_transform_for_firing = next_position;
  recieve_pos_firing = next_point_index;
  // The marker and index change now, but target_point_firing keeps the old position until the
  // delayed call runs, so for that tenth of a second arrival is still measured against the old
  // point.
  invoke("move_firing_positions", 0.1f);
}

void enemy_movement1::move_next_target() {
  if (stop_next_pos || !target_transform) return;
  const Vec3 p = target_transform->transform().position();
  if (navmesh) {
    navmesh->set_destination(p);
    navmesh->resume();
  }
  // Recorded even without an agent, since check_wander_arrival measures against this copy and not
  // against the agent's path.
  target_point_wand = p;
}

void enemy_movement1::move_firing_positions() {
  if (firing_mode_activated) set_bool("scared_run", true);
  set_bool("crouch", false);
  if (!target_transform_for_firing) return;
  const Vec3 p = target_transform_for_firing->transform().position();
  if (navmesh) navmesh->set_destination(p);
  // Ends the previous position's firing state, otherwise the arrival check would skip the new
  // point.
  crouching = false;
  if (navmesh) navmesh->resume();
  target_point_firing = p;
  firing_point_given = true;
}

// --- stopping ---------------------------------------------------------------------

void enemy_movement1::stop_nav_mesh() {
  // Without a path nothing below is done, even at death; the is_soldier_dead test in update then
  // keeps the soldier idle.
  if (!navmesh || !navmesh->has_path) return;
  navmesh->stop();
  navmesh->reset_path();
  if (!is_soldier_dead) return;
  navmesh->set_enabled(false);
  world().destroy(*navmesh);
  set_enabled(false);
}

void enemy_movement1::golden_shot_stop_navmesh_agent() {
  if (!navmesh) return;
  navmesh->reset_path();
  navmesh->stop();
}

// --- helpers ------------------------------------------------------------------------

void enemy_movement1::halt() {
  // Leaves the agent stopped as well as without a path, so whoever sets the next destination must
  // also call resume.
  if (!navmesh) return;
  navmesh->reset_path();
  navmesh->stop();
}

void enemy_movement1::face_player() {
  if (player_look_pos) soldier::face(transform(), player_look_pos->transform().position());
}

float enemy_movement1::distance_to(const Vec3& p) const {
  return glm::distance(transform().position(), p);
}

}  // namespace brack
