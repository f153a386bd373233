/*
 * Slides a texture by running one tween at a time on either a UITexture's uvRect corner or a
 * material's main texture offset. Awake finds the target for the tween type; without one
 * StartTween returns and nothing runs. Enabling starts from the stored start and end fields, and
 * disabling kills the tween. Both ChangeTween forms kill it, rewrite those fields and start again,
 * so the next enable repeats the last change instead of the loaded settings.
 */
#include "engine/tween/TextureUVTween.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Serialize.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/UITexture.h"

namespace engine {

void TextureUVTween::Awake() {
    if (tweenType == TweenType::UITexture) {
        texture_ = GetComponent<UITexture>();
    } else if (tweenType == TweenType::Material) {
        if (auto* renderer = GetComponent<MeshRenderer>())
            material_ = renderer->material();
    }
}

void TextureUVTween::Deserialize(const nlohmann::json& f) {
    int type = static_cast<int>(tweenType);
    ReadField(f, "tweenType", type);
    tweenType = static_cast<TweenType>(type);
    ReadField(f, "startX", startX);
    ReadField(f, "startY", startY);
    ReadField(f, "endX", endX);
    ReadField(f, "endY", endY);
    ReadField(f, "loopTime", loopTime);
    std::string ease;
    if (ReadField(f, "easeType", ease)) {
        const Ease read = EaseFromName(ease);
        // A name that reads as Unset keeps the ease already set.
        if (read != Ease::Unset)
            easeType = read;
    }
    ReadField(f, "ignorTimeScale", ignorTimeScale);
    ReadField(f, "isLoop", isLoop);
    std::string loop;
    if (ReadField(f, "loopType", loop)) {
        // Names match by exact case; whatever is neither of the two, such as "yoyo", becomes
        // Restart.
        if (loop == "Yoyo")
            loopType = LoopType::Yoyo;
        else if (loop == "Incremental")
            loopType = LoopType::Incremental;
        else
            loopType = LoopType::Restart;
    }
    ReadField(f, "changeTiling", changeTiling);
    ReadField(f, "tilingX", tilingX);
    ReadField(f, "tilingY", tilingY);
}

void TextureUVTween::OnEnable() {
    StartTween();
}

void TextureUVTween::OnDisable() {
    Kill();
}

void TextureUVTween::Kill() {
    // Killed without completing, the texture stays where it is, which lets ChangeTween carry on
    // from there.
    if (tween_)
        tween_->Kill(false);
    tween_.reset();
}

Vector2 TextureUVTween::Current() const {
    if (tweenType == TweenType::UITexture && texture_)
        return {texture_->uvRect.x, texture_->uvRect.y};
    if (tweenType == TweenType::Material && material_) {
        const TextureTransform t = material_->GetTextureTransform(Material::kMainTexture);
        return {t.offsetX, t.offsetY};
    }
    return {};
}

void TextureUVTween::StartTween() {
    if (tweenType == TweenType::UITexture && texture_) {
        Rect& uv = texture_->uvRect;
        uv.x = startX;
        uv.y = startY;
        // The end rectangle repeats the current width and height, so just the corner moves.
        tween_ = DOUvRect(texture_, Rect(endX, endY, uv.width, uv.height), loopTime);
    } else if (tweenType == TweenType::Material && material_) {
        material_->SetTextureOffset(Material::kMainTexture, startX, startY);
        if (changeTiling)
            material_->SetTextureScale(Material::kMainTexture, tilingX, tilingY);
        tween_ = DOOffset(material_, Vector2(endX, endY), loopTime);
        tween_->SetLink(gameObject());
    } else {
        return;
    }
    // The loop type matters only with isLoop: a single run is loop 0, which is neither reversed
    // nor shifted.
    tween_->SetEase(easeType).SetUpdate(ignorTimeScale).SetLoops(isLoop ? -1 : 1, loopType);
}

void TextureUVTween::ChangeTween(float deltaX, float deltaY, float duration) {
    Kill();
    loopTime = duration;
    // Standing at x 0.25 with a deltaX of 1, the tween runs from 0.25 to 1.25.
    const Vector2 at = Current();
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

}  // namespace engine
