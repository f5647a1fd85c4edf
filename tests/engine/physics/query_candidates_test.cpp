// The queries look only at the bodies the broadphase finds near them; looking at every body instead must
// give the same answers bit for bit: the same body, distance, point and normal, and the same
// penetrations in the same order; and asking only whether a ray hits gives RayCast's answer. Random worlds,
// with rays along faces and edges, from inside shapes and onto tops (as a ground probe).
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/collision_world.h"

namespace engine::physics {
namespace {

bool Same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool Same(glm::vec3 a, glm::vec3 b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }

struct RandomWorld {
  explicit RandomWorld(unsigned seed) : rng(seed) {
    for (int i = 0; i < 300; ++i) {
      BodyDesc d;
      d.pose.position = {Uniform(-20, 20), Uniform(-3, 3), Uniform(-40, 40)};
      // Half the bodies upright and on a grid, so rays along their faces and edges are easy to aim.
      if (i % 2 == 0) d.pose.position = glm::round(d.pose.position);
      else d.pose.rotation = glm::angleAxis(Uniform(0, 6.3f), glm::normalize(glm::vec3{Uniform(-1, 1), 1, 0.3f}));
      switch (i % 3) {
        case 0: d.shape = Shape::Box({Half(), Half(), Half()}); break;
        case 1: d.shape = Shape::Sphere(Half()); break;
        default: d.shape = Shape::Capsule(Half() * 0.5f, Half()); break;
      }
      d.trigger = i % 7 == 0;
      d.layer = static_cast<int>(rng() % 4);
      ids.push_back(world.Add(d));
      descs.push_back(d);
    }
  }

  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  float Half() { return i2f(rng() % 4) * 0.25f + 0.25f; }
  static float i2f(unsigned v) { return static_cast<float>(v); }

  // Moves a few bodies along the track, as every frame does, so that some boxes reach ahead.
  void Step() {
    for (std::size_t i = 0; i < ids.size(); i += 5) {
      descs[i].pose.position.z -= 0.3f;
      world.SetPose(ids[i], descs[i].pose);
    }
  }

  // A ray from a body's box corner or face, along an axis (grazing its edges), or from inside it.
  void Ray(glm::vec3& origin, glm::vec3& direction) {
    const BodyDesc& d = descs[rng() % descs.size()];
    const glm::vec3 half = d.shape.kind == ShapeKind::Box ? d.shape.halfExtents : glm::vec3(d.shape.radius);
    switch (rng() % 5) {
      case 0:  // from a corner, along an axis: the ray runs along an edge
        origin = d.pose.position + half * glm::vec3{rng() % 2 ? 1 : -1, rng() % 2 ? 1 : -1, -5};
        direction = {0, 0, 1};
        break;
      case 1:  // in a face's plane, sideways
        origin = d.pose.position + glm::vec3{-6, half.y, Uniform(-half.z, half.z)};
        direction = {1, 0, 0};
        break;
      case 2:  // from inside
        origin = d.pose.position + 0.1f * glm::vec3{Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)};
        direction = {Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)};
        break;
      case 3:  // straight down onto its top, ending a hair before, at or past it (a ground probe)
        origin = d.pose.position + glm::vec3{Uniform(-half.x, half.x) * 1.1f, half.y + 1.0f, Uniform(-half.z, half.z) * 1.1f};
        direction = {0, -1, 0};
        break;
      default:
        origin = {Uniform(-25, 25), Uniform(-4, 4), Uniform(-45, 45)};
        direction = {Uniform(-1, 1), Uniform(-0.3f, 0.3f), Uniform(-1, 1)};
    }
  }

  std::mt19937 rng;
  CollisionWorld world;
  std::vector<BodyId> ids;
  std::vector<BodyDesc> descs;
};

LayerMask Mask(unsigned bits) { return bits % 5 == 0 ? kAllLayers : bits & 0xF; }

void ExpectSame(const std::optional<RayHit>& a, const std::optional<RayHit>& b) {
  ASSERT_EQ(a.has_value(), b.has_value());
  if (!a) return;
  EXPECT_EQ(a->body, b->body);
  EXPECT_TRUE(Same(a->distance, b->distance) && Same(a->point, b->point) && Same(a->normal, b->normal));
}

TEST(QueryCandidatesTest, RaysAnswerAsWhenEveryBodyIsTested) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    RandomWorld w(seed);
    int hits = 0;
    for (int step = 0; step < 4; ++step, w.Step()) {
      for (int i = 0; i < 500; ++i) {
        glm::vec3 origin, direction;
        w.Ray(origin, direction);
        const bool probe = direction == glm::vec3{0, -1, 0};
        const float length = probe ? 1.0f + w.Uniform(-0.08f, 0.08f) : w.Uniform(0.5f, 30.0f);
        const LayerMask mask = Mask(static_cast<unsigned>(w.rng()));
        w.world.SetNarrowedQueries(true);
        const auto found = w.world.RayCast(origin, direction, length, mask);
        w.world.SetNarrowedQueries(false);
        const auto every = w.world.RayCast(origin, direction, length, mask);
        ExpectSame(found, every);
        // Whether it hits at all, asked for less, is the same answer with either walk.
        EXPECT_EQ(w.world.RayHits(origin, direction, length, mask), every.has_value());
        w.world.SetNarrowedQueries(true);
        EXPECT_EQ(w.world.RayHits(origin, direction, length, mask), every.has_value());
        hits += every.has_value();
      }
    }
    EXPECT_GT(hits, 200) << "seed " << seed << ": too few rays hit to show anything";
  }
}

TEST(QueryCandidatesTest, SweepsAndPenetrationsAnswerAsWhenEveryBodyIsTested) {
  for (unsigned seed = 11; seed <= 16; ++seed) {
    RandomWorld w(seed);
    int hits = 0, penetrations = 0;
    for (int step = 0; step < 4; ++step, w.Step()) {
      for (int i = 0; i < 300; ++i) {
        const std::size_t k = w.rng() % w.ids.size();
        const glm::vec3 from = w.descs[k].pose.position;
        const glm::vec3 to = from + glm::vec3{w.Uniform(-4, 4), w.Uniform(-2, 2), w.Uniform(-4, 4)};
        const LayerMask mask = Mask(static_cast<unsigned>(w.rng()));
        w.world.SetNarrowedQueries(true);
        const auto found = w.world.Sweep(w.ids[k], from, to, mask);
        const std::vector<Penetration> foundIn = w.world.Penetrations(w.ids[k], mask);
        w.world.SetNarrowedQueries(false);
        const auto every = w.world.Sweep(w.ids[k], from, to, mask);
        const std::vector<Penetration>& everyIn = w.world.Penetrations(w.ids[k], mask);
        ASSERT_EQ(found.has_value(), every.has_value());
        if (every) {
          ++hits;
          EXPECT_EQ(found->body, every->body);
          EXPECT_TRUE(Same(found->fraction, every->fraction) && Same(found->normal, every->normal));
        }
        ASSERT_EQ(foundIn.size(), everyIn.size());
        penetrations += static_cast<int>(everyIn.size());
        for (std::size_t j = 0; j < everyIn.size(); ++j) {
          EXPECT_EQ(foundIn[j].body, everyIn[j].body);
          EXPECT_TRUE(Same(foundIn[j].depth, everyIn[j].depth) && Same(foundIn[j].normal, everyIn[j].normal));
        }
      }
    }
    EXPECT_GT(hits, 100) << "seed " << seed;
    EXPECT_GT(penetrations, 15) << "seed " << seed;
  }
}

}  // namespace
}  // namespace engine::physics
