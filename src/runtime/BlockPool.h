#pragma once
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ONDRIC_POOL_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ONDRIC_POOL_ON_HEAP 1
#endif
#endif

namespace runtime {

// Blocks of one size for objects that a frame walks one after another (the
// scene's actors). Blocks are carved in order from 2 MB chunks that the kernel
// is asked to back with huge pages: a walk over thousands of objects then needs
// a few address translations instead of one per object. Freed blocks are kept
// for the next allocation; chunks live as long as the pool, which must outlive
// its blocks (the allocator's pools are never destroyed).
// Under AddressSanitizer the blocks come from the ordinary heap, which it checks.
class BlockPool {
public:
    BlockPool(std::size_t blockSize, std::size_t alignment);
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

#ifdef ONDRIC_POOL_ON_HEAP
    static constexpr bool kOnHeap = true;
#else
    static constexpr bool kOnHeap = false;
#endif

    void* allocate();
    void deallocate(void* block) noexcept;

    std::size_t blockSize() const noexcept { return blockSize_; }

private:
    void addChunk();

    std::size_t blockSize_;
    std::size_t alignment_;
    std::mutex mutex_;
    std::vector<void*> free_;
    std::vector<char*> chunks_;
    char* next_ = nullptr;  // the unused rest of the newest chunk
    char* end_ = nullptr;
};

// A standard allocator over one BlockPool per type, for std::allocate_shared:
// the object and its shared count are allocated together as one block.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n != 1) return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(alignof(T))));
        return static_cast<T*>(pool().allocate());
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n != 1) {
            ::operator delete(p, std::align_val_t(alignof(T)));
            return;
        }
        pool().deallocate(p);
    }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }

private:
    // Never destroyed: objects released during the program's exit still find it.
    static BlockPool& pool() {
        static BlockPool* p = new BlockPool(sizeof(T), alignof(T));
        return *p;
    }
};

}  // namespace runtime
