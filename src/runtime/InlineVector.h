#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <utility>

namespace runtime {

// A vector whose first N elements live inside the object itself: a short list is
// read where its owner is, with no heap array to chase. Beyond N the elements move
// to the heap as a whole. Only what the listener lists need: append, erase, clear.
template <class T, std::size_t N>
class InlineVector {
public:
    InlineVector() noexcept {}
    InlineVector(const InlineVector& o) { append(o.data(), o.size_); }
    InlineVector(InlineVector&& o) noexcept { take(std::move(o)); }
    InlineVector& operator=(const InlineVector& o) {
        if (this != &o) {
            clear();
            append(o.data(), o.size_);
        }
        return *this;
    }
    InlineVector& operator=(InlineVector&& o) noexcept {
        if (this != &o) {
            release();
            take(std::move(o));
        }
        return *this;
    }
    ~InlineVector() { release(); }

    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    T& operator[](std::size_t i) noexcept { return data()[i]; }
    const T& operator[](std::size_t i) const noexcept { return data()[i]; }
    T* begin() noexcept { return data(); }
    T* end() noexcept { return data() + size_; }
    const T* begin() const noexcept { return data(); }
    const T* end() const noexcept { return data() + size_; }
    operator std::span<T>() noexcept { return {data(), size_}; }
    operator std::span<const T>() const noexcept { return {data(), size_}; }

    void push_back(T v) {
        if (size_ == capacity_) grow(std::size_t(capacity_) * 2);
        ::new (static_cast<void*>(data() + size_)) T(std::move(v));
        ++size_;
    }
    void erase(std::size_t i) {
        T* d = data();
        std::move(d + i + 1, d + size_, d + i);
        std::destroy_at(d + --size_);
    }
    // Keeps the heap array, if any, for the next elements.
    void clear() noexcept {
        std::destroy(data(), data() + size_);
        size_ = 0;
    }

private:
    bool onHeap() const noexcept { return capacity_ > N; }
    T* data() noexcept { return onHeap() ? heap_ : std::launder(reinterpret_cast<T*>(inline_)); }
    const T* data() const noexcept {
        return onHeap() ? heap_ : std::launder(reinterpret_cast<const T*>(inline_));
    }

    void append(const T* from, std::size_t n) {
        if (n > capacity_) grow(n);
        std::uninitialized_copy_n(from, n, data());
        size_ = std::uint32_t(n);
    }
    void grow(std::size_t capacity) {
        T* fresh = std::allocator<T>().allocate(capacity);
        std::uninitialized_move_n(data(), size_, fresh);
        std::destroy(data(), data() + size_);
        if (onHeap()) std::allocator<T>().deallocate(heap_, capacity_);
        heap_ = fresh;
        capacity_ = std::uint32_t(capacity);
    }
    void release() noexcept {
        clear();
        if (onHeap()) std::allocator<T>().deallocate(heap_, capacity_);
        capacity_ = N;
    }
    // Steals o's heap array, or moves its inline elements one by one; o is left empty.
    void take(InlineVector&& o) noexcept {
        if (o.onHeap()) {
            heap_ = o.heap_;
            capacity_ = std::exchange(o.capacity_, std::uint32_t(N));
            size_ = std::exchange(o.size_, 0);
            return;
        }
        std::uninitialized_move_n(o.data(), o.size_, data());
        size_ = o.size_;
        o.clear();
    }

    // The inline elements, or once they outgrow it, the heap array.
    union {
        alignas(T) unsigned char inline_[N * sizeof(T)];
        T* heap_;
    };
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = N;
};

}  // namespace runtime
