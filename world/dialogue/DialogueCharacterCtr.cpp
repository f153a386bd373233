/*
 * Plays one character slot of a dialogue line: it swaps or restyles the Spine figure, runs the
 * line's effect, then sets the emotion mark and the talking clip. PlayDialogue starts a coroutine
 * that awaits these three phases in order and afterwards records what is shown, which the next
 * line compares against to choose between restyling and reloading. Running tweens and the active
 * effect object are kept in members so that AniamtionTweenAllKill can finish them early. The
 * figure and mark references are dropped on disable or rejection and found again by CacheParts.
 * Code that resumes after a wait therefore checks its references again in many places.
 */
#include "world/dialogue/DialogueCharacterCtr.h"
#include "engine/ui/ScreenKit.h"

#include <string>
#include <vector>

#include "app/assets/LoadAssetManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/sound/SoundManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "world/dialogue/DialogueManager.h"
#include "world/dialogue/DialogueSpeaker.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// False for a null skeleton or an empty clip name, so callers can pass a clip name they have not
// checked.
bool Has(engine::SkeletonAnimation* skeleton, std::string_view clip) {
    return skeleton && !clip.empty() && skeleton->FindAnimation(clip) != nullptr;
}

// Jumps a running tween to its end value instead of leaving it halfway; null and finished tweens
// are ignored.
void Complete(engine::TweenPtr& tween) {
    if (tween && !tween->IsDone())
        tween->Complete();
}

// The figure's parent, which the shakes move.
engine::GameObject* ShakeTarget(engine::SkeletonAnimation* figure) {
    // Shaking the parent keeps the shake apart from the figure's own local position, which the
    // slide and jump tweens use.
    engine::Transform* parent = figure ? figure->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

}  // namespace

void DialogueCharacterCtr::CacheParts() {
    // A cached figure means the lookup is done. The references become null again in
    // RejectSpineModel and OnDisable, which makes the next call search anew.
    if (figure)
        return;
    GameObject* root = gameObject();
    if (auto* f = engine::kit::Widget<engine::SkeletonAnimation>(root, "Spine/SkeletonAnimation")) {
        figure = f;
        f->sortingOrder = 5;
        // The rest position is taken from wherever the figure stands at this moment, so a figure
        // that was moved has to be put back before its reference is dropped, as RejectSpineModel
        // does.
        originPos = f->transform()->localPosition();
    }
    if (auto* mark = engine::kit::Widget<engine::SkeletonAnimation>(root, "Spine/SkeletonAnimation/Effect")) {
        emotionMark = mark;
        // Above the figure's 5, so the mark draws in front of it.
        mark->sortingOrder = 8;
    }
    effectRoot = engine::kit::Child(root, "PF_DialogueCharEffect");
}

bool DialogueCharacterCtr::HasData() const {
    // A figure without skeleton data runs on the engine's empty skeleton, which has no clips.
    engine::SkeletonAnimation* f = figure.get();
    return f && f->valid() && f->skeleton() && !f->skeleton()->data().animations().empty();
}

void DialogueCharacterCtr::SetSortingOrder(int order) {
    if (engine::SkeletonAnimation* f = figure.get())
        f->sortingOrder = order;
}

void DialogueCharacterCtr::PlayDialogue(int slot, const r_dialogue& row) {
    CacheParts();
    // Stored even when the panel is inactive and no coroutine starts; CoSetDialgoueCharacter reads
    // the dialogue id from this copy.
    dialogueRow = row;
    DialogueManager* manager = DialogueManager::Ins();
    GameObject* panel = manager ? manager->PF_Dialogue.get() : nullptr;
    if (panel && panel->activeInHierarchy())
        StartCoroutine(CoPlayDialogue(slot, row));
}

// The row is taken by value because the coroutine goes on after PlayDialogue has returned, when a
// reference to the caller's row might no longer be valid.
engine::Routine DialogueCharacterCtr::CoPlayDialogue(int slot, r_dialogue row) {
    isEffectEnd = false;
    // The side on which the figure enters and leaves: slot 2 uses the right, other slots the left.
    // With the 150 unit offset, slot 2 starts its entrance at x + 150 and slides left into place.
    sideDirection = slot == 2 ? Vector3(1, 0, 0) : Vector3(-1, 0, 0);
    const dialogue::SpeakerBlock block = dialogue::DecodeSpeaker(row, slot);
    figureId = block.figureId;
    speakerState = block.state;
    effectId = block.effectId;
    effectSound = block.effectSound;
    co_await CoSetDialgoueCharacter(block.reverse, block.expression);
    co_await CoPlayCharacterEffect();
    co_await CoPlayEmotion(block.reverse, block.expression, block.emotion, block.emotionReverse);
    // Written only after all three phases, because CoSetDialgoueCharacter needs the previous
    // line's values to see whether the figure or its speaking state changed.
    shownFigureId = figureId;
    shownState = speakerState;
    isEffectEnd = true;
}

