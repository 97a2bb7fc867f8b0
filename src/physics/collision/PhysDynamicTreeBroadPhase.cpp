/*
 * Connects IBroadPhase to one dynamic tree. Newly created proxies, and proxies that left their fat
 * box, are buffered. updatePairs queries each buffered proxy's fat box to collect candidate pairs,
 * then reports them through the callback. Destroying a proxy takes it out of the buffer first, so
 * updatePairs never queries a freed node.
 */
#include "physics/collision/PhysDynamicTreeBroadPhase.h"

#include <algorithm>

namespace physics::collision {

void PhysDynamicTreeBroadPhase::unBufferMove(Proxy* proxy) {
    // Erase-remove drops every copy, since a proxy may be buffered more than once.
    m_moveBuffer.erase(std::remove(m_moveBuffer.begin(), m_moveBuffer.end(), proxy), m_moveBuffer.end());
}

IBroadPhase::Proxy* PhysDynamicTreeBroadPhase::createProxy(const PhysAABB& aabb, void* userData) {
    Proxy* proxy = m_tree.createProxy(aabb, userData);
    ++m_proxyCount;
    bufferMove(proxy);
    return proxy;
}

void PhysDynamicTreeBroadPhase::destroyProxy(Proxy* proxy) {
    unBufferMove(proxy);
    --m_proxyCount;
    m_tree.destroyProxy(proxy);
}

void PhysDynamicTreeBroadPhase::moveProxy(Proxy* proxy, const PhysAABB& aabb,
                                          const common::math::PhysVec2& displacement) {
    // Only a re-inserted proxy is buffered; a proxy still inside its fat box kept the same box, so
    // querying it again is not needed.
    if (m_tree.moveProxy(proxy, aabb, displacement)) bufferMove(proxy);
}

void PhysDynamicTreeBroadPhase::updatePairs(PairCallback callback) {
    m_pairCount = 0;
    for (size_t i = 0; i < m_moveBuffer.size(); ++i) {
        Proxy* queryProxy = m_moveBuffer[i];
        auto collect = [this, queryProxy](Proxy* proxy) {
            // A proxy always overlaps its own fat box; skipping it avoids pairing it with itself.
            if (proxy == queryProxy) return true;
            // The buffer grows by one entry only when full; otherwise entries from earlier updates
            // are overwritten.
            if (m_pairCount == static_cast<int>(m_pairBuffer.size())) m_pairBuffer.emplace_back();
            PhysDynamicTreePair& pair = m_pairBuffer[m_pairCount];
            // Ordering by node id keeps the same two proxies in the same order, whichever of them
            // made the query.
            if (proxy->id < queryProxy->id) {
                pair.proxyA = proxy;
                pair.proxyB = queryProxy;
            } else {
                pair.proxyA = queryProxy;
                pair.proxyB = proxy;
            }
            ++m_pairCount;
            return true;
        };
        m_tree.query(collect, m_tree.getFatAABB(queryProxy));
    }
    m_moveBuffer.clear();

    int i = 0;
    while (i < m_pairCount) {
        const PhysDynamicTreePair& primary = m_pairBuffer[i];
        callback(m_tree.getUserData(primary.proxyA), m_tree.getUserData(primary.proxyB));
        ++i;
        // Consecutive entries naming the same two proxies are reported only once.
        while (i < m_pairCount && m_pairBuffer[i].proxyA == primary.proxyA && m_pairBuffer[i].proxyB == primary.proxyB) {
            ++i;
        }
    }
}

}  // namespace physics::collision
