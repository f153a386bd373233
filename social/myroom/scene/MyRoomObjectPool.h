// Hidden objects of the room kept for reuse: placed products, friend-list rows, image pieces and
// food images. Loading floors and placing or storing products hides, moves and shows them again
// instead of making and destroying them.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class MyRoomObjectPool : public engine::Component {
  public:
    // Kind codes of the stacks.
    static constexpr int kProduct = 0;
    static constexpr int kFriendRow = 1;
    static constexpr int kImagePiece = 4;
    static constexpr int kFood = 5;

    static MyRoomObjectPool* instance();

    engine::GameObject* getStructureObj();
    engine::GameObject* GetMyRoomProductImg();
    engine::GameObject* PopObj(engine::GameObject* parent, int kind);
    void PushObj(engine::GameObject* object, int kind);
    void PushFListObj(engine::GameObject* object);
    void CoMakeObj(int count, int kind);
    void CheckObj(int needed, int kind);
    void CheckObj(int kind);
    engine::Routine CoMakeStructureObj(int count);
    void InitObj() {}

    // Objects pooled of a kind (0 for a kind without a stack).
    int Pooled(int kind) const;

    void Awake() override;
    void OnDestroy() override;

  private:
    std::vector<engine::Ref<engine::GameObject>>* Stack(int kind);
    engine::GameObject* Make(int kind);
    engine::GameObject* Pop(int kind);
    std::array<std::vector<engine::Ref<engine::GameObject>>, 6> stacks_;
};
