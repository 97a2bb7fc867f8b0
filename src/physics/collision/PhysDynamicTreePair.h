#pragma once
#include "physics/collision/PhysDynamicTreeNode.h"

namespace physics::collision {

// A candidate pair of the broad phase; proxyA has the smaller node id.
class PhysDynamicTreePair {
public:
    PhysDynamicTreeNode* proxyA = nullptr;
    PhysDynamicTreeNode* proxyB = nullptr;
};

}  // namespace physics::collision
