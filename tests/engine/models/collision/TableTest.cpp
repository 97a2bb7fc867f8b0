// The flat tables of the actor step: collision records by key, groups by ID.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/models/actor/CollisionTable.h"
#include "engine/models/actor/GroupTable.h"

namespace tessark::models::actor {
namespace {

std::vector<int> keysOf(const CollisionTable& t) {
    std::vector<int> keys;
    for (const auto& e : t) keys.push_back(e.key);
    return keys;
}

Collision* record(int n) { return reinterpret_cast<Collision*>(std::uintptr_t(n) * 16); }

TEST(CollisionTable, KeepsInsertionOrderAndFindsKeysInAnyOrder) {
    CollisionTable t;
    // Increasing keys, then one out of order: lookups must still find every key.
    for (int k : {3, 7, 9, 5, 1}) t.set(k, record(k));
    EXPECT_EQ(keysOf(t), (std::vector<int>{3, 7, 9, 5, 1}));
    for (int k : {3, 7, 9, 5, 1}) {
        ASSERT_NE(t.find(k), nullptr) << k;
        EXPECT_EQ(*t.find(k), record(k));
    }
    EXPECT_EQ(t.find(4), nullptr);

    // Setting a present key keeps its place; removing and setting again moves it to the end.
    t.set(7, record(70));
    EXPECT_EQ(keysOf(t), (std::vector<int>{3, 7, 9, 5, 1}));
    EXPECT_EQ(*t.find(7), record(70));
    EXPECT_TRUE(t.remove(7));
    EXPECT_FALSE(t.remove(7));
    t.set(7, record(7));
    EXPECT_EQ(keysOf(t), (std::vector<int>{3, 9, 5, 1, 7}));

    t.eraseIf([](const CollisionTable::Entry& e) { return e.key < 5; });
    EXPECT_EQ(keysOf(t), (std::vector<int>{9, 5, 7}));
    EXPECT_FALSE(t.contains(3));

    // After a clear, increasing keys bisect again and still find what they hold.
    t.clear();
    EXPECT_TRUE(t.empty());
    for (int k = 0; k < 40; k += 2) t[k] = record(k + 1);
    for (int k = 0; k < 40; ++k) EXPECT_EQ(t.contains(k), k % 2 == 0) << k;
}

TEST(CollisionTable, ReadsAsAPlainListWhileGrowingPastItsInlineEntriesAndShrinkingBack) {
    // Each step sets a key (> 0), removes one (< 0) or drops the odd keys (0); a copy
    // taken at every step must read the same. Keys, values and order must match a
    // plain list of pairs, through spilling out of the table and moving back into it.
    const std::vector<int> steps = {1, 2, 3, 2, 4, -1, -3, 5, 0, -2, 6, 7, 8, 9, 0, -8, -6, 3, 1, -4, -3, -1};
    CollisionTable t;
    std::vector<std::pair<int, Collision*>> reference;
    auto at = [&](int key) {
        return std::find_if(reference.begin(), reference.end(), [key](const auto& p) { return p.first == key; });
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const int step = steps[i];
        if (step > 0) {
            t.set(step, record(int(i) + 1));
            if (auto it = at(step); it != reference.end())
                it->second = record(int(i) + 1);
            else
                reference.emplace_back(step, record(int(i) + 1));
        } else if (step < 0) {
            EXPECT_EQ(t.remove(-step), at(-step) != reference.end());
            if (auto it = at(-step); it != reference.end()) reference.erase(it);
        } else {
            t.eraseIf([](const CollisionTable::Entry& e) { return e.key % 2 == 1; });
            std::erase_if(reference, [](const auto& p) { return p.first % 2 == 1; });
        }
        const CollisionTable copy = t;
        for (const CollisionTable* table : {static_cast<const CollisionTable*>(&t), &copy}) {
            std::vector<std::pair<int, Collision*>> read;
            for (const auto& [key, value] : *table) read.emplace_back(key, value);
            ASSERT_EQ(read, reference) << "after step " << i;
        }
        for (const auto& [key, value] : reference) ASSERT_EQ(*t.find(key), value) << "after step " << i;
    }
}

TEST(GroupTable, FindsGroupsInsideAndOutsideTheDirectRange) {
    GroupTable t;
    // Reserved negative IDs, the game's own, one far above and one far below the array.
    const std::vector<int> ids{-8, -1, 0, 5, 247, 248, 100000, -9, -50000};
    for (int id : ids) t.set(id, std::make_shared<Group>(id, "g"));
    for (int id : ids) {
        ASSERT_NE(t.group(id), nullptr) << id;
        EXPECT_EQ(t.group(id)->ID, id);
    }
    EXPECT_EQ(t.group(1), nullptr);
    EXPECT_EQ(t.group(99999), nullptr);

    // A replaced group is the one found; a removed one is gone from the array too.
    auto replacement = std::make_shared<Group>(5, "other");
    t.set(5, replacement);
    EXPECT_EQ(t.group(5), replacement.get());
    EXPECT_TRUE(t.remove(-1));
    EXPECT_EQ(t.group(-1), nullptr);
    EXPECT_TRUE(t.remove(100000));
    EXPECT_EQ(t.group(100000), nullptr);
    t.clear();
    EXPECT_EQ(t.group(0), nullptr);
    EXPECT_EQ(t.group(-8), nullptr);
}

}  // namespace
}  // namespace tessark::models::actor
