// Scrolls a texture by tweening its coordinates: the UV rectangle of the UI texture on the same object,
// or the main texture offset of the material of the renderer on the same object. Moving backgrounds
// carry it with their settings; screens restart it onward from where it stands or between two points.
// Presentation only: it runs on the engine's tween clock and decides nothing. Registered as
// "TextureUVTween" with the tween classes.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class Material;
class UITexture;

class TextureUVTween : public Component {
  public:
    enum class TweenType { UITexture = 0, Material = 1 };

    TweenType tweenType = TweenType::UITexture;
    float startX = 0, startY = 0;
    float endX = 0, endY = 0;
    float loopTime = 1;
    Ease easeType = Ease::Linear;
    bool ignorTimeScale = false;
    bool isLoop = false;
    LoopType loopType = LoopType::Restart;
    bool changeTiling = false;
    float tilingX = 1, tilingY = 1;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Deserialize(const nlohmann::json& fields) override;

    // Onward from where the texture stands now, by the delta.
    void ChangeTween(float deltaX, float deltaY, float duration);
    // Between two given positions.
    void ChangeTween(float fromX, float fromY, float toX, float toY, float duration);

    // Where the texture stands: the UV rectangle's corner or the main texture offset.
    Vector2 Current() const;
    bool running() const { return tween_ && tween_->IsActive(); }

  private:
    void StartTween();
    void Kill();

    TweenPtr tween_;
    UITexture* texture_ = nullptr;
    std::shared_ptr<Material> material_;
};

}  // namespace engine
