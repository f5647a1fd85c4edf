// A pooled object comes back far from where it left. Rejoin, which makes its box where it comes back,
// must answer every query as joining where it left and then moving does, bit for bit: the same body
// (ties between equal crates side by side included), distance, normal, penetrations and trigger entries.
// A track of equal crates side by side in three lanes, recycled as the game does; some come back turned
// or barely moved, which Rejoin leaves to the plain way.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/collision_world.h"

namespace engine::physics {
namespace {

bool Same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool Same(glm::vec3 a, glm::vec3 b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }

enum class Reshow { Rejoin, JoinThenMove };

struct Track {
  Track(Reshow how, unsigned seed) : how(how), rng(seed) {
    runner = world.Add({.shape = Shape::Capsule(0.3f, 1.6f), .pose = {{0, 1.1f, 0}}, .layer = 1});
    for (int i = 0; i < 180; ++i) {
      const bool coin = i % 4 == 3;
      BodyDesc d;
      d.shape = coin ? Shape::Sphere(0.3f) : Shape::Box({0.5f, 0.5f + 0.5f * static_cast<float>(i % 2), 0.5f});
      d.pose.position = {Lane(), coin ? 1.0f : d.shape.halfExtents.y, static_cast<float>(i / 2) - 20.0f};
      d.trigger = coin;
      descs.push_back(d);
      ids.push_back(world.Add(d));
    }
  }

  float Lane() { return 3.5f * static_cast<float>(static_cast<int>(rng() % 3) - 1); }

  // The track moves towards the runner; what passes it goes back to the far end, in a lane of its own.
  void Step() {
    for (std::size_t i = 0; i < ids.size(); ++i) {
      Pose& pose = descs[i].pose;
      pose.position.z -= 0.3f;
      if (pose.position.z >= -20.0f) {
        world.SetPose(ids[i], pose);
        continue;
      }
      world.SetActive(ids[i], false);
      const unsigned kind = rng() % 8;
      if (kind == 0) {
        pose.position.z += 1e-4f;  // barely moved: its box would stay
      } else {
        pose.position.z += 90.0f;
        pose.position.x = Lane();
      }
      if (kind == 1) pose.rotation = glm::angleAxis(glm::half_pi<float>() * static_cast<float>(rng() % 4), glm::vec3(0, 1, 0));
      if (how == Reshow::Rejoin) {
        world.Rejoin(ids[i], pose);
      } else {
        world.SetActive(ids[i], true);
        world.SetPose(ids[i], pose);
      }
    }
  }

  Reshow how;
  std::mt19937 rng;
  CollisionWorld world;
  BodyId runner = kNoBody;
  std::vector<BodyId> ids;
  std::vector<BodyDesc> descs;
};

TEST(ReshownBodies, RejoiningAnswersAsJoiningWhereItLeftThenMoving) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    Track placed(Reshow::Rejoin, seed), moved(Reshow::JoinThenMove, seed);
    std::mt19937 rng(seed * 77);
    const auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    int hits = 0, entries = 0;
    for (int step = 0; step < 400; ++step) {
      placed.Step();
      moved.Step();
      for (int i = 0; i < 12; ++i) {
        // Down onto the tops, often onto the seam between two crates (a tie); ahead along a lane; across.
        const float x = 3.5f * static_cast<float>(static_cast<int>(rng() % 3) - 1) + uniform(-0.4f, 0.4f);
        float z = uniform(-5.0f, 20.0f);
        if (i % 2 == 0) z = std::round(z) + 0.5f - 0.3f * static_cast<float>(step % 10);
        const glm::vec3 origins[] = {{x, 3.0f, z}, {x, 0.3f, uniform(-3.0f, 3.0f)}, {-6.0f, 0.5f, z}};
        const glm::vec3 directions[] = {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}};
        for (int r = 0; r < 3; ++r) {
          const auto a = placed.world.RayCast(origins[r], directions[r], 12.0f);
          const auto b = moved.world.RayCast(origins[r], directions[r], 12.0f);
          ASSERT_EQ(a.has_value(), b.has_value());
          if (!a) continue;
          ++hits;
          ASSERT_EQ(a->body, b->body) << "seed " << seed << " step " << step;
          EXPECT_TRUE(Same(a->distance, b->distance) && Same(a->normal, b->normal));
        }
      }
      // The runner weaves over the lanes: sweeps, penetrations and the coins it enters.
      const glm::vec3 at{3.5f * std::sin(0.05f * static_cast<float>(step)), 1.05f, 0};
      for (Track* t : {&placed, &moved}) t->world.SetPose(t->runner, {at});
      const glm::vec3 to = at + glm::vec3{uniform(-1, 1), -0.3f, uniform(-1, 1)};
      const auto sa = placed.world.Sweep(placed.runner, at, to);
      const auto sb = moved.world.Sweep(moved.runner, at, to);
      ASSERT_EQ(sa.has_value(), sb.has_value());
      if (sa) {
        EXPECT_EQ(sa->body, sb->body);
        EXPECT_TRUE(Same(sa->fraction, sb->fraction) && Same(sa->normal, sb->normal));
      }
      const std::vector<Penetration> pa = placed.world.Penetrations(placed.runner);
      const std::vector<Penetration>& pb = moved.world.Penetrations(moved.runner);
      ASSERT_EQ(pa.size(), pb.size());
      for (std::size_t j = 0; j < pa.size(); ++j) {
        EXPECT_EQ(pa[j].body, pb[j].body);
        EXPECT_TRUE(Same(pa[j].depth, pb[j].depth) && Same(pa[j].normal, pb[j].normal));
      }
      const auto ea = placed.world.TakeTriggerEntries();
      ASSERT_EQ(ea, moved.world.TakeTriggerEntries());
      entries += static_cast<int>(ea.size());
    }
    EXPECT_GT(hits, 5000) << "seed " << seed;
    EXPECT_GT(entries, 20) << "seed " << seed;
  }
}

}  // namespace
}  // namespace engine::physics
