// Blocks of one size carved from large slabs, for the engine's many small objects of few sizes
// (components, routine frames, routine records): objects made one after another lie side by side,
// so a frame that walks them reads memory in order instead of all over the heap. Freed blocks go back
// to their size's list. Any thread may take and give blocks. Under AddressSanitizer every block comes
// from the global heap, so a use after free is still caught.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_POOL_BLOCKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_POOL_BLOCKS 0
#endif
#endif
#ifndef ENGINE_POOL_BLOCKS
#define ENGINE_POOL_BLOCKS 1
#endif

namespace engine::detail {

#if ENGINE_POOL_BLOCKS
// Blocks are multiples of 8 bytes; sizes up to kPoolLargest come from the pool.
inline constexpr std::size_t kPoolGrain = 8;
inline constexpr std::size_t kPoolLargest = 64 * 1024;
struct PoolBlock {
    PoolBlock* next;
};
// This thread's free lists, one a size class (null until the thread first takes a block). Read here
// so that taking and giving a block costs its caller no call: the engine does both by the hundred
// with every object it makes and frees.
inline constinit thread_local PoolBlock** poolLists = nullptr;
void* PoolTakeSlow(std::size_t size);
void PoolGiveSlow(void* block, std::size_t size) noexcept;
#endif

// At least `size` bytes, aligned for any type of fundamental alignment whose size is `size` (a type's
// size is a multiple of its alignment); blocks for other uses ask for a multiple of 16.
inline void* PoolTake(std::size_t size) {
#if ENGINE_POOL_BLOCKS
    if (PoolBlock** lists = poolLists; lists && size <= kPoolLargest) {
        PoolBlock*& head = lists[(size + kPoolGrain - 1) / kPoolGrain];
        if (PoolBlock* block = head) {
            head = block->next;
            return block;
        }
    }
    return PoolTakeSlow(size);
#else
    return ::operator new(size);
#endif
}

// Gives back a block taken for `size` bytes.
inline void PoolGive(void* block, std::size_t size) noexcept {
#if ENGINE_POOL_BLOCKS
    if (PoolBlock** lists = poolLists; lists && size <= kPoolLargest) {
        if (!block)
            return;
        auto* b = static_cast<PoolBlock*>(block);
        PoolBlock*& head = lists[(size + kPoolGrain - 1) / kPoolGrain];
        b->next = head;
        head = b;
        return;
    }
    PoolGiveSlow(block, size);
#else
    (void)size;
    ::operator delete(block);
#endif
}
// Puts this thread's free blocks in address order: for after many objects were freed and before many
// are made (a new world, a scene swapped for another), so the new ones lie in memory as they are made.
void PoolTidy();

// An allocator over the pool, for std::allocate_shared.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        return static_cast<T*>(PoolTake(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { PoolGive(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine::detail

namespace engine {

// A callable whose copies a std::function keeps in pool blocks: one that does not fit inside the
// function (more than two words of captures, or captures not trivially copied) is copied to the heap
// with the callable's own operator new. For the callbacks a battle makes anew with every use.
template <class F>
struct PooledCall : F {
    explicit PooledCall(F f) : F(std::move(f)) {}
    static void* operator new(std::size_t size) { return detail::PoolTake(size); }
    static void operator delete(void* p, std::size_t size) noexcept { detail::PoolGive(p, size); }
};

template <class F>
PooledCall<std::decay_t<F>> Pooled(F&& f) {
    return PooledCall<std::decay_t<F>>(std::forward<F>(f));
}

}  // namespace engine
