#include "social/myroom/scene/MyRoomProductImageCtr.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "social/myroom/scene/GridManager.h"

namespace {
// A piece's picture in the room's atlases; the headless room has no pixel data, so every picture
// takes the size of one floor cell.
constexpr float kPictureHeight = 128.0f;
constexpr float kPictureWidth = 128.0f;
constexpr int kRaisedMain = 303;
constexpr int kRaisedSub = 302;
}  // namespace

void MyRoomProductImageCtr::Awake() {
    engine::GameObject* sprite = engine::kit::Child(gameObject(), "Sprite");
    if (!sprite)
        sprite = engine::GameObject::Create("Sprite", transform());
    if (!sprite->GetComponent<engine::UIButton>())
        sprite->AddComponent<engine::UIButton>();
    // The room's press handling finds products by this tag.
    sprite->SetTag("Structure");
    if (!sprite->GetComponent<engine::BoxCollider>())
        sprite->AddComponent<engine::BoxCollider>();
}

void MyRoomProductImageCtr::SetPos() {
    GridManager* grid = GridManager::instance();
    if (!grid)
        return;
    engine::Vector3 at = transform()->position();
    at.y += 64.0f;
    const int index = grid->GetGridIndex(at);
    row = grid->GetRow(index);
    column = grid->GetColumn(index);
    sortingOrder = 41 - column - row;
    engine::Vector3 local = transform()->localPosition();
    local.z = static_cast<float>(column + row * 16) / 1000.0f;
    transform()->SetLocalPosition(local);
}

void MyRoomProductImageCtr::SetPos(bool raised) {
    if (raised) {
        sortingOrder = kRaisedMain;
    } else {
        SetPos();
    }
}

void MyRoomProductImageCtr::SetPos2(bool raised) {
    if (raised) {
        sortingOrder = kRaisedSub;
    } else {
        SetPos();
    }
}

void MyRoomProductImageCtr::SetImg(const std::string& name) {
    tweenPlaying = false;
    imageName = name;
    spriteHeight = kPictureHeight;
    tweenFrom = spriteHeight;
    tweenTo = spriteHeight + 10.0f;
    if (engine::GameObject* sprite = engine::kit::Child(gameObject(), "Sprite")) {
        sprite->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
        if (auto* box = sprite->GetComponent<engine::BoxCollider>())
            box->size = {kPictureWidth * 1.5f, spriteHeight * 1.5f, 1.0f};
    }
}