// Keeps the tween in alphaTween so that another method can complete it while this one waits.
engine::Routine DialogueCharacterCtr::FadeFigure(float to, float seconds) {
    engine::SkeletonAnimation* f = figure.get();
    if (!f)
        co_return;
    alphaTween = engine::DOFade(f, to, seconds);
    co_await alphaTween->WaitForCompletion();
}

// Three cases: the same figure again is restyled in place, a different figure is faded out and
// replaced, and id 0 empties the slot. The emotion mark is hidden or emptied first in each case,
// so the last line's mark does not stay over the new one.
engine::Routine DialogueCharacterCtr::CoSetDialgoueCharacter(int reverse, int expression) {
    engine::SkeletonAnimation* f = figure.get();
    const int frontId = dialogueRow.dialogue_id;
    if (figureId != 0) {
        if (engine::SkeletonAnimation* mark = emotionMark.get(); mark && markHasData_)
            mark->SetAlpha(0);
        if (!f)
            co_return;
        if (figureId == shownFigureId) {
            SetSortingOrder(dialogue::SpeakerSortingOrder(frontId, speakerState));
            // CoAppear fades the figure in later, so it is made invisible before it is moved back
            // to its rest position.
            if (effectId == static_cast<int>(dialogue::CharacterEffect::APPEAR) && HasData())
                f->SetAlpha(0);
            f->transform()->SetLocalPosition(originPos);
            // The flip is applied when the skeleton is initialised, so a changed direction needs
            // the data applied again. With reverse 1 and an unflipped figure, false != true holds
            // and the data is reapplied; with reverse 0 nothing happens.
            if (f->valid() && f->flipX() != (reverse == 1)) {
                f->initialFlipX = reverse == 1;
                ReapplyData();
            }
            const engine::Color target = dialogue::SpeakerColor(speakerState);
            // Tints only when the speaking state changed and the colour really differs, which
            // saves a 0.3 second wait on lines that look the same.
            if (speakerState != shownState && !(f->color() == target)) {
                colorTween = engine::DOColor(f, target, 0.3f);
                co_await colorTween->WaitForCompletion();
            }
            co_yield nullptr;
            co_return;
        }
        // Brings an unfinished fade to its end value first, so the alpha test below sees a settled
        // figure.
        Complete(alphaTween);
        if (HasData() && f->alpha() != 0) {
            co_await FadeFigure(0, 0.2f);
            // The component may have been disabled during the fade, and OnDisable clears the
            // reference.
            if (!figure)
                co_return;
        }
        SetSortingOrder(dialogue::SpeakerSortingOrder(frontId, speakerState));
        LoadAssetManager* assets = LoadAssetManager::Ins();
        SkeletonDataAssetPtr data = assets ? assets->Unit_Dialogue(std::to_string(figureId)) : nullptr;
        // Stored even when loading gave null, so ReapplyData cannot bring back the previous
        // character's portrait.
        figureData_ = data;
        if (data) {
            data->scale = 0.7f;
            // Scale and flip are set before the data is applied, since the skeleton is built from
            // them.
            f->initialFlipX = reverse == 1;
            ApplySkeletonDataAsset(f, data);
            engine::Color c = dialogue::SpeakerColor(speakerState);
            // The new portrait starts transparent and is revealed either by the fade below or, for
            // APPEAR, by CoAppear.
            c.a = 0;
            f->SetColor(c);
            const dialogue::ExpressionClips clips = dialogue::ExpressionAnimations(expression);
            // A default expression is played only if the skeleton has its clip; a specific
            // expression is requested without that check.
            if (!clips.isDefault || Has(f, clips.idle))
                f->SetAnimation(0, clips.idle, true);
            if (effectId != static_cast<int>(dialogue::CharacterEffect::APPEAR) && f->alpha() != 1) {
                co_await FadeFigure(1, 0.2f);
            }
        } else {
            f->SetSkeletonData(nullptr);
        }
        co_yield nullptr;
        co_return;
    }
    if (engine::SkeletonAnimation* mark = emotionMark.get()) {
        mark->SetSkeletonData(nullptr);
        markHasData_ = false;
    }
    // Nothing was shown and nothing is to be shown, so the parts are released without a fade.
    // Otherwise the old figure fades out over 0.2 seconds.
    if (shownFigureId == 0) {
        RejectSpineModel();
    } else if (f) {
        SetSortingOrder(frontId == dialogue::kFrontDialogueId ? 375 : 5);
        Complete(alphaTween);
        co_await FadeFigure(0, 0.2f);
    }
    co_yield nullptr;
}

