#pragma once
#include <utility>
#include <vector>

namespace physics::dynamics {
namespace contacts {
class PhysContact;
}

// An owner's contacts under their keys, in insertion order. A key may stand
// more than once; remove takes its first entry.
class PhysContactTable {
public:
    void put(int key, contacts::PhysContact* contact) { entries_.emplace_back(key, contact); }
    bool remove(int key) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->first == key) {
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }
    int size() const { return static_cast<int>(entries_.size()); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<std::pair<int, contacts::PhysContact*>> entries_;
};

}  // namespace physics::dynamics
