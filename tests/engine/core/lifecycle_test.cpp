/*
 * Drives an engine by hand, frame by frame, and checks which calls its objects and components
 * receive and when references to them go null. In most tests a Recorder writes the name of each
 * call it gets into the fixture's journal, which is then compared as a whole list, so a missing,
 * extra or misplaced call fails. Creating, showing and hiding act at once, while Destroy only
 * marks its target, so a Step has to follow before the result can be seen.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

using Journal = std::vector<std::string>;

TEST_F(EngineTest, ShownObjectRunsTheWholeLifecycleInOrder) {
  Journal& j = journal;
  engine::GameObject& o = engine.CreateObject("o");
  o.AddComponent<Recorder>(&j);
  EXPECT_EQ(j, (Journal{"Awake", "OnEnable"}));  // at creation
  Step(2);
  engine.Destroy(o);
  // Destroy was called before this third frame, yet the object still gets its FixedUpdate, Update
  // and LateUpdate; OnDisable and OnDestroy come at the frame's end.
  Step();
  EXPECT_EQ(j, (Journal{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate", "FixedUpdate",
                        "Update", "LateUpdate", "FixedUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"}));
}

TEST_F(EngineTest, ObjectCreatedHiddenAwakesAtItsFirstShowing) {
  Journal& j = journal;
  engine::GameObject& parent = engine.CreateObject("parent");
  parent.SetActive(false);
  engine::GameObject& child = engine.CreateObject("child", &parent);
  child.AddComponent<Recorder>(&j);
  Step(3);
  EXPECT_TRUE(j.empty());
  EXPECT_FALSE(child.activeInHierarchy());

  parent.SetActive(true);
  EXPECT_EQ(j, (Journal{"Awake", "OnEnable"}));
  Step();
  EXPECT_EQ(j, (Journal{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));

  j.clear();
  parent.SetActive(false);  // hidden again: OnDisable, then no calls; shown again: no second Awake or Start
  Step();
  parent.SetActive(true);
  Step();
  EXPECT_EQ(j, (Journal{"OnDisable", "OnEnable", "FixedUpdate", "Update", "LateUpdate"}));
}

// The object is shown, so AddComponent journals Awake and OnEnable before SetEnabled(false) can
// add OnDisable. Start is still owed, as no frame reached the behaviour while it was enabled, and
// so it follows the second OnEnable.
TEST_F(EngineTest, DisabledBehaviourGetsNoFramesButAwakesWithItsObject) {
  Journal& j = journal;
  engine::GameObject& o = engine.CreateObject("o");
  auto& r = o.AddComponent<Recorder>(&j);
  r.SetEnabled(false);
  Step(2);
  EXPECT_EQ(j, (Journal{"Awake", "OnEnable", "OnDisable"}));
  j.clear();
  r.SetEnabled(true);
  Step();
  EXPECT_EQ(j, (Journal{"OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
}

namespace {
// A template's builder sets fields after adding the component: Awake must see them.
class NeedsWiring : public engine::Behaviour {
 public:
  // Keeps what Awake saw, since target itself is set by the time a test can look at it.
  void Awake() override { sawTarget = target != nullptr; }
  engine::GameObject* target = nullptr;
  bool sawTarget = false;
};
}  // namespace

TEST_F(EngineTest, TemplateAwakesAfterTheWholeHierarchyIsBuilt) {
  engine::Prefab prefab("Crate", [](engine::GameObject& root) {
    // On a plain shown object this call would run Awake at once, with target still null.
    // Instantiate has to hold Awake back until the builder returns.
    auto& w = root.AddComponent<NeedsWiring>();
    w.target = &root.engine().CreateObject("Lid", &root);
  });
  engine::GameObject& a = engine.Instantiate(prefab, {1, 2, 3}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(a.name(), "Crate");
  EXPECT_TRUE(a.GetComponent<NeedsWiring>()->sawTarget);
  EXPECT_EQ(a.transform().position(), glm::vec3(1, 2, 3));
  ASSERT_NE(a.transform().Find("Lid"), nullptr);

  engine::GameObject& hidden = engine.CreateObject("hidden");
  hidden.SetActive(false);
  // Under a hidden parent even a finished build does not awake; that waits until the parent is
  // shown.
  engine::GameObject& b = engine.Instantiate(prefab, &hidden);
  EXPECT_FALSE(b.GetComponent<NeedsWiring>()->awoken());
  hidden.SetActive(true);
  EXPECT_TRUE(b.GetComponent<NeedsWiring>()->sawTarget);
}

TEST_F(EngineTest, DestroyedObjectReadsNullThroughEveryReferenceAfterTheFrame) {
  Journal& j = journal;
  engine::GameObject& parent = engine.CreateObject("parent");
  engine::GameObject& child = engine.CreateObject("child", &parent);
  auto& r = child.AddComponent<Recorder>(&j);
  engine::Ref<engine::GameObject> parentRef(parent), childRef(child);
  engine::Ref<Recorder> recorderRef(r);
  engine::Ref<engine::Behaviour> baseRef = recorderRef;

  // Only the parent is destroyed: the child and its component must go with it, and baseRef, made
  // from a Ref to the derived type, must notice too.
  engine.Destroy(parent);
  EXPECT_TRUE(childRef);  // still there until the end of the frame
  Step();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(recorderRef);
  EXPECT_FALSE(baseRef);
  EXPECT_EQ(engine.Find("child"), nullptr);
}

TEST_F(EngineTest, DestroyAfterADelayRunsOnScaledTime) {
  engine::Ref<engine::GameObject> o(engine.CreateObject("o"));
  engine.Destroy(*o, 0.5f);
  // A frame is 0.02 s, so 24 of them stop short of the 0.5 s delay and 26 make 0.52 s. Frame 25
  // would land right on the limit, where float rounding could decide.
  Step(24);  // 0.48 s
  EXPECT_TRUE(o);
  Step(2);
  EXPECT_FALSE(o);
}

TEST_F(EngineTest, DestroyingOneComponentLeavesTheObject) {
  Journal& j = journal;
  engine::GameObject& o = engine.CreateObject("o");
  auto& r = o.AddComponent<Recorder>(&j);
  engine.Destroy(r);
  Step();
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(j.back(), "OnDestroy");
  Step();  // the engine no longer calls it
  EXPECT_EQ(j.back(), "OnDestroy");
}

// Three objects share a name and a tag: a is hidden itself, c through its holder, and only b is
// shown. Showing the holder brings c back, listed after b.
TEST_F(EngineTest, FindingSeesShownObjectsOnly) {
  engine::GameObject& a = engine.CreateObject("Coin");
  a.SetTag("Coin");
  engine::GameObject& b = engine.CreateObject("Coin");
  b.SetTag("Coin");
  engine::GameObject& holder = engine.CreateObject("holder");
  engine::GameObject& c = engine.CreateObject("Coin", &holder);
  c.SetTag("Coin");
  a.SetActive(false);
  holder.SetActive(false);

  EXPECT_EQ(engine.Find("Coin"), &b);
  EXPECT_EQ(engine.FindWithTag("Coin"), &b);
  EXPECT_EQ(engine.FindGameObjectsWithTag("Coin"), std::vector<engine::GameObject*>{&b});
  holder.SetActive(true);
  EXPECT_EQ(engine.FindGameObjectsWithTag("Coin"), (std::vector<engine::GameObject*>{&b, &c}));
  EXPECT_EQ(engine.FindWithTag("Nothing"), nullptr);
}

TEST_F(EngineTest, AFaultInOneBehaviourIsLoggedAndTheFrameGoesOn) {
  struct Faulty : engine::Behaviour {
    void Update() override { throw std::out_of_range("index 7 out of range"); }
  };
  Journal& j = journal;
  engine.CreateObject("bad").AddComponent<Faulty>();
  engine.CreateObject("good").AddComponent<Recorder>(&j);
  Step();
  EXPECT_TRUE(engine::Log::Contains("index 7 out of range"));
  // The other object's Update in the journal shows that the throw ended neither the frame nor its
  // neighbour's calls.
  EXPECT_NE(std::find(j.begin(), j.end(), "Update"), j.end());
}

namespace {

struct Part : engine::Component {
  explicit Part(int n) : number(n) {}
  int number;
};
// Derives from Part so that a walk for Part has to find subclasses as well, while Lamp has to be
// passed over.
struct Wheel final : Part {
  using Part::Part;
};
struct Lamp final : engine::Component {};

// Takes the walk that remembers its result between calls; ReadParts takes the one that looks
// afresh, as the yardstick for it.
std::vector<int> KeptParts(const engine::GameObject& o) {
  std::vector<int> seen;
  o.ForEachComponentKept<Part>([&](Part& p) { seen.push_back(p.number); });
  return seen;
}
std::vector<int> ReadParts(const engine::GameObject& o) {
  std::vector<int> seen;
  o.ForEachComponent<Part>([&](Part& p) { seen.push_back(p.number); });
  return seen;
}

}  // namespace

// The kept walk sees what a fresh walk sees after every kind of change: one added, one destroyed, more
// than it keeps, and a walk for another type in between.
TEST_F(EngineTest, AKeptComponentWalkFollowsEveryChange) {
  engine::GameObject& o = engine.CreateObject("rover");
  o.AddComponent<Part>(1);
  o.AddComponent<Lamp>();
  auto& wheel = o.AddComponent<Wheel>(2);
  EXPECT_EQ(KeptParts(o), (std::vector<int>{1, 2}));
  EXPECT_EQ(KeptParts(o), ReadParts(o));

  o.AddComponent<Wheel>(3);
  EXPECT_EQ(KeptParts(o), (std::vector<int>{1, 2, 3}));

  engine.Destroy(wheel);
  // The wheel stays on the object until the frame ends, so the walk is checked after a Step.
  Step();
  EXPECT_EQ(KeptParts(o), (std::vector<int>{1, 3}));

  // A walk for Lamp must neither be handed the remembered parts nor leave its lamp behind for the
  // next walk for Part.
  int lamps = 0;
  o.ForEachComponentKept<Lamp>([&](Lamp&) { ++lamps; });
  EXPECT_EQ(lamps, 1);
  EXPECT_EQ(KeptParts(o), (std::vector<int>{1, 3}));

  for (int n = 4; n <= 7; ++n) o.AddComponent<Part>(n);
  EXPECT_EQ(KeptParts(o), (std::vector<int>{1, 3, 4, 5, 6, 7}));
  EXPECT_EQ(KeptParts(o), ReadParts(o));
}
