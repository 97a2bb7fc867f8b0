#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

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

    CollisionTable() = default;
    CollisionTable(const CollisionTable& o) { *this = o; }
    CollisionTable& operator=(const CollisionTable& o) {
        if (this == &o) return *this;
        clear();
        for (const Entry& e : o) append(e.key).value = e.value;
        sorted_ = o.sorted_;
        return *this;
    }

    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    bool contains(int key) const { return indexOf(key) != npos; }

    Collision** find(int key) {
        std::size_t i = indexOf(key);
        return i == npos ? nullptr : &data()[i].value;
    }
    // The record under the key, inserted null when missing.
    Collision*& operator[](int key) {
        std::size_t i = indexOf(key);
        if (i != npos) return data()[i].value;
        if (size_ == 0)
            sorted_ = true;
        else if (key < data()[size_ - 1].key)
            sorted_ = false;
        return append(key).value;
    }
    void set(int key, Collision* value) { (*this)[key] = value; }
    bool remove(int key) {
        std::size_t i = indexOf(key);
        if (i == npos) return false;
        Entry* d = data();
        std::copy(d + i + 1, d + size_, d + i);
        shrinkTo(size_ - 1);
        return true;
    }
    // Drops every entry for which drop(entry) holds; the others keep their order.
    template <class F>
    void eraseIf(F&& drop) {
        Entry* d = data();
        shrinkTo(std::size_t(std::remove_if(d, d + size_, drop) - d));
    }
    void clear() {
        shrinkTo(0);
        sorted_ = true;
    }

    iterator begin() { return data(); }
    iterator end() { return data() + size_; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size_; }

private:
    static constexpr std::size_t npos = std::size_t(-1);
    static constexpr std::size_t kInline = 2;

    Entry* data() { return spilled_ ? more_->data() : inline_; }
    const Entry* data() const { return spilled_ ? more_->data() : inline_; }

    Entry& append(int key) {
        if (!spilled_ && size_ < kInline) {
            inline_[size_] = {key, nullptr};
            return inline_[size_++];
        }
        if (!spilled_) {
            if (!more_) more_ = std::make_unique<std::vector<Entry>>();
            more_->assign(inline_, inline_ + size_);
            spilled_ = true;
        }
        more_->push_back({key, nullptr});
        ++size_;
        return more_->back();
    }
    // Keeps the first n entries; back in the table itself once they fit.
    void shrinkTo(std::size_t n) {
        size_ = std::uint32_t(n);
        if (!spilled_) return;
        more_->resize(n);
        if (n <= kInline) {
            std::copy(more_->begin(), more_->end(), inline_);
            more_->clear();
            spilled_ = false;
        }
    }

    std::size_t indexOf(int key) const {
        const Entry* d = data();
        if (sorted_) {
            const Entry* it = std::lower_bound(d, d + size_, key, [](const Entry& e, int k) { return e.key < k; });
            return it != d + size_ && it->key == key ? std::size_t(it - d) : npos;
        }
        for (std::size_t i = 0; i < size_; ++i)
            if (d[i].key == key) return i;
        return npos;
    }

    std::uint32_t size_ = 0;
    bool sorted_ = true;
    bool spilled_ = false;  // every entry is in more_
    Entry inline_[kInline] = {};
    std::unique_ptr<std::vector<Entry>> more_;
};

}  // namespace tessark::models::actor
