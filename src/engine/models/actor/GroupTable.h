#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/models/actor/Group.h"
#include "runtime/OrderedMap.h"

namespace tessark::models::actor {

// The running scene's collision groups by ID, in the order they were set.
// Every collision test of every actor looks its groups up, so the usual IDs
// (the few reserved negative ones and the game's own from 0 up) also sit in a
// plain array by ID; the table keeps it in step on every change.
class GroupTable {
public:
    using Ref = std::shared_ptr<Group>;

    // The group under the ID, or null; the common IDs without hashing.
    Group* group(int ID) const {
        const std::size_t i = std::size_t(ID + kLowest);
        if (i < direct_.size()) return direct_[i];
        const Ref* g = groups_.find(ID);
        return g ? g->get() : nullptr;
    }

    // Read-only: a group is replaced through set(), which keeps the array in step.
    const Ref* find(int ID) const { return groups_.find(ID); }
    bool contains(int ID) const { return groups_.contains(ID); }
    void set(int ID, Ref g) {
        groups_.set(ID, std::move(g));
        reindex();
    }
    bool remove(int ID) {
        bool removed = groups_.remove(ID);
        reindex();
        return removed;
    }
    void clear() {
        groups_.clear();
        reindex();
    }
    std::size_t size() const noexcept { return groups_.size(); }
    bool empty() const noexcept { return groups_.empty(); }
    auto begin() const { return groups_.begin(); }
    auto end() const { return groups_.end(); }

private:
    // IDs from -kLowest up to kDirect - kLowest - 1 are looked up in the array.
    static constexpr int kLowest = 8;
    static constexpr std::size_t kDirect = 256;

    void reindex() {
        direct_.assign(kDirect, nullptr);
        for (const auto& [ID, g] : groups_) {
            const std::size_t i = std::size_t(ID + kLowest);
            if (i < kDirect) direct_[i] = g.get();
        }
    }

    runtime::OrderedMap<int, Ref> groups_;
    std::vector<Group*> direct_ = std::vector<Group*>(kDirect, nullptr);
};

}  // namespace tessark::models::actor