void DialogueCharacterCtr::ReapplyData() {
    // Re-initialising rebuilds the skeleton from its name; a portrait loaded from an asset is put back.
    if (engine::SkeletonAnimation* f = figure.get(); f && figureData_)
        ApplySkeletonDataAsset(f, figureData_);
}

engine::Routine DialogueCharacterCtr::CoPlayCharacterEffect() {
    // Comes before the figure test, so a line with an empty slot can still play its sound.
    if (SoundManager* sound = SoundManager::Instance(); sound && effectSound != 0)
        sound->PlaySFX_TimeReturn(effectSound);
    if (figureId == 0)
        co_return;
    using E = dialogue::CharacterEffect;
    // Effects built from child objects are put in activeEffect before their coroutine starts.
    // Those coroutines return at once when it is null, and AniamtionTweenAllKill uses it to hide
    // the effect.
    auto child = [this](const char* name) { return engine::kit::Child(effectRoot.get(), name); };
    switch (static_cast<E>(effectId)) {
        case E::APPEAR:
            co_await CoAppear();
            break;
        case E::DISAPPEAR:
            co_await CoDisappear();
            break;
        case E::JUMP:
            co_await CoJump();
            break;
        case E::SHAKE:
            co_await CoShake();
            break;
        case E::HEAL:
            activeEffect = child("Heal");
            co_await CoHeal();
            break;
        case E::DETECTION:
            activeEffect = child("Detection");
            co_await CoDetection();
            break;
        case E::HIT_1:
            activeEffect = child("Hit");
            // The two numbers are the shake loops and the seconds per picture. Ten pictures at
            // 0.03 take about 0.3 seconds, close to four shake loops of 0.08; the block variant
            // takes 0.2 seconds with one loop.
            co_await CoHit("Type/1", 4, 0.03f);
            break;
        case E::HIT_2:
            activeEffect = child("Hit");
            co_await CoHit("Type/2", 4, 0.03f);
            break;
        case E::BLOCK_HIT:
            activeEffect = child("Hit");
            co_await CoHit("Type/Block", 1, 0.02f);
            break;
        default:
            co_yield nullptr;
            break;
    }
    co_yield nullptr;
}

engine::Routine DialogueCharacterCtr::CoAppear() {
    engine::SkeletonAnimation* f = figure.get();
    if (!f)
        co_return;
    f->SetAlpha(0);
    alphaTween = engine::DOFade(f, 1.0f, 0.5f);
    // The current position is remembered as the goal before the figure is shifted aside. Fade and
    // slide both last 0.5 seconds, so waiting for the fade covers the slide as well.
    const Vector3 at = f->transform()->localPosition();
    f->transform()->SetLocalPosition(at + sideDirection * 150.0f);
    moveTween = engine::DOLocalMove(f->transform(), at, 0.5f);
    co_await alphaTween->WaitForCompletion();
}

engine::Routine DialogueCharacterCtr::CoDisappear() {
    engine::SkeletonAnimation* f = figure.get();
    if (!f)
        co_return;
    if (engine::SkeletonAnimation* mark = emotionMark.get()) {
        mark->SetSkeletonData(nullptr);
        markHasData_ = false;
    }
    Complete(alphaTween);
    alphaTween = engine::DOFade(f, 0.0f, 0.5f);
    // Measured from originPos and not from the current position, so an interrupted move does not
    // change where the figure ends. It stays displaced until a later step puts it back at
    // originPos.
    moveTween = engine::DOLocalMove(f->transform(), originPos + sideDirection * 150.0f, 0.5f);
    co_await alphaTween->WaitForCompletion();
}

