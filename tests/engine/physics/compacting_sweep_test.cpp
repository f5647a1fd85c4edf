// The sweep's one-pass insertion and removal must leave the sweep exactly as Bullet's own do: the same edges
// in the same order (equal positions included), the same indices in every handle, the same free list and
// the same pairs in the same order, so that every later add, move, query and pair comes out the same.
// Boxes on a coarse grid, so that many edges share a position, are added, moved and removed at random in
// both sweeps, which are compared after every step.
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/compacting_sweep.h"

namespace engine::physics {
namespace {

constexpr unsigned kRoom = 64;

// Opens a sweep's lists to the test.
template <class Sweep>
struct Opened final : Sweep {
  Opened() : Sweep(btVector3(-64, -64, -64), btVector3(64, 64, 64), kRoom, nullptr, true) {}

  // Everything a later call reads: the live edges with the end sentinel (after a removal, the two
  // entries past it too), every handle's indices, the free list and the pairs in their order.
  [[nodiscard]] std::vector<unsigned> State(bool pastTheEnd) const {
    std::vector<unsigned> s{this->m_numHandles, this->m_firstFreeHandle};
    for (int axis = 0; axis < 3; ++axis) {
      const unsigned end = 2u * this->m_numHandles + 1 + (pastTheEnd ? 2 : 0);
      for (unsigned i = 0; i <= end; ++i)
        s.insert(s.end(), {this->m_pEdges[axis][i].m_pos, this->m_pEdges[axis][i].m_handle});
    }
    for (unsigned h = 0; h < kRoom; ++h) {
      const auto* handle = this->getHandle(h);
      s.insert(s.end(), {handle->m_minEdges[0], handle->m_minEdges[1], handle->m_minEdges[2],
                         handle->m_maxEdges[0], handle->m_maxEdges[1], handle->m_maxEdges[2]});
    }
    const btBroadphasePairArray& pairs = this->m_pairCache->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i)
      s.insert(s.end(), {static_cast<unsigned>(pairs[i].m_pProxy0->m_uniqueId),
                         static_cast<unsigned>(pairs[i].m_pProxy1->m_uniqueId)});
    return s;
  }
};

struct Both {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  Opened<CompactingSweep> compacting;
  Opened<bt32BitAxisSweep3> bullet;
  std::vector<std::pair<btBroadphaseProxy*, btBroadphaseProxy*>> live;
};

TEST(CompactingSweep, AddsAndRemovesAsBulletDoesToTheEntry) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    Both both;
    std::mt19937 rng(seed);
    const auto coordinate = [&] { return static_cast<float>(static_cast<int>(rng() % 9) - 4); };
    const auto box = [&](btVector3& lo, btVector3& hi) {
      lo = btVector3(coordinate(), coordinate(), coordinate());
      hi = lo + btVector3(static_cast<float>(rng() % 3), static_cast<float>(rng() % 3), static_cast<float>(rng() % 3));
    };
    int removals = 0;
    for (int step = 0; step < 400; ++step) {
      const unsigned what = rng() % 10;
      bool removed = false;
      btVector3 lo, hi;
      box(lo, hi);
      if (both.live.empty() || (what < 4 && both.live.size() < kRoom - 2)) {
        both.live.emplace_back(both.compacting.createProxy(lo, hi, 0, nullptr, -1, -1, &both.dispatcher),
                               both.bullet.createProxy(lo, hi, 0, nullptr, -1, -1, &both.dispatcher));
      } else {
        const std::size_t i = rng() % both.live.size();
        if (what < 7) {
          both.compacting.setAabb(both.live[i].first, lo, hi, &both.dispatcher);
          both.bullet.setAabb(both.live[i].second, lo, hi, &both.dispatcher);
        } else {
          both.compacting.destroyProxy(both.live[i].first, &both.dispatcher);
          both.bullet.destroyProxy(both.live[i].second, &both.dispatcher);
          both.live.erase(both.live.begin() + static_cast<std::ptrdiff_t>(i));
          ++removals;
          removed = true;
        }
      }
      ASSERT_EQ(both.compacting.State(removed), both.bullet.State(removed)) << "seed " << seed << ", step " << step;
    }
    EXPECT_GT(removals, 50) << "seed " << seed;
    EXPECT_GT(both.compacting.getOverlappingPairCache()->getNumOverlappingPairs(), 0) << "seed " << seed;
  }
}

}  // namespace
}  // namespace engine::physics
