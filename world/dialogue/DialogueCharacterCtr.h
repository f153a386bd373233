// One speaker slot of the dialogue panel ("Character1".."Character3"): shows one speaker as a
// skeletal figure, swaps, recolours, mirrors or hides it, plays a character effect with its sound,
// and starts the talk animation and the emotion mark over its head. The engine waits while any
// slot's isEffectEnd is false.
#pragma once

#include "app/assets/SkeletonDataAsset.h"
#include "data/master/WorldRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {
class SkeletonAnimation;
class UIWidget;
}  // namespace engine

class DialogueCharacterCtr : public engine::Component {
  public:
    engine::Ref<engine::SkeletonAnimation> figure;
    engine::TweenPtr alphaTween;
    engine::TweenPtr moveTween;
    engine::Ref<engine::UIWidget> fadeWidget;  // optional; only finished by AniamtionTweenAllKill
    engine::TweenPtr colorTween;
    engine::Ref<engine::SkeletonAnimation> emotionMark;
    engine::Ref<engine::GameObject> effectRoot;  // "PF_DialogueCharEffect"
    engine::Ref<engine::GameObject> activeEffect;
    engine::TweenPtr flashFadeTween;
    engine::TweenPtr motionSequence;
    engine::Vector3 originPos;
    engine::Vector3 sideDirection{-1, 0, 0};
    int shownFigureId = 0;
    int shownState = 0;
    int figureId = 0;
    int speakerState = 0;
    int effectId = 0;
    int effectSound = 0;
    bool isEffectEnd = true;
    r_dialogue dialogueRow;

    // Caches the parts, keeps the row, and plays the line while the dialogue panel is active.
    void PlayDialogue(int slot, const r_dialogue& row);
    void StopSpeechAnimation();
    void AniamtionTweenAllKill();
    void EndDisAppear();
    void RejectSpineModel();
    void SetCharacterOriginPos();

    engine::Routine CoPlayDialogue(int slot, r_dialogue row);

    void OnDisable() override;

  private:
    void CacheParts();
    bool HasData() const;
    void SetSortingOrder(int order);
    engine::Routine CoSetDialgoueCharacter(int reverse, int expression);
    engine::Routine CoPlayCharacterEffect();
    engine::Routine CoPlayEmotion(int reverse, int expression, int emotion, int emotionReverse);
    engine::Routine CoAppear();
    engine::Routine CoDisappear();
    engine::Routine CoJump();
    engine::Routine CoShake();
    engine::Routine CoHeal();
    engine::Routine CoDetection();
    engine::Routine CoHit(const std::string& marker, int shakeLoops, float frameSeconds);
    engine::Routine FadeFigure(float to, float seconds);
    // Re-initialises the figure on its loaded portrait (after a change of mirroring).
    void ReapplyData();

    SkeletonDataAssetPtr figureData_;  // the portrait last loaded; kept on the figure object
    bool markHasData_ = false;
};
