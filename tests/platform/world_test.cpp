// Engine semantics the game relies on: frame order, lifecycle, messages,
// delayed calls, routines, destruction, scene loading.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "platform/assets/content_library.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/test_world.h"

namespace brack::test {
namespace {

using Strings = std::vector<std::string>;

// Keeps the journal's order and its duplicates, so a test can count one event or follow one object
// among several. The prefix has to match from position 0: "late." picks "late.start" but passes
// over "A.late_update".
Strings only(const std::string& prefix) {
  Strings out;
  for (const auto& s : journal())
    if (s.rfind(prefix, 0) == 0) out.push_back(s);
  return out;
}

class TemplateHolder : public Behaviour {
  BRACK_BEHAVIOUR(TemplateHolder)
 public:
  // The name here is the key a scene file uses, so renaming it would break the bad-content row
  // that expects an error at "/objects/0/components/0/prefab".
  static void reflect(TypeBuilder<TemplateHolder>& t) { t.field("prefab", &TemplateHolder::prefab); }
  TemplateRef prefab;
};
BRACK_REGISTER(TemplateHolder)

// A small family of behaviours for finding components by base and by
// interface: Round and Square are Shapes, and only Round can be poked.
class Pokeable {
 public:
  // Makes the interface polymorphic, which the dynamic_cast from Pokeable back to Round in the
  // component lookup test depends on. Pokeable is not a Behaviour, so a lookup by it has to cross
  // from one base of the object to another.
  virtual ~Pokeable() = default;
  virtual int poke() = 0;
};
class Shape : public Behaviour {
  BRACK_BEHAVIOUR(Shape)
};
BRACK_REGISTER(Shape)
class Round : public Shape, public Pokeable {
  BRACK_BEHAVIOUR(Round)
 public:
  // The fixed 7 is what the lookup test reads through a Pokeable pointer, showing that the pointer
  // it was given leads to the right part of the object.
  int poke() override { return 7; }
};
BRACK_REGISTER(Round)
class Square : public Shape {
  BRACK_BEHAVIOUR(Square)
};
BRACK_REGISTER(Square)

// Creates an object from inside its own update, and counts its own routine.
class Spawner : public Behaviour {
  BRACK_BEHAVIOUR(Spawner)
 public:
  void update() override {
    // Without this guard each update would add another "late" object, and the second frame's
    // journal would hold a new awake and on_enable beside the expected start.
    if (!spawned) {
      spawned = true;
      GameObject& child = world().create_object("late");
      // Turns on journalling of the frame calls, which the test needs to see the frame in which
      // they begin.
      child.add_component<Recorder>()->quiet_frames = false;
    }
  }
  bool spawned = false;
};
BRACK_REGISTER(Spawner)

class RoutineUser : public Behaviour {
  BRACK_BEHAVIOUR(RoutineUser)
 public:
  static void reflect(TypeBuilder<RoutineUser>& t) {
    // Registered by name so that a send can reach it. Since the method returns a Routine, the
    // world has to start what comes back for the last step to appear.
    t.message<&RoutineUser::run_later>("run_later");
  }
  // "begin" is written as soon as the routine is started and the second entry once the wait has
  // run out, so the number of steps tells whether the wait has ended.
  Routine waits(float seconds) {
    steps.push_back("begin");
    co_await wait_seconds(seconds);
    steps.push_back("after " + std::to_string(world().time().frame_count));
  }
  // The two waits cut the body into three parts: f0 runs inside start_routine, f1 in the next
  // frame and f2 would follow one frame later. A routine ended between frames therefore shows by
  // what is missing.
  Routine frames() {
    steps.push_back("f0");
    co_await next_frame();
    steps.push_back("f1");
    co_await next_frame();
    steps.push_back("f2");
  }
  Routine run_later() {
    co_await next_frame();
    steps.push_back("message routine");
  }
  std::vector<std::string> steps;
};
BRACK_REGISTER(RoutineUser)

TEST_F(WorldTest, StartRunsBeforeFirstFixedUpdateAndUpdate) {
  World w;
  object_with_recorder(w, "A", true);
  // A frame of 0.02 s owes exactly one fixed step, which puts a single fixed_update between start
  // and update.
  w.frame(0.02f);
  Strings expected{"A.awake", "A.on_enable", "A.start", "A.fixed_update", "A.update",
                   "A.late_update"};
  EXPECT_EQ(journal(), expected);
}

TEST_F(WorldTest, PassesRunInCreationOrder) {
  World w;
  // B is made before A on purpose: an order by name would give the opposite journal, so the test
  // can tell the two apart.
  object_with_recorder(w, "B", true);
  object_with_recorder(w, "A", true);
  // Drops the awake and on_enable entries written while the objects were being made.
  journal().clear();
  w.frame(0.01f);  // no fixed step owed yet
  // Every object goes through one pass before the next pass begins; B does not run its update
  // before A has started.
  Strings expected{"B.start", "A.start", "B.update", "A.update", "B.late_update", "A.late_update"};
  EXPECT_EQ(journal(), expected);
}

TEST_F(WorldTest, ObjectCreatedDuringUpdateStartsNextFrame) {
  World w;
  w.create_object("spawner").add_component<Spawner>();
  // One millisecond is far below a fixed step of 0.02 s, so no fixed_update appears in either
  // list.
  w.frame(0.001f);
  // No late_update before its start either.
  EXPECT_EQ(only("late."), (Strings{"late.awake", "late.on_enable"}));
  journal().clear();
  w.frame(0.001f);
  EXPECT_EQ(only("late."), (Strings{"late.start", "late.update", "late.late_update"}));
}

TEST_F(WorldTest, DisabledGetsMessagesButNoFrameCallbacks) {
  World w;
  GameObject& o = object_with_recorder(w, "A", true);
  // Disabled before the first frame, so start is still owed and must come when the behaviour is
  // enabled again.
  o.get_component<Recorder>()->set_enabled(false);
  journal().clear();
  w.frame(0.005f);
  EXPECT_TRUE(w.send(o, "ping"));
  EXPECT_EQ(journal(), (Strings{"A.ping"}));
  // Enabling later runs on_enable and start, once.
  journal().clear();
  o.get_component<Recorder>()->set_enabled(true);
  // The two frames add up to 0.006 s, still short of a fixed step, which is why the expected list
  // has none.
  w.frame(0.001f);
  EXPECT_EQ(journal(), (Strings{"A.on_enable", "A.start", "A.update", "A.late_update"}));
}

TEST_F(WorldTest, InactiveObjectGetsNeitherAndIsNotFound) {
  World w;
  GameObject& o = object_with_recorder(w, "A", true);
  o.set_tag("thing");
  w.frame(0.01f);
  o.set_active(false);
  journal().clear();
  LogCapture cap;
  // Long enough to owe fixed steps as well as an update, so the empty journal covers both kinds of
  // frame call.
  w.frame(0.05f);
  EXPECT_FALSE(w.send(o, "ping"));
  EXPECT_EQ(journal(), (Strings{}));
  EXPECT_EQ(w.find_with_tag("thing"), nullptr);
  o.set_active(true);
  // Leaving the tag lookup is tied to being inactive and not to losing the tag: the same object is
  // found again without setting it anew.
  EXPECT_EQ(w.find_with_tag("thing"), &o);
}

TEST_F(WorldTest, AwakeWaitsForFirstActivation) {
  World w;
  GameObject& parent = w.create_object("P");
  parent.set_active(false);
  // The child's own switch was never turned off; the inactive parent alone holds back its awake.
  GameObject& child = object_with_recorder(w, "C", false, &parent);
  EXPECT_EQ(journal(), (Strings{}));
  parent.set_active(true);
  EXPECT_EQ(journal(), (Strings{"C.awake", "C.on_enable"}));
  parent.set_active(false);
  parent.set_active(true);
  // Switching the parent off and on adds an on_disable and an on_enable but no second awake, which
  // happens once in an object's life.
  EXPECT_EQ(journal(), (Strings{"C.awake", "C.on_enable", "C.on_disable", "C.on_enable"}));
  (void)child;
}

class ContentTest : public WorldTest {
 protected:
  // A test gets a library of its own, built before its body runs. It is a member of the fixture,
  // so it outlives the worlds in the body that hold a pointer to it.
  ContentTest() : content(std::string(BRACK_TEST_FIXTURES) + "/content") {}
  ContentLibrary content;
};

TEST_F(ContentTest, TreeCreationRunsEveryAwakeBeforeAnyOnEnable) {
  // The options are filled by position, a flag and then the library, so reordering the first
  // members of WorldOptions would change what this line means.
  World w({true, &content});
  ASSERT_TRUE(w.load_scene_now("alpha"));
  // Awake goes parent before child and then to the next root, and the whole tree is done before
  // the first on_enable. An on_enable may therefore rely on every object of the tree having
  // awoken.
  EXPECT_EQ(journal(), (Strings{"A.awake", "A1.awake", "B.awake", "A.on_enable", "A1.on_enable",
                                "B.on_enable"}));
  GameObject* b = w.find_by_path("B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->layer(), 8);
  EXPECT_NEAR(b->transform().position().z, 3.0f, 1e-5f);
  // The reference was given in the scene file and has to point at the live object created from it.
  EXPECT_EQ(b->get_component<Recorder>()->target.get(), w.find_by_path("A/A1"));
  EXPECT_EQ(b->get_component<Recorder>()->list, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(w.find_all_with_tag("thing").size(), 2u);
}

TEST_F(ContentTest, TemplateInstancesResolveReferencesInsideTheClone) {
  World w({true, &content});
  ASSERT_TRUE(w.load_scene_now("with_template"));
  auto* holder = w.find_by_path("Spawner")->get_component<TemplateHolder>();
  ASSERT_TRUE(holder->prefab);
  // Two instances are made because one could not show the mistake of both sharing a target: each
  // must point at its own Head.
  GameObject* one = w.instantiate(holder->prefab, {5, 0, 0}, euler_degrees({0, 0, 0}));
  GameObject* two = w.instantiate(holder->prefab, {-5, 0, 0}, euler_degrees({0, 0, 0}));
  ASSERT_TRUE(one && two);
  EXPECT_EQ(one->get_component<Recorder>()->target.get(), one->find_child("Head"));
  EXPECT_EQ(two->get_component<Recorder>()->target.get(), two->find_child("Head"));
  EXPECT_NEAR(two->transform().position().x, -5.0f, 1e-5f);
  // A live clone keeps outside references and remaps inside ones.
  one->get_component<Recorder>()->label = "changed";
  // This overload copies a live object and not a template, so the label changed a moment ago must
  // come along while the inner reference moves to the copy's own Head.
  GameObject* three = w.instantiate(*one, {0, 1, 0}, euler_degrees({0, 0, 0}));
  ASSERT_TRUE(three);
  EXPECT_EQ(three->get_component<Recorder>()->label, "changed");
  EXPECT_EQ(three->get_component<Recorder>()->target.get(), three->find_child("Head"));
}

struct BadContent {
  const char* text;
  const char* where;    // JSON path the error names
  const char* problem;  // words it contains
};

class ContentErrors : public ContentTest, public ::testing::WithParamInterface<BadContent> {};

TEST_P(ContentErrors, NameFilePathAndProblem) {
  std::string error;
  // The text is given directly, so the last name is no file that gets opened; it is the one the
  // message must begin with. A failure shows as a null result with the error filled in.
  auto file = content.parse_scene_text(GetParam().text, "bad", "scenes/bad.json", error);
  EXPECT_EQ(file, nullptr);
  EXPECT_NE(error.find("scenes/bad.json: "), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().where), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;
}

// Each row breaks one rule and gives the place where the error must point. Array positions count
// from 0, so the 2.5 in [1, 2.5] is reported at "/list/1", and a layer of 40 fails against the
// range 0..31. A new content rule belongs here as one more row.
INSTANTIATE_TEST_SUITE_P(
    Table, ContentErrors,
    ::testing::Values(
        BadContent{R"({"objects": [{"components": [{"type": "Nope"}]}]})",
                   "/objects/0/components/0/type", "unknown type \"Nope\""},
        BadContent{R"({"objects": [{"components": [{"type": "Recorder", "speeed": 1}]}]})",
                   "/objects/0/components/0/speeed", "unknown field"},
        BadContent{R"({"objects": [{"components": [{"type": "Recorder", "speed": "fast"}]}]})",
                   "/objects/0/components/0/speed", "expected a number"},
        BadContent{R"({"objects": [{"name": "X", "children": [{"components": [{"type": "Recorder", "target": "X/Missing"}]}]}]})",
                   "/objects/0/children/0/components/0/target", "no object at path"},
        BadContent{R"({"objects": [{"components": [{"type": "TemplateHolder", "prefab": "templates/missing"}]}]})",
                   "/objects/0/components/0/prefab", "templates/missing"},
        BadContent{R"({"objects": [{"layer": 40}]})", "/objects/0/layer", "0..31"},
        BadContent{R"({"objects": [{"colour": 1}]})", "/objects/0/colour", "unknown key"},
        BadContent{R"({"objects": [{"components": [{"type": "Recorder", "list": [1, 2.5]}]}]})",
                   "/objects/0/components/0/list/1", "expected an integer"},
        BadContent{R"({"objects": [)", "/", "not valid JSON"}));

// A world given no store keeps one in memory of its own; one given a store
// uses that one.
TEST_F(WorldTest, PreferenceStoreIsAlwaysThere) {
  World a;
  World b;
  a.prefs().set_int("coins", 7);
  EXPECT_EQ(a.prefs().get_int("coins"), 7);
  // The two worlds were given no store, and what one writes must not show in the other.
  EXPECT_FALSE(b.prefs().has("coins"));

  auto given = PrefStore::open_in_memory();
  given->set_string("name", "kept");
  WorldOptions options;
  // The world gets a plain pointer and the test keeps the store. The store is declared before the
  // world that uses it, so it is destroyed after it.
  options.prefs = given.get();
  World c(options);
  // Comparing addresses shows that the world uses the given store itself; equal values alone would
  // also fit a copy.
  EXPECT_EQ(&c.prefs(), given.get());
  EXPECT_EQ(c.prefs().get_string("name"), "kept");
}

TEST_F(WorldTest, MessagesUpwardsBroadcastAndDrops) {
  World w;
  GameObject& root = object_with_recorder(w, "root");
  GameObject& mid = w.create_object("mid", &root);
  GameObject& leaf = object_with_recorder(w, "leaf", false, &mid);
  journal().clear();
  LogCapture cap;
  // The object between leaf and root has no receiver, and the climb has to go on past it.
  EXPECT_TRUE(w.send_upwards(leaf, "ping"));
  EXPECT_EQ(journal(), (Strings{"leaf.ping", "root.ping"}));
  journal().clear();
  EXPECT_TRUE(w.broadcast(root, "ping"));
  EXPECT_EQ(journal(), (Strings{"root.ping", "leaf.ping"}));
  EXPECT_FALSE(w.send(mid, "ping"));
  EXPECT_EQ(cap.count("SendMessage ping has no receiver!"), 1u);
  // With the last argument true, a missing receiver is still reported by the result but not
  // logged. The count of 1 further down shows that neither quiet send added a line.
  EXPECT_FALSE(w.send(mid, "ping", None{}, true));
  EXPECT_FALSE(w.send(mid, "never_registered_anywhere", None{}, true));
  EXPECT_EQ(cap.count("has no receiver"), 1u);
}

// Takes bump_counter first on its object: the first time it destroys one
// recorder beside it and adds another.
class Reshaper : public Behaviour {
  BRACK_BEHAVIOUR(Reshaper)
 public:
  static void reflect(TypeBuilder<Reshaper>& t) { t.message<&Reshaper::bump_counter>("bump_counter"); }
  void bump_counter(int) {
    // The test sends this message three times, and by the later ones the doomed recorder has been
    // freed, so destroying it again would use a dead pointer.
    if (done) return;
    done = true;
    // The test has to set the pointer before the first send, since it is followed here without a
    // check.
    world().destroy(*doomed);
    // The new recorder goes after those already there, so a send still under way comes to it last.
    added = game_object().add_component<Recorder>();
  }
  Recorder* doomed = nullptr;
  Recorder* added = nullptr;
  bool done = false;
};
BRACK_REGISTER(Reshaper)

TEST_F(WorldTest, ASendFollowsBehavioursDestroyedAddedAndFreedOnTheWay) {
  World w;
  GameObject& o = w.create_object("o");
  // Messages reach behaviours in the order they were added, so this one has to come first to
  // change the list before the recorders have their turn.
  Reshaper* reshaper = o.add_component<Reshaper>();
  Recorder* first = o.add_component<Recorder>();
  Recorder* second = o.add_component<Recorder>();
  reshaper->doomed = first;
  EXPECT_TRUE(w.send(o, "bump_counter", 1));
  ASSERT_NE(reshaper->added, nullptr);
  // The destroyed recorder can still be read here because it is freed at the end of a frame and
  // none has run yet. After the next frame this pointer must not be used.
  EXPECT_EQ(first->counter, 0) << "destroyed before its turn";
  EXPECT_EQ(second->counter, 1);
  EXPECT_EQ(reshaper->added->counter, 1) << "added during the send, reached by it";
  w.frame(1.0f / 60.0f);  // the destroyed one is freed
  // What remains is the reshaper, the second recorder and the added one.
  ASSERT_EQ(o.behaviours().size(), 3u);
  EXPECT_TRUE(w.send(o, "bump_counter", 2));
  // The counter adds up the arguments: 1 from the first send and 2 from this one.
  EXPECT_EQ(second->counter, 3);
  EXPECT_EQ(reshaper->added->counter, 3);
  w.destroy(*second);
  EXPECT_TRUE(w.send(o, "bump_counter", 1));
  EXPECT_EQ(second->counter, 3);
  // The added recorder goes from 3 to 4, while the one just destroyed stays at 3 although its
  // memory has not been freed yet.
  EXPECT_EQ(reshaper->added->counter, 4);
}

struct ArgCase {
  const char* message;
  Value arg;
  const char* expect;  // journal entry, or "" for not called
};

TEST_F(WorldTest, ArgumentsConvertBetweenIntAndFloatOnly) {
  // A real is cut toward zero when it fits, so 2.9 arrives as 2. An int holds at most 2147483647
  // on the usual platforms, so 3.0e9 is refused, as are its negative, infinity and not-a-number.
  const ArgCase cases[] = {
      {"take_int", 3, "A.int 3"},
      {"take_int", 2.9f, "A.int 2"},
      {"take_float", 4, "A.float 4.000000"},
      {"take_string", std::string("hi"), "A.string hi"},
      {"ping", 7, "A.ping"},  // an argument the receiver does not take is ignored
      {"take_int", std::string("x"), ""},
      {"take_int", None{}, ""},
      // A real with no int to hold it is refused, not cut to fit.
      {"take_int", 3.0e9f, ""},
      {"take_int", -3.0e9f, ""},
      {"take_int", std::numeric_limits<float>::quiet_NaN(), ""},
      {"take_int", std::numeric_limits<float>::infinity(), ""},
  };
  World w;
  GameObject& o = object_with_recorder(w, "A");
  for (const ArgCase& c : cases) {
    journal().clear();
    // A fresh capture for each case, so a "not called" line from an earlier case cannot satisfy a
    // later one.
    LogCapture cap;
    w.send(o, c.message, c.arg);
    if (*c.expect) {
      EXPECT_EQ(journal(), (Strings{c.expect})) << c.message;
    } else {
      EXPECT_TRUE(journal().empty()) << c.message;
      // A refused argument must leave a line in the log; an empty journal alone would not tell a
      // refusal from a lost message.
      EXPECT_TRUE(cap.contains("not called")) << c.message;
    }
  }
}

// Delayed calls, routines and delayed destroys all follow scaled time.
class TimeScaleTest : public WorldTest, public ::testing::WithParamInterface<float> {};

TEST_P(TimeScaleTest, WaitsFollowScaledTime) {
  const float scale = GetParam();
  World w;
  GameObject& o = object_with_recorder(w, "A");
  auto* r = o.add_component<RoutineUser>();
  GameObject& doomed = w.create_object("doomed");
  // Gets the first frame out of the way, so that the three waits set below all begin from the same
  // moment.
  w.frame(0.1f);
  w.set_time_scale(scale);
  w.invoke(*o.get_component<Recorder>(), "tick", 0.5f);
  w.start_routine(*r, r->waits(0.5f));
  w.destroy(doomed, 0.5f);
  // Taken while the object lives. The plain reference to it dangles once it is freed, whereas this
  // one turns false and can be asked safely later.
  ObjectRef doomed_ref = doomed.ref();
  int tick_frame = -1;
  // Forty frames of 0.1 s at half speed give 2 s of scaled time, well past the 0.5 s waits, so at
  // scale zero the lack of any tick is not just a matter of waiting longer.
  for (int f = 1; f <= 40; ++f) {
    w.frame(0.1f);
    if (tick_frame < 0 && !only("A.tick").empty()) tick_frame = f;
  }
  // Scale zero is handled apart: no scaled time passes, everything stays pending, and the frame
  // count below would divide by zero.
  if (scale == 0.0f) {
    EXPECT_EQ(tick_frame, -1);
    EXPECT_EQ(r->steps, (Strings{"begin"}));
    EXPECT_TRUE(doomed_ref);
    EXPECT_TRUE(w.is_invoking(*o.get_component<Recorder>(), "tick"));
  } else {
    // At full speed 0.5 / 0.1 gives frame 5, at half speed 0.5 / 0.05 gives frame 10. The small
    // subtraction keeps a quotient that rounding left just above a whole number from being raised
    // to the next frame.
    const int expected = static_cast<int>(std::ceil(0.5f / (0.1f * scale) - 1e-4));
    EXPECT_EQ(tick_frame, expected);
    ASSERT_EQ(r->steps.size(), 2u);
    EXPECT_FALSE(doomed_ref);
    EXPECT_FALSE(w.is_invoking(*o.get_component<Recorder>(), "tick"));
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, TimeScaleTest, ::testing::Values(0.0f, 0.5f, 1.0f));

TEST_F(WorldTest, DelayedCallsCancelRepeatAndSkipInactive) {
  World w;
  GameObject& o = object_with_recorder(w, "A");
  Recorder& rec = *o.get_component<Recorder>();
  w.invoke(rec, "tick", 0.1f);
  w.invoke(rec, "ping", 0.1f);
  w.cancel_invoke(rec, "ping");
  EXPECT_TRUE(w.is_invoking(rec, "tick"));
  EXPECT_FALSE(w.is_invoking(rec, "ping"));
  rec.set_enabled(false);  // still runs on a disabled behaviour
  // The third frame brings the time to 0.15 s, past the 0.1 s delay, and one tick in all is
  // expected.
  for (int i = 0; i < 3; ++i) w.frame(0.05f);
  EXPECT_EQ(only("A.tick").size(), 1u);
  EXPECT_TRUE(only("A.ping").empty());

  journal().clear();
  // The last argument is the interval. Ten frames of 0.05 s make 0.5 s, which holds five ticks at
  // 0.1 s apart.
  w.invoke(rec, "tick", 0.1f, 0.1f);  // repeating
  for (int i = 0; i < 10; ++i) w.frame(0.05f);
  EXPECT_EQ(only("A.tick").size(), 5u);
  o.set_active(false);  // skipped while inactive
  journal().clear();
  for (int i = 0; i < 10; ++i) w.frame(0.05f);
  EXPECT_TRUE(only("A.tick").empty());

  LogCapture cap;
  w.invoke(rec, "no_such_method", 1.0f);
  // No frame runs after the call, so the complaint has to come when the call is asked for and not
  // when its delay runs out.
  EXPECT_TRUE(cap.contains("couldn't be called"));
}

TEST_F(WorldTest, RoutinesWaitFramesAndEndWhenDeactivated) {
  World w;
  GameObject& o = w.create_object("R");
  auto* r = o.add_component<RoutineUser>();
  w.frame(0.01f);
  w.start_routine(*r, r->frames());
  // No frame has passed since the start: start_routine itself runs the body up to its first wait.
  EXPECT_EQ(r->steps, (Strings{"f0"}));
  w.frame(0.01f);
  EXPECT_EQ(r->steps, (Strings{"f0", "f1"}));
  // Off and on again with no frame between. The routine has to end at the switch itself; one that
  // was merely paused would write f2 in the frames that follow.
  o.set_active(false);
  o.set_active(true);
  w.frame(0.01f);
  w.frame(0.01f);
  EXPECT_EQ(r->steps, (Strings{"f0", "f1"}));  // ended for good
  EXPECT_EQ(w.routine_count(*r), 0u);
  // A message to a method that returns a routine starts it.
  w.send(o, "run_later");
  w.frame(0.01f);
  EXPECT_EQ(r->steps.back(), "message routine");
}

TEST_F(WorldTest, DestroyedObjectIsGoneAtOnceAndFreedAtEndOfFrame) {
  World w;
  GameObject& o = object_with_recorder(w, "A");
  o.set_tag("thing");
  GameObject& child = object_with_recorder(w, "A1", false, &o);
  ObjectRef ref = o.ref();
  Ref<Recorder> child_rec(child.get_component<Recorder>());
  journal().clear();
  // Takes the child along. References turn false and lookups miss at once, while the callbacks and
  // the freeing wait for the end of the frame.
  w.destroy(o);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(child_rec);
  EXPECT_EQ(w.find_with_tag("thing"), nullptr);
  LogCapture cap;
  // The object can still be named here because its memory lasts until the next frame ends; after
  // that frame the reference must not be touched.
  EXPECT_FALSE(w.send(o, "ping", None{}, true));
  EXPECT_TRUE(journal().empty());
  w.frame(0.01f);
  // An object's two callbacks come together, the parent's pair before the child's.
  EXPECT_EQ(journal(), (Strings{"A.on_disable", "A.on_destroy", "A1.on_disable", "A1.on_destroy"}));
  EXPECT_TRUE(w.roots().empty());
}

// Whatever order things are destroyed in, whole objects are freed first and
// then loose behaviours, each in the world's order; a behaviour destroyed on
// an object destroyed after it goes with its object, once.
TEST_F(WorldTest, DestroyedThingsAreFreedInTheWorldsOrder) {
  World w;
  GameObject& a = object_with_recorder(w, "A");
  GameObject& b = object_with_recorder(w, "B");
  GameObject& c = object_with_recorder(w, "C");
  GameObject& d = object_with_recorder(w, "D");
  w.frame(0.01f);
  journal().clear();
  // The calls go against the creation order and mix loose behaviours with whole objects, so the
  // order of the calls cannot pass for the order expected below.
  w.destroy(*d.get_component<Recorder>());
  w.destroy(*b.get_component<Recorder>());
  w.destroy(c);
  w.destroy(*a.get_component<Recorder>());
  // Its recorder was destroyed one line earlier; it must now go with the object, which gives one
  // on_disable and one on_destroy for A and not two.
  w.destroy(a);
  w.frame(0.01f);
  Strings freed;
  for (const auto& s : journal())
    if (s.find(".on_d") != std::string::npos) freed.push_back(s);
  // A and C come first as whole objects, then the loose recorders of B and D. Both groups follow
  // creation order, although D was destroyed first.
  EXPECT_EQ(freed, (Strings{"A.on_disable", "A.on_destroy", "C.on_disable", "C.on_destroy",
                            "B.on_disable", "B.on_destroy", "D.on_disable", "D.on_destroy"}));
  ASSERT_EQ(w.roots().size(), 2u);
  EXPECT_EQ(w.roots()[0], &b);
  EXPECT_EQ(b.get_component<Recorder>(), nullptr);
  EXPECT_EQ(d.get_component<Recorder>(), nullptr);
}

// What is freed leaves every list the world keeps (the frame calls, each
// type's list, each tag's, the objects) and only that: a mix of whole
// objects, loose behaviours, a child and a re-tagged object, freed over a
// few frames, leaves the survivors found, called and listed in order.
TEST_F(WorldTest, FreeingLeavesEveryListWithTheSurvivorsInOrder) {
  World w;
  std::vector<GameObject*> objects;
  // Objects with an odd number get a Round and those with an even number a Square, and 0, 3, 6 and
  // 9 carry the tag "three". The expected lists below follow from this pattern.
  for (int i = 0; i < 12; ++i) {
    GameObject& o = object_with_recorder(w, "O" + std::to_string(i), false);
    o.set_tag(i % 3 == 0 ? "three" : "other");
    if (i % 2) o.add_component<Round>();
    else o.add_component<Square>();
    objects.push_back(&o);
  }
  GameObject& child = w.create_object("child", objects[4]);
  child.add_component<Round>();
  w.frame(0.01f);
  // Twelve objects with one Shape each, and the child's Round.
  ASSERT_EQ(w.find_objects_of_type<Shape>().size(), 13u);  // the list exists before the frees
  objects[9]->set_tag("three");
  journal().clear();
  w.destroy(*objects[1]);
  w.destroy(*objects[4]);                                 // and its child
  w.destroy(*objects[7]->get_component<Round>());         // loose
  w.destroy(*objects[10]->get_component<Recorder>());     // loose
  w.destroy(*objects[11]);
  w.destroy(*objects[9]);  // re-tagged
  w.frame(0.01f);
  // Freed in a frame of its own, after the lists have already been closed up once, and from the
  // front, where every later entry has to move.
  w.destroy(*objects[0]);
  w.frame(0.01f);
  auto names = [](const auto& list) {
    Strings out;
    for (const auto* x : list) out.push_back(x->game_object().name());
    return out;
  };
  // O7 is missing because it lost its Round while the object lives on; O10 keeps its Square and
  // stays here but drops out of the recorders.
  EXPECT_EQ(names(w.find_objects_of_type<Shape>()), (Strings{"O2", "O3", "O5", "O6", "O8", "O10"}));
  EXPECT_EQ(names(w.find_objects_of_type<Round>()), (Strings{"O3", "O5"}));
  EXPECT_EQ(names(w.find_objects_of_type<Recorder>()), (Strings{"O2", "O3", "O5", "O6", "O7", "O8"}));
  Strings tagged;
  for (GameObject* o : w.find_all_with_tag("three")) tagged.push_back(o->name());
  EXPECT_EQ(tagged, (Strings{"O3", "O6"}));
  Strings all;
  for (const auto& o : w.all_objects()) all.push_back(o->name());
  EXPECT_EQ(all, (Strings{"O2", "O3", "O5", "O6", "O7", "O8", "O10"}));
  // Seven objects are left with two behaviours each, less the two destroyed loose: 14 - 2 = 12.
  EXPECT_EQ(w.behaviour_count(), 12u);
  journal().clear();
  // These two alone are allowed to write frame calls, which keeps the expected journal short while
  // the other survivors are still there to upset the order.
  for (GameObject* o : {objects[2], objects[6]}) o->get_component<Recorder>()->quiet_frames = false;
  w.frame(0.02f);
  EXPECT_EQ(journal(), (Strings{"O2.fixed_update", "O6.fixed_update", "O2.update", "O6.update",
                                "O2.late_update", "O6.late_update"}));
}

TEST_F(ContentTest, KeptObjectsSurviveSceneLoads) {
  World w({true, &content});
  ASSERT_TRUE(w.load_scene_now("alpha"));
  GameObject& keeper = w.create_object("keeper");
  w.keep_across_loads(keeper);
  ObjectRef a = w.find_by_path("A")->ref();
  // Asks for the scene without switching yet: the change takes place in the frame that follows,
  // unlike load_scene_now, whose objects can be found straight away.
  w.load_scene("beta");
  w.frame(0.01f);
  EXPECT_FALSE(a);
  EXPECT_NE(w.find_by_path("keeper"), nullptr);
  EXPECT_NE(w.find_by_path("C"), nullptr);
  EXPECT_EQ(w.active_scene_name(), "beta");
}

TEST_F(ContentTest, BackgroundLoadRisesTo09AndWaitsForActivation) {
  World w({true, &content});
  ASSERT_TRUE(w.load_scene_now("alpha"));
  auto load = w.load_scene_async("beta");
  std::vector<float> progress;
  for (int i = 0; i < 6; ++i) {
    w.frame(0.01f);
    progress.push_back(load->progress());
  }
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  // At least one reading has to lie strictly between 0 and 0.9, so a load that jumps to its end in
  // one go would fail.
  EXPECT_GT(std::count_if(progress.begin(), progress.end(), [](float p) { return p > 0 && p < 0.9f; }), 0);
  EXPECT_FLOAT_EQ(progress.back(), 0.9f);
  EXPECT_FALSE(load->done());
  EXPECT_NE(w.find_by_path("A"), nullptr);  // held back
  // Loading has stopped at 0.9 with the old scene still in place. This releases it, and the next
  // frame does the switch and takes progress to 1.
  load->allow_activation = true;
  w.frame(0.01f);
  EXPECT_TRUE(load->done());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(w.find_by_path("A"), nullptr);
  EXPECT_NE(w.find_by_path("C"), nullptr);
}

TEST_F(WorldTest, FixedStepsFollowScaledTimeWithACap) {
  World w;
  object_with_recorder(w, "A", true);
  // A frame of no length lets start run without owing any fixed step.
  w.frame(0.0f);
  journal().clear();
  w.frame(0.1f);  // owes five steps of 0.02
  EXPECT_EQ(only("A.fixed").size(), 5u);
  journal().clear();
  w.set_time_scale(0.0f);
  w.frame(0.1f);
  EXPECT_TRUE(only("A.fixed").empty());
  w.set_time_scale(1.0f);
  journal().clear();
  // One second would owe fifty steps of 0.02 s. The cap gives five, as many as for 0.1 s, so one
  // slow frame cannot set off a long run of catching up.
  w.frame(1.0f);  // far more than owed at once: capped
  EXPECT_EQ(only("A.fixed").size(), 5u);
}

TEST_F(WorldTest, RandomRangesAndClassWideReset) {
  // One generator is shared by the whole program, so the seeding below also changes what later
  // users draw.
  Random& r = Random::instance();
  bool saw_low = false, saw_high = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.range(-10, 10);
    ASSERT_GE(v, -10);
    // Whole-number ranges leave out the upper end, so 9 is the highest draw, while the real range
    // below may return its upper end.
    ASSERT_LT(v, 10);
    saw_low |= v == -10;
    saw_high |= v == 9;
    const float f = r.range(2.0f, 3.0f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 3.0f);
  }
  EXPECT_TRUE(saw_low && saw_high);
  // An empty range gives back its lower end.
  EXPECT_EQ(r.range(5, 5), 5);
  r.seed(7);
  const int a = r.range(0, 1000);
  r.seed(7);
  EXPECT_EQ(r.range(0, 1000), a);
}

TEST_F(WorldTest, TransformsKeepWorldPoseAndLookAtKeepsUp) {
  World w;
  GameObject& p = w.create_object("p");
  p.transform().set_position({10, 0, 0});
  p.transform().set_euler_angles({0, 90, 0});
  GameObject& c = w.create_object("c");
  c.transform().set_position({10, 0, 5});
  // By default the child keeps its place in the world and its local values are worked out anew.
  // Other tests here pass false, which keeps the local values and lets the world pose change.
  c.set_parent(&p);
  EXPECT_NEAR(glm::distance(c.transform().position(), Vec3(10, 0, 5)), 0.0f, 1e-4f);
  // The child is 5 along world +z from its parent. With the parent's yaw of 90, local +x points
  // along world -z, so that offset reads as -5 on local x.
  EXPECT_NEAR(c.transform().local_position().x, -5.0f, 1e-4f);  // yaw 90 turns +z into +x
  c.transform().look_at({20, 0, 5});
  EXPECT_NEAR(glm::distance(c.transform().forward(), Vec3(1, 0, 0)), 0.0f, 1e-4f);
  EXPECT_NEAR(c.transform().up().y, 1.0f, 1e-4f);
  const Vec3 e = to_euler_degrees(euler_degrees({-20, 30, 0}));
  // Angles come back counted up from zero: -20 degrees is read as 340.
  EXPECT_NEAR(e.x, 340.0f, 1e-3f);
  EXPECT_NEAR(e.y, 30.0f, 1e-3f);
}

// By a class itself, by a base, by an interface it also has; the same asks
// again (answered from what the first ones learnt) give the same.
TEST_F(WorldTest, ComponentsAreFoundByTheirClassABaseOrAnInterface) {
  World w;
  GameObject& mixed = w.create_object("mixed");
  mixed.add_component<Recorder>()->quiet_frames = true;
  Square* square = mixed.add_component<Square>();
  Round* round = mixed.add_component<Round>();
  GameObject& plain = w.create_object("plain");
  Round* alone = plain.add_component<Round>();
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    // The recorder added first is no Shape and is passed over; Square was added before Round and
    // so wins.
    EXPECT_EQ(mixed.get_component<Shape>(), square) << "the first Shape in order";
    EXPECT_EQ(mixed.get_component<Round>(), round);
    ASSERT_NE(mixed.get_component<Pokeable>(), nullptr);
    EXPECT_EQ(mixed.get_component<Pokeable>()->poke(), 7);
    EXPECT_EQ(dynamic_cast<Round*>(mixed.get_component<Pokeable>()), round);
    EXPECT_EQ(plain.get_component<Square>(), nullptr);
    EXPECT_EQ(plain.get_component<Shape>(), alone);
    EXPECT_EQ(plain.get_component<Recorder>(), nullptr);
    EXPECT_EQ(mixed.get_components_in_children<Shape>().size(), 2u);
  }
  w.destroy(*square);
  w.frame(0.016f);
  // The earlier passes answered this question with the Square, so whatever was remembered from
  // them must not hand out the freed one.
  EXPECT_EQ(mixed.get_component<Shape>(), round) << "a destroyed one is passed over";
}

// A world pose read once is kept; every change of the object, of a parent
// far up, or of who the parents are gives the new one at the next read.
TEST_F(WorldTest, AKeptWorldPoseFollowsEveryChangeUpTheChain) {
  World w;
  GameObject& a = w.create_object("a");
  GameObject& b = w.create_object("b", &a);
  GameObject& c = w.create_object("c", &b);
  GameObject& d = w.create_object("d");
  b.transform().set_local_position({0, 1, 0});
  c.transform().set_local_position({0, 0, 2});
  d.transform().set_local_position({5, 0, 0});
  // The pose worked out afresh from the locals, parent by parent.
  auto fresh = [](const GameObject& o) {
    // Each step multiplies the parent's matrix on the left, so the finished product reads from the
    // outermost parent down to the object. Nothing but local matrices goes in, which keeps the
    // result independent of any kept world pose.
    Mat4 m(1.0f);
    for (const GameObject* g = &o; g; g = g->parent()) m = g->transform().local_matrix() * m;
    return m;
  };
  // The changes act on the same four objects and build on one another, so their order matters: the
  // last one moves d, by then the parent of c, under b and makes a longer chain.
  const std::vector<std::pair<const char*, std::function<void()>>> changes{
      {"grandparent moved", [&] { a.transform().set_local_position({3, 0, 0}); }},
      {"parent turned", [&] { b.transform().set_local_rotation(euler_degrees({0, 90, 0})); }},
      {"itself scaled", [&] { c.transform().set_local_scale({2, 2, 2}); }},
      {"grandparent turned", [&] { a.transform().set_euler_angles({30, 0, 0}); }},
      {"moved under another", [&] { c.set_parent(&d, false); }},
      {"the new parent moved", [&] { d.transform().set_local_position({-4, 1, 0}); }},
      {"the chain re-hung", [&] { d.set_parent(&b, false); }},
  };
  for (const auto& [what, change] : changes) {
    (void)c.transform().local_to_world();  // kept from here
    (void)c.transform().rotation();
    // The poses read just before must no longer be given out after this, whichever object in the
    // chain was touched.
    change();
    const Mat4 want = fresh(c);
    const Mat4 got = c.transform().local_to_world();
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(glm::distance(got[i], want[i]), 0.0f, 1e-4f) << what << ", column " << i;
    EXPECT_NEAR(glm::distance(c.transform().position(), Vec3(want[3])), 0.0f, 1e-4f) << what;
    glm::mat3 turn(want);
    // The quaternion conversion expects a pure rotation, so the columns go back to length 1. This
    // is enough because the scaling used here is the same on all three axes.
    for (int i = 0; i < 3; ++i) turn[i] = glm::normalize(turn[i]);  // the scale taken out
    const Quat r = glm::normalize(glm::quat_cast(turn));
    // A quaternion and its negative describe the same turn, so the sign of the dot product is
    // dropped before comparing with 1.
    EXPECT_NEAR(std::abs(glm::dot(c.transform().rotation(), r)), 1.0f, 1e-4f) << what;
  }
  // Two parents changed as often as each other: the versions up the chain add
  // up the same, and the move still shows.
  GameObject& one = w.create_object("one");
  GameObject& two = w.create_object("two");
  one.transform().set_local_position({1, 0, 0});
  two.transform().set_local_position({0, 0, 7});
  GameObject& e = w.create_object("e", &one);
  // This read matters beyond its check: it makes the object keep a pose under its first parent,
  // which the move must then overturn.
  EXPECT_NEAR(e.transform().local_to_world()[3].x, 1.0f, 1e-5f);
  e.set_parent(&two, false);
  EXPECT_NEAR(glm::distance(Vec3(e.transform().local_to_world()[3]), Vec3(0, 0, 7)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace brack::test

namespace brack::test {
namespace {

TEST_F(ContentTest, ReloadingTheActiveSceneStartsItAfresh) {
  World w({true, &content});
  ASSERT_TRUE(w.load_scene_now("alpha"));
  w.frame(0.01f);
  GameObject* a = w.find_by_path("A");
  ASSERT_NE(a, nullptr);
  // The reload frees the object, so the plain pointer is no use afterwards; the reference can
  // still be asked whether it is gone.
  ObjectRef old = a->ref();
  // A value put in by hand. Finding 0 after the reload shows a newly built object and not the old
  // one carried over.
  a->get_component<Recorder>()->counter = 41;
  // Asking for the scene that is already active must not be taken as nothing to do.
  w.load_scene(w.active_scene_name());
  w.frame(0.01f);
  EXPECT_FALSE(old);
  GameObject* fresh = w.find_by_path("A");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->get_component<Recorder>()->counter, 0);
  EXPECT_EQ(w.active_scene_name(), "alpha");
}

// Stands in for a web request: done when the network says so, whatever the
// clock does.
struct FakeRequest : Awaitable {
  // The test flips this by hand in place of an answer arriving.
  bool finished = false;
  bool done() const override { return finished; }
};

class Waiter : public Behaviour {
  BRACK_BEHAVIOUR(Waiter)
 public:
  static void reflect(TypeBuilder<Waiter>&) {}
  // Shared ownership lets the waiting routine and the test hold the same request, and the test's
  // change is seen by the routine.
  std::shared_ptr<FakeRequest> request = std::make_shared<FakeRequest>();
  int resumed = 0;
  void start() override { start_routine(wait_for_it()); }
  Routine wait_for_it() {
    co_await wait_until(request);
    // Counts the wake-ups, so the test would also notice a routine that resumed twice.
    ++resumed;
  }
};
BRACK_REGISTER(Waiter)

TEST_F(WorldTest, RoutineWaitsForARequestAndStandsStillAtScaleZero) {
  World w;
  auto* waiter = w.create_object("W").add_component<Waiter>();
  for (int i = 0; i < 3; ++i) w.frame(0.1f);
  EXPECT_EQ(waiter->resumed, 0);
  w.set_time_scale(0.0f);
  // The request is done while the scale is zero. The routine may go on only in the first frame
  // after time runs again.
  waiter->request->finished = true;
  for (int i = 0; i < 3; ++i) w.frame(0.1f);
  EXPECT_EQ(waiter->resumed, 0);  // frozen game: nothing resumes
  w.set_time_scale(1.0f);
  w.frame(0.1f);
  EXPECT_EQ(waiter->resumed, 1);
  // A routine that ran to its end is no longer counted for its behaviour.
  EXPECT_EQ(w.routine_count(*waiter), 0u);
}

}  // namespace
}  // namespace brack::test
