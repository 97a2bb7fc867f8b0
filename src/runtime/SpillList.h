#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace runtime {

// A list of plain values whose first N live inside the object itself, for lists that
// are nearly always short and change every step: they are read where their owner is.
// More spill into a vector elsewhere; once they fit again they move back inside, and
// the vector is kept with its capacity, so going back and forth allocates nothing.
// (InlineVector is the other trade: the size of a vector, but a list that grew once
// stays on the heap.)
template <class T, std::size_t N>
class SpillList {
    static_assert(std::is_trivially_copyable_v<T>, "elements are copied as plain values");

public:
    SpillList() = default;
    SpillList(const SpillList& o) { *this = o; }
    SpillList& operator=(const SpillList& o) {
        if (this == &o) return *this;
        truncate(0);
        for (const T& v : o) push_back(v);
        return *this;
    }
    SpillList(SpillList&&) noexcept = default;
    SpillList& operator=(SpillList&&) noexcept = default;

    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    T* begin() noexcept { return spilled_ ? more_->data() : inline_; }
    T* end() noexcept { return begin() + size_; }
    const T* begin() const noexcept { return spilled_ ? more_->data() : inline_; }
    const T* end() const noexcept { return begin() + size_; }
    T& operator[](std::size_t i) noexcept { return begin()[i]; }
    const T& operator[](std::size_t i) const noexcept { return begin()[i]; }

    T& push_back(const T& v) {
        if (!spilled_ && size_ < N) {
            inline_[size_] = v;
            return inline_[size_++];
        }
        if (!spilled_) {
            if (!more_) more_ = std::make_unique<std::vector<T>>();
            more_->assign(inline_, inline_ + size_);
            spilled_ = true;
        }
        more_->push_back(v);
        ++size_;
        return more_->back();
    }
    // Closes the gap, the later elements keeping their order.
    void erase(std::size_t i) {
        T* d = begin();
        std::copy(d + i + 1, d + size_, d + i);
        truncate(size_ - 1);
    }
    void pop_back() { truncate(size_ - 1); }
    // Keeps the first n elements (n <= size()); back inside once they fit.
    void truncate(std::size_t n) {
        size_ = std::uint32_t(n);
        if (!spilled_) return;
        more_->resize(n);
        if (n <= N) {
            std::copy(more_->begin(), more_->end(), inline_);
            more_->clear();
            spilled_ = false;
        }
    }

private:
    std::uint32_t size_ = 0;
    bool spilled_ = false;  // every element is in more_
    T inline_[N] = {};
    std::unique_ptr<std::vector<T>> more_;
};

}  // namespace runtime
