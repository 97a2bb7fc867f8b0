/*
 * Keeps a binary tree of fattened boxes whose leaves are proxies and whose inner nodes bound their
 * two children. createProxy and moveProxy set a leaf's fat box and pass the leaf to insertLeaf.
 * insertLeaf walks down by centre distance and splices in a new parent; removeLeaf takes that
 * parent out again, and both then walk up refitting ancestors. allocateNode reuses freed nodes
 * through a free list linked by parent before growing m_nodes, so node addresses stay fixed for
 * the tree's life. query and rayCast run depth-first searches on the shared m_stack and use only
 * the part above the height they found it at.
 */
#include "physics/collision/PhysDynamicTree.h"

#include <cstdint>

#include "physics/common/PhysSettings.h"
#include "physics/common/math/PhysMath.h"

namespace physics::collision {

using common::PhysSettings;
using common::math::PhysMath;
using common::math::PhysVec2;

namespace {
// Manhattan distance from the box centre to c; e.g. box (0,0)-(2,2) and c = (3,1) give |1-3| +
// |1-1| = 2.
double centreDistance(const PhysAABB& box, const PhysVec2& c) {
    return PhysMath::abs(0.5 * (box.lowerBound.x + box.upperBound.x) - c.x) +
           PhysMath::abs(0.5 * (box.lowerBound.y + box.upperBound.y) - c.y);
}
}  // namespace

PhysDynamicTreeNode* PhysDynamicTree::allocateNode() {
    // Free nodes are chained through parent; the links are cleared here, while aabb and userData
    // keep old values for the caller to overwrite.
    if (m_freeList) {
        PhysDynamicTreeNode* node = m_freeList;
        m_freeList = node->parent;
        node->parent = nullptr;
        node->child1 = nullptr;
        node->child2 = nullptr;
        return node;
    }
    // Each node lives in its own heap block owned by m_nodes, so growing the vector never moves a
    // node and pointers already handed out stay valid.
    m_nodes.push_back(std::make_unique<PhysDynamicTreeNode>());
    return m_nodes.back().get();
}

void PhysDynamicTree::freeNode(PhysDynamicTreeNode* node) {
    // Only parent is rewritten to push the node; its child links are cleared when allocateNode
    // hands it out again.
    node->parent = m_freeList;
    m_freeList = node;
}

PhysDynamicTreeNode* PhysDynamicTree::createProxy(const PhysAABB& aabb, void* userData) {
    PhysDynamicTreeNode* node = allocateNode();
    // Fattening by e on every side lets small moves stay inside the stored box; e.g. box
    // (0,0)-(1,1) with e = 0.1 is stored as (-0.1,-0.1)-(1.1,1.1).
    const double e = PhysSettings::phys_aabbExtension;
    node->aabb.lowerBound.set(aabb.lowerBound.x - e, aabb.lowerBound.y - e);
    node->aabb.upperBound.set(aabb.upperBound.x + e, aabb.upperBound.y + e);
    node->userData = userData;
    insertLeaf(node);
    return node;
}

void PhysDynamicTree::destroyProxy(PhysDynamicTreeNode* proxy) {
    removeLeaf(proxy);
    freeNode(proxy);
}

bool PhysDynamicTree::moveProxy(PhysDynamicTreeNode* proxy, const PhysAABB& aabb, const PhysVec2& displacement) {
    PhysSettings::physAssert(proxy->isLeaf());
    // A tight box still inside the fat one needs no tree change, so the caller gets false.
    if (proxy->aabb.contains(aabb)) return false;
    removeLeaf(proxy);
    // The margin grows with motion: displacement (2,0) gives ex = 2·multiplier + extension and ey
    // = extension, added on both sides of each axis.
    const double ex = PhysMath::abs(displacement.x) * PhysSettings::phys_aabbMultiplier + PhysSettings::phys_aabbExtension;
    const double ey = PhysMath::abs(displacement.y) * PhysSettings::phys_aabbMultiplier + PhysSettings::phys_aabbExtension;
    proxy->aabb.lowerBound.set(aabb.lowerBound.x - ex, aabb.lowerBound.y - ey);
    proxy->aabb.upperBound.set(aabb.upperBound.x + ex, aabb.upperBound.y + ey);
    insertLeaf(proxy);
    return true;
}

void PhysDynamicTree::insertLeaf(PhysDynamicTreeNode* leaf) {
    // Counts every insertion, including the re-insertions made by moveProxy and rebalance.
    ++m_insertionCount;
    if (!m_root) {
        m_root = leaf;
        leaf->parent = nullptr;
        return;
    }
    const PhysVec2 c = leaf->aabb.getCenter();
    PhysDynamicTreeNode* sibling = m_root;
    // Descends toward the child whose centre is nearer the leaf's centre; on a tie child2 is
    // taken.
    while (!sibling->isLeaf()) {
        double norm1 = centreDistance(sibling->child1->aabb, c);
        double norm2 = centreDistance(sibling->child2->aabb, c);
        sibling = norm1 < norm2 ? sibling->child1 : sibling->child2;
    }

    PhysDynamicTreeNode* node1 = sibling->parent;
    // The new inner node takes the sibling's place and holds sibling and leaf as its two children.
    PhysDynamicTreeNode* node2 = allocateNode();
    node2->parent = node1;
    node2->userData = nullptr;
    node2->aabb.combine(leaf->aabb, sibling->aabb);
    node2->child1 = sibling;
    node2->child2 = leaf;
    sibling->parent = node2;
    leaf->parent = node2;
    // The sibling was the root, so the new node becomes the root and has no ancestors to refit.
    if (!node1) {
        m_root = node2;
        return;
    }
    if (node1->child1 == sibling) {
        node1->child1 = node2;
    } else {
        node1->child2 = node2;
    }
    // Refit upward until an ancestor already holds the grown child.
    while (node1) {
        if (node1->aabb.contains(node2->aabb)) break;
        node1->aabb.combine(node1->child1->aabb, node1->child2->aabb);
        node2 = node1;
        node1 = node1->parent;
    }
}

void PhysDynamicTree::removeLeaf(PhysDynamicTreeNode* leaf) {
    // A single-leaf tree becomes empty; the leaf itself is not freed here.
    if (leaf == m_root) {
        m_root = nullptr;
        return;
    }
    PhysDynamicTreeNode* node2 = leaf->parent;
    PhysDynamicTreeNode* node1 = node2->parent;
    // The leaf's parent is removed along with it, and the sibling moves up into the parent's slot.
    PhysDynamicTreeNode* sibling = node2->child1 == leaf ? node2->child2 : node2->child1;
    // The parent was the root, so the sibling becomes the new root.
    if (!node1) {
        m_root = sibling;
        sibling->parent = nullptr;
        freeNode(node2);
        return;
    }
    if (node1->child1 == node2) {
        node1->child1 = sibling;
    } else {
        node1->child2 = sibling;
    }
    sibling->parent = node1;
    freeNode(node2);
    // Shrink ancestors until one did not change.
    while (node1) {
        PhysAABB oldAABB = node1->aabb;
        node1->aabb.combine(node1->child1->aabb, node1->child2->aabb);
        if (oldAABB.contains(node1->aabb)) break;
        node1 = node1->parent;
    }
}

void PhysDynamicTree::rebalance(int iterations) {
    if (!m_root) return;
    for (int i = 0; i < iterations; ++i) {
        PhysDynamicTreeNode* node = m_root;
        // bit picks which bit of m_path steers each level, wrapping back to bit 0 after 32 levels.
        unsigned bit = 0;
        while (!node->isLeaf()) {
            // e.g. m_path = 2 (binary 10) takes child1 at the first level and child2 at the
            // second, so successive calls visit different leaves.
            node = ((m_path >> bit) & 1) ? node->child2 : node->child1;
            bit = (bit + 1) & 31;
        }
        // The increment is done in unsigned arithmetic, so the counter wraps instead of
        // overflowing int.
        m_path = static_cast<int>(static_cast<std::uint32_t>(m_path) + 1u);
        // Removing and re-inserting the leaf lets insertLeaf choose a possibly better sibling for
        // it.
        removeLeaf(node);
        insertLeaf(node);
    }
}

void PhysDynamicTree::query(QueryCallback callback, const PhysAABB& aabb) const {
    if (!m_root) return;
    // A callback may start another search on this tree; that search pushes above base and pops
    // back down to it before returning.
    const size_t base = m_stack.size();
    m_stack.push_back(m_root);
    while (m_stack.size() > base) {
        PhysDynamicTreeNode* node = m_stack.back();
        m_stack.pop_back();
        if (!node->aabb.testOverlap(aabb)) continue;
        if (node->isLeaf()) {
            // A false answer stops the whole search; the resize below drops any nodes still
            // pending.
            if (!callback(node)) break;
        } else {
            m_stack.push_back(node->child1);
            m_stack.push_back(node->child2);
        }
    }
    m_stack.resize(base);
}

void PhysDynamicTree::rayCast(RayCastCallback callback, const PhysRayCastInput& input) const {
    if (!m_root) return;
    const PhysVec2& p1 = input.p1;
    const PhysVec2& p2 = input.p2;
    // r is used only for its direction: v is perpendicular to the ray, and the absolute value
    // below makes its sign irrelevant.
    PhysVec2 r = PhysMath::subtractVV(p1, p2);
    r.normalize();
    const PhysVec2 v = PhysMath::crossFV(1.0, r);
    const PhysVec2 absV = PhysMath::absV(v);

    const double maxFraction = input.maxFraction;
    PhysAABB segment;
    // Box around the part of the ray from p1 up to the given fraction; nodes outside it are
    // skipped.
    auto setSegment = [&](double fraction) {
        double tx = p1.x + fraction * (p2.x - p1.x);
        double ty = p1.y + fraction * (p2.y - p1.y);
        segment.lowerBound.set(PhysMath::min(p1.x, tx), PhysMath::min(p1.y, ty));
        segment.upperBound.set(PhysMath::max(p1.x, tx), PhysMath::max(p1.y, ty));
    };
    setSegment(maxFraction);

    const size_t base = m_stack.size();
    m_stack.push_back(m_root);
    PhysRayCastInput subInput(p1, p2, maxFraction);
    while (m_stack.size() > base) {
        PhysDynamicTreeNode* node = m_stack.back();
        m_stack.pop_back();
        if (!node->aabb.testOverlap(segment)) continue;
        const PhysVec2 c = node->aabb.getCenter();
        const PhysVec2 h = node->aabb.getExtents();
        // Distance of the box centre from the ray's line, minus the box's half-width along v; a
        // positive value means the whole box lies on one side of the line.
        double separation = PhysMath::abs(v.x * (p1.x - c.x) + v.y * (p1.y - c.y)) - absV.x * h.x - absV.y * h.y;
        if (separation > 0) continue;
        if (node->isLeaf()) {
            subInput.maxFraction = maxFraction;
            double value = callback(subInput, node);
            // A callback answer of 0 ends the cast; any other value shrinks the search box to that
            // fraction.
            if (value == 0) break;
            setSegment(value);
        } else {
            m_stack.push_back(node->child1);
            m_stack.push_back(node->child2);
        }
    }
    // Drops nodes left pending by an early stop, which restores the stack for any enclosing
    // search.
    m_stack.resize(base);
}

}  // namespace physics::collision
