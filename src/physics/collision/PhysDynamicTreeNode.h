#pragma once
#include "physics/collision/PhysAABB.h"

namespace physics::collision {

// A node of the dynamic box tree: a leaf (a proxy) or an inner node with two
// children. While on the free list, parent links the next free node.
class PhysDynamicTreeNode {
public:
    // Creation number, unique for the run; recycled nodes keep theirs.
    int id;
    void* userData = nullptr;
    PhysAABB aabb;
    PhysDynamicTreeNode* parent = nullptr;
    PhysDynamicTreeNode* child1 = nullptr;
    PhysDynamicTreeNode* child2 = nullptr;

    static inline int currentID = 0;

    PhysDynamicTreeNode() : id(currentID++) {}
    bool isLeaf() const { return child1 == nullptr; }
};

}  // namespace physics::collision