engine::Routine DialogueCharacterCtr::CoJump() {
    engine::SkeletonAnimation* f = figure.get();
    if (!f)
        co_return;
    engine::SequencePtr seq = engine::Tweens::NewSequence();
    auto up = engine::DOLocalMoveY(f->transform(), 50.0f, 0.1f);
    // Relative with two yoyo loops means out and back. The figure rises 50 and returns in 0.2
    // seconds, then dips 20 and returns in 0.1, so the jump ends at the height where it began.
    up->SetRelative().SetLoops(2, engine::LoopType::Yoyo);
    auto down = engine::DOLocalMoveY(f->transform(), -20.0f, 0.05f);
    down->SetRelative().SetLoops(2, engine::LoopType::Yoyo);
    seq->Append(up).Append(down);
    motionSequence = seq;
    co_await seq->WaitForCompletion();
}

engine::Routine DialogueCharacterCtr::CoShake() {
    engine::SkeletonAnimation* f = figure.get();
    if (!f)
        co_return;
    // Held as a Ref so that the tests after each wait notice if the object has been destroyed.
    engine::Ref<GameObject> target = ShakeTarget(f);
    co_yield nullptr;
    if (!target)
        co_return;
    engine::SequencePtr seq = engine::Tweens::NewSequence();
    // Five swings to each side with random widths. One pair takes 4 x 0.02 = 0.08 seconds, so the
    // whole shake lasts about 0.4.
    for (int pair = 0; pair < 5; ++pair) {
        const float r = static_cast<float>(engine::Random::Range(3, 11));
        const float r2 = static_cast<float>(engine::Random::Range(3, 11));
        auto right = engine::DOLocalMoveX(target->transform(), r, 0.02f);
        right->SetLoops(2, engine::LoopType::Yoyo);
        auto left = engine::DOLocalMoveX(target->transform(), -r2, 0.02f);
        left->SetLoops(2, engine::LoopType::Yoyo);
        seq->Append(right).Append(left);
    }
    motionSequence = seq;
    co_await seq->WaitForCompletion();
    if (target)
        target->transform()->SetLocalPosition(Vector3(0, 0, 0));
}

engine::Routine DialogueCharacterCtr::CoHeal() {
    engine::Ref<GameObject> heal = activeEffect;
    if (!heal)
        co_return;
    heal->SetActive(true);
    // The wait ends when the object is switched off or destroyed. In this class only
    // AniamtionTweenAllKill switches it off; in normal play that has to come from the effect
    // object itself. The lambda holds its own Ref and does not depend on activeEffect.
    engine::WaitWhile shown([heal] { return heal && heal->activeSelf(); });
    co_await shown;
}

engine::Routine DialogueCharacterCtr::CoDetection() {
    engine::Ref<GameObject> detection = activeEffect;
    if (!detection)
        co_return;
    engine::Ref<GameObject> left = engine::kit::Child(detection.get(), "Lightning_l");
    engine::Ref<GameObject> right = engine::kit::Child(detection.get(), "Lightning_r");
    engine::Ref<engine::UISprite> black = engine::kit::Widget<engine::UISprite>(detection.get(), "Black");
    engine::Ref<engine::UISprite> white =
        engine::kit::Widget<engine::UISprite>(detection.get(), "Front/White");
    if (white)
        white->SetAlpha(0);
    co_yield nullptr;
    if (!detection)
        co_return;
    detection->SetActive(true);
    if (white)
        engine::DOFade(white.get(), 0.8f, 0.05f)->SetLoops(2, engine::LoopType::Yoyo);
    // The white flash, 0.05 seconds up and 0.05 back, is over well before the lightning is hidden
    // here.
    co_await engine::WaitForSeconds(0.25f);
    if (left)
        left->SetActive(false);
    if (right)
        right->SetActive(false);
    if (!black)
        co_return;
    // This fade is not awaited, so the emotion phase starts while the black overlay is still
    // fading.
    flashFadeTween = engine::DOFade(black.get(), 0.0f, 1.0f);
    // Restores the overlay's alpha and both lightning objects after hiding the root, so the effect
    // can be played again from its initial look. The callback holds Refs because the objects may
    // be gone a second later.
    flashFadeTween->OnComplete(
        engine::kit::WhileAlive(this, [detection, black, left, right](DialogueCharacterCtr* me) {
            if (detection)
                detection->SetActive(false);
            me->activeEffect = nullptr;
            if (black)
                black->SetAlpha(1);
            if (left)
                left->SetActive(true);
            if (right)
                right->SetActive(true);
        }));
}

