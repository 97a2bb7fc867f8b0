#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace tessark::models::actor {

class Collision;

// An actor's collision records of the simple mode under their keys, in the order
// they were added. Setting an existing key keeps its place; removing and setting
// again moves it to the end.
//
// One flat array: a table holds a handful of records that come and go every step,
// so a scan of one small array beats hashing, and once the array has grown the
// steady state allocates nothing. The actor hands out keys in increasing order,
// which keeps the array sorted: lookups bisect while that holds and scan otherwise.
// remove() closes the gap, so it must not be called while the table is walked with
// iterators (walk by index, or use eraseIf).
class CollisionTable {
public:
    struct Entry {
        int key;
        Collision* value;
    };
    using iterator = std::vector<Entry>::iterator;
    using const_iterator = std::vector<Entry>::const_iterator;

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
        else if (key < entries_.back().key)
            sorted_ = false;
        entries_.push_back({key, nullptr});
        return entries_.back().value;
    }
    void set(int key, Collision* value) { (*this)[key] = value; }
    bool remove(int key) {
        std::size_t i = indexOf(key);
        if (i == npos) return false;
        entries_.erase(entries_.begin() + std::ptrdiff_t(i));
        return true;
    }
    // Drops every entry for which drop(entry) holds; the others keep their order.
    template <class F>
    void eraseIf(F&& drop) {
        std::erase_if(entries_, drop);
    }
    void clear() {
        entries_.clear();
        sorted_ = true;
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    static constexpr std::size_t npos = std::size_t(-1);

    std::size_t indexOf(int key) const {
        if (sorted_) {
            auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                                       [](const Entry& e, int k) { return e.key < k; });
            return it != entries_.end() && it->key == key ? std::size_t(it - entries_.begin()) : npos;
        }
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].key == key) return i;
        return npos;
    }

    std::vector<Entry> entries_;
    bool sorted_ = true;
};

}  // namespace tessark::models::actor
