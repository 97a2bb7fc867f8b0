#pragma once
#include <memory>
#include <vector>

#include "physics/collision/PhysAABB.h"
#include "physics/collision/PhysDynamicTreeNode.h"
#include "physics/collision/PhysRayCastInput.h"
#include "physics/common/PhysCallback.h"
#include "physics/common/math/PhysVec2.h"

namespace physics::collision {

// A bounding-volume tree of fattened boxes. Moving proxies are re-inserted
// only when their tight box leaves the fat one; queries and ray casts visit
// only the branches they touch. Nodes are owned by the tree and recycled
// through a free list, so a proxy (a leaf node) stays a valid pointer until
// it is destroyed.
class PhysDynamicTree {
public:
    using QueryCallback = common::PhysCallback<bool(PhysDynamicTreeNode*)>;
    // Answers the fraction of the ray still to search; 0 ends the cast.
    using RayCastCallback = common::PhysCallback<double(const PhysRayCastInput&, PhysDynamicTreeNode*)>;

    PhysDynamicTreeNode* m_root = nullptr;
    PhysDynamicTreeNode* m_freeList = nullptr;
    int m_path = 0;
    int m_insertionCount = 0;

    PhysDynamicTree() = default;
    PhysDynamicTree(const PhysDynamicTree&) = delete;
    PhysDynamicTree& operator=(const PhysDynamicTree&) = delete;

    PhysDynamicTreeNode* createProxy(const PhysAABB& aabb, void* userData);
    void destroyProxy(PhysDynamicTreeNode* proxy);
    // True when the proxy left its fat box and was re-inserted.
    bool moveProxy(PhysDynamicTreeNode* proxy, const PhysAABB& aabb, const common::math::PhysVec2& displacement);
    void rebalance(int iterations);
    void* getUserData(const PhysDynamicTreeNode* proxy) const { return proxy->userData; }
    // The live fat box.
    PhysAABB& getFatAABB(PhysDynamicTreeNode* proxy) const { return proxy->aabb; }
    // Calls back every leaf whose fat box overlaps aabb until the callback answers false.
    void query(QueryCallback callback, const PhysAABB& aabb) const;
    void rayCast(RayCastCallback callback, const PhysRayCastInput& input) const;

    void insertLeaf(PhysDynamicTreeNode* leaf);
    void removeLeaf(PhysDynamicTreeNode* leaf);
    PhysDynamicTreeNode* allocateNode();
    void freeNode(PhysDynamicTreeNode* node);

private:
    std::vector<std::unique_ptr<PhysDynamicTreeNode>> m_nodes;
    // Shared search stack; nested queries work above the caller's part.
    mutable std::vector<PhysDynamicTreeNode*> m_stack;
};

}  // namespace physics::collision
