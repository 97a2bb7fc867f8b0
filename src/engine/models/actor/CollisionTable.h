#pragma once
#include <algorithm>
#include <cstddef>

#include "runtime/SpillList.h"

namespace tessark::models::actor {

class Collision;

// An actor's collision records of the simple mode under their keys, in the order
// they were added. Setting an existing key keeps its place; removing and setting
// again moves it to the end.
//
// One flat array: a table holds a handful of records that come and go every step,
// so a scan of one small array beats hashing, and once the array has grown the
// steady state allocates nothing. The first two records sit in the table itself
// (an actor seldom touches more at once), so a step reads them with the actor's
// own fields; more spill into a list elsewhere, kept with its capacity. The actor
// hands out keys in increasing order, which keeps the array sorted: lookups
// bisect while that holds and scan otherwise.
// remove() closes the gap, so it must not be called while the table is walked with
// iterators (walk by index, or use eraseIf).
class CollisionTable {
public:
    struct Entry {
        int key;
        Collision* value;
    };
    using iterator = Entry*;
    using const_iterator = const Entry*;

    std::size_t size() const noexcept { return entries_.size(); }
    bool empty() const noexcept { return entries_.empty(); }
    bool contains(int key) const { return indexOf(key) != npos; }

    Collision** find(int key) {
        std::size_t i = indexOf(key);
        return i == npos ? nullptr : &entries_[i].value;
    }
    // The record under the key, inserted null when missing.
    Collision*& operator[](int key) {
        std::size_t i = indexOf(key);
        if (i != npos) return entries_[i].value;
        if (entries_.empty())
            sorted_ = true;
        else if (key < entries_[entries_.size() - 1].key)
            sorted_ = false;
        return entries_.push_back({key, nullptr}).value;
    }
    void set(int key, Collision* value) { (*this)[key] = value; }
    bool remove(int key) {
        std::size_t i = indexOf(key);
        if (i == npos) return false;
        entries_.erase(i);
        return true;
    }
    // Drops every entry for which drop(entry) holds; the others keep their order.
    template <class F>
    void eraseIf(F&& drop) {
        entries_.truncate(std::size_t(std::remove_if(entries_.begin(), entries_.end(), drop) - entries_.begin()));
    }
    void clear() {
        entries_.truncate(0);
        sorted_ = true;
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    static constexpr std::size_t npos = std::size_t(-1);

    std::size_t indexOf(int key) const {
        const Entry* d = entries_.begin();
        const std::size_t n = entries_.size();
        if (sorted_) {
            const Entry* it = std::lower_bound(d, d + n, key, [](const Entry& e, int k) { return e.key < k; });
            return it != d + n && it->key == key ? std::size_t(it - d) : npos;
        }
        for (std::size_t i = 0; i < n; ++i)
            if (d[i].key == key) return i;
        return npos;
    }

    runtime::SpillList<Entry, 2> entries_;
    bool sorted_ = true;
};

}  // namespace tessark::models::actor
