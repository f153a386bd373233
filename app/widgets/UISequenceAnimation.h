// A flip-book on a sprite widget: plays the sprites of the widget's own atlas whose names start with a
// prefix, one after another at a fixed rate, once or in a loop with a pause between passes, forwards or
// backwards. Screens start it by activating its object and reset it by deactivating it.
// Frames advance on game (scaled) time; the start delay runs on real time.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UISprite.h"

class UISequenceAnimation : public engine::Component {
  public:
    // Template settings.
    std::string m_NamePrefix;
    float loopSec = 1.0f;
    bool isLoop = false;
    float delayTime = 0.0f;
    bool delayOnSprite = false;
    bool isRandomDelay = false;
    float delayRangeMin = 0.0f;
    float delayRangeMax = 0.0f;
    bool isStartOnAwake = false;
    bool isDelayStart = false;
    float startDelayTime = 0.0f;

    // State.
    engine::Ref<engine::UISprite> sprite;
    float baseAlpha = 1.0f;
    std::vector<std::string> frameNames;
    int frameCount = 0;
    int frameIndex = 0;
    engine::Coroutine playRoutine;
    bool cycleEnded = false;

    void StartAnimaition();
    void ReversePlay();
    void NextFrame();
    // Rebuilds the frames from the widget's current atlas.
    void CollectFrames();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Deserialize(const nlohmann::json& fields) override;

  private:
    engine::Routine PlayForward();
    engine::Routine PlayBackward();
    void Show(int index);
    void SetVisible(bool visible);
};
