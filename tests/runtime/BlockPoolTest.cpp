// The fixed-size block pool behind the scene's actors.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "runtime/BlockPool.h"

namespace {

// Blocks of 1000 bytes aligned to 64 are rounded up to 1024, the next multiple of 64.
TEST(BlockPool, BlocksAreDistinctAlignedWritableAndReused) {
    // 3 000 blocks of 1 000 bytes span two chunks.
    runtime::BlockPool pool(1000, 64);
    EXPECT_EQ(pool.blockSize(), 1024u) << "rounded up to the alignment";
    std::vector<void*> blocks;
    for (int i = 0; i < 3000; ++i) {
        void* b = pool.allocate();
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(b) % 64, 0u);
        // Fills each block with its own byte value (i modulo 256). If two blocks overlapped, the
        // later fill would change the earlier block's last byte, which the next loop checks.
        std::memset(b, i & 0xff, pool.blockSize());
        blocks.push_back(b);
    }
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size());
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(static_cast<unsigned char*>(blocks[std::size_t(i)])[pool.blockSize() - 1], i & 0xff) << "overlap at " << i;

    // A freed block is handed out again before new memory is carved (the sanitizer
    // build's heap keeps freed blocks aside instead).
    void* freed = blocks[10];
    pool.deallocate(freed);
    // A null pointer is accepted and leaves the pool unchanged.
    pool.deallocate(nullptr);
    blocks[10] = pool.allocate();
    if (!runtime::BlockPool::kOnHeap) {
        EXPECT_EQ(blocks[10], freed);
    }
    for (void* b : blocks) pool.deallocate(b);
}

// alignas(64) makes the type over-aligned; alive counts live instances so the test can see
// destruction.
struct Counted {
    static inline int alive = 0;
    alignas(64) double values[40] = {};
    Counted() { ++alive; }
    ~Counted() { --alive; }
};

TEST(BlockPool, SharedObjectsLiveAndDieInThePool) {
    std::weak_ptr<Counted> watch;
    {
        // The pool allocator supplies the memory that allocate_shared uses for each object.
        auto a = std::allocate_shared<Counted>(runtime::PoolAllocator<Counted>{});
        auto b = std::allocate_shared<Counted>(runtime::PoolAllocator<Counted>{});
        watch = a;
        EXPECT_EQ(Counted::alive, 2);
        EXPECT_NE(a.get(), b.get());
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a.get()) % 64, 0u);
        a->values[39] = 1.5;
        // b's array starts zeroed, so a write into a leaves b untouched only if the two do not
        // overlap.
        EXPECT_EQ(b->values[39], 0);
    }
    EXPECT_EQ(Counted::alive, 0);
    // Both objects are destroyed when the last owners leave the scope, and the weak pointer sees
    // that.
    EXPECT_TRUE(watch.expired());
}

}  // namespace
