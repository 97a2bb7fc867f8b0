#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace runtime {

// A set of unordered pairs of integer IDs: {a, b} and {b, a} are one pair.
// Open addressing in one flat table, so a look-up is one hash and, usually, one
// cache line; nothing is allocated except when the table grows.
class IdPairSet {
public:
    bool contains(int a, int b) const {
        std::uint64_t key = keyOf(a, b);
        if (key == kEmpty) return hasEmptyKey_;
        return !slots_.empty() && slots_[probe(key)] == key;
    }

    // True when the pair was not there before.
    bool insert(int a, int b) {
        std::uint64_t key = keyOf(a, b);
        if (key == kEmpty) {
            bool fresh = !hasEmptyKey_;
            hasEmptyKey_ = true;
            return fresh;
        }
        if (2 * (count_ + 1) > slots_.size()) grow();
        std::size_t at = probe(key);
        if (slots_[at] == key) return false;
        slots_[at] = key;
        ++count_;
        return true;
    }

    // Keeps the table's capacity for the next pairs.
    void clear() {
        if (count_ > 0) slots_.assign(slots_.size(), kEmpty);
        count_ = 0;
        hasEmptyKey_ = false;
    }

    std::size_t size() const { return count_ + (hasEmptyKey_ ? 1 : 0); }

private:
    // The one key that marks an empty slot; the pair it stands for is kept aside.
    static constexpr std::uint64_t kEmpty = ~std::uint64_t(0);

    static std::uint64_t keyOf(int a, int b) {
        if (b < a) std::swap(a, b);
        return std::uint64_t(std::uint32_t(a)) << 32 | std::uint32_t(b);
    }

    // The slot holding key, or the empty slot where it would go.
    std::size_t probe(std::uint64_t key) const {
        std::size_t mask = slots_.size() - 1;
        std::size_t at = std::size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
        while (slots_[at] != key && slots_[at] != kEmpty) at = (at + 1) & mask;
        return at;
    }

    void grow() {
        std::vector<std::uint64_t> old(slots_.size() ? slots_.size() * 2 : 64, kEmpty);
        old.swap(slots_);
        for (std::uint64_t key : old)
            if (key != kEmpty) slots_[probe(key)] = key;
    }

    std::vector<std::uint64_t> slots_;  // a power of two in size, at most half full
    std::size_t count_ = 0;
    bool hasEmptyKey_ = false;
};

}  // namespace runtime
