/*
 * Reads the atlas once at Awake into a sorted list of frame names, then lets a coroutine step an
 * index through that list. Both starters stop the running routine before they launch another, so
 * two never move the shared frameIndex together. Going forwards, NextFrame advances the index and
 * reports the end of a looping pass through cycleEnded, which PlayForward answers with the pause.
 * Going backwards, the routine moves the index itself. Hiding is done through alpha alone.
 */
#include "app/widgets/UISequenceAnimation.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Serialize.h"
#include "engine/platform/Random.h"

void UISequenceAnimation::Awake() {
    sprite = GetComponent<engine::UISprite>();
    if (sprite) {
        baseAlpha = sprite->alpha();
    }
    CollectFrames();
}

// The order is plain string order, so frame numbers need equal width: "a10" sorts before "a2", but
// "a02" before "a10".
void UISequenceAnimation::CollectFrames() {
    frameNames.clear();
    if (sprite && sprite->atlas()) {
        frameNames = sprite->atlas()->GetListOfSprites(m_NamePrefix);
        std::sort(frameNames.begin(), frameNames.end());
    }
    frameCount = static_cast<int>(frameNames.size());
}

// Showing restores the alpha read in Awake, so an alpha set on the sprite later is lost here.
void UISequenceAnimation::SetVisible(bool visible) {
    if (sprite) {
        sprite->SetAlpha(visible ? baseAlpha : 0.0f);
    }
}

void UISequenceAnimation::Show(int index) {
    if (sprite && index >= 0 && index < frameCount) {
        sprite->SetSpriteName(frameNames[static_cast<size_t>(index)]);
    }
}

void UISequenceAnimation::OnEnable() {
    if (isStartOnAwake) {
        StartAnimaition();
    } else {
        SetVisible(false);
    }
}

void UISequenceAnimation::OnDisable() {
    StopAllCoroutines();
    playRoutine = {};
    Show(0);
    frameIndex = 0;
    SetVisible(false);
    cycleEnded = false;
}

void UISequenceAnimation::StartAnimaition() {
    playRoutine.Stop();
    SetVisible(true);
    playRoutine = StartCoroutine(PlayForward());
}

void UISequenceAnimation::ReversePlay() {
    playRoutine.Stop();
    SetVisible(true);
    frameIndex = frameCount - 1;
    playRoutine = StartCoroutine(PlayBackward());
}

// With 3 frames, the step from index 2 to 3 shows nothing new: it ends the pass. A loop goes back
// to 0; otherwise the index stays at 3, the value PlayForward tests to finish.
void UISequenceAnimation::NextFrame() {
    SetVisible(true);
    ++frameIndex;
    if (frameIndex < frameCount) {
        Show(frameIndex);
        return;
    }
    if (!delayOnSprite) {
        SetVisible(false);
    }
    if (isLoop) {
        frameIndex = 0;
        cycleEnded = true;
    } else {
        playRoutine.Stop();
    }
}

engine::Routine UISequenceAnimation::PlayForward() {
    if (isDelayStart) {
        SetVisible(false);
        co_await engine::WaitForSecondsRealtime(startDelayTime);
        SetVisible(true);
    }
    if (frameCount == 0) {
        // Nothing to show: no atlas, or no sprite with the prefix.
        SetVisible(false);
        co_return;
    }
    // Four frames with loopSec 1 get 0.25 s each, the last included; pauses come on top. The empty
    // list has to be ruled out before this division.
    const float frameWait = loopSec / static_cast<float>(frameCount);
    frameIndex = 0;
    Show(0);
    if (frameCount <= 1) {
        co_return;
    }
    engine::WaitForSeconds wait(frameWait);
    while (true) {
        co_await wait;
        NextFrame();
        if (!isLoop && frameIndex >= frameCount) {
            co_return;
        }
        if (cycleEnded) {
            // The random wait adds to delayTime and does not replace it. Frame 0 appears only
            // after both.
            if (isRandomDelay) {
                co_await engine::WaitForSeconds(engine::Random::Range(delayRangeMin, delayRangeMax));
            }
            co_await engine::WaitForSeconds(delayTime);
            cycleEnded = false;
            SetVisible(true);
            Show(0);
        }
    }
}

engine::Routine UISequenceAnimation::PlayBackward() {
    if (isDelayStart) {
        SetVisible(false);
        co_await engine::WaitForSecondsRealtime(startDelayTime);
        SetVisible(true);
    }
    // A lone frame is hidden here, whereas PlayForward leaves it showing.
    if (frameCount < 2) {
        frameIndex = 0;
        SetVisible(false);
        co_return;
    }
    const float frameWait = loopSec / static_cast<float>(frameCount);
    Show(frameIndex);
    engine::WaitForSeconds wait(frameWait);
    while (true) {
        co_await wait;
        --frameIndex;
        // One pass only: isLoop and delayOnSprite are not consulted, so the sprite ends hidden.
        if (frameIndex < 0) {
            frameIndex = 0;
            SetVisible(false);
            co_return;
        }
        Show(frameIndex);
    }
}

void UISequenceAnimation::Deserialize(const nlohmann::json& fields) {
    engine::ReadField(fields, "m_NamePrefix", m_NamePrefix);
    engine::ReadField(fields, "loopSec", loopSec);
    engine::ReadField(fields, "isLoop", isLoop);
    engine::ReadField(fields, "delayTime", delayTime);
    engine::ReadField(fields, "delayOnSprite", delayOnSprite);
    engine::ReadField(fields, "isRandomDelay", isRandomDelay);
    engine::ReadField(fields, "delayRangeMin", delayRangeMin);
    engine::ReadField(fields, "delayRangeMax", delayRangeMax);
    engine::ReadField(fields, "isStartOnAwake", isStartOnAwake);
    engine::ReadField(fields, "isDelayStart", isDelayStart);
    engine::ReadField(fields, "startDelayTime", startDelayTime);
}
