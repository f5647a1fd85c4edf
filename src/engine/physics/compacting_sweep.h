#pragma once
// CompactingSweep: Bullet's 32-bit sweep and prune, with a body's edges put in and taken out of the
// sorted lists in one pass each.
//
// Bullet removes a proxy by giving its two edges on each axis the sentinel's position and bubbling them
// to the end of the sorted list, one swap per edge passed, twice over the edges above the upper one.
// A pooled track part leaves from behind the runner, low on the track's axis, so that is most of the
// list on every axis. Here the edges after the two are moved down in one pass instead. Everything ends
// as Bullet leaves it, to the entry: the live edges in the same order, every handle's edge indices,
// the end sentinel, the two entries past it, the freed handle's indices and the free list, and the
// proxy's pairs dropped first.
//
// A new proxy's edges start at the end and bubble down; on the first two axes, where no pair is made,
// each goes straight after the last edge at or below it (where the bubbling stops) and the edges above
// move up once. On the last axis, which makes the new pairs, Bullet's own sort runs as before.
// A sweep made with a ray-cast accelerator, and a box whose low corner is above its high one, take the
// plain way.

#include <BulletCollision/BroadphaseCollision/btAxisSweep3.h>

#include <algorithm>

namespace engine::physics {

class CompactingSweep : public bt32BitAxisSweep3 {
 public:
  using bt32BitAxisSweep3::bt32BitAxisSweep3;

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override {
    unsigned lo[3], hi[3];
    quantize(lo, aabbMin, 0);
    quantize(hi, aabbMax, 1);
    if (m_raycastAccelerator != nullptr || hi[0] < lo[0] || hi[1] < lo[1] || hi[2] < lo[2])
      return bt32BitAxisSweep3::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                            collisionFilterMask, dispatcher);
    const unsigned id = allocHandle();
    Handle* made = getHandle(id);
    made->m_uniqueId = static_cast<int>(id);
    made->m_clientObject = userPtr;
    made->m_collisionFilterGroup = collisionFilterGroup;
    made->m_collisionFilterMask = collisionFilterMask;
    const unsigned limit = 2u * m_numHandles;  // the new upper edge's place at the end
    for (int axis = 0; axis < 3; ++axis) {
      m_pHandles[0].m_maxEdges[axis] += 2;
      Edge* edges = m_pEdges[axis];
      edges[limit + 1] = edges[limit - 1];  // the end sentinel
      if (axis == 2) {
        Put(axis, limit - 1, {lo[axis], id});
        Put(axis, limit, {hi[axis], id});
        continue;
      }
      // The old edges are 1..limit - 2; the new ones go after the last at or below each.
      const auto after = [&](unsigned pos) {
        const Edge* first = std::upper_bound(edges + 1, edges + limit - 1, pos,
                                             [](unsigned p, const Edge& e) { return p < e.m_pos; });
        return static_cast<unsigned>(first - edges);
      };
      const unsigned lower = after(lo[axis]), upper = after(hi[axis]);
      for (unsigned k = limit - 1; k-- > upper;) Put(axis, k + 2, edges[k]);
      Put(axis, upper + 1, {hi[axis], id});
      for (unsigned k = upper; k-- > lower;) Put(axis, k + 1, edges[k]);
      Put(axis, lower, {lo[axis], id});
    }
    sortMinDown(2, made->m_minEdges[2], dispatcher, true);
    sortMaxDown(2, made->m_maxEdges[2], dispatcher, true);
    return made;
  }

  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
    if (m_raycastAccelerator != nullptr) {
      bt32BitAxisSweep3::destroyProxy(proxy, dispatcher);
      return;
    }
    const auto id = static_cast<unsigned>(static_cast<Handle*>(proxy)->m_uniqueId);
    Handle* gone = getHandle(id);
    if (!m_pairCache->hasDeferredRemoval()) m_pairCache->removeOverlappingPairsContainingProxy(gone, dispatcher);
    const unsigned limit = 2u * m_numHandles;  // the last live edge; the end sentinel follows it
    for (int axis = 0; axis < 3; ++axis) {
      m_pHandles[0].m_maxEdges[axis] -= 2;
      Edge* edges = m_pEdges[axis];
      const unsigned lower = gone->m_minEdges[axis], upper = gone->m_maxEdges[axis];
      unsigned to = lower;
      for (unsigned from = lower + 1; from <= limit; ++from)
        if (from != upper) Put(axis, to++, edges[from]);
      // As Bullet's bubbling leaves them: the new end sentinel, then the lower edge at the old limit.
      edges[limit - 1].m_pos = m_handleSentinel;
      edges[limit - 1].m_handle = 0;
      edges[limit].m_pos = m_handleSentinel;
      edges[limit].m_handle = id;
      gone->m_maxEdges[axis] = limit - 1;
      gone->m_minEdges[axis] = limit;
    }
    freeHandle(id);
  }

 private:
  // Writes `edge` at `index` of the axis's list and tells its handle where it now is.
  void Put(int axis, unsigned index, Edge edge) {
    m_pEdges[axis][index] = edge;
    Handle* owner = getHandle(edge.m_handle);
    if (edge.IsMax()) {
      owner->m_maxEdges[axis] = index;
    } else {
      owner->m_minEdges[axis] = index;
    }
  }
};

}  // namespace engine::physics
