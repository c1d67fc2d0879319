// The attack state machine on the real soldier graph: volleys, crouches,
// spread, every fifth bullet, hit reactions, and what freezes it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "enemies/attack_fixture.h"
#include "enemies/dest_positions.h"
#include "enemies/enemy_attacking_1.h"
#include "enemies/enemy_attacking_active_sol.h"
#include "enemies/enemy_attacking_tower.h"
#include "enemies/enemy_attacking_wave.h"
#include "platform/core/log.h"

namespace brack::test {
namespace {

// Counts shooting states per volley: the states entered between two
// crouches, with the volley size drawn for them.
struct VolleyWatch {
  std::vector<std::pair<int, int>> volleys;  // (drawn size, shooting states seen)
  int seen = 0;
  int size = 0;
  std::string last;
  // Meant to be called once per frame. Only a change of state name counts as an entry, so a state
  // held for many frames adds one. For example shooting, another state, shooting, crouch records
  // two states.
  void step(const Animator& anim, const enemy_attacker& a) {
    const std::string& now = anim.state_name();
    if (now != last) {
      if (now == "shooting_state") {
        // The size is read on the first shooting state, because the attacker draws a new one for
        // each volley.
        if (seen == 0) size = a.max_shooting_allowed;
        ++seen;
      }
      // A crouch with no shooting before it is not a volley, so the guard keeps empty entries out.
      if (now == "crouch_state" && seen > 0) {
        volleys.push_back({size, seen});
        seen = 0;
      }
      last = now;
    }
  }
};

class AttackStateTest : public AttackTest {
 protected:
  // Enables the attacker, then samples it after every frame. A volley cut off by the end of the
  // time is not in volleys; its count is left in seen.
  template <class T>
  VolleyWatch volleys_of(T& a, float seconds) {
    a.set_enabled(true);
    VolleyWatch w;
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      frame();
      w.step(*anim, a);
    }
    return w;
  }
};

TEST_F(AttackStateTest, VolleySizesPerVariant) {
  struct Case {
    const char* name;
    std::function<enemy_attacker&(AttackStateTest&)> make;
    int lo, hi;
  };
  const std::vector<Case> cases = {
      {"enemy_attacking_1",
       [](AttackStateTest& t) -> enemy_attacker& { return t.soldier<enemy_attacking_1>(); }, 5, 7},
      {"enemy_attacking_tower",
       [](AttackStateTest& t) -> enemy_attacker& { return t.soldier<enemy_attacking_tower>(); }, 2,
       4},
      {"enemy_attacking_active_sol",
       [](AttackStateTest& t) -> enemy_attacker& {
         return t.soldier<enemy_attacking_active_sol>();
       },
       5, 14},
      {"enemy_attacking_wave",
       [](AttackStateTest& t) -> enemy_attacker& { return t.soldier<enemy_attacking_wave>(); }, 1,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture quiet;  // soldiers without a route attack from where they stand
    enemy_attacker& a = c.make(*this);
    VolleyWatch w = volleys_of(a, 60.0f);
    ASSERT_GE(w.volleys.size(), 3u);
    std::set<int> sizes;
    for (auto [size, states] : w.volleys) {
      EXPECT_GE(size, c.lo);
      EXPECT_LE(size, c.hi);
      // A volley is its size plus one shooting states.
      EXPECT_EQ(states, size + 1);
      sizes.insert(size);
    }
    if (c.hi > c.lo) {
      EXPECT_GT(sizes.size(), 1u) << "every volley draws its own size";
    }
    world.destroy(a.game_object());
    frame();
  }
}

TEST_F(AttackStateTest, SpreadFollowsTheVolleyAndEveryFifthBulletIsExact) {
  LogCapture quiet;
  enemy_attacking_1& a = soldier<enemy_attacking_1>();
  a.set_enabled(true);
  run(40.0f);
  ASSERT_GE(fired.size(), 30u);
  for (const FiredBullet& b : fired) {
    SCOPED_TRACE("bullet " + std::to_string(b.number));
    // The camera hangs 0.6 above the player, at (0, 1.6, 30) against (0, 1, 30). Normal shots
    // scatter in whole numbers around the camera, so none of them can hit the player position by
    // chance and pass for a fifth bullet.
    if (b.number % 5 == 0) {
      EXPECT_EQ(b.target, player_position());
      continue;
    }
    const Vec3 off = b.target - camera_position();
    EXPECT_FLOAT_EQ(off.z, 0.0f);
    EXPECT_FLOAT_EQ(off.x, std::round(off.x));
    EXPECT_FLOAT_EQ(off.y, std::round(off.y));
    // The aim is drawn from the volley in progress or the one before it.
    EXPECT_GE(off.x, -7.0f);
    // Seven is the largest volley this variant draws, and the spread runs from minus that size up
    // to one less.
    EXPECT_LE(off.x, 6.0f);
    EXPECT_GE(off.y, -7.0f);
    EXPECT_LE(off.y, 6.0f);
  }
  EXPECT_EQ(a.bullet_count, static_cast<int>(fired.size()));
}

TEST_F(AttackStateTest, SimpleShootersOneBulletPerShootingStateFixedSpread) {
  LogCapture quiet;
  enemy_attacking_active_sol& a = soldier<enemy_attacking_active_sol>();
  VolleyWatch w = volleys_of(a, 30.0f);
  int states = 0;
  for (auto [size, seen] : w.volleys) states += seen;
  // One bullet per shooting state entered (the current volley may add some).
  EXPECT_GE(static_cast<int>(fired.size()), states);
  // Volleys cut short are not in the sum, so the upper bound adds the shooting states still in
  // w.seen, plus one bullet of slack.
  EXPECT_LE(static_cast<int>(fired.size()), states + w.seen + 1);
  for (const FiredBullet& b : fired) {
    if (b.number % 5 == 0) {
      EXPECT_EQ(b.target, player_position());
      continue;
    }
    const Vec3 off = b.target - camera_position();
    EXPECT_FLOAT_EQ(off.x, std::round(off.x));
    EXPECT_GE(off.x, -2.0f);
    EXPECT_LE(off.x, 1.0f);
    EXPECT_GE(off.y, -1.5f - 1e-5f);
    EXPECT_LE(off.y, 0.5f + 1e-5f);
  }
}

TEST_F(AttackStateTest, EveryFifthBulletCountsOverTheWholeLife) {
  LogCapture quiet;
  enemy_attacking_wave& a = soldier<enemy_attacking_wave>();
  a.set_enabled(true);
  run(30.0f);
  ASSERT_GE(fired.size(), 12u);
  for (std::size_t i = 0; i < fired.size(); ++i) {
    // The count must run on across volleys: this variant fires volleys of only two shooting
    // states, so a count restarted per volley would never reach 5.
    EXPECT_EQ(fired[i].number, static_cast<int>(i) + 1);
    EXPECT_EQ(fired[i].target == player_position(), (i + 1) % 5 == 0) << "bullet " << i + 1;
  }
}

TEST_F(AttackStateTest, RunsToItsAttackPositionThenAttacks) {
  GameObject& post = world.create_object("post");
  post.transform().set_position(Vec3(0.0f, 0.0f, 4.0f));
  enemy_attacking_1& a = soldier<enemy_attacking_1>();
  a.set_enabled(true);
  // The first frame runs the soldier's own search for a route, so the post is handed over
  // afterwards and cannot be replaced by it.
  frame();
  a.next_pos_is(post.ref(), 0);
  ASSERT_TRUE(anim->get_bool("running"));
  ASSERT_TRUE(until([&] { return !a.is_running; }, 3.0f));
  EXPECT_LE(glm::distance(a.transform().position(), post.transform().position()), 0.2f);
  // On arrival the attacker waits for shooting_state, and the three flags that lead the graph into
  // the attack are already set.
  EXPECT_EQ(a.current_state_name, "shooting_state");
  EXPECT_TRUE(anim->get_bool("shoot"));
  EXPECT_TRUE(anim->get_bool("attack"));
  EXPECT_TRUE(anim->get_bool("hide"));
}

TEST_F(AttackStateTest, FirstFrameTakesTheFirstPointOfItsSpawnIdsAttackRoute) {
  GameObject& registry = world.create_object("registry");
  registry.set_tag("dest_pos");
  auto* routes = registry.add_component<dest_positions>();
  GameObject& a0 = world.create_object("a0");
  GameObject& b0 = world.create_object("b0");
  b0.transform().set_position(Vec3(0.0f, 0.0f, 6.0f));
  GameObject& b1 = world.create_object("b1");
  // The outer index is the spawn id: id 1 picks the second list and b0 is its first point, so a0
  // and b1 must both be passed over.
  routes->array_class_of_trans = {class_of_trans{{a0.ref()}}, class_of_trans{{b0.ref(), b1.ref()}}};

  enemy_attacking_1& a = soldier<enemy_attacking_1>();
  // The id has to be set before the first frame, which is when the route is looked up.
  a.my_spawn_id(1);
  a.set_enabled(true);
  frame();
  EXPECT_TRUE(a.target_transform == &b0);
  EXPECT_TRUE(a.is_running);
  ASSERT_TRUE(until([&] { return !a.is_running; }, 3.0f));
  EXPECT_LE(glm::distance(a.transform().position(), b0.transform().position()), 0.2f);
}

TEST_F(AttackStateTest, HitWhileRunningWaitsForTheReactionThenRunsOn) {
  GameObject& post = world.create_object("post");
  post.transform().set_position(Vec3(0.0f, 0.0f, 40.0f));
  enemy_attacking_1& a = soldier<enemy_attacking_1>();
  // At speed 2 the 40 units take about 20 seconds, so the soldier is still running whenever the
  // test looks.
  a.speed = 2.0f;
  a.set_enabled(true);
  frame();
  a.next_pos_is(post.ref(), 0);
  run(0.5f);
  ASSERT_TRUE(a.is_running);

  // The hit stops the run at once and makes hit_state the awaited state, before the animator has
  // got there.
  a.play_hit_2();
  EXPECT_FALSE(a.is_running);
  EXPECT_TRUE(anim->get_bool("being_hit"));
  EXPECT_EQ(a.current_state_name, "hit_state");
  const Vec3 stopped = a.transform().position();
  // The second hit has to land inside the reaction, so the test waits for the animator to reach
  // it.
  ASSERT_TRUE(until([&] { return anim->is_name("hit_state"); }, 1.0f));

  // A second hit during the reaction only flinches; the wait goes on.
  a.play_hit_2();
  EXPECT_EQ(a.current_state_name, "hit_state");
  EXPECT_TRUE(a.waiting_end_state);
  EXPECT_EQ(a.transform().position(), stopped);

  ASSERT_TRUE(until([&] { return a.is_running; }, 3.0f));
  EXPECT_FALSE(anim->get_bool("being_hit"));
  // Half a second at speed 2 covers about 1 unit, so the 0.5 asked for below leaves room for a
  // slow start.
  run(0.5f);
  EXPECT_GT(a.transform().position().z, stopped.z + 0.5f);
}

TEST_F(AttackStateTest, HitWhileShootingOnlyFlinches) {
  LogCapture quiet;
  enemy_attacking_1& a = soldier<enemy_attacking_1>();
  a.set_enabled(true);
  ASSERT_TRUE(until([&] { return anim->is_name("shooting_state"); }, 3.0f));
  const int volley = a.max_shooting_allowed;
  a.play_hit_2();
  EXPECT_TRUE(anim->get_bool("being_hit"));
  EXPECT_FALSE(a.is_running);
  // A quarter of a second is 15 frames, enough for the flag to be cleared, and no hit_state is
  // awaited as it is for a runner.
  run(0.25f);
  EXPECT_FALSE(anim->get_bool("being_hit"));
  EXPECT_NE(a.current_state_name, "hit_state");
  EXPECT_EQ(a.max_shooting_allowed, volley);
  // The volley goes on.
  const int before = a.bullet_count;
  run(3.0f);
  EXPECT_GT(a.bullet_count, before);
}

TEST_F(AttackStateTest, GoldenBulletFreezesEveryVariant) {
  LogCapture quiet;
  GameObject& post = world.create_object("post");
  post.transform().set_position(Vec3(0.0f, 0.0f, 40.0f));
  std::vector<enemy_attacker*> all = {&soldier<enemy_attacking_1>(Vec3(-6, 0, 0)),
                                      &soldier<enemy_attacking_tower>(Vec3(-2, 0, 0)),
                                      &soldier<enemy_attacking_active_sol>(Vec3(2, 0, 0)),
                                      &soldier<enemy_attacking_wave>(Vec3(6, 0, 0))};
  // Four soldiers fire into one record, and soldier() left shooter on the last of them. Clearing
  // it stores 0 for size and number instead of crediting the wrong soldier.
  shooter = nullptr;
  for (auto* a : all) a->set_enabled(true);
  run(2.0f);
  // The first one runs, the others are firing.
  all[0]->next_pos_is(post.ref(), 0);
  frame();

  set_golden_bullet(true);
  struct Snapshot {
    int bullets, counter, shoot_counter, temp;
    bool running, waiting, entry;
    std::string awaited;
    Vec3 at;
  };
  // Copies the values, position and awaited state included, so the later comparison is against the
  // moment of the freeze. A counter or movement that kept going would show up as a difference.
  auto snap = [](const enemy_attacker& a) {
    return Snapshot{a.bullet_count,
                    a.counter,
                    a.shoot_counter,
                    a.temp,
                    a.is_running,
                    a.waiting_end_state,
                    a.wait_for_anim_start,
                    a.current_state_name,
                    a.transform().position()};
  };
  std::vector<Snapshot> before;
  for (auto* a : all) before.push_back(snap(*a));
  const std::size_t bullets_before = fired.size();
  run(3.0f);
  EXPECT_EQ(fired.size(), bullets_before) << "no bullet while the kill-cam runs";
  for (std::size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(all[i]->type().name);
    const Snapshot now = snap(*all[i]);
    EXPECT_EQ(now.bullets, before[i].bullets);
    EXPECT_EQ(now.counter, before[i].counter);
    EXPECT_EQ(now.shoot_counter, before[i].shoot_counter);
    EXPECT_EQ(now.temp, before[i].temp);
    EXPECT_EQ(now.running, before[i].running);
    EXPECT_EQ(now.waiting, before[i].waiting);
    EXPECT_EQ(now.entry, before[i].entry);
    EXPECT_EQ(now.awaited, before[i].awaited);
    EXPECT_EQ(now.at, before[i].at);
  }
  set_golden_bullet(false);
  run(4.0f);
  // A soldier counts as active again if it has fired or is running; the extra 1 covers the first
  // one, which may still be on its way to the post.
  for (auto* a : all) EXPECT_GT(a->bullet_count + (a->is_running ? 1 : 0), 0) << a->type().name;
  EXPECT_GT(fired.size(), bullets_before);
}

TEST_F(AttackStateTest, LevelEndStopsOnlyTheFirstAndTower) {
  LogCapture quiet;
  std::vector<enemy_attacker*> all = {&soldier<enemy_attacking_1>(Vec3(-6, 0, 0)),
                                      &soldier<enemy_attacking_tower>(Vec3(-2, 0, 0)),
                                      &soldier<enemy_attacking_active_sol>(Vec3(2, 0, 0)),
                                      &soldier<enemy_attacking_wave>(Vec3(6, 0, 0))};
  shooter = nullptr;
  for (auto* a : all) a->set_enabled(true);
  run(2.0f);
  game_data::is_game_end = true;
  std::vector<int> before;
  // Taken after the flag is set with no frame in between, so later shots all count as fired after
  // the level's end.
  for (auto* a : all) before.push_back(a->bullet_count);
  run(12.0f);
  EXPECT_EQ(all[0]->bullet_count, before[0]) << "enemy_attacking_1 stops";
  EXPECT_EQ(all[1]->bullet_count, before[1]) << "enemy_attacking_tower stops";
  EXPECT_GT(all[2]->bullet_count, before[2]) << "enemy_attacking_active_sol keeps firing";
  EXPECT_GT(all[3]->bullet_count, before[3]) << "enemy_attacking_wave keeps firing";
}

TEST_F(AttackStateTest, TowerWalksItsShootPointsOnePerVolley) {
  GameObject& p0 = world.create_object("p0");
  p0.transform().set_position(Vec3(3.0f, 0.0f, 0.0f));
  GameObject& p1 = world.create_object("p1");
  p1.transform().set_position(Vec3(-3.0f, 0.0f, 0.0f));
  enemy_attacking_tower& a = soldier<enemy_attacking_tower>();
  a.shoot_point = {p0.ref(), p1.ref()};
  a.set_enabled(true);
  std::vector<std::string> targets;
  ObjectRef last;
  for (int i = 0; i < static_cast<int>(60.0f / kDt) && targets.size() < 3; ++i) {
    frame();
    // A new entry is made only when a running soldier's target changes, so a walk lasting many
    // frames is listed once. The loop stops at three targets, the third showing that the points
    // wrap round to p0.
    if (a.is_running && !(a.target_transform == last)) {
      last = a.target_transform;
      targets.push_back(last->name());
    }
  }
  EXPECT_EQ(targets, (std::vector<std::string>{"p0", "p1", "p0"}));
  EXPECT_GT(a.bullet_count, 0);
}

TEST_F(AttackStateTest, TowerWithoutShootPointsStaysAndFiresAgain) {
  enemy_attacking_tower& a = soldier<enemy_attacking_tower>();
  const Vec3 at = a.transform().position();
  VolleyWatch w = volleys_of(a, 20.0f);
  EXPECT_GE(w.volleys.size(), 2u);
  EXPECT_TRUE(anim->get_bool("one_farme"));
  EXPECT_EQ(a.transform().position(), at);
}

TEST_F(AttackStateTest, ActiveSoldierLeavesItsParentWhenEnabled) {
  GameObject& post = world.create_object("tower_top");
  post.transform().set_position(Vec3(0.0f, 5.0f, 0.0f));
  enemy_attacking_active_sol& a = soldier<enemy_attacking_active_sol>();
  a.game_object().set_parent(&post, false);
  // Read after parenting, so it is the position in the world while attached; leaving the parent
  // must not move the soldier. No frame runs, as enabling alone does the detaching.
  const Vec3 at = a.transform().position();
  a.set_enabled(true);
  EXPECT_EQ(a.game_object().parent(), nullptr);
  EXPECT_EQ(a.transform().position(), at);
}

TEST_F(AttackStateTest, MissingRouteAndClipAreLogged) {
  LogCapture log;
  enemy_attacking_1& a = soldier<enemy_attacking_1>();
  a.my_spawn_id(3);
  a.set_enabled(true);
  frame();
  EXPECT_TRUE(log.contains("no attack route for spawn id 3"));
  EXPECT_EQ(a.current_state_name, "shooting_state") << "it fights from where it stands";

  // An unknown clip name gives null and a log line rather than an abort, so callers have to check
  // the result.
  EXPECT_NE(enemy_attacker::GetAnimationClipFromAnimatorByName(anim, "stand_fire"), nullptr);
  EXPECT_EQ(enemy_attacker::GetAnimationClipFromAnimatorByName(anim, "salute"), nullptr);
  EXPECT_TRUE(log.contains("Animation clip: salute not found"));
}

TEST_F(AttackStateTest, FireSoundGoesToTheVoiceCuesWhenThere) {
  LogCapture quiet;
  GameObject& cues = object_with_recorder(world, "cues");
  // The tag is what marks this object as the receiver of the fire cues, so it is set before the
  // attacker is enabled.
  cues.set_tag("interactive_sound");
  enemy_attacking_wave& a = soldier<enemy_attacking_wave>();
  a.set_enabled(true);
  ASSERT_TRUE(until([&] { return a.bullet_count >= 2; }, 10.0f));
  // The recorder takes no "play_fire_sound": each shot is a logged drop.
  EXPECT_GE(quiet.count("play_fire_sound"), 2u);
}

}  // namespace
}  // namespace brack::test
