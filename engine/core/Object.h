// Object: the base of game objects and components, and Ref<T>, the weak handle game code keeps.
//
// Contract:
// - Objects are owned by the engine. Destroy() takes effect at the end of the frame: until then raw
//   pointers and Refs stay valid; from the next frame on every Ref to the object reads null.
// - Ref<T> is cheap (one pointer), copyable, compares and converts like a T*; `if (ref)` tests liveness.
//   The first Ref to an object allocates a small shared block; the object clears it when it is freed.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/core/BlockPool.h"

namespace engine {

class Object;

namespace detail {
// Shared between an object and the Refs that point at it; outlives the object while Refs exist.
struct WeakBlock {
    Object* target;
    uint32_t refs;
    // Made and freed with their objects, many a frame: pooled like the components.
    static void* operator new(std::size_t size) { return PoolTake(size); }
    static void operator delete(void* p, std::size_t size) noexcept { PoolGive(p, size); }
};
}  // namespace detail

class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // True once Destroy() was called (the object still works until the end of the frame).
    bool destroyPending() const { return destroyPending_; }

    detail::WeakBlock* weakBlock();

    // Same as engine::Destroy, reachable unqualified from component code.
    static void Destroy(Object* object, float delay = 0.0f);

  private:
    detail::WeakBlock* weak_ = nullptr;

  protected:
    friend class Engine;
    friend class TemplateBuilder;
    // Last, so that a derived class's first small members fill the padding after it.
    bool destroyPending_ = false;
};

// Weak handle: reads null once its target has been destroyed (from the frame after Destroy).
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Attach(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {
        Attach(o.get());
    }
    Ref(const Ref& o) : block_(o.block_) {
        if (block_)
            ++block_->refs;
    }
    Ref(Ref&& o) noexcept : block_(std::exchange(o.block_, nullptr)) {}
    Ref& operator=(const Ref& o) {
        if (this != &o) {
            Release();
            block_ = o.block_;
            if (block_)
                ++block_->refs;
        }
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            Release();
            block_ = std::exchange(o.block_, nullptr);
        }
        return *this;
    }
    Ref& operator=(T* p) {
        Release();
        Attach(p);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Release();
        return *this;
    }
    ~Ref() { Release(); }

    T* get() const { return block_ && block_->target ? static_cast<T*>(block_->target) : nullptr; }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() { Release(); }

  private:
    void Attach(T* p) {
        if (!p)
            return;
        block_ = static_cast<Object*>(p)->weakBlock();
        ++block_->refs;
    }
    void Release() {
        if (!block_)
            return;
        if (--block_->refs == 0 && !block_->target)
            delete block_;
        block_ = nullptr;
    }

    detail::WeakBlock* block_ = nullptr;
};

}  // namespace engine
