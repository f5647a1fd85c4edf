/*
 * Runs delayed calls, messages by name and coroutines on an engine stepped by hand, and checks
 * what becomes of them when a behaviour is disabled, hidden or destroyed. Counter is the probe:
 * its operation table maps names to methods, its routines wait on time, a condition or a frame,
 * and its fields record what ran. The last tests count physics steps, under a slowed time scale
 * and after one very long frame.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine_fixture.h"

namespace {

class Counter : public engine::Behaviour {
 public:
  // Invoke, InvokeRepeating and SendMessage reach a method through its name here; a name missing
  // from the table is logged as an error. The table is static, so all Counters share the one built
  // on the first call.
  const engine::Operations& operations() const override {
    static const engine::Operations table{{"Tick", engine::Op(&Counter::Tick)},
                                          {"Add", engine::Op(&Counter::Add)},
                                          {"Rename", engine::Op(&Counter::Rename)}};
    return table;
  }
  void Tick() { ++ticks; }
  void Add(int n) { ticks += n; }
  void Rename(std::string n) { name = std::move(n); }

  engine::Routine CountSeconds() {
    // Has no end of its own: it runs until the engine drops it, as when its object is hidden.
    while (true) {
      co_await engine::WaitForSeconds(1.0f);
      ++seconds;
    }
  }
  engine::Routine Inner() {
    co_await engine::WaitForSeconds(0.5f);
    steps.push_back("inner");
  }
  engine::Routine Outer() {
    steps.push_back("outer start");
    co_await Inner();
    steps.push_back("outer end");
    // The condition reads ticks through this, so the Counter must outlive the wait.
    co_await engine::WaitUntil([this] { return ticks >= 3; });
    steps.push_back("ticks");
    co_await engine::NextFrame();
    steps.push_back("frame");
  }

  int ticks = 0;
  int seconds = 0;
  std::string name;
  std::vector<std::string> steps;
};

}  // namespace

TEST_F(EngineTest, DisabledBehaviourStillGetsDelayedCallsAndKeepsItsRoutines) {
  auto& c = engine.CreateObject("c").AddComponent<Counter>();
  c.Invoke("Tick", 0.1f);
  c.InvokeRepeating("Tick", 0.2f, 0.2f);
  c.StartCoroutine(c.CountSeconds());
  c.SetEnabled(false);
  Step(51);  // 1.02 s
  // One call at 0.1 s, then repeats at 0.2, 0.4, 0.6, 0.8 and 1.0 s.
  EXPECT_EQ(c.ticks, 1 + 5);
  EXPECT_EQ(c.seconds, 1);
  EXPECT_TRUE(c.IsInvoking("Tick"));
}

TEST_F(EngineTest, HidingAnObjectStopsItsRoutinesForGood) {
  engine::GameObject& o = engine.CreateObject("o");
  auto& c = o.AddComponent<Counter>();
  c.StartCoroutine(c.CountSeconds());
  Step(55);
  EXPECT_EQ(c.seconds, 1);
  o.SetActive(false);
  Step(100);
  o.SetActive(true);
  // Two more seconds while shown: a routine that merely paused would count past 1 here.
  Step(100);
  EXPECT_EQ(c.seconds, 1);
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(EngineTest, DelayedCallsEndWithTheirObject) {
  engine::GameObject& o = engine.CreateObject("o");
  engine::Ref<Counter> c(o.AddComponent<Counter>());
  c->InvokeRepeating("Tick", 0.1f, 0.1f);
  engine.Destroy(o);
  // The object goes at the end of the first frame, at 0.02 s, before the first repeat is due at
  // 0.1 s.
  Step(20);
  EXPECT_FALSE(c);
  EXPECT_EQ(engine.pendingCallCount(), 0u);
}

TEST_F(EngineTest, RoutinesAwaitInnerRoutinesConditionsAndFrames) {
  auto& c = engine.CreateObject("c").AddComponent<Counter>();
  c.StartCoroutine(c.Outer());
  EXPECT_EQ(c.steps, std::vector<std::string>{"outer start"});  // runs at once to its first wait
  Step(26);                                                      // 0.52 s
  EXPECT_EQ(c.steps, (std::vector<std::string>{"outer start", "inner", "outer end"}));
  c.ticks = 3;
  Step();
  EXPECT_EQ(c.steps.back(), "ticks");
  Step();
  EXPECT_EQ(c.steps.back(), "frame");
  Step();
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(EngineTest, UnknownOperationNamesLogAnErrorAndDoNothing) {
  engine::GameObject& o = engine.CreateObject("Manager");
  auto& c = o.AddComponent<Counter>();
  c.Invoke("NoSuchThing", 0.1f);
  o.SendMessage("NoSuchThing");
  Step(10);
  // One from Invoke, one from SendMessage; the fixture cleared the log beforehand.
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 2);
  EXPECT_TRUE(engine::Log::Contains("NoSuchThing"));
  EXPECT_EQ(c.ticks, 0);
}

TEST_F(EngineTest, MessagesByNameCarryOneArgument) {
  engine::GameObject& o = engine.CreateObject("o");
  auto& a = o.AddComponent<Counter>();
  auto& b = o.AddComponent<Counter>();
  o.SendMessage("Add", 4);
  o.SendMessage("Rename", std::string("アポロ"));
  EXPECT_EQ(a.ticks, 4);
  EXPECT_EQ(b.ticks, 4);  // every behaviour of the object that has it
  EXPECT_EQ(b.name, "アポロ");
  o.SendMessage("Add", std::string("four"));  // does not fit: refused, logged
  EXPECT_EQ(a.ticks, 4);
  // One error for the message, though two behaviours were offered it.
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
}

namespace {
class StepCounter : public engine::Behaviour {
 public:
  void FixedUpdate() override { ++steps; }
  int steps = 0;
};
}  // namespace

TEST(TimeScale, SlowsPhysicsStepsDelaysAndRoutinesTenfold) {
  engine::Log::SetEcho(false);
  struct Case {
    float scale;
    int steps, ticks, seconds;
  };
  // 130 frames make about 2.167 s: 108 steps of 0.02 s, 10 ticks and 2 whole seconds. At a tenth
  // of that, 0.217 s, 10 steps and the tick at 0.2 s remain.
  for (const Case& k : {Case{1.0f, 108, 10, 2}, Case{0.1f, 10, 1, 0}}) {
    engine::Engine e;
    engine::GameObject& o = e.CreateObject("o");
    auto& s = o.AddComponent<StepCounter>();
    auto& c = o.AddComponent<Counter>();
    c.InvokeRepeating("Tick", 0.2f, 0.2f);
    c.StartCoroutine(c.CountSeconds());
    // Set after the calls are scheduled, so waits already pending must stretch too.
    engine::Time::SetTimeScale(k.scale);
    for (int i = 0; i < 130; ++i) e.Frame(1.0f / 60.0f);  // 2.17 s of real time
    EXPECT_EQ(s.steps, k.steps) << "scale " << k.scale;
    EXPECT_EQ(c.ticks, k.ticks) << "scale " << k.scale;
    EXPECT_EQ(c.seconds, k.seconds) << "scale " << k.scale;
    EXPECT_NEAR(engine::Time::deltaTime(), k.scale / 60.0f, 1e-6);
  }
}

TEST_F(EngineTest, AStallDoesNotFireABurstOfPhysicsSteps) {
  auto& s = engine.CreateObject("o").AddComponent<StepCounter>();
  engine.Frame(5.0f);  // a five-second hitch
  // Five seconds in full would be 250 steps of 0.02 s; 17 steps cover 0.34 s.
  EXPECT_LE(s.steps, 17);
}
