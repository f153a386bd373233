/*
 * Stores a raw 0..1 value, derives the stepped one and draws it on the foreground widget. Set
 * clamps, notifies and then calls the virtual ForceUpdate, which the scroll bar replaces to draw a
 * sliding window instead of a growing fill. The slider turns pointer positions into values and
 * passes them to SetValue. One file-wide pointer is shared by the bars, so a change made inside a
 * bar's onChange is drawn but not announced.
 */
#include "engine/ui/UIProgressBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIFields.h"
#include "engine/ui/UISprite.h"

namespace engine {
namespace {
UIProgressBar* gCurrent = nullptr;
}

UIProgressBar* UIProgressBar::current() {
    return gCurrent;
}

UIWidget* UIProgressBar::foreground() const {
    return foregroundWidget ? foregroundWidget->GetComponent<UIWidget>() : nullptr;
}

float UIProgressBar::value() const {
    // Rounds to the nearest of numberOfSteps even positions: with 5 steps, raw 0.6 gives
    // Round(2.4) / 4 = 0.5.
    if (numberOfSteps > 1) {
        float steps = static_cast<float>(numberOfSteps - 1);
        return Mathf::Round(rawValue_ * steps) / steps;
    }
    return rawValue_;
}

void UIProgressBar::Set(float v, bool notify) {
    v = Mathf::Clamp01(v);
    if (rawValue_ == v)
        return;
    // Stepped values are compared, so a raw move within one step, such as 0.5 to 0.6 with 5 steps,
    // is stored without running onChange.
    float before = value();
    rawValue_ = v;
    if (started_ && before != value() && notify && gameObject()->activeInHierarchy() && !gCurrent) {
        gCurrent = this;
        EventDelegate::Execute(onChange, gameObject());
        gCurrent = nullptr;
    }
    // Comes after onChange, so a value set by a callback is the one drawn.
    ForceUpdate();
}

float UIProgressBar::alpha() const {
    if (auto* fg = foreground())
        return fg->alpha();
    return 1.0f;
}

void UIProgressBar::SetAlpha(float a) {
    if (auto* fg = foreground())
        fg->SetAlpha(a);
    if (backgroundWidget) {
        if (auto* bg = backgroundWidget->GetComponent<UIWidget>())
            bg->SetAlpha(a);
    }
}

void UIProgressBar::ForceUpdate() {
    UIWidget* fg = foreground();
    if (!fg)
        return;
    float v = value();
    auto* sprite = dynamic_cast<UISprite*>(fg);
    if (sprite && sprite->type == UISprite::Type::Filled) {
        // Only the two straight fills follow the bar's direction; another fill keeps its own and
        // takes just the amount.
        if (sprite->fillDirection == UISprite::FillDirection::Horizontal ||
            sprite->fillDirection == UISprite::FillDirection::Vertical) {
            sprite->fillDirection =
                isHorizontal() ? UISprite::FillDirection::Horizontal : UISprite::FillDirection::Vertical;
            sprite->invert = isInverted();
        }
        sprite->SetFillAmount(v);
        return;
    }
    if (isHorizontal()) {
        // The region is left, bottom, right, top in fractions: 0.3 shows (0, 0, 0.3, 1), or (0.7,
        // 0, 1, 1) when inverted.
        fg->SetDrawRegion(isInverted() ? Vector4(1.0f - v, 0, 1, 1) : Vector4(0, 0, v, 1));
    } else {
        fg->SetDrawRegion(isInverted() ? Vector4(0, 1.0f - v, 1, 1) : Vector4(0, 0, 1, v));
    }
}

void UIProgressBar::Start() {
    // Set stays silent until this flag is up; listeners then get the starting value below even if
    // nothing changed.
    started_ = true;
    if (!gCurrent) {
        gCurrent = this;
        EventDelegate::Execute(onChange, gameObject());
        gCurrent = nullptr;
    }
    ForceUpdate();
}

void UIProgressBar::Deserialize(const nlohmann::json& f) {
    using namespace ui_fields;
    foregroundWidget = ReadObject(f, "foregroundWidget", *this);
    backgroundWidget = ReadObject(f, "backgroundWidget", *this);
    thumb = ReadObject(f, "thumb", *this);
    static const std::initializer_list<std::pair<const char*, FillDirection>> kFillDirectionNames = {
        {"LeftToRight", FillDirection::LeftToRight},
        {"RightToLeft", FillDirection::RightToLeft},
        {"BottomToTop", FillDirection::BottomToTop},
        {"TopToBottom", FillDirection::TopToBottom}};
    ReadEnum(f, "fillDirection", fillDirection, kFillDirectionNames);
    Read(f, "numberOfSteps", numberOfSteps);
    float v = rawValue_;
    if (Read(f, "value", v))
        rawValue_ = Mathf::Clamp01(v);
}

// ---- UISlider ----

float UISlider::ScreenToValue(Vector2 screen) const {
    GameObject* area = backgroundWidget ? backgroundWidget.get() : foregroundWidget.get();
    UIWidget* w = area ? area->GetComponent<UIWidget>() : nullptr;
    if (!w)
        return value();
    Vector3 local = w->transform()->InverseTransformPoint(UICamera::ScreenToWorld(screen));
    auto c = w->localCorners();
    // Position between the corners: x 50 on a bar from -100 to 100 gives 150 / 200 = 0.75, or 0.25
    // when inverted. A bar of no length gives 0 before inversion. Past the ends the result leaves
    // 0..1, and Set clamps it.
    float v = isHorizontal() ? (c[2].x > c[0].x ? (local.x - c[0].x) / (c[2].x - c[0].x) : 0.0f)
                             : (c[1].y > c[0].y ? (local.y - c[0].y) / (c[1].y - c[0].y) : 0.0f);
    return isInverted() ? 1.0f - v : v;
}

void UISlider::OnPress(bool pressed) {
    if (pressed && enabled())
        SetValue(ScreenToValue(UICamera::currentTouch().pos));
}

void UISlider::OnDrag(Vector2 /*delta*/) {
    if (enabled())
        SetValue(ScreenToValue(UICamera::currentTouch().pos));
}

// ---- UIScrollBar ----

void UIScrollBar::SetBarSize(float size) {
    float s = Mathf::Clamp01(size);
    if (s == barSize_)
        return;
    barSize_ = s;
    ForceUpdate();
}

void UIScrollBar::ForceUpdate() {
    UIWidget* fg = foreground();
    if (!fg)
        return;
    float half = barSize_ * 0.5f;
    // The window's centre travels between half a bar from each end, so the window stays within
    // 0..1. With size 0.25, value 0.5 draws 0.375 to 0.625 and value 1 draws 0.75 to 1.
    float pos = Mathf::Lerp(half, 1.0f - half, value());
    float v0 = pos - half, v1 = pos + half;
    if (isHorizontal()) {
        fg->SetDrawRegion(isInverted() ? Vector4(1.0f - v1, 0, 1.0f - v0, 1) : Vector4(v0, 0, v1, 1));
    } else {
        fg->SetDrawRegion(isInverted() ? Vector4(0, 1.0f - v1, 1, 1.0f - v0) : Vector4(0, v0, 1, v1));
    }
}

void UIScrollBar::Deserialize(const nlohmann::json& f) {
    UIProgressBar::Deserialize(f);
    float s = barSize_;
    if (ui_fields::Read(f, "barSize", s))
        barSize_ = Mathf::Clamp01(s);
}

}  // namespace engine
