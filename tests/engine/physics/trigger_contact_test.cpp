/*
 * Checks when the engine reports trigger entries to game objects. Each test moves, hides or
 * disables the runner or the coin, calls Step to run the engine, and reads what the ContactLog on
 * each side recorded. Nothing is reported at the moment of a change: entries appear only once a
 * Step has run, so the order of changes and steps is what each test is about.
 */
#include <gtest/gtest.h>

#include "engine/physics/character_controller.h"
#include "engine/physics/sphere_collider.h"
#include "physics_scene.h"

namespace engine {
namespace {

using testing_physics::ContactLog;
using testing_physics::PhysicsScene;

// A runner capsule at the origin and a coin (a trigger) that the test moves around, each logging the
// entries reported to it.
class TriggerContactTest : public PhysicsScene {
 protected:
  // The coin starts at z = 10, far from the runner, and one step is run there, so both logs are
  // still empty when a test begins.
  void SetUp() override {
    runner = &engine.CreateObject("Runner");
    runner->AddComponent<CharacterController>(0.35f, 1.2f, glm::vec3(0, 0.6f, 0));
    runnerLog = &runner->AddComponent<ContactLog>();
    coin = &engine.CreateObject("Coin");
    coin->transform().SetPosition({0, 0.6f, 10});
    coin->AddComponent<SphereCollider>(0.3f).SetIsTrigger(true);
    coinLog = &coin->AddComponent<ContactLog>();
    Step();
  }
  void CoinAt(float z) { coin->transform().SetPosition({0, 0.6f, z}); }
  // Counts entries on the runner's side only, over the whole test; it does not drop when a contact
  // ends.
  [[nodiscard]] std::size_t Contacts() const { return runnerLog->entered.size(); }

