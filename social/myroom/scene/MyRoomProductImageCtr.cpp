/*
 * Builds and updates one picture of a placed product: a panel for the draw order and a child
 * sprite for the image, the press and the height tween. SetPos derives the order from the floor
 * cell under the piece, and LateUpdate passes it to the panel. SetImg reads the atlas index when
 * it is called, so SetAtlas has to come first.
 */
#include "social/myroom/scene/MyRoomProductImageCtr.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/UITweener.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "social/myroom/scene/GridManager.h"
#include "social/myroom/scene/TestManager.h"

namespace {
// A piece's picture in the room's atlases; the headless room has no pixel data, so every picture
// takes the size of one floor cell.
constexpr float kPictureHeight = 128.0f;
constexpr float kPictureWidth = 128.0f;
// Both lie far above the floor orders, which start from 41, so a raised piece is drawn over the
// placed ones, with the main piece in front of the sub piece.
constexpr int kRaisedMain = 303;
constexpr int kRaisedSub = 302;
}  // namespace

void MyRoomProductImageCtr::Awake() {
    panel = gameObject()->GetComponent<engine::UIPanel>();
    if (!panel)
        panel = gameObject()->AddComponent<engine::UIPanel>();
    // Existing children and components are reused and just the lacking ones added, so a prepared
    // object does not get doubles.
    engine::GameObject* go = engine::kit::Child(gameObject(), "Sprite");
    if (!go)
        go = engine::GameObject::Create("Sprite", transform());
    sprite = engine::kit::EnsureWidget<engine::UISprite>(go, "");
    if (!go->GetComponent<engine::UIButton>())
        go->AddComponent<engine::UIButton>();
    heightTween = go->GetComponent<engine::TweenHeight>();
    if (!heightTween)
        heightTween = go->AddComponent<engine::TweenHeight>();
    heightTween->SetEnabled(false);
    // The room's press handling finds products by this tag.
    go->SetTag("Structure");
    if (!go->GetComponent<engine::BoxCollider>())
        go->AddComponent<engine::BoxCollider>();
    pressed = false;
    engine::Ref<MyRoomProductImageCtr> me = this;
    engine::UIEventListener::Get(go)->onPress = [me](engine::GameObject*, bool down) {
        if (MyRoomProductImageCtr* piece = me.get())
            piece->pressed = down;
    };
}

void MyRoomProductImageCtr::LateUpdate() {
    // Copied every frame, so the setters need only change the field.
    if (panel)
        panel->sortingOrder = sortingOrder;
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
    // Lower cells on both axes are drawn in front: cell (0, 0) gets 41 and (15, 15) gets 11.
    sortingOrder = 41 - column - row;
    engine::Vector3 local = transform()->localPosition();
    // Tells apart cells that share an order. Row 2, column 3 and row 3, column 2 both have 36, but
    // their depths are 0.035 and 0.050. The 16 matches the grid's default column count, so each
    // floor cell gets its own value.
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
    // Stopped first, so that a running tween does not go on changing the height that is set and
    // read below.
    if (heightTween)
        heightTween->SetEnabled(false);
    tweenPlaying = false;
    imageName = name;
    spriteHeight = kPictureHeight;
    float width = kPictureWidth;
    if (sprite) {
        // An index outside the list leaves the sprite with the atlas it had.
        if (TestManager* scene = TestManager::instance();
            scene && atlas >= 0 && static_cast<size_t>(atlas) < scene->atlasList.size())
            sprite->SetAtlas(std::string_view(scene->atlasList[static_cast<size_t>(atlas)]));
        sprite->SetSpriteName(name);
        // Sized by its picture where the atlas has it; one floor cell where it does not.
        sprite->SetDimensions(static_cast<int>(kPictureWidth), static_cast<int>(kPictureHeight));
        sprite->MakePixelPerfect();
        // Read back after MakePixelPerfect, which may have replaced the one-cell size.
        width = static_cast<float>(sprite->width());
        spriteHeight = static_cast<float>(sprite->height());
    }
    // A picture 128 high gets a tween from 128 to 138; it is prepared here but left disabled.
    tweenFrom = spriteHeight;
    tweenTo = spriteHeight + 10.0f;
    if (heightTween) {
        heightTween->from = static_cast<int>(tweenFrom);
        heightTween->to = static_cast<int>(tweenTo);
    }
    if (engine::GameObject* go = engine::kit::Child(gameObject(), "Sprite")) {
        go->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
        // The press area is half as large again as the picture each way, 192 by 192 for 128 by
        // 128, so presses just beside it count too.
        if (auto* box = go->GetComponent<engine::BoxCollider>())
            box->size = {width * 1.5f, spriteHeight * 1.5f, 1.0f};
    }
}
