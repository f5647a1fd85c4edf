// The frame order of docs/architecture.md, pinned by one journal: every phase, every behaviour call,
// delayed calls and routines write to it, and the tests compare it with the order the engine promises.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine_fixture.h"

namespace {

using Journal = std::vector<std::string>;

// Writes each frame call, each delayed call and each step of its routine as "<label>.<what>".
class Journaled : public engine::Behaviour {
 public:
  Journaled(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  const engine::Operations& operations() const override {
    static const engine::Operations table{{"Call", engine::Op(&Journaled::Call)},
                                          {"Later", engine::Op(&Journaled::Later)},
                                          {"Again", engine::Op(&Journaled::Again)}};
    return table;
  }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (onUpdate) {
      auto once = std::move(onUpdate);
      onUpdate = nullptr;
      once(*this);
    }
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Call() { Note("Call"); }
  void Later() { Note("Later"); }
  // A delayed call that schedules another one due at once: that one waits for the next pass.
  void Again() {
    Note("Again");
    Invoke("Call", 0.0f);
  }
  engine::Routine EveryFrame() {
    while (true) {
      Note("routine");
      co_await engine::NextFrame();
    }
  }
  void Note(const std::string& what) { journal_->push_back(label_ + "." + what); }

  std::function<void(Journaled&)> onUpdate;  // runs once, in the next Update

 private:
  Journal* journal_;
  std::string label_;
};

class FrameOrderTest : public EngineTest {
 protected:
  FrameOrderTest() {
    const std::pair<engine::Phase, const char*> phases[] = {{engine::Phase::Input, "input"},
                                                            {engine::Phase::PhysicsStep, "physics step"},
                                                            {engine::Phase::Tweens, "tweens"},
                                                            {engine::Phase::Render, "render"},
                                                            {engine::Phase::EndOfFrame, "end of frame"}};
    for (const auto& [phase, name] : phases)
      engine.AddPhaseHook(phase, [this, name = std::string(name)] { journal.push_back(name); });
  }
  Journaled& Make(const std::string& label, engine::GameObject* parent = nullptr) {
    return engine.CreateObject(label, parent).AddComponent<Journaled>(&journal, label);
  }
  // One frame's journal.
  Journal Frame(float seconds = 0.02f) {
    journal.clear();
    engine.Frame(seconds);
    return journal;
  }
};

TEST_F(FrameOrderTest, OneFrameRunsEveryPhaseInTheDocumentedOrder) {
  Journaled& a = Make("A");
  Make("B");
  a.StartCoroutine(a.EveryFrame());  // runs to its first wait now, then once every frame
  Step();  // both started
  a.Invoke("Later", 0.03f);
  a.Invoke("Call", 0.01f);  // scheduled after "Later", due before it

  // 0.04 s: two physics steps, both delayed calls due (the earliest first), then the routine.
  EXPECT_EQ(Frame(0.04f), (Journal{"input",                                                           //
                                   "A.FixedUpdate", "B.FixedUpdate", "physics step",                  //
                                   "A.FixedUpdate", "B.FixedUpdate", "physics step",                  //
                                   "A.Update", "B.Update",                                            //
                                   "A.Call", "A.Later",                                               //
                                   "A.routine",                                                       //
                                   "tweens",                                                          //
                                   "A.LateUpdate", "B.LateUpdate",                                    //
                                   "render",                                                          //
                                   "end of frame"}));
  // 0.01 s: no physics step is due yet.
  EXPECT_EQ(Frame(0.01f), (Journal{"input", "A.Update", "B.Update", "A.routine", "tweens", "A.LateUpdate",
                                   "B.LateUpdate", "render", "end of frame"}));
}

// A phase runs its hooks in the order they were added, among the other phases' as before; a hook removed
// (by itself, or by an earlier one of the same phase in the middle of it) runs no more from then on.
TEST_F(FrameOrderTest, HooksRunInTheOrderAddedUntilTheyAreRemoved) {
  int selfRemoving = 0, removedMidPhase = 0;
  const auto add = [&](engine::Phase phase, std::string name) {
    return engine.AddPhaseHook(phase, [this, name = std::move(name)] { journal.push_back(name); });
  };
  add(engine::Phase::Render, "render 2");
  selfRemoving = engine.AddPhaseHook(engine::Phase::Input, [&] {
    journal.push_back("input once");
    engine.RemovePhaseHook(selfRemoving);
  });
  engine.AddPhaseHook(engine::Phase::Tweens, [&] {
    journal.push_back("tweens 2");
    engine.RemovePhaseHook(removedMidPhase);
  });
  removedMidPhase = add(engine::Phase::Tweens, "tweens 3");
  const int gone = add(engine::Phase::EndOfFrame, "end of frame 2");
  add(engine::Phase::EndOfFrame, "end of frame 3");
  engine.RemovePhaseHook(gone);
  EXPECT_EQ(Frame(0.005f), (Journal{"input", "input once", "tweens", "tweens 2", "render", "render 2", "end of frame",
                                   "end of frame 3"}));
  EXPECT_EQ(Frame(0.005f),
            (Journal{"input", "tweens", "tweens 2", "render", "render 2", "end of frame", "end of frame 3"}));
}

TEST_F(FrameOrderTest, BehavioursAreCalledInTheOrderTheyWereMadeInEveryPass) {
  Journaled& first = Make("First");
  Make("Second");
  Make("Third", &first.gameObject());  // a child made last still comes last
  Step();
  const Journal j = Frame();
  const auto pass = [&j](const std::string& call) {
    Journal out;
    for (const std::string& line : j)
      if (line.ends_with("." + call)) out.push_back(line.substr(0, line.find('.')));
    return out;
  };
  for (const char* call : {"FixedUpdate", "Update", "LateUpdate"})
    EXPECT_EQ(pass(call), (Journal{"First", "Second", "Third"})) << call;
}

// Classes with some frame calls of their own, one deriving from another: each pass calls those that
// have its call, frame after frame, in the order made, and Start comes once to every one of them
// whether it has frame calls or not (the passes step over a behaviour whose class lacks theirs), also
// once the behaviours have moved to other slots.
class OnlyFixed : public engine::Behaviour {
 public:
  explicit OnlyFixed(Journal* journal, std::string label) : journal(journal), label(std::move(label)) {}
  void Start() override { journal->push_back(label + ".Start"); }
  void FixedUpdate() override { journal->push_back(label + ".FixedUpdate"); }
  Journal* journal;
  std::string label;
};
class FixedAndUpdate : public OnlyFixed {
 public:
  using OnlyFixed::OnlyFixed;
  void Update() override { journal->push_back(label + ".Update"); }
};
class AllThree : public FixedAndUpdate {
 public:
  using FixedAndUpdate::FixedAndUpdate;
  void LateUpdate() override { journal->push_back(label + ".LateUpdate"); }
};
class OnlyLate : public engine::Behaviour {
 public:
  explicit OnlyLate(Journal* journal) : journal(journal) {}
  void LateUpdate() override { journal->push_back("L.LateUpdate"); }
  Journal* journal;
};

TEST_F(FrameOrderTest, EachPassCallsTheBehavioursWhoseClassHasItsCall) {
  engine::GameObject& gone = engine.CreateObject("Gone");
  gone.AddComponent<engine::Behaviour>();
  engine.CreateObject("F").AddComponent<OnlyFixed>(&journal, "F");
  engine.CreateObject("U").AddComponent<FixedAndUpdate>(&journal, "U");
  engine.CreateObject("L").AddComponent<OnlyLate>(&journal);
  engine::GameObject& all = engine.CreateObject("A");
  all.AddComponent<AllThree>(&journal, "A");
  engine.CreateObject("None").AddComponent<engine::Behaviour>();
  EXPECT_EQ(Frame(), (Journal{"input", "F.Start", "F.FixedUpdate", "U.Start", "U.FixedUpdate", "A.Start",
                              "A.FixedUpdate", "physics step", "U.Update", "A.Update", "tweens", "L.LateUpdate",
                              "A.LateUpdate", "render", "end of frame"}));
  const Journal every{"input",    "F.FixedUpdate", "U.FixedUpdate", "A.FixedUpdate", "physics step",
                      "U.Update", "A.Update",      "tweens",        "L.LateUpdate",  "A.LateUpdate",
                      "render",   "end of frame"};
  EXPECT_EQ(Frame(), every);
  all.SetActive(false);
  EXPECT_EQ(Frame(), (Journal{"input", "F.FixedUpdate", "U.FixedUpdate", "physics step", "U.Update", "tweens",
                              "L.LateUpdate", "render", "end of frame"}));
  all.SetActive(true);
  EXPECT_EQ(Frame(), every);
  // The first behaviour gone, the others move down a slot at the end of the frame.
  engine.Destroy(gone);
  EXPECT_EQ(Frame(), every);
  EXPECT_EQ(Frame(), every);
}

TEST_F(FrameOrderTest, WorkScheduledDuringAPassTakesPartFromTheNextPassOn) {
  Journaled& a = Make("A");
  Step();
  a.onUpdate = [this](Journaled& self) {
    Make("Late");                    // a behaviour made during Update: no part in this frame at all
    self.Invoke("Call", 0.0f);       // a call due at once: the delayed-call pass right after runs it
    self.Invoke("Again", 0.0f);      // ... and the call it schedules waits for the next frame's
    self.StartCoroutine(self.EveryFrame());  // a routine runs at once up to its first wait
  };
  EXPECT_EQ(Frame(), (Journal{"input", "A.FixedUpdate", "physics step",     //
                              "A.Update", "A.routine",                      // started inside Update
                              "A.Call", "A.Again",                          // the delayed-call pass
                              "tweens", "A.LateUpdate", "render", "end of frame"}));
  // The new behaviour starts before its first physics step; the call "Again" made is due now.
  EXPECT_EQ(Frame(), (Journal{"input", "A.FixedUpdate", "Late.Start", "Late.FixedUpdate", "physics step",  //
                              "A.Update", "Late.Update",                                      //
                              "A.Call", "A.routine",                                          //
                              "tweens", "A.LateUpdate", "Late.LateUpdate", "render", "end of frame"}));
}

// Many behaviours (more than one word of the passes' bookkeeping), each hidden, shown, disabled or
// enabled again between frames or by an earlier behaviour during a pass, and some destroyed: every pass
// calls exactly those that are awake, enabled and shown when it reaches them, in the order they were made.
TEST_F(FrameOrderTest, ThePassesCallWhoeverIsShownAndEnabledWhenTheyReachIt) {
  std::vector<Journaled*> all;
  for (int i = 0; i < 140; ++i) all.push_back(&Make("B" + std::to_string(i)));
  Step();
  const auto updated = [&](const Journal& j) {
    std::vector<int> out;
    for (const std::string& line : j)
      if (line.ends_with(".Update")) out.push_back(std::stoi(line.substr(1, line.find('.') - 1)));
    return out;
  };
  const auto expect = [&](const std::vector<int>& off) {
    std::vector<int> on;
    for (int i = 0; i < 140; ++i)
      if (std::find(off.begin(), off.end(), i) == off.end()) on.push_back(i);
    return on;
  };
  struct Change {
    const char* what;
    std::function<void()> before;  // between frames, or arranging a change during the next Update
    std::vector<int> off;          // who has no Update in the frame after
  };
  const std::vector<Change> changes = {
      {"hidden at both ends of a word", [&] { for (int i : {0, 63, 64, 139}) all[i]->gameObject().SetActive(false); },
       {0, 63, 64, 139}},
      {"shown again", [&] { for (int i : {63, 64}) all[i]->gameObject().SetActive(true); }, {0, 139}},
      {"disabled", [&] { all[70]->SetEnabled(false); }, {0, 70, 139}},
      {"enabled again, and shown again", [&] { all[70]->SetEnabled(true); all[0]->gameObject().SetActive(true); },
       {139}},
      {"a later one shown and a later one disabled during the pass",
       [&] {
         all[5]->onUpdate = [&](Journaled&) {
           all[139]->gameObject().SetActive(true);
           all[100]->SetEnabled(false);
         };
       },
       {100}},
      {"an earlier one enabled during the pass waits for the next",
       [&] { all[120]->onUpdate = [&](Journaled&) { all[100]->SetEnabled(true); }; }, {100}},
      {"and takes part in it", [] {}, {}},
      {"some destroyed, then the rest hidden and shown again",
       [&] {
         for (int i : {1, 2, 65}) engine.Destroy(all[i]->gameObject());
         Step();
         for (int i : {66, 138}) all[i]->gameObject().SetActive(false);
         Step();
         for (int i : {66, 138}) all[i]->gameObject().SetActive(true);
       },
       {1, 2, 65}},
      {"a later one in the same word shown during the pass",
       [&] {
         all[5]->onUpdate = nullptr;
         all[120]->onUpdate = nullptr;
         all[40]->gameObject().SetActive(false);
         Step();
         all[6]->onUpdate = [&](Journaled&) { all[40]->gameObject().SetActive(true); };
       },
       {1, 2, 65}},
  };
  for (const Change& c : changes) {
    c.before();
    EXPECT_EQ(updated(Frame()), expect(c.off)) << c.what;
  }
}

TEST_F(FrameOrderTest, DestructionComesAtTheEndOfTheFrameParentFirstThenItsChildrenInOrder) {
  Journaled& parent = Make("Parent");
  Journaled& left = Make("Left", &parent.gameObject());
  Make("Leaf", &left.gameObject());
  Make("Right", &parent.gameObject());
  Step();
  engine.Destroy(parent.gameObject());
  EXPECT_EQ(Frame(), (Journal{"input", "Parent.FixedUpdate", "Left.FixedUpdate", "Leaf.FixedUpdate",
                              "Right.FixedUpdate", "physics step",  // destroyed objects live out the frame
                              "Parent.Update", "Left.Update", "Leaf.Update", "Right.Update", "tweens",
                              "Parent.LateUpdate", "Left.LateUpdate", "Leaf.LateUpdate", "Right.LateUpdate",
                              "render", "end of frame",  // the end-of-frame hooks, then the destruction
                              "Parent.OnDestroy", "Left.OnDestroy", "Leaf.OnDestroy", "Right.OnDestroy"}));
  EXPECT_EQ(Frame(), (Journal{"input", "physics step", "tweens", "render", "end of frame"}));
}

}  // namespace
