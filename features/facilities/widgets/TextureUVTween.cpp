/*
 * Slides the main texture of a UITexture or a mesh material from a start offset to an end offset,
 * once or in a loop. Awake finds the target that tweenType names, OnEnable starts the tween from
 * the stored start and OnDisable kills it. The ChangeTween overloads overwrite the stored span and
 * duration, so a later enable replays the new values.
 */
#include "features/facilities/widgets/TextureUVTween.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Serialize.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/UITexture.h"

// If the wanted component is missing, the target stays null and StartTween returns without making
// a tween.
void TextureUVTween::Awake() {
    if (tweenType == TweenType::UITexture) {
        texture_ = GetComponent<engine::UITexture>();
    } else if (tweenType == TweenType::Material) {
        if (auto* renderer = GetComponent<engine::MeshRenderer>())
            material_ = renderer->material();
    }
}

void TextureUVTween::Deserialize(const nlohmann::json& f) {
    int type = static_cast<int>(tweenType);
    engine::ReadField(f, "tweenType", type);
    tweenType = static_cast<TweenType>(type);
    engine::ReadField(f, "startX", startX);
    engine::ReadField(f, "startY", startY);
    engine::ReadField(f, "endX", endX);
    engine::ReadField(f, "endY", endY);
    engine::ReadField(f, "loopTime", loopTime);
    std::string ease;
    if (engine::ReadField(f, "easeType", ease)) {
        const engine::Ease read = engine::EaseFromName(ease);
        // A name that is not a known ease leaves the default or earlier easeType in place, whereas
        // an unknown loopType below falls back to Restart.
        if (read != engine::Ease::Unset)
            easeType = read;
    }
    engine::ReadField(f, "ignorTimeScale", ignorTimeScale);
    engine::ReadField(f, "isLoop", isLoop);
    std::string loop;
    if (engine::ReadField(f, "loopType", loop)) {
        if (loop == "Yoyo")
            loopType = engine::LoopType::Yoyo;
        else if (loop == "Incremental")
            loopType = engine::LoopType::Incremental;
        else
            loopType = engine::LoopType::Restart;
    }
    engine::ReadField(f, "changeTiling", changeTiling);
    engine::ReadField(f, "tilingX", tilingX);
    engine::ReadField(f, "tilingY", tilingY);
}

void TextureUVTween::OnEnable() {
    StartTween();
}

void TextureUVTween::OnDisable() {
    Kill();
}

// Kill(false) stops the tween without jumping to its end, so the texture stays where it is; the
// relative ChangeTween relies on that when it reads Current().
void TextureUVTween::Kill() {
    if (tween_)
        tween_->Kill(false);
    tween_.reset();
}

engine::Vector2 TextureUVTween::Current() const {
    if (tweenType == TweenType::UITexture && texture_)
        return {texture_->uvRect.x, texture_->uvRect.y};
    if (tweenType == TweenType::Material && material_) {
        const engine::TextureTransform t = material_->GetTextureTransform(engine::Material::kMainTexture);
        return {t.offsetX, t.offsetY};
    }
    return {};
}

void TextureUVTween::StartTween() {
    if (tweenType == TweenType::UITexture && texture_) {
        engine::Rect& uv = texture_->uvRect;
        uv.x = startX;
        uv.y = startY;
        // Width and height go in unchanged, so the rectangle moves but does not scale.
        tween_ = engine::DOUvRect(texture_, engine::Rect(endX, endY, uv.width, uv.height), loopTime);
    } else if (tweenType == TweenType::Material && material_) {
        material_->SetTextureOffset(engine::Material::kMainTexture, startX, startY);
        if (changeTiling)
            material_->SetTextureScale(engine::Material::kMainTexture, tilingX, tilingY);
        tween_ = engine::DOOffset(material_, engine::Vector2(endX, endY), loopTime);
        tween_->SetLink(gameObject());
    } else {
        return;
    }
    // A loop count of -1 repeats without end. SetUpdate(true) makes the tween run on unscaled
    // time.
    tween_->SetEase(easeType).SetUpdate(ignorTimeScale).SetLoops(isLoop ? -1 : 1, loopType);
}

// Moves on from the present offset: at (0.25, 0) with a delta of (0.5, 0) the new span runs from
// 0.25 to 0.75. The position is read before StartTween, which writes the start offset into the
// target.
void TextureUVTween::ChangeTween(float deltaX, float deltaY, float duration) {
    Kill();
    loopTime = duration;
    const engine::Vector2 at = Current();
    startX = at.x;
    startY = at.y;
    endX = at.x + deltaX;
    endY = at.y + deltaY;
    StartTween();
}

void TextureUVTween::ChangeTween(float fromX, float fromY, float toX, float toY, float duration) {
    Kill();
    loopTime = duration;
    if (tweenType == TweenType::UITexture || tweenType == TweenType::Material) {
        startX = fromX;
        startY = fromY;
        endX = toX;
        endY = toY;
    }
    StartTween();
}
