#pragma once
// CompactingSweep: Bullet's 32-bit sweep and prune, with a body's removal done in one pass.
//
// Bullet removes a proxy by giving its two edges on each axis the sentinel's position and bubbling them
// to the end of the sorted list, one swap per edge passed, twice over the edges above the upper one.
// A pooled track part leaves from behind the runner, low on the track's axis, so that is most of the
// list on every axis. Here the edges after the two are moved down in one pass instead. Everything ends
// as Bullet leaves it, to the entry: the live edges in the same order, every handle's edge indices,
// the end sentinel, the two entries past it, the freed handle's indices and the free list, and the
// proxy's pairs dropped first. A sweep made with a ray-cast accelerator removes the plain way.

#include <BulletCollision/BroadphaseCollision/btAxisSweep3.h>

namespace engine::physics {

class CompactingSweep : public bt32BitAxisSweep3 {
 public:
  using bt32BitAxisSweep3::bt32BitAxisSweep3;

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
      for (unsigned from = lower + 1; from <= limit; ++from) {
        if (from == upper) continue;
        const Edge edge = edges[from];
        edges[to] = edge;
        Handle* owner = getHandle(edge.m_handle);
        if (edge.IsMax()) {
          owner->m_maxEdges[axis] = to;
        } else {
          owner->m_minEdges[axis] = to;
        }
        ++to;
      }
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
};

}  // namespace engine::physics
