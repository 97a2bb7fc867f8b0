#pragma once
#include "physics/collision/PhysAABB.h"
#include "physics/collision/PhysDynamicTreeNode.h"
#include "physics/collision/PhysRayCastInput.h"
#include "physics/common/PhysCallback.h"
#include "physics/common/math/PhysVec2.h"

namespace physics::collision {

// What the world and its fixtures ask of a broad phase. A proxy is an opaque
// handle; its user data is what was given to createProxy.
class IBroadPhase {
public:
    using Proxy = PhysDynamicTreeNode;
    using QueryCallback = common::PhysCallback<bool(Proxy*)>;
    using RayCastCallback = common::PhysCallback<double(const PhysRayCastInput&, Proxy*)>;
    using PairCallback = common::PhysCallback<void(void*, void*)>;

    virtual ~IBroadPhase() = default;
    virtual void rebalance(int iterations) = 0;
    virtual void validate() = 0;
    virtual void rayCast(RayCastCallback callback, const PhysRayCastInput& input) = 0;
    virtual void query(QueryCallback callback, const PhysAABB& aabb) = 0;
    virtual void updatePairs(PairCallback callback) = 0;
    virtual int getProxyCount() const = 0;
    virtual PhysAABB& getFatAABB(Proxy* proxy) = 0;
    virtual void* getUserData(Proxy* proxy) = 0;
    virtual bool testOverlap(Proxy* proxyA, Proxy* proxyB) = 0;
    virtual void moveProxy(Proxy* proxy, const PhysAABB& aabb, const common::math::PhysVec2& displacement) = 0;
    virtual void destroyProxy(Proxy* proxy) = 0;
    virtual Proxy* createProxy(const PhysAABB& aabb, void* userData) = 0;
};

}  // namespace physics::collision
