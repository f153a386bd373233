/*
 * Keeps one stack of hidden objects per kind and hands them out again before making new ones. Pop
 * takes from a stack and falls back to Make; PushObj and PushFListObj hide an object, move it
 * under the pool and stack it. CheckObj and CoMakeObj fill stacks ahead of need. Stacks hold Refs,
 * so an object destroyed while pooled leaves an empty entry, which Pop drops and Pooled does not
 * count.
 */
#include "social/myroom/scene/MyRoomObjectPool.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "social/myroom/scene/MyRoomProductImageCtr.h"
#include "social/myroom/scene/StructureSelector.h"
#include "social/myroom/windows/WindowParts.h"

namespace {
engine::Ref<MyRoomObjectPool>& Stored() {
    static engine::Ref<MyRoomObjectPool> pool;
    return pool;
}
}  // namespace

MyRoomObjectPool* MyRoomObjectPool::instance() {
    MyRoomObjectPool* held = Stored().get();
    return held && !held->destroyPending() ? held : nullptr;
}

void MyRoomObjectPool::Awake() {
    Stored() = this;
}

void MyRoomObjectPool::OnDestroy() {
    // Clears the slot only if it still holds this pool; another pool whose Awake ran in the
    // meantime keeps its place.
    if (Stored().get() == this)
        Stored() = nullptr;
}

// The array has six slots, but kinds 2 and 3 are not in use and give nullptr like a number out of
// range.
std::vector<engine::Ref<engine::GameObject>>* MyRoomObjectPool::Stack(int kind) {
    if (kind == kProduct || kind == kFriendRow || kind == kImagePiece || kind == kFood)
        return &stacks_[kind];
    return nullptr;
}

int MyRoomObjectPool::Pooled(int kind) const {
    if (kind != kProduct && kind != kFriendRow && kind != kImagePiece && kind != kFood)
        return 0;
    const auto& stack = stacks_[kind];
    return static_cast<int>(
        std::count_if(stack.begin(), stack.end(), [](const auto& ref) { return ref.get(); }));
}

// A new object of the kind under the pool, made active so that its parts are built, then hidden.
engine::GameObject* MyRoomObjectPool::Make(int kind) {
    engine::GameObject* go = nullptr;
    switch (kind) {
        case kProduct:
            go = myroom_parts::FromTemplate("PF_MyRoom_Structure", transform(), "PF_MyRoom_Structure");
            go->AddComponent<StructureSelector>();
            break;
        case kImagePiece:
            go = engine::GameObject::Create("ProductImg", transform());
            go->AddComponent<MyRoomProductImageCtr>();
            break;
        case kFood:
            go = engine::GameObject::Create("footimg", transform());
            engine::GameObject::Create("Sprite", go->transform());
            break;
        default:
            return nullptr;  // friend-list rows come from their list, never from here
    }
    go->SetActive(false);
    return go;
}

// Takes the object pushed last and discards dead entries on the way. An empty stack leads to a new
// object, except for friend rows, where the caller gets nullptr.
engine::GameObject* MyRoomObjectPool::Pop(int kind) {
    auto* stack = Stack(kind);
    if (!stack)
        return nullptr;
    while (!stack->empty()) {
        engine::GameObject* go = stack->back().get();
        stack->pop_back();
        if (go && !go->destroyPending())
            return go;
    }
    return kind == kFriendRow ? nullptr : Make(kind);
}

// The object comes out still hidden and under the pool; placing and showing it is the caller's
// part, whereas PopObj does both.
engine::GameObject* MyRoomObjectPool::getStructureObj() {
    return Pop(kProduct);
}

engine::GameObject* MyRoomObjectPool::GetMyRoomProductImg() {
    return Pop(kImagePiece);
}

engine::GameObject* MyRoomObjectPool::PopObj(engine::GameObject* parent, int kind) {
    if (kind != kProduct && kind != kFriendRow && kind != kFood)
        return nullptr;
    engine::GameObject* go = Pop(kind);
    if (!go)
        return nullptr;
    go->transform()->SetParent(parent ? parent->transform() : nullptr, false);
    go->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    go->SetActive(true);
    return go;
}

// Push an object once per use: there is no check for duplicates, and a second entry would hand it
// to two callers. A kind without a stack is still hidden and moved under the pool, but not kept
// for reuse.
void MyRoomObjectPool::PushObj(engine::GameObject* object, int kind) {
    if (!object)
        return;
    object->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (kind == kProduct) {
        // Product data is dropped here, so the next user does not start with the last one's.
        if (StructureSelector* s = object->GetComponent<StructureSelector>())
            s->DeleteData();
    }
    object->SetActive(false);
    object->transform()->SetParent(transform(), false);
    if (auto* stack = Stack(kind))
        stack->push_back(object);
}

void MyRoomObjectPool::PushFListObj(engine::GameObject* object) {
    if (!object)
        return;
    object->SetActive(false);
    object->transform()->SetParent(transform(), false);
    stacks_[kFriendRow].push_back(object);
}

void MyRoomObjectPool::CoMakeObj(int count, int kind) {
    if (kind != kProduct && kind != kImagePiece && kind != kFood)
        return;
    for (int i = 0; i < count; ++i)
        stacks_[kind].push_back(Make(kind));
}

// Makes the shortfall plus 5, and at least 10. With 12 products pooled, a need of 30 makes 23, a
// need of 13 makes 10 and a need of 12 makes none.
void MyRoomObjectPool::CheckObj(int needed, int kind) {
    const int count = kind == kProduct || kind == kFriendRow ? Pooled(kind) : 0;
    if (count < needed)
        CoMakeObj(std::max(needed - count + 5, 10), kind);
}

// Ten pooled products are enough; with 9, another 20 are made, giving 29.
void MyRoomObjectPool::CheckObj(int kind) {
    if ((kind == kProduct || kind == kFriendRow) && Pooled(kind) > 9)
        return;
    CoMakeObj(20, kind);
}

// Puts the work off by one frame, then makes the whole count in one go; CoMakeObj itself is an
// ordinary call.
engine::Routine MyRoomObjectPool::CoMakeStructureObj(int count) {
    co_await engine::NextFrame{};
    CoMakeObj(count, kProduct);
}
