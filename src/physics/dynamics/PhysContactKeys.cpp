/*
 * Implements the free-key set as a tree of bitmaps: level 0 has one bit per key, set while the key
 * is free, and each higher level sets a bit for every nonzero word of the level below, up to one
 * top word. take and release keep the upper levels in step, climbing only while a word becomes
 * empty or stops being empty. findFrom looks in the current word and climbs one level when that
 * word has nothing left.
 */
#include "physics/dynamics/PhysContactKeys.h"

#include <bit>

namespace physics::dynamics {

namespace {
constexpr std::size_t kWordBits = 64;

// Rounds up to whole words and never returns zero; 5001 bits need 79 words, 79 need 2, 2 need 1,
// so the default listener's set has three levels.
std::size_t wordsFor(std::size_t bits) { return bits == 0 ? 1 : (bits + kWordBits - 1) / kWordBits; }

std::uint64_t bitOf(std::size_t i) { return std::uint64_t{1} << (i % kWordBits); }
}  // namespace

void PhysContactKeys::reset(int count) {
    size_ = count < 0 ? 0 : count;
    levels_.clear();
    std::vector<std::uint64_t> keys(wordsFor(std::size_t(size_)), 0);
    // Bits past size_ in the last word stay clear, so they never show up as free.
    for (std::size_t k = 0; k < std::size_t(size_); ++k) keys[k / kWordBits] |= bitOf(k);
    levels_.push_back(std::move(keys));
    fitLevels();
}

// Gives every level the words its level below needs, building any new top
// level from the one below it.
void PhysContactKeys::fitLevels() {
    levels_[0].resize(wordsFor(std::size_t(size_)), 0);
    // Stops at the first level of a single word, which becomes the top.
    for (std::size_t level = 0; levels_[level].size() > 1; ++level) {
        const std::vector<std::uint64_t>& below = levels_[level];
        if (level + 1 == levels_.size()) {
            std::vector<std::uint64_t> above(wordsFor(below.size()), 0);
            for (std::size_t w = 0; w < below.size(); ++w)
                if (below[w]) above[w / kWordBits] |= bitOf(w);
            levels_.push_back(std::move(above));
        } else {
            // Words added below are empty: their bits above stay clear.
            levels_[level + 1].resize(wordsFor(below.size()), 0);
        }
    }
}

int PhysContactKeys::findFrom(std::size_t level, std::size_t bit) const {
    const std::vector<std::uint64_t>& words = levels_[level];
    const std::size_t w = bit / kWordBits;
    if (w >= words.size()) return -1;
    // Masks off bits below the start bit in its word, so only keys at or after it count.
    const std::uint64_t here = words[w] & (~std::uint64_t{0} << (bit % kWordBits));
    if (here) return int(w * kWordBits + std::size_t(std::countr_zero(here)));
    if (level + 1 == levels_.size()) return -1;
    // The next word with a free key, found one level up, then its lowest key.
    const int next = findFrom(level + 1, w + 1);
    if (next < 0) return -1;
    return int(std::size_t(next) * kWordBits + std::size_t(std::countr_zero(words[std::size_t(next)])));
}

int PhysContactKeys::nextFree(int from) const {
    if (from >= size_) return -1;
    return findFrom(0, from < 0 ? 0 : std::size_t(from));
}

void PhysContactKeys::take(int key) {
    if (key < 0 || key >= size_) return;
    std::size_t i = std::size_t(key);
    for (auto& words : levels_) {
        std::uint64_t& word = words[i / kWordBits];
        word &= ~bitOf(i);
        // The word still has a free key, so its bit above stays set and the climb stops.
        if (word) return;
        i /= kWordBits;
    }
}

void PhysContactKeys::release(int key) {
    if (key < 0 || key >= size_) return;
    std::size_t i = std::size_t(key);
    for (auto& words : levels_) {
        std::uint64_t& word = words[i / kWordBits];
        const bool wasEmpty = word == 0;
        word |= bitOf(i);
        // Only a word that was empty has a clear bit above, so the climb stops at the first word
        // that already had a free key.
        if (!wasEmpty) return;
        i /= kWordBits;
    }
}

int PhysContactKeys::grow() {
    const int key = size_++;
    // fitLevels pads new words with zeros and leaves the new key's bit clear, so the key comes
    // back already held.
    fitLevels();
    return key;
}

}  // namespace physics::dynamics
