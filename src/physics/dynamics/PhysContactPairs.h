#pragma once
#include <cstdint>
#include <vector>

namespace physics::dynamics {

class PhysFixture;

// The fixture pairs that hold a contact, either way round, so the broad phase's
// pairs are checked against the live contacts in constant time however many a
// body has. Open addressing: no allocation except when the table grows.
class PhysContactPairs {
public:
    bool contains(const PhysFixture* a, const PhysFixture* b) const;
    void insert(const PhysFixture* a, const PhysFixture* b);
    void erase(const PhysFixture* a, const PhysFixture* b);
    int size() const { return count_; }

private:
    struct Slot {
        const PhysFixture* low = nullptr;  // null: the slot is empty
        const PhysFixture* high = nullptr;
    };
    static Slot ordered(const PhysFixture* a, const PhysFixture* b);
    std::size_t home(const Slot& s) const;
    // The slot holding s, or the empty slot where it would go.
    std::size_t probe(const Slot& s) const;
    void grow();

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    int count_ = 0;
};

}  // namespace physics::dynamics