  GameObject* runner = nullptr;
  GameObject* coin = nullptr;
  ContactLog* runnerLog = nullptr;
  ContactLog* coinLog = nullptr;
};

// Both centres are at the same height, so the two overlap while z is within 0.35 + 0.3 = 0.65.
// That holds for five steps in a row, from 0.5 to -0.5, yet each side must log a single entry.
TEST_F(TriggerContactTest, ScrollingThroughACoinIsOneContactOnBothSides) {
  for (float z = 2.0f; z >= -2.0f; z -= 0.25f) {
    CoinAt(z);
    Step();
  }
  EXPECT_EQ(runnerLog->entered, std::vector<std::string>{"Coin"});
  EXPECT_EQ(coinLog->entered, std::vector<std::string>{"Runner"});
}

// The second step with the coin still inside adds nothing. The step at z = 5 matters: it is where
// the engine sees the coin outside, so that the return counts as a new entry.
TEST_F(TriggerContactTest, ReenteringAfterLeavingIsAnotherContact) {
  CoinAt(0);
  Step();
  Step();
  CoinAt(5);
  Step();
  CoinAt(0);
  Step();
  EXPECT_EQ(Contacts(), 2u);
}

TEST_F(TriggerContactTest, ReportedAfterTheStepThatMovedItIn) {
  // The director scrolls the coin in its FixedUpdate; the contact follows in the same step, after it.
  struct Scroller : Behaviour {
    void FixedUpdate() override {
      // Read before the coin is moved, to show that the entry was not there yet when FixedUpdate
      // ran.
      contactsBefore = log->entered.size();
      target->transform().SetPosition({0, 0.6f, 0});
    }
    GameObject* target = nullptr;
    ContactLog* log = nullptr;
    // Starts at a value the test cannot produce, so the check for 0 also proves that FixedUpdate
    // was called.
    std::size_t contactsBefore = 99;
  };
  auto& scroller = engine.CreateObject("Director").AddComponent<Scroller>();
  scroller.target = coin;
  scroller.log = runnerLog;

  Step();

  EXPECT_EQ(scroller.contactsBefore, 0u);
  EXPECT_EQ(Contacts(), 1u);
}

TEST_F(TriggerContactTest, MovingTheMoverInIsAContact) {
  CoinAt(3);
  Step();
  // Takes the runner to the coin, the reverse of the other tests, where the coin comes to the
  // runner.
  runner->GetComponent<CharacterController>()->Move({0, 0, 3});
  EXPECT_EQ(Contacts(), 0u);  // not before the physics step
  Step();
  EXPECT_EQ(Contacts(), 1u);
}

TEST_F(TriggerContactTest, PooledCoinHiddenThenShownElsewhereTakesPartThere) {
  CoinAt(0);
  Step();
  ASSERT_EQ(Contacts(), 1u);

  coin->SetActive(false);  // collected: back to the pool, left where it was
  Step();
  Step();
  EXPECT_EQ(Contacts(), 1u);

  // Moved while still hidden, so it reappears at 60. Shown first, it would be back on top of the
  // runner, and the count below must stay at 1.
  CoinAt(60);  // spawned again far ahead
  coin->SetActive(true);
  Step();
  EXPECT_EQ(Contacts(), 1u);

  CoinAt(0);  // scrolled down to the runner
  Step();
  EXPECT_EQ(Contacts(), 2u);
}

// The coin never moves; the step taken while it is hidden ends the contact, so showing it again
// makes a second entry.
TEST_F(TriggerContactTest, PooledCoinShownAgainInPlaceIsANewEntry) {
  CoinAt(0);
  Step();
  coin->SetActive(false);
  Step();
  coin->SetActive(true);
  Step();
  EXPECT_EQ(Contacts(), 2u);
}

struct AbsentCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture; they get both objects as
  // arguments instead.
  void (*change)(GameObject& runner, GameObject& coin);
};

// TriggerContactTest is not itself parameterised, so the parameter comes in through
// WithParamInterface.
class AbsentFromContactsTest : public TriggerContactTest, public testing::WithParamInterface<AbsentCase> {};

// The change is made while the two are still apart, so no entry can come from before it. Adding
// both logs together demands silence on both sides.
TEST_P(AbsentFromContactsTest, NoContact) {
  GetParam().change(*runner, *coin);
  CoinAt(0);
  Step();
  EXPECT_EQ(runnerLog->entered.size() + coinLog->entered.size(), 0u);
}

// Either side may be missing through its collider or its whole object. In the last row both are
// present but neither is a trigger, which makes no entry either.
INSTANTIATE_TEST_SUITE_P(
    Sides, AbsentFromContactsTest,
    testing::Values(
        AbsentCase{"MoverDisabled", [](GameObject& r, GameObject&) { r.GetComponent<Collider>()->SetEnabled(false); }},
        AbsentCase{"TriggerDisabled", [](GameObject&, GameObject& c) { c.GetComponent<Collider>()->SetEnabled(false); }},
        AbsentCase{"CoinHidden", [](GameObject&, GameObject& c) { c.SetActive(false); }},
        AbsentCase{"RunnerHidden", [](GameObject& r, GameObject&) { r.SetActive(false); }},
        AbsentCase{"CoinIsSolid", [](GameObject&, GameObject& c) { c.GetComponent<Collider>()->SetIsTrigger(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the logging behaviour is switched off; the coin's collider still takes part, so the runner
// hears of the contact.
TEST_F(TriggerContactTest, DisabledBehaviourIsNotCalledButTheOtherSideIs) {
  coinLog->SetEnabled(false);
  CoinAt(0);
  Step();
  EXPECT_EQ(Contacts(), 1u);
  EXPECT_TRUE(coinLog->entered.empty());
}

TEST_F(TriggerContactTest, CollectingTheCoinInTheCallbackIsSafe) {
  // The runner hides the coin it touched, as the director's GetCoin does through the pool.
  struct Collector : Behaviour {
    void OnTriggerEnter(GameObject& other) override {
      if (other.name() == "Coin") other.SetActive(false);
      // Counts every entry, whatever the object, so a repeated report in the second step would
      // show.
      ++calls;
    }
    int calls = 0;
  };
  auto& collector = runner->AddComponent<Collector>();
  CoinAt(0);
  Step();
  Step();
  EXPECT_EQ(collector.calls, 1);
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_TRUE(coinLog->entered.empty());  // hidden before its side was called
}

// The runner stays at the origin, away from both, so the entry can only come from the pair of
// triggers.
TEST_F(TriggerContactTest, TwoTriggersTouchingMakeAContact) {
  GameObject& magnet = Box("Magnet", {0, 0.6f, 5}, {1, 1, 1}, true);
  auto& magnetLog = magnet.AddComponent<ContactLog>();
  CoinAt(5);
  Step();
  EXPECT_EQ(magnetLog.entered, std::vector<std::string>{"Coin"});
}

}  // namespace
}  // namespace engine
