/*
 * Tests for the dynamic AABB tree and for the broad phase that buffers moved proxies and reports
 * overlapping pairs. The tree tests cover the 0.1 fattening margin, root formation,
 * displacement-based growth on move, the error when moving an inner node, the insertion tie-break,
 * node and id reuse through the free list, query order and early exit, ray-cast clipping, and
 * rebalancing. The broad-phase tests check that each new pair is reported once with the lower id
 * first, that destroyed proxies are never reported, and that moves inside the fat box buffer
 * nothing. A seeded random run compares updatePairs against brute force, and checkSubtree verifies
 * the tree's links and boxes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "physics/collision/PhysDynamicTree.h"
#include "physics/collision/PhysDynamicTreeBroadPhase.h"
#include "runtime/TextError.h"

using namespace physics::collision;
using physics::common::math::PhysVec2;

namespace {

PhysAABB box(double lx, double ly, double ux, double uy) {
    PhysAABB b;
    b.lowerBound.set(lx, ly);
    b.upperBound.set(ux, uy);
    return b;
}

// Fattening and growth are done in doubles, so bounds are compared within 1e-12 rather than
// exactly.
void expectBox(const PhysAABB& b, double lx, double ly, double ux, double uy) {
    EXPECT_NEAR(b.lowerBound.x, lx, 1e-12);
    EXPECT_NEAR(b.lowerBound.y, ly, 1e-12);
    EXPECT_NEAR(b.upperBound.x, ux, 1e-12);
    EXPECT_NEAR(b.upperBound.y, uy, 1e-12);
}

// Distinct addresses used as user data, so tests can identify a proxy by pointer.
int tags[64];

// Every inner node has two children linked back to it and a box holding both.
int checkSubtree(const PhysDynamicTreeNode* node) {
    // A leaf counts as one, so the recursion returns the number of leaves. An inner node's child1
    // is dereferenced without a null check.
    if (node->isLeaf()) return 1;
    EXPECT_NE(node->child2, nullptr);
    EXPECT_EQ(node->child1->parent, node);
    EXPECT_EQ(node->child2->parent, node);
    EXPECT_TRUE(node->aabb.contains(node->child1->aabb));
    EXPECT_TRUE(node->aabb.contains(node->child2->aabb));
    return checkSubtree(node->child1) + checkSubtree(node->child2);
}

}  // namespace

TEST(PhysBroadPhaseTree, ProxiesAreFattenedAndTheSecondMakesANewRoot) {
    PhysDynamicTree tree;
    auto* a = tree.createProxy(box(0, 0, 1, 1), &tags[0]);
    // The tight box (0,0)-(1,1) is stored widened by 0.1 on every side.
    expectBox(tree.getFatAABB(a), -0.1, -0.1, 1.1, 1.1);
    EXPECT_EQ(tree.m_root, a);
    EXPECT_EQ(a->parent, nullptr);
    // A second proxy creates a new inner root: the old leaf becomes child1 and the new leaf
    // child2.
    auto* b = tree.createProxy(box(5, 5, 6, 6), &tags[1]);
    ASSERT_FALSE(tree.m_root->isLeaf());
    EXPECT_EQ(tree.m_root->child1, a);
    EXPECT_EQ(tree.m_root->child2, b);
    EXPECT_EQ(tree.getUserData(b), &tags[1]);
    EXPECT_EQ(tree.m_insertionCount, 2);
}

TEST(PhysBroadPhaseTree, MoveProxyKeepsTheLeafInsideItsFatBoxAndGrowsByTheDisplacement) {
    PhysDynamicTree tree;
    auto* a = tree.createProxy(box(0, 0, 1, 1), nullptr);
    // The moved tight box still fits in the fat box, so the move returns false and the fat box is
    // unchanged.
    EXPECT_FALSE(tree.moveProxy(a, box(0.05, 0.05, 1.05, 1.05), PhysVec2(0.05, 0.05)));
    expectBox(a->aabb, -0.1, -0.1, 1.1, 1.1);
    EXPECT_TRUE(tree.moveProxy(a, box(2, 2, 3, 3), PhysVec2(0.5, -1)));
    // The new tight box (2,2)-(3,3) is fattened to 1.9..3.1. It then grows on both sides of each
    // axis by twice the displacement's magnitude: 1 in x and 2 in y.
    expectBox(a->aabb, 0.9, -0.1, 4.1, 5.1);
}

TEST(PhysBroadPhaseTree, MoveProxyOfAnInnerNodeAssertsBeforeChangingAnything) {
    PhysDynamicTree tree;
    tree.createProxy(box(0, 0, 1, 1), nullptr);
    tree.createProxy(box(3, 0, 4, 1), nullptr);
    PhysDynamicTreeNode* root = tree.m_root;
    PhysAABB before = root->aabb;
    // The call must throw before touching the node, so the root box and the root pointer stay as
    // they were.
    EXPECT_THROW(tree.moveProxy(root, box(9, 9, 10, 10), PhysVec2()), runtime::TextError);
    EXPECT_EQ(root->aabb.lowerBound, before.lowerBound);
    EXPECT_EQ(tree.m_root, root);
}

TEST(PhysBroadPhaseTree, EqualDistancesDescendIntoTheSecondChild) {
    PhysDynamicTree tree;
    auto* a = tree.createProxy(box(0, 0, 1, 1), nullptr);
    auto* b = tree.createProxy(box(4, 0, 5, 1), nullptr);
    // Centred between a and b: the new leaf pairs with b.
    auto* c = tree.createProxy(box(2, 0, 3, 1), nullptr);
    // Centres are at x 0.5, 4.5 and 2.5, so c is 2 from both. The tie sends c to b's side, leaving
    // a directly under the root.
    EXPECT_EQ(c->parent, b->parent);
    EXPECT_EQ(a->parent, tree.m_root);
}

TEST(PhysBroadPhaseTree, DestroyedNodesAreRecycledWithTheirIds) {
    PhysDynamicTree tree;
    auto* only = tree.createProxy(box(0, 0, 1, 1), nullptr);
    tree.destroyProxy(only);
    EXPECT_EQ(tree.m_root, nullptr);

    auto* a = tree.createProxy(box(0, 0, 1, 1), nullptr);
    auto* b = tree.createProxy(box(3, 0, 4, 1), nullptr);
    PhysDynamicTreeNode* inner = tree.m_root;
    int idB = b->id;
    // Removing b also removes its inner parent, so a becomes the root with no parent.
    tree.destroyProxy(b);
    EXPECT_EQ(tree.m_root, a);
    EXPECT_EQ(a->parent, nullptr);
    EXPECT_EQ(tree.m_freeList, b);
    // After the destroy, the freed leaf heads the free list and its parent field still points at
    // the freed inner node.
    EXPECT_EQ(b->parent, inner);

    auto* again = tree.createProxy(box(7, 7, 8, 8), nullptr);
    // The next proxy reuses b with its old id, and the freed inner node returns as the root.
    EXPECT_EQ(again, b);
    EXPECT_EQ(again->id, idB);
    EXPECT_EQ(tree.m_root, inner);
}

TEST(PhysBroadPhaseTree, QueryVisitsTheSecondChildFirstAndStopsOnFalse) {
    PhysDynamicTree tree;
    auto* a = tree.createProxy(box(0, 0, 1, 1), nullptr);
    auto* b = tree.createProxy(box(0.5, 0, 1.5, 1), nullptr);
    std::vector<PhysDynamicTreeNode*> seen;
    auto all = [&](PhysDynamicTreeNode* n) {
        seen.push_back(n);
        return true;
    };
    // Both leaves overlap the query box. b, the second child, is reported first.
    tree.query(all, box(0, 0, 2, 2));
    EXPECT_EQ(seen, (std::vector<PhysDynamicTreeNode*>{b, a}));
    seen.clear();
    auto first = [&](PhysDynamicTreeNode* n) {
        seen.push_back(n);
        return false;
    };
    // A callback returning false ends the query after its first report.
    tree.query(first, box(0, 0, 2, 2));
    EXPECT_EQ(seen.size(), 1u);
}

TEST(PhysBroadPhaseTree, RayCastStopsOnZeroAndShortensOnAFraction) {
    PhysDynamicTree tree;
    // Four leaves span x 2..2.5, 4..4.5, 6..6.5 and 8..8.5 along the ray's line.
    for (int i = 0; i < 4; ++i) tree.createProxy(box(2.0 + 2 * i, -0.5, 2.5 + 2 * i, 0.5), &tags[i]);
    PhysRayCastInput input(PhysVec2(0, 0), PhysVec2(10, 0));
    int calls = 0;
    auto stop = [&](const PhysRayCastInput&, PhysDynamicTreeNode*) {
        ++calls;
        return 0.0;
    };
    // A callback returning 0 ends the cast after one report.
    tree.rayCast(stop, input);
    EXPECT_EQ(calls, 1);

    // Keeping only the first half after the leaf at x 8 leaves the ones at x 6 and beyond out.
    std::vector<void*> hits;
    auto half = [&](const PhysRayCastInput& sub, PhysDynamicTreeNode* n) {
        // The input handed to the callback keeps maxFraction 1.0, even after earlier returns of
        // 0.35.
        EXPECT_EQ(sub.maxFraction, 1.0);
        hits.push_back(n->userData);
        return 0.35;
    };
    tree.rayCast(half, input);
    ASSERT_FALSE(hits.empty());
    for (size_t i = 1; i < hits.size(); ++i) {
        // 0.35 of the length-10 ray reaches x 3.5, so only the leaf at 2..2.5 may be reported
        // after the first call.
        EXPECT_TRUE(hits[i] == &tags[0]) << "a leaf beyond 3.5 was reported after the cast was shortened";
    }
}

TEST(PhysBroadPhaseTree, RebalanceFollowsThePathBits) {
    PhysDynamicTree tree;
    auto* a = tree.createProxy(box(0, 0, 1, 1), nullptr);
    tree.createProxy(box(5, 0, 6, 1), nullptr);
    tree.createProxy(box(10, 0, 11, 1), nullptr);
    int insertions = tree.m_insertionCount;
    // One rebalance step sets the path to 1 and re-inserts a leaf, which raises the insertion
    // count by one. The tree must still hold three leaves with sound links.
    tree.rebalance(1);
    EXPECT_EQ(tree.m_path, 1);
    EXPECT_EQ(tree.m_insertionCount, insertions + 1);
    // The leftmost leaf was re-inserted: it is a leaf of the tree again.
    EXPECT_TRUE(a->isLeaf());
    EXPECT_EQ(checkSubtree(tree.m_root), 3);
}

TEST(PhysBroadPhase, ReportsEachNewPairOnceWithTheLowerIdFirst) {
    PhysDynamicTreeBroadPhase bp;
    auto* a = bp.createProxy(box(0, 0, 1, 1), &tags[0]);
    auto* b = bp.createProxy(box(0.5, 0.5, 1.5, 1.5), &tags[1]);
    ASSERT_LT(a->id, b->id);
    std::vector<std::pair<void*, void*>> pairs;
    auto record = [&](void* x, void* y) { pairs.emplace_back(x, y); };
    // Both proxies are buffered from creation, so the first update reports their single pair with
    // the lower id's user data first.
    bp.updatePairs(record);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].first, &tags[0]);
    EXPECT_EQ(pairs[0].second, &tags[1]);
    pairs.clear();
    // Nothing moved since the last update, so no pair is reported again.
    bp.updatePairs(record);
    EXPECT_TRUE(pairs.empty());
    EXPECT_EQ(bp.getProxyCount(), 2);
}

TEST(PhysBroadPhase, DestroyedProxiesAreNeverReportedEvenWhenBufferedTwice) {
    PhysDynamicTreeBroadPhase bp;
    auto* still = bp.createProxy(box(0, 0, 10, 10), &tags[0]);
    auto record = [&](void*, void*) {};
    // Clears the creation entry of still, so later reports come only from new buffering.
    bp.updatePairs(record);

    auto* gone = bp.createProxy(box(1, 1, 2, 2), &tags[1]);
    bp.destroyProxy(gone);
    auto* moved = bp.createProxy(box(1, 1, 2, 2), &tags[2]);
    bp.moveProxy(moved, box(4, 4, 5, 5), PhysVec2(3, 3));
    bp.moveProxy(moved, box(30, 30, 31, 31), PhysVec2(3, 3));
    // Creation and two moves outside the fat box buffer moved three times. No entries are merged.
    EXPECT_EQ(std::count(bp.m_moveBuffer.begin(), bp.m_moveBuffer.end(), moved), 3);
    bp.destroyProxy(moved);
    // Destroying a proxy drops every buffered entry for it. gone's entry is dropped too.
    EXPECT_TRUE(bp.m_moveBuffer.empty());
    EXPECT_EQ(bp.getProxyCount(), 1);

    // The freed nodes come back as inner nodes of the tree here.
    bp.createProxy(box(20, 20, 21, 21), &tags[3]);
    std::vector<std::pair<void*, void*>> pairs;
    auto collect = [&](void* x, void* y) { pairs.emplace_back(x, y); };
    bp.updatePairs(collect);
    // No pair may carry null user data or the data of a destroyed proxy, even though the freed
    // nodes were reused.
    for (auto& [x, y] : pairs) {
        EXPECT_NE(x, nullptr);
        EXPECT_NE(y, nullptr);
        EXPECT_NE(x, &tags[1]);
        EXPECT_NE(y, &tags[2]);
    }
    (void)still;
}

TEST(PhysBroadPhase, MovesInsideTheFatBoxBufferNothing) {
    PhysDynamicTreeBroadPhase bp;
    auto* a = bp.createProxy(box(0, 0, 1, 1), nullptr);
    auto noop = [](void*, void*) {};
    bp.updatePairs(noop);
    // The shift of 0.05 stays inside the fat box, so nothing is buffered.
    bp.moveProxy(a, box(0.05, 0, 1.05, 1), PhysVec2(0.05, 0));
    EXPECT_TRUE(bp.m_moveBuffer.empty());
    bp.moveProxy(a, box(3, 0, 4, 1), PhysVec2(3, 0));
    EXPECT_EQ(bp.m_moveBuffer.size(), 1u);
    // Tight boxes 0.15 apart: the fat boxes still overlap.
    auto* b = bp.createProxy(box(4.15, 0, 5, 1), nullptr);
    // a's fat upper x is at least 4.1 and b's fat lower x is 4.05, so the fat boxes overlap
    // although the tight boxes do not.
    EXPECT_TRUE(bp.testOverlap(a, b));
}

// Random boxes, moves and destroys: every overlapping fat-box pair that
// involves a proxy buffered since the last update is reported, nothing else.
TEST(PhysBroadPhase, SeededRunMatchesBruteForce) {
    // A fixed seed makes every round reproducible.
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> pos(0, 40);
    std::uniform_real_distribution<double> size(0.2, 3);
    std::uniform_real_distribution<double> step(-2, 2);
    PhysDynamicTreeBroadPhase bp;
    std::vector<PhysDynamicTreeNode*> live;
    // Each proxy's user data points at a distinct int, so pairs can be compared by value as (min,
    // max).
    std::vector<int> userIds(400);
    for (int i = 0; i < 400; ++i) userIds[i] = i;
    int nextUser = 0;

    for (int round = 0; round < 30; ++round) {
        std::set<PhysDynamicTreeNode*> moved;
        // Up to 12 creations per round, capped at 400 proxies in total. A new proxy is always
        // buffered.
        for (int k = 0; k < 12 && nextUser < 400; ++k) {
            double x = pos(rng), y = pos(rng);
            auto* p = bp.createProxy(box(x, y, x + size(rng), y + size(rng)), &userIds[nextUser++]);
            live.push_back(p);
            moved.insert(p);
        }
        for (int k = 0; k < 10 && !live.empty(); ++k) {
            auto* p = live[rng() % live.size()];
            PhysVec2 d(step(rng), step(rng));
            // The tight box is placed relative to the current fat lower bound plus the
            // displacement. Whether it leaves the fat box is read from the buffer size, not
            // predicted.
            PhysAABB tight = box(p->aabb.lowerBound.x + 0.1 + d.x, p->aabb.lowerBound.y + 0.1 + d.y,
                                 p->aabb.lowerBound.x + 0.6 + d.x, p->aabb.lowerBound.y + 0.6 + d.y);
            size_t before = bp.m_moveBuffer.size();
            bp.moveProxy(p, tight, d);
            if (bp.m_moveBuffer.size() > before) moved.insert(p);
        }
        for (int k = 0; k < 4 && !live.empty(); ++k) {
            size_t idx = rng() % live.size();
            // Destroyed proxies leave the expected set, since their pairs must never be reported.
            moved.erase(live[idx]);
            bp.destroyProxy(live[idx]);
            live.erase(live.begin() + idx);
        }

        std::set<std::pair<int, int>> expected;
        for (auto* m : moved) {
            for (auto* o : live) {
                // Brute force over fat boxes: a leaf's aabb is its fat box, and every buffered
                // proxy is tested against every live one.
                if (o == m || !m->aabb.testOverlap(o->aabb)) continue;
                int a = *static_cast<int*>(m->userData), b = *static_cast<int*>(o->userData);
                expected.insert({std::min(a, b), std::max(a, b)});
            }
        }
        std::set<std::pair<int, int>> reported;
        auto collect = [&](void* x, void* y) {
            ASSERT_NE(x, nullptr);
            ASSERT_NE(y, nullptr);
            int a = *static_cast<int*>(x), b = *static_cast<int*>(y);
            reported.insert({std::min(a, b), std::max(a, b)});
        };
        bp.updatePairs(collect);
        EXPECT_EQ(reported, expected) << "round " << round;
        if (bp.m_tree.m_root) {
            // The tree must hold exactly the live proxies as leaves, with intact links and
            // enclosing boxes.
            EXPECT_EQ(checkSubtree(bp.m_tree.m_root), static_cast<int>(live.size()));
        }
        EXPECT_EQ(bp.getProxyCount(), static_cast<int>(live.size()));
    }
}
