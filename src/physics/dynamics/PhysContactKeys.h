#pragma once
#include <cstdint>
#include <vector>

namespace physics::dynamics {

// The keys of live contacts: which of the keys 0 .. size - 1 are free, and the
// first free one at or after a given key in a few word steps whatever the number
// held. A bit per free key, and above each level a bit per word that has one.
class PhysContactKeys {
public:
    // Keys 0 .. count - 1, all free.
    explicit PhysContactKeys(int count) { reset(count); }
    void reset(int count);
    int size() const { return size_; }
    // The first free key at or after from, or -1 when there is none.
    int nextFree(int from) const;
    void take(int key);
    void release(int key);
    // Adds the key size(), held, and returns it.
    int grow();

private:
    int findFrom(std::size_t level, std::size_t bit) const;
    void fitLevels();

    // levels_[0] holds a bit per key; levels_[n + 1] a bit per word of levels_[n];
    // the last level is one word.
    std::vector<std::vector<std::uint64_t>> levels_;
    int size_ = 0;
};

}  // namespace physics::dynamics
