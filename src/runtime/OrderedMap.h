/*
 * Keeps entries in a vector of optional slots in insertion order, plus an unordered_map from each
 * key to its slot index. Removal empties a slot and counts it as a hole, and iteration skips
 * holes. insertNew appends a new entry; when holes make up most of the slots, compact() first
 * slides the live entries down and rewrites their indices. size() comes from the index, so it
 * never counts holes.
 */
#pragma once
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace runtime {

// A hash map that iterates in insertion order. Setting an existing key keeps
// its place; removing and setting again moves it to the end. Lookups are O(1);
// removal leaves a hole that later insertions compact away.
// Iterators stay valid across set() of an existing key and across remove();
// an insertion of a new key may invalidate them.
template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class OrderedMap {
public:
    struct Entry {
        K key;
        V value;
    };

private:
    using Slot = std::optional<Entry>;
    using Slots = std::vector<Slot>;

    // Walks the slot vector and steps over empty slots; E is Entry for the mutable form and const
    // Entry for the const form.
    template <class SlotIt, class E>
    class Iter {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = E*;
        using reference = E&;
        Iter() = default;
        // Skips at once, so begin() lands on the first live slot, or on end when every slot is
        // empty.
        Iter(SlotIt it, SlotIt end) : it_(it), end_(end) { skip(); }
        reference operator*() const { return **it_; }
        pointer operator->() const { return &**it_; }
        Iter& operator++() {
            ++it_;
            skip();
            return *this;
        }
        Iter operator++(int) {
            Iter t = *this;
            ++*this;
            return t;
        }
        // Only the slot position is compared, so comparison is meaningful only between iterators
        // of the same map.
        bool operator==(const Iter& o) const { return it_ == o.it_; }

    private:
        void skip() {
            while (it_ != end_ && !it_->has_value()) ++it_;
        }
        SlotIt it_{}, end_{};
    };

public:
    using iterator = Iter<typename Slots::iterator, Entry>;
    using const_iterator = Iter<typename Slots::const_iterator, const Entry>;

    std::size_t size() const noexcept { return index_.size(); }
    bool empty() const noexcept { return index_.empty(); }
    bool contains(const K& k) const { return index_.find(k) != index_.end(); }

    V* find(const K& k) {
        auto it = index_.find(k);
        // The pointer stays valid until a new key is inserted, since an insertion can reallocate
        // or compact the slots.
        return it == index_.end() ? nullptr : &slots_[it->second]->value;
    }
    const V* find(const K& k) const {
        auto it = index_.find(k);
        return it == index_.end() ? nullptr : &slots_[it->second]->value;
    }
    // The value under k, or a default-constructed V when there is none.
    V get(const K& k) const {
        const V* v = find(k);
        return v ? *v : V{};
    }
    V& set(const K& k, V v) {
        auto it = index_.find(k);
        // An existing key is updated in its own slot, so its place in the order is kept.
        if (it != index_.end()) return slots_[it->second]->value = std::move(v);
        return insertNew(k, std::move(v));
    }
    // The value under k, inserted default-constructed when missing.
    V& operator[](const K& k) {
        auto it = index_.find(k);
        if (it != index_.end()) return slots_[it->second]->value;
        return insertNew(k, V{});
    }
    bool remove(const K& k) {
        auto it = index_.find(k);
        if (it == index_.end()) return false;
        // The slot stays behind as a hole, so later slots keep their indices and live iterators
        // stay valid.
        slots_[it->second].reset();
        index_.erase(it);
        ++holes_;
        return true;
    }
    void clear() {
        slots_.clear();
        index_.clear();
        holes_ = 0;
    }
    std::vector<K> keys() const {
        std::vector<K> out;
        out.reserve(size());
        for (const auto& e : *this) out.push_back(e.key);
        return out;
    }
    std::vector<V> values() const {
        std::vector<V> out;
        out.reserve(size());
        for (const auto& e : *this) out.push_back(e.value);
        return out;
    }

    iterator begin() { return iterator(slots_.begin(), slots_.end()); }
    iterator end() { return iterator(slots_.end(), slots_.end()); }
    const_iterator begin() const { return const_iterator(slots_.cbegin(), slots_.cend()); }
    const_iterator end() const { return const_iterator(slots_.cend(), slots_.cend()); }

private:
    V& insertNew(const K& k, V v) {
        // With no live entries every slot is a hole, so all of them are dropped at once instead of
        // being compacted.
        if (index_.empty())
            slots_.clear(), holes_ = 0;
        else if (holes_ > 8 && holes_ * 2 > slots_.size())
            compact();
        // The new entry's index is the slot count taken before emplace_back appends it.
        index_.emplace(k, slots_.size());
        slots_.emplace_back(Entry{k, std::move(v)});
        return slots_.back()->value;
    }
    void compact() {
        std::size_t w = 0;
        // r reads and w writes, and w never runs ahead of r, so live entries keep their relative
        // order.
        for (std::size_t r = 0; r < slots_.size(); ++r) {
            if (!slots_[r]) continue;
            if (w != r) {
                slots_[w].emplace(std::move(*slots_[r]));
                slots_[r].reset();
                // The moved entry's index must point at its new slot; otherwise find() would reach
                // the slot just emptied.
                index_.find(slots_[w]->key)->second = w;
            }
            ++w;
        }
        slots_.resize(w);
        holes_ = 0;
    }

    Slots slots_;
    std::unordered_map<K, std::size_t, Hash, Eq> index_;
    std::size_t holes_ = 0;
};

}  // namespace runtime
