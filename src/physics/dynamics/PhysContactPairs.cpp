/*
 * Keeps a set of unordered fixture pairs in an open-addressed table with linear probing. Each pair
 * is stored in pointer order, so (a, b) and (b, a) hit the same slot. home picks a start slot, and
 * probe walks forward from it to the key or to the first empty slot. contains, insert and erase
 * all go through probe. The size stays a power of two so mask_ can wrap indexes, and insert grows
 * the table before it would pass half full.
 */
#include "physics/dynamics/PhysContactPairs.h"

#include <functional>

namespace physics::dynamics {

// std::less gives a total order on any pointers, so each pair has exactly one stored form.
PhysContactPairs::Slot PhysContactPairs::ordered(const PhysFixture* a, const PhysFixture* b) {
    return std::less<const PhysFixture*>()(a, b) ? Slot{a, b} : Slot{b, a};
}

std::size_t PhysContactPairs::home(const Slot& s) const {
    // Both pointers are mixed by multiplies, shifts and xors so that nearby addresses spread
    // apart; masking keeps the low bits, which relies on the size being a power of two.
    std::uint64_t h = reinterpret_cast<std::uintptr_t>(s.low) * 0x9E3779B97F4A7C15ull;
    h ^= reinterpret_cast<std::uintptr_t>(s.high) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    return std::size_t(h) & mask_;
}

std::size_t PhysContactPairs::probe(const Slot& s) const {
    std::size_t i = home(s);
    while (slots_[i].low && (slots_[i].low != s.low || slots_[i].high != s.high)) i = (i + 1) & mask_;
    return i;
}

bool PhysContactPairs::contains(const PhysFixture* a, const PhysFixture* b) const {
    if (slots_.empty() || !a || !b) return false;
    return slots_[probe(ordered(a, b))].low != nullptr;
}

void PhysContactPairs::insert(const PhysFixture* a, const PhysFixture* b) {
    if (!a || !b) return;
    // At most half full, so probes stay short.
    if (std::size_t(count_ + 1) * 2 > slots_.size()) grow();
    const Slot s = ordered(a, b);
    Slot& slot = slots_[probe(s)];
    // A pair that is already present leaves count_ unchanged.
    if (slot.low) return;
    slot = s;
    ++count_;
}

// Linear probing without tombstones: the entries after the gap move back into
// it when their home lies outside the stretch between the gap and them.
void PhysContactPairs::erase(const PhysFixture* a, const PhysFixture* b) {
    if (slots_.empty() || !a || !b) return;
    std::size_t gap = probe(ordered(a, b));
    if (!slots_[gap].low) return;
    for (std::size_t next = (gap + 1) & mask_; slots_[next].low; next = (next + 1) & mask_) {
        const std::size_t want = home(slots_[next]);
        // An entry stays put when its home lies in the cyclic range (gap, next], since probing
        // from home still reaches it. With 64 slots, gap 62 and next 1, homes 63, 0 and 1 stay,
        // while home 60 moves into 62.
        const bool staysPut = gap < next ? (gap < want && want <= next) : (gap < want || want <= next);
        if (staysPut) continue;
        slots_[gap] = slots_[next];
        gap = next;
    }
    // The gap that is left last ends the cluster, so later probes stop there.
    slots_[gap] = Slot{};
    --count_;
}

void PhysContactPairs::grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    mask_ = slots_.size() - 1;
    for (const Slot& s : old)
        if (s.low) slots_[probe(s)] = s;
}

}  // namespace physics::dynamics
