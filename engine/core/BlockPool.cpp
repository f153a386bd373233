#include "engine/core/BlockPool.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <new>
#include <vector>

namespace engine {
namespace {

#if ENGINE_POOL_BLOCKS
// Blocks are multiples of 8 bytes on 16-byte aligned slabs: a block whose size is a multiple of 16 is
// 16-aligned, any other 8-aligned, and since a type's size is a multiple of its alignment, every type
// of that size finds its alignment.
using detail::kPoolGrain;
// The battle's unit, record and scene components run to tens of kilobytes and come and go with every
// battle: from the heap, each would first have the heap gather up the small blocks the last battle freed.
constexpr std::size_t kLargestPooled = detail::kPoolLargest;
constexpr std::size_t kSlabBytes = 64 * 1024;

using FreeBlock = detail::PoolBlock;

class Pool {
  public:
    void* Take(std::size_t size) {
        const std::size_t cls = (size + kPoolGrain - 1) / kPoolGrain;
        FreeBlock*& head = free_[cls];
        if (!head)
            Refill(cls);
        FreeBlock* block = head;
        head = block->next;
        return block;
    }

    void Give(void* p, std::size_t size) {
        const std::size_t cls = (size + kPoolGrain - 1) / kPoolGrain;
        auto* block = static_cast<FreeBlock*>(p);
        block->next = free_[cls];
        free_[cls] = block;
    }

    // Rethreads every list in address order, so the blocks taken next lie side by side in the order
    // they are taken, however scattered the frees that built the list were.
    void Tidy() {
        std::vector<FreeBlock*> blocks;
        for (FreeBlock*& head : free_) {
            if (!head || !head->next)
                continue;
            blocks.clear();
            for (FreeBlock* b = head; b; b = b->next)
                blocks.push_back(b);
            std::sort(blocks.begin(), blocks.end(), std::less<FreeBlock*>());
            for (std::size_t i = 0; i + 1 < blocks.size(); ++i)
                blocks[i]->next = blocks[i + 1];
            blocks.back()->next = nullptr;
            head = blocks.front();
        }
    }

    FreeBlock** Lists() { return free_.data(); }

  private:
    // A new slab of blocks of class `cls`, threaded so the first block taken is the lowest address.
    void Refill(std::size_t cls) {
        const std::size_t block = cls * kPoolGrain;
        const std::size_t count = std::max<std::size_t>(kSlabBytes / block, 8);
        auto* slab = static_cast<std::byte*>(::operator new(block* count));
        slabs_.push_back(slab);
        FreeBlock* head = free_[cls];
        for (std::size_t i = count; i-- > 0;) {
            auto* b = reinterpret_cast<FreeBlock*>(slab + i * block);
            b->next = head;
            head = b;
        }
        free_[cls] = head;
    }

    std::array<FreeBlock*, kLargestPooled / kPoolGrain + 1> free_{};
    std::vector<std::byte*> slabs_;  // kept for the life of the program
};

Pool& ThePool() {
    // One a thread, so that taking and giving take no lock: a block given back on another thread
    // than the one that took it joins that thread's list, which serves the same size as well. Never
    // destroyed, slabs included: components of static singletons may be freed during exit, and a
    // block may outlive the thread that took it.
    thread_local Pool* pool = nullptr;
    if (!pool) {
        pool = new Pool();
        detail::poolLists = pool->Lists();
    }
    return *pool;
}
#endif

}  // namespace

namespace detail {

#if ENGINE_POOL_BLOCKS
void* PoolTakeSlow(std::size_t size) {
    if (size <= kLargestPooled)
        return ThePool().Take(size);
    return ::operator new(size);
}

void PoolGiveSlow(void* block, std::size_t size) noexcept {
    if (!block)
        return;
    if (size <= kLargestPooled) {
        ThePool().Give(block, size);
        return;
    }
    ::operator delete(block);
}
#endif

void PoolTidy() {
#if ENGINE_POOL_BLOCKS
    ThePool().Tidy();
#endif
}

}  // namespace detail

}  // namespace engine
