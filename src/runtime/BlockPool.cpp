/*
 * Hands out fixed-size blocks carved from 2 MB chunks mapped straight from the kernel, aligned to
 * their size and marked for huge pages. Freed blocks go on a free list that allocation takes from
 * first, most recently freed first. One mutex guards the free list, the chunk list and the carving
 * cursor. Chunks are unmapped only when the pool is destroyed.
 */
#include "runtime/BlockPool.h"

#include <sys/mman.h>

#include <cstdint>

namespace runtime {

namespace {
constexpr std::size_t kChunk = std::size_t(2) << 20;  // one huge page

// A chunk aligned to its size, so that the kernel can back it with one huge page.
char* mapChunk() {
    // Mapping twice the size always holds one aligned 2 MB span: a mapping 0.5 MB past a boundary
    // loses its first 1.5 MB and last 0.5 MB.
    void* raw = mmap(nullptr, 2 * kChunk, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    auto start = reinterpret_cast<std::uintptr_t>(raw);
    std::uintptr_t aligned = (start + kChunk - 1) & ~(kChunk - 1);
    if (aligned > start) munmap(raw, aligned - start);
    std::uintptr_t tail = aligned + kChunk, rawEnd = start + 2 * kChunk;
    if (rawEnd > tail) munmap(reinterpret_cast<void*>(tail), rawEnd - tail);
    madvise(reinterpret_cast<void*>(aligned), kChunk, MADV_HUGEPAGE);
    return reinterpret_cast<char*>(aligned);
}
}  // namespace

// The block size is rounded up to the alignment, e.g. 20 bytes at alignment 8 become 24, so every
// carved block stays aligned.
BlockPool::BlockPool(std::size_t blockSize, std::size_t alignment)
    : blockSize_((blockSize + alignment - 1) / alignment * alignment), alignment_(alignment) {}

BlockPool::~BlockPool() {
    for (char* chunk : chunks_) munmap(chunk, kChunk);
}

void BlockPool::addChunk() {
    // A block larger than a chunk could never fit, so it fails as bad_alloc without mapping
    // anything.
    char* chunk = blockSize_ <= kChunk ? mapChunk() : nullptr;
    if (!chunk) throw std::bad_alloc();
    try {
        chunks_.push_back(chunk);
    } catch (...) {
        // Unmapping here keeps every mapping recorded in chunks_, the only list the destructor
        // frees.
        munmap(chunk, kChunk);
        throw;
    }
    next_ = chunk;
    end_ = chunk + kChunk;
}

void* BlockPool::allocate() {
#ifdef ONDRIC_POOL_ON_HEAP
    return ::operator new(blockSize_, std::align_val_t(alignment_));
#else
    std::lock_guard lock(mutex_);
    if (!free_.empty()) {
        void* block = free_.back();
        free_.pop_back();
        return block;
    }
    // The old chunk's leftover, smaller than a block, is left unused once a new chunk is added.
    if (std::size_t(end_ - next_) < blockSize_) addChunk();
    void* block = next_;
    next_ += blockSize_;
    return block;
#endif
}

void BlockPool::deallocate(void* block) noexcept {
    if (!block) return;
#ifdef ONDRIC_POOL_ON_HEAP
    ::operator delete(block, std::align_val_t(alignment_));
#else
    std::lock_guard lock(mutex_);
    try {
        free_.push_back(block);
    } catch (...) {
        // Out of memory for the list: the block stays unused rather than lost to a crash.
    }
#endif
}

}  // namespace runtime