engine::Routine DialogueCharacterCtr::CoHit(const std::string& markerPath, int shakeLoops,
                                            float frameSeconds) {
    engine::Ref<GameObject> hit = activeEffect;
    engine::SkeletonAnimation* f = figure.get();
    if (!hit || !f)
        co_return;
    // markerPath is a reference, so it is used here, before the first suspension.
    engine::Ref<GameObject> marker = engine::kit::Child(hit.get(), markerPath);
    std::vector<engine::Ref<engine::UITexture>> frames;
    // Passing true includes inactive children, which matters because the pictures are left
    // inactive after each run.
    for (engine::UITexture* t : hit->GetComponentsInChildren<engine::UITexture>(true))
        frames.emplace_back(t);
    engine::Ref<engine::UISprite> white = engine::kit::Widget<engine::UISprite>(hit.get(), "Front/White");
    engine::Ref<GameObject> target = ShakeTarget(f);
    for (auto& frame : frames) {
        if (frame)
            frame->gameObject()->SetActive(false);
    }
    if (white)
        white->SetAlpha(0);
    // The marker is hidden and switched on again only after its parent is active, so it gets a
    // fresh activation on each hit.
    if (marker)
        marker->SetActive(false);
    co_yield nullptr;
    if (!hit)
        co_return;
    hit->SetActive(true);
    if (white)
        engine::DOFade(white.get(), 0.8f, 0.1f)->SetLoops(2, engine::LoopType::Yoyo);
    if (marker)
        marker->SetActive(true);
    if (target) {
        engine::SequencePtr seq = engine::Tweens::NewSequence();
        auto right = engine::DOLocalMoveX(target->transform(), 10.0f, 0.02f);
        right->SetLoops(2, engine::LoopType::Yoyo);
        auto left = engine::DOLocalMoveX(target->transform(), -10.0f, 0.02f);
        left->SetLoops(2, engine::LoopType::Yoyo);
        // One loop is 10 units right and back, then 10 left and back, 0.08 seconds in all.
        seq->Append(right).Append(left).SetLoops(shakeLoops);
        motionSequence = seq;
    }
    if (!frames.empty()) {
        size_t at = 0;
        // Shows ten pictures one at a time, starting over when the list runs out. With four
        // textures the order is 0, 1, 2, 3, 0, 1, 2, 3, 0, 1. The empty list is excluded above
        // because the modulo would divide by zero.
        for (int shown = 0; shown < 10; ++shown) {
            engine::Ref<engine::UITexture>& frame = frames[at];
            if (frame)
                frame->gameObject()->SetActive(true);
            co_await engine::WaitForSeconds(frameSeconds);
            if (frame)
                frame->gameObject()->SetActive(false);
            at = (at + 1) % frames.size();
        }
    }
    // The hit root stays active until the marker goes inactive or is destroyed; without a marker
    // the wait ends at once.
    engine::WaitWhile markerShown([marker] { return marker && marker->activeSelf(); });
    co_await markerShown;
    if (hit)
        hit->SetActive(false);
    activeEffect = nullptr;
}

engine::Routine DialogueCharacterCtr::CoPlayEmotion(int reverse, int expression, int emotion,
                                                    int emotionReverse) {
    engine::SkeletonAnimation* f = figure.get();
    // A figure that has just disappeared gets no mark and no talking clip.
    if (figureId == 0 || !HasData() || effectId == static_cast<int>(dialogue::CharacterEffect::DISAPPEAR))
        co_return;
    engine::SkeletonAnimation* mark = emotionMark.get();
    if (mark && f->HasBone("Talk")) {
        const Vector3 bone = f->BoneLocalPosition("Talk");
        // The mark follows the skeleton's "Talk" bone, with x mirrored when figure and mark face
        // different ways. For a bone at (40, 120), reverse 1 with emotionReverse 0 gives (-40,
        // 120), while equal values give (40, 120).
        mark->transform()->SetLocalPosition(reverse == emotionReverse ? Vector3(bone.x, bone.y, 0)
                                                                      : Vector3(-bone.x, bone.y, 0));
    }
    const std::optional<dialogue::EmotionClips> clips = dialogue::EmotionAnimations(emotion);
    if (mark) {
        PrefabManager* prefabs = PrefabManager::Ins();
        engine::SkeletonDataPtr data;
        if (clips && prefabs) {
            const engine::AssetObject& asset =
                emotionReverse != 0 ? prefabs->SK_DialogueUnitEffect : prefabs->SK_DialogueUnitEffect_R;
            data = asset.As<engine::SkeletonData>();
        }
        // An emotion without clips passes null data, which empties the mark. markHasData_ records
        // the result for the check below and for the next line's hiding step.
        mark->SetSkeletonData(data);
        markHasData_ = static_cast<bool>(data);
    }
    // Placed before the mark's early return, so a speaking figure talks even when the line has no
    // emotion.
    if (speakerState == 1) {
        f->SetAnimation(0, dialogue::ExpressionAnimations(expression).talk, true);
    }
    if (!mark || !clips || !markHasData_)
        co_return;
    // CoSetDialgoueCharacter may have set the alpha to 0 at the start of this line.
    mark->SetAlpha(1);
    mark->SetAnimation(0, clips->first, false);
    // An emotion with a single clip plays once and fades out after 1.5 seconds; one with a second
    // clip goes on looping that clip.
    if (clips->second.empty()) {
        engine::DOFade(mark, 0.0f, 0.2f)->SetDelay(1.5f);
    } else {
        mark->AddAnimation(0, clips->second, true, 0);
    }
}

