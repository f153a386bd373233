// Screen ratio and anchors: the screens are laid out on a 720 x 1280 portrait frame centred on the
// origin; a wider screen pulls side anchors back to x = +-360, a taller one top and bottom anchors to
// y = +-640.
#include "app/scene/SceneManager.h"
#include "boot/Define.h"
#include "engine/media/Screen.h"
#include "engine/ui/UIRoot.h"

namespace {

constexpr float kHalfWidth = 360.0f;
constexpr float kHalfHeight = 640.0f;
// Largest distance from the centre that SetScaleScreenSize allows on either side for
// SIXTEEN_NINE_OVER: x = 600 becomes 512 and x = -600 becomes -512.
constexpr float kOverWideClampX = 512.0f;

// One uniform factor per ratio class. A value with no case of its own leaves the switch and gets
// 1.0, the full size.
float ScaleOf(ScreenSizeRate rate) {
    switch (rate) {
        case ScreenSizeRate::FOUR_TREE:
            return 0.75f;
        case ScreenSizeRate::SEVENTEEN_TEN:
            return 0.96f;
        case ScreenSizeRate::SIXTEEN_TEN:
            return 0.9f;
        case ScreenSizeRate::SIXTEEN_NINE:
        case ScreenSizeRate::SIXTEEN_NINE_OVER:
            return 1.0f;
        case ScreenSizeRate::FIVE_TREE:
            return 0.94f;
        case ScreenSizeRate::FIVE_FOUR:
            return 0.7f;
        case ScreenSizeRate::THREE_TWO:
            return 0.84f;
    }
    return 1.0f;
}

// Rewrites x alone, so the y and z of the object survive. A null object is ignored, which lets the
// ReSetAnchor methods pass their argument on unchecked.
void SetX(engine::GameObject* o, float x) {
    if (!o)
        return;
    engine::Vector3 p = o->transform()->localPosition();
    p.x = x;
    o->transform()->SetLocalPosition(p);
}

void SetY(engine::GameObject* o, float y) {
    if (!o)
        return;
    engine::Vector3 p = o->transform()->localPosition();
    p.y = y;
    o->transform()->SetLocalPosition(p);
}

}  // namespace

// Dividing as floats keeps the fraction: 720 x 1280 gives 0.5625. A height of 0 leaves the earlier
// ratio in place. The fit and anchor methods below read this stored value, so it has to be set
// before they run.
void SceneManager::SetScreenRatio() {
    if (engine::Screen::height > 0) {
        screenRatio = static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height);
    }
}

// Exactly one of the two flags is set. A ratio equal to bestRatio goes with the wider screens
// here.
UIRootFit SceneManager::ContrainUIRoot() const {
    if (screenRatio >= bestRatio)
        return {true, false};
    return {false, true};
}

// The fit is returned even when root is null or carries no UIRoot; only the writing to the
// component is skipped.
UIRootFit SceneManager::ContrainUIRoot(engine::GameObject* root) const {
    const UIRootFit fit = ContrainUIRoot();
    if (engine::UIRoot* ui = root ? root->GetComponent<engine::UIRoot>() : nullptr) {
        ui->fitHeight = fit.fitHeight;
        ui->fitWidth = fit.fitWidth;
    }
    return fit;
}

void SceneManager::SetScaleScreenSize(engine::GameObject* object) {
    const ScreenSizeRate rate = Define::Ins().SCREENSIZERATE;
    const float s = ScaleOf(rate);
    // Stored before the null check, so a call without an object still refreshes screenScale.
    screenScale = {s, s, s};
    if (!object)
        return;
    if (rate == ScreenSizeRate::SIXTEEN_NINE_OVER) {
        engine::Vector3 p = object->transform()->localPosition();
        if (p.x > kOverWideClampX) {
            object->transform()->SetLocalPosition({kOverWideClampX, p.y, 0});
        } else if (p.x < -kOverWideClampX) {
            object->transform()->SetLocalPosition({-kOverWideClampX, p.y, 0});
        }
    }
    object->transform()->SetLocalScale({s, s, s});
}

// Equality counts as tall for the anchors: at exactly bestRatio the top and bottom ones move,
// while the side ones need a strictly larger ratio.
void SceneManager::ReSetAnchorBottom(engine::GameObject* o) const {
    if (screenRatio <= bestRatio)
        SetY(o, -kHalfHeight);
}
void SceneManager::ReSetAnchorTop(engine::GameObject* o) const {
    if (screenRatio <= bestRatio)
        SetY(o, kHalfHeight);
}
void SceneManager::ReSetAnchorRight(engine::GameObject* o) const {
    if (screenRatio > bestRatio)
        SetX(o, kHalfWidth);
}
void SceneManager::ReSetAnchorLeft(engine::GameObject* o) const {
    if (screenRatio > bestRatio)
        SetX(o, -kHalfWidth);
}
// A corner moves along one axis only. Above bestRatio x becomes 360 and y is kept; otherwise y
// becomes -640 and x is kept.
void SceneManager::ReSetAnchorBottomRight(engine::GameObject* o) const {
    if (screenRatio > bestRatio)
        SetX(o, kHalfWidth);
    else
        SetY(o, -kHalfHeight);
}
void SceneManager::ReSetAnchorBottomLeft(engine::GameObject* o) const {
    if (screenRatio > bestRatio)
        SetX(o, -kHalfWidth);
    else
        SetY(o, -kHalfHeight);
}
void SceneManager::ReSetAnchorTopRight(engine::GameObject* o) const {
    if (screenRatio > bestRatio)
        SetX(o, kHalfWidth);
    else
        SetY(o, kHalfHeight);
}
void SceneManager::ReSetAnchorTopLeft(engine::GameObject* o) const {
    if (screenRatio > bestRatio)
        SetX(o, -kHalfWidth);
    else
        SetY(o, kHalfHeight);
}
