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

namespace engine::detail {

// At least `size` bytes, aligned for any type of fundamental alignment whose size is `size` (a type's
// size is a multiple of its alignment); blocks for other uses ask for a multiple of 16.
void* PoolTake(std::size_t size);
// Gives back a block taken for `size` bytes.
void PoolGive(void* block, std::size_t size) noexcept;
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