void DialogueCharacterCtr::StopSpeechAnimation() {
    engine::SkeletonAnimation* f = figure.get();
    if (!f || !HasData() || speakerState == 0)
        return;
    const std::string current(f->AnimationName());
    if (current != "Eye") {
        // The idle clip is found by suffix: "Smile" changes to "Smile_Idle" if the skeleton has
        // it, blended over 0.2 seconds. When no such clip exists, the current animation goes on.
        const std::string idle = current + "_Idle";
        if (!current.empty() && Has(f, idle)) {
            if (engine::TrackEntryPtr entry = f->SetAnimation(0, idle, true))
                entry->SetMixDuration(0.2f);
        }
    } else if (Has(f, "Eye")) {
        f->SetAnimation(0, "Eye", true);
    }
}

// Brings the slot to its final look at once by completing tweens. It does not stop the coroutines.
void DialogueCharacterCtr::AniamtionTweenAllKill() {
    Complete(alphaTween);
    if (engine::UIWidget* w = fadeWidget.get())
        engine::DOComplete(w->gameObject());
    Complete(moveTween);
    Complete(colorTween);
    // Comes after moveTween is completed, since a completed exit slide would otherwise leave the
    // figure 150 units to the side.
    if (engine::SkeletonAnimation* f = figure.get())
        f->transform()->SetLocalPosition(originPos);
    Complete(flashFadeTween);
    Complete(motionSequence);
    // Read after flashFadeTween is completed, because that tween's callback may already have
    // cleared activeEffect. Hiding the object also ends the wait in CoHeal.
    if (GameObject* effect = activeEffect.get())
        effect->SetActive(false);
    activeEffect = nullptr;
}

void DialogueCharacterCtr::EndDisAppear() {
    Complete(alphaTween);
    // The fade is a tween and not a coroutine, so it is not among the things StopAllCoroutines
    // ends.
    if (engine::SkeletonAnimation* f = figure.get())
        alphaTween = engine::DOFade(f, 0.0f, 0.5f);
    StopAllCoroutines();
}

void DialogueCharacterCtr::RejectSpineModel() {
    engine::SkeletonAnimation* f = figure.get();
    if (!f)
        return;
    // Hiding, resetting the position and emptying the mark all need the references, so those are
    // cleared last.
    if (HasData())
        f->SetAlpha(0);
    shownFigureId = 0;
    shownState = 0;
    if (engine::SkeletonAnimation* mark = emotionMark.get()) {
        mark->SetSkeletonData(nullptr);
        markHasData_ = false;
    }
    f->transform()->SetLocalPosition(originPos);
    figure = nullptr;
    emotionMark = nullptr;
}

void DialogueCharacterCtr::SetCharacterOriginPos() {
    // If the figure was not cached yet, this call has just read originPos from it, and the line
    // below changes nothing.
    CacheParts();
    if (engine::SkeletonAnimation* f = figure.get())
        f->transform()->SetLocalPosition(originPos);
}

void DialogueCharacterCtr::OnDisable() {
    figure = nullptr;
    emotionMark = nullptr;
    // Reports the effect as ended, so code that reads the flag is not left waiting for a line cut
    // short by the disable.
    isEffectEnd = true;
}
