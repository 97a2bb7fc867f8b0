#pragma once
#include <vector>

#include "physics/collision/IBroadPhase.h"
#include "physics/collision/PhysDynamicTree.h"
#include "physics/collision/PhysDynamicTreePair.h"

namespace physics::collision {

// The broad phase on one dynamic tree: remembers the proxies created or moved
// since the last update and reports the pairs their fat boxes overlap. Both
// buffers are reused from update to update.
class PhysDynamicTreeBroadPhase : public IBroadPhase {
public:
    PhysDynamicTree m_tree;
    int m_proxyCount = 0;
    std::vector<Proxy*> m_moveBuffer;
    std::vector<PhysDynamicTreePair> m_pairBuffer;
    int m_pairCount = 0;

    int comparePairs(const PhysDynamicTreePair&, const PhysDynamicTreePair&) const { return 0; }
    // Removes every buffered entry of the proxy, so no destroyed proxy is
    // ever queried.
    void unBufferMove(Proxy* proxy);
    void bufferMove(Proxy* proxy) { m_moveBuffer.push_back(proxy); }

    void rebalance(int iterations) override { m_tree.rebalance(iterations); }
    void validate() override {}
    void rayCast(RayCastCallback callback, const PhysRayCastInput& input) override { m_tree.rayCast(callback, input); }
    void query(QueryCallback callback, const PhysAABB& aabb) override { m_tree.query(callback, aabb); }
    void updatePairs(PairCallback callback) override;
    int getProxyCount() const override { return m_proxyCount; }
    PhysAABB& getFatAABB(Proxy* proxy) override { return m_tree.getFatAABB(proxy); }
    void* getUserData(Proxy* proxy) override { return m_tree.getUserData(proxy); }
    bool testOverlap(Proxy* proxyA, Proxy* proxyB) override { return proxyA->aabb.testOverlap(proxyB->aabb); }
    void moveProxy(Proxy* proxy, const PhysAABB& aabb, const common::math::PhysVec2& displacement) override;
    void destroyProxy(Proxy* proxy) override;
    Proxy* createProxy(const PhysAABB& aabb, void* userData) override;
};

}  // namespace physics::collision
