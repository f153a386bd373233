// The screen effects of a dialogue line: camera moves and shakes, the effect objects under the
// panel's "Effect", the background change of a transition and the narration of black-background lines.
#include <string>
#include <utility>
#include <vector>

#include "app/scene/SceneManager.h"
#include "battle/presentation/CameraControlManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/media/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "world/dialogue/DialogueCharacterCtr.h"
#include "world/dialogue/DialogueManager.h"
#include "world/dialogue/GrayScale.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Effects listed here are awaited by CoPlayEffect, so the line's figures and text come only after
// them. The rest run beside the line. End has to stay out of the list: EndEffect waits for
// scriptFinished, which Dialogue_On sets after the last line, so awaiting it would stop the script
// for good.
bool Waited(DialogueEffect effect) {
    switch (effect) {
        case DialogueEffect::Wake_Up:
        case DialogueEffect::NextPlace:
        case DialogueEffect::Run:
        case DialogueEffect::Black_Background:
        case DialogueEffect::Fade_Out:
        case DialogueEffect::White_Burn:
        case DialogueEffect::Explosion:
        case DialogueEffect::AnimaRaise:
        case DialogueEffect::Barrier_Off:
        case DialogueEffect::ChangeScene:
            return true;
        default:
            return false;
    }
}

// Guards the cast to DialogueEffect in CoPlayEffect. 460017 and 0 are not known, so for them
// CoPlayEffect only yields and goes on.
bool Known(int id) {
    return (id >= 460001 && id <= 460016) || id == 460018;
}

}  // namespace

// Runs one effect id of a line. PlayLine calls it twice in a row, so the second effect starts
// after the first has ended or, if that one is detached, after it has been started.
engine::Routine DialogueManager::CoPlayEffect(int effectId) {
    // A tween left over from an earlier effect is put at its end state before a new effect takes
    // over effectTween. Id 0 brings no new effect, so a running tween is left to finish by itself.
    if (effectId != 0 && effectTween && !effectTween->IsDone())
        effectTween->Complete();
    // WaitForLineEnd does not leave the line while holdLine is set. Click_SkipButton clears it
    // early.
    holdLine = true;
    if (Known(effectId)) {
        const auto effect = static_cast<DialogueEffect>(effectId);
        if (Waited(effect)) {
            co_await RunEffect(effect);
        } else {
            // The handle is kept because nothing awaits this routine; StopDetachedEffects uses it
            // at the end of the script.
            detached_.push_back(StartCoroutine(RunEffect(effect)));
        }
    } else {
        co_yield nullptr;
    }
    co_yield nullptr;
    holdLine = false;
}

// EndScript calls this before it hides the effect objects, so that a routine such as Shout's
// texture loop or a pending EndEffect cannot go on working on them afterwards.
void DialogueManager::StopDetachedEffects() {
    for (engine::Coroutine& effect : detached_)
        effect.Stop();
    detached_.clear();
}

engine::GameObject* DialogueManager::EffectObject(const char* name) {
    GameObject* root = effectRoot.get();
    return root ? engine::kit::Child(root, name) : nullptr;
}

// Also remembers the object as currentEffect, which EndLine and HideEffectObjects hide later. A
// name that is not found stores null, so callers test the result before they use it.
engine::GameObject* DialogueManager::NameEffect(const char* name) {
    currentEffect = EffectObject(name);
    return currentEffect.get();
}

// Null when the scene manager or the top GUI camera is absent; the camera effects then do without
// their movement.
engine::Transform* DialogueManager::CameraTransform() const {
    SceneManager* scenes = SceneManager::Ins();
    GameObject* camera = scenes ? scenes->CAMERA_TOP_GUI.get() : nullptr;
    return camera ? camera->transform() : nullptr;
}

void DialogueManager::CameraAtRest() {
    if (engine::Transform* camera = CameraTransform())
        camera->SetLocalPosition(Vector3(0, 0, 0));
}

// Maps the id to its routine. Happy, Barrier and Warning only show their object and finish at
// once; hiding it is left to EndLine or, for Barrier, also to BarrierOff.
engine::Routine DialogueManager::RunEffect(DialogueEffect effect) {
    switch (effect) {
        case DialogueEffect::Wake_Up:
            co_await WakeUp();
            break;
        case DialogueEffect::NextPlace:
            co_await NextPlace();
            break;
        case DialogueEffect::Run:
            co_await CameraRun();
            break;
        case DialogueEffect::Shout:
            co_await Shout();
            break;
        case DialogueEffect::Happy:
            engine::kit::Show(NameEffect("Happy"), true);
            break;
        case DialogueEffect::End:
            // The run number is taken when the effect starts, so EndEffect can later tell whether
            // another script has raised run_ since.
            co_await EndEffect(run_);
            break;
        case DialogueEffect::Shake:
            co_await CameraShakeLegs();
            break;
        case DialogueEffect::Black_Background:
            co_await Narration();
            break;
        case DialogueEffect::Fade_Out:
            co_await FadeOut();
            break;
        case DialogueEffect::White_Burn:
            co_await WhiteBurn();
            break;
        case DialogueEffect::Explosion:
            co_await Explosion();
            break;
        case DialogueEffect::AnimaRaise:
            co_await AnimaRaise();
            break;
        case DialogueEffect::Barrier:
            engine::kit::Show(NameEffect("Barrier"), true);
            break;
        case DialogueEffect::Barrier_Off:
            co_await BarrierOff();
            break;
        case DialogueEffect::GrayScale:
            StartGrayScale();
            break;
        case DialogueEffect::Warning:
            engine::kit::Show(NameEffect("Warning"), true);
            break;
        case DialogueEffect::ChangeScene:
            co_await ChangeScene();
            break;
    }
}

// Moves the camera through pairs of offset and number of legs, each leg lasting the given seconds.
// The offset is a local position on one axis, not a distance from the last pair. The list is taken
// by value, so the routine's frame owns it across the awaits.
engine::Routine DialogueManager::CameraLegs(std::vector<std::pair<float, int>> moves, float leg,
                                            bool vertical) {
    engine::Transform* camera = CameraTransform();
    if (!camera)
        co_return;
    engine::Ref<GameObject> held(camera->gameObject());
    for (const auto& [offset, legs] : moves) {
        // Tested again for each pair, since the camera object may have been destroyed while the
        // previous tween was awaited.
        if (!held)
            co_return;
        engine::Transform* t = held->transform();
        engine::TweenPtr move = vertical ? engine::TweenPtr(engine::DOLocalMoveY(t, offset, leg))
                                         : engine::TweenPtr(engine::DOLocalMoveX(t, offset, leg));
        // With Yoyo each loop is one leg, out or back, so an even count ends where it began. The
        // pair 30 and 6 at 0.05 s swings out and back three times in 0.3 s.
        move->SetLoops(legs, engine::LoopType::Yoyo);
        // Stored so that a skip or the next effect can bring the running move to its end.
        effectTween = move;
        co_await move->WaitForCompletion();
    }
}

// Ten vertical legs of 0.15 s, 1.5 s in all. The even count brings the camera back to the rest
// position set first.
engine::Routine DialogueManager::CameraRun() {
    CameraAtRest();
    MessageBoxAnchorsEveryFrame(true);
    static const std::vector<std::pair<float, int>> kLegs = {{30.0f, 10}};
    co_await CameraLegs(kLegs, 0.15f, true);
}

// A sideways shake that dies down from 30 to 5. Its 20 legs of 0.05 s take 1 s, and the camera is
// set to rest before and after, so no remainder builds up.
engine::Routine DialogueManager::CameraShakeLegs() {
    CameraAtRest();
    MessageBoxAnchorsEveryFrame(true);
    static const std::vector<std::pair<float, int>> kLegs = {{30.0f, 6}, {20.0f, 6}, {10.0f, 4}, {5.0f, 4}};
    co_await CameraLegs(kLegs, 0.05f, false);
    CameraAtRest();
}

// Opens the scene from behind an opaque cover: the front texture grows from nothing to ten times
// its size, the cover is dropped, then the front fades. With both parts present this takes about
// 2.7 s: 0.3 wait, 0.9 growth, 0.5 wait and 1.0 fade.
engine::Routine DialogueManager::WakeUp() {
    engine::Ref<GameObject> effect = NameEffect("WakeUp");
    if (!effect)
        co_return;
    engine::Ref<engine::UISprite> back = engine::kit::Widget<engine::UISprite>(effect.get(), "Back_Effect");
    engine::Ref<engine::UITexture> front =
        engine::kit::Widget<engine::UITexture>(effect.get(), "Front_Effect");
    if (back)
        back->SetAlpha(1);
    if (front) {
        front->transform()->SetLocalScale(Vector3(0, 0, 0));
        front->SetAlpha(1);
    }
    if (messageBox_)
        messageBox_->transform()->SetLocalScale(Vector3(1, 1, 1));
    MessageBoxAnchorsEveryFrame(true);
    effect->SetActive(true);
    // The background is changed here, while Back_Effect stands at alpha 1. PlayLine makes no
    // cross-fade for this effect, so without this call the old picture would stay.
    if (applyBackground)
        applyBackground();
    if (blackSprite_)
        engine::kit::Show(blackSprite_->gameObject(), false);
    co_await engine::WaitForSeconds(0.3f);
    if (front) {
        engine::SequencePtr grow = engine::Tweens::NewSequence();
        auto first = engine::DOScale(front->transform(), 0.3f, 1.0f);
        first->SetEase(engine::Ease::InSine);
        grow->Append(first).Append(engine::DOScale(front->transform(), 10.0f, 0.6f));
        effectTween = grow;
        co_await grow->WaitForCompletion();
    }
    // The cover goes only after the front has grown, which leaves the front alone over the new
    // scene until it fades too.
    if (back)
        back->SetAlpha(0);
    co_await engine::WaitForSeconds(0.5f);
    engine::kit::Show(messageBox_.get(), true);
    if (narrationLabel_)
        engine::kit::Show(narrationLabel_->gameObject(), false);
    MessageBoxAnchorsEveryFrame(false);
    if (messageBox_)
        engine::DOScaleY(messageBox_->transform(), 1.0f, 0.3f);
    if (front) {
        engine::TweenPtr fade = engine::DOFade(front.get(), 0.0f, 1.0f);
        effectTween = fade;
        co_await fade->WaitForCompletion();
    }
    if (effect)
        effect->SetActive(false);
}

// Closes the panel's clip region to a point, changes background and figures, and opens it again.
// The steps add up to 1.7 s: 0.3 closing, 0.8 closed, 0.3 opening and 0.3 before the object is
// hidden.
engine::Routine DialogueManager::NextPlace() {
    engine::Ref<GameObject> effect = EffectObject("NextPlace");
    currentEffect = effect;
    if (!effect)
        co_return;
    // EndLine hides the objects in this list without exception, even if the line's second effect
    // has replaced currentEffect by then.
    effectHideList.push_back(effect);
    engine::Ref<engine::UIPanel> panel = effect->GetComponent<engine::UIPanel>();
    // Larger than the screen, so that the open region does not cut the picture at its edges: a
    // 1280 by 720 screen gives 1380 by 1220.
    const engine::Vector4 wide(0, 0, static_cast<float>(engine::UIRoot::screenWidth() + 100),
                               static_cast<float>(engine::UIRoot::screenHeight() + 500));
    if (panel)
        panel->SetBaseClipRegion(wide);
    effect->SetActive(true);
    if (panel) {
        engine::TweenPtr close = engine::DOClipRegion(panel.get(), engine::Vector4(1, 1, 1, 1), 0.3f);
        effectTween = close;
        co_await close->WaitForCompletion();
    }
    if (applyBackground)
        applyBackground();
    if (blackSprite_)
        engine::kit::Show(blackSprite_->gameObject(), false);
    // The old speakers are removed between closing and opening; PlayLine hands the slots their new
    // row once the effects are over.
    RejectAllFigures();
    co_await engine::WaitForSeconds(0.8f);
    if (panel) {
        engine::TweenPtr open = engine::DOClipRegion(panel.get(), wide, 0.3f);
        effectTween = open;
        co_await open->WaitForCompletion();
    }
    co_await engine::WaitForSeconds(0.3f);
    if (effect)
        effect->SetActive(false);
}

// Shakes the camera and flips through the child textures, one every 0.05 s. The loop has no end of
// its own: it runs detached until the object is hidden by EndLine or the routine is stopped by
// StopDetachedEffects.
engine::Routine DialogueManager::Shout() {
    engine::Ref<GameObject> effect = NameEffect("Shout");
    if (!effect)
        co_return;
    std::vector<engine::Ref<engine::UITexture>> textures;
    // Inactive children are included because this effect leaves its textures switched off; a later
    // run would otherwise find none.
    for (engine::UITexture* t : effect->GetComponentsInChildren<engine::UITexture>(true)) {
        t->gameObject()->SetActive(false);
        textures.emplace_back(t);
    }
    MessageBoxAnchorsEveryFrame(true);
    effect->SetActive(true);
    SceneManager* scenes = SceneManager::Ins();
    GameObject* cameraObject = scenes ? scenes->CAMERA_TOP_GUI.get() : nullptr;
    if (engine::Camera* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr) {
        if (CameraControlManager* cameras = CameraControlManager::Ins())
            cameras->Camera_Shake(camera, 10.0f, 1.0f, false);
    }
    // With no texture there is nothing to index, and the modulo below would divide by zero.
    if (textures.empty())
        co_return;
    size_t k = 0;
    while (effect && effect->activeSelf()) {
        engine::Ref<engine::UITexture>& texture = textures[k];
        if (texture)
            texture->gameObject()->SetActive(true);
        co_await engine::WaitForSeconds(0.05f);
        if (texture)
            texture->gameObject()->SetActive(false);
        // Wraps to the first texture after the last: three textures show 0, 1, 2, 0, a round of
        // 0.15 s.
        k = (k + 1) % textures.size();
    }
}

// Prepares the closing fade while the line still plays, then sleeps until the script is over.
// Setting holdEnd makes EndScript wait for the fade, which in turn begins only after Dialogue_On
// has set scriptFinished.
engine::Routine DialogueManager::EndEffect(int run) {
    engine::Ref<GameObject> effect = NameEffect("End");
    engine::Ref<engine::UISprite> back =
        effect ? engine::kit::Widget<engine::UISprite>(effect.get(), "Back_Effect") : nullptr;
    if (back)
        back->SetAlpha(0);
    holdEnd = true;
    engine::WaitUntil finished([this, run] { return scriptFinished || run != run_; });
    co_await finished;
    // Another script has started meanwhile; its texts, buttons and camera must not be touched.
    if (run != run_)
        co_return;
    EmptyTexts();
    engine::kit::Show(nextLabel_.get(), false);
    MessageBoxAnchorsEveryFrame(true);
    engine::kit::Show(effect.get(), true);
    for (auto& slot : slots_) {
        if (slot)
            slot->EndDisAppear();
    }
    engine::Transform* camera = CameraTransform();
    // The fade and the collapse of the message box run beside the camera's rise; only the rise is
    // awaited. Fade and rise both last 3 s, so they finish together.
    if (back)
        engine::DOFade(back.get(), 1.0f, 3.0f);
    if (messageBox_) {
        engine::Ref<GameObject> box = messageBox_;
        // The box shrinks between 0.5 s and 0.8 s. Per-frame anchoring is switched off when the
        // delay is over and the shrinking begins, and the callback is dropped if the manager is
        // gone by then.
        engine::DOScaleY(box->transform(), 0.0f, 0.3f)
            ->SetDelay(0.5f)
            .OnStart(engine::kit::WhileAlive(
                this, [](DialogueManager* me) { me->MessageBoxAnchorsEveryFrame(false); }));
    }
    if (camera) {
        engine::TweenPtr rise = engine::DOLocalMoveY(camera, 120.0f, 3.0f);
        effectTween = rise;
        co_await rise->WaitForCompletion();
    }
    // The camera jumps back from 120 when Back_Effect has reached full alpha, so the jump is
    // covered.
    CameraAtRest();
    holdEnd = false;
}

// Shows the text of a black-background line and times its stay. It reports through lineState: NEXT
// makes PlayLine pass on without typing or waiting for a press, while a SKIP set by the player is
// never overwritten, because Dialogue_On needs it to leave the script.
engine::Routine DialogueManager::Narration() {
    engine::Ref<GameObject> effect = NameEffect("Text");
    if (!effect) {
        lineState = lineState == DialogueLineState::SKIP ? lineState : DialogueLineState::NEXT;
        co_return;
    }
    engine::Ref<engine::UITexture> bg1 = engine::kit::Widget<engine::UITexture>(effect.get(), "Bg1");
    engine::Ref<engine::UITexture> bg2 = engine::kit::Widget<engine::UITexture>(effect.get(), "Bg2");
    engine::Ref<engine::UILabel> mainText =
        engine::kit::Widget<engine::UILabel>(effect.get(), "TextPanel/MainText");
    engine::Ref<engine::UILabel> effectText =
        engine::kit::Widget<engine::UILabel>(effect.get(), "TextPanel/EffectText");
    if (engine::UISprite* back = backSprite_.get()) {
        for (auto* bg : {bg1.get(), bg2.get()}) {
            if (bg)
                bg->SetDimensions(back->width(), back->height());
        }
    }
    // PlayLine has put the row's text into this label before it starts the effect; with the order
    // reversed, the previous narration would appear.
    const std::string text = narrationLabel_ ? narrationLabel_->text() : std::string();
    if (mainText) {
        mainText->SetText(text);
        mainText->SetAlpha(0);
        mainText->transform()->SetLocalScale(Vector3(1.3f, 1.3f, 1.3f));
    }
    if (effectText) {
        effectText->SetText(text);
        effectText->SetColor(engine::Color(100 / 255.0f, 100 / 255.0f, 1.0f, 150 / 255.0f));
        effectText->SetAlpha(0);
        effectText->transform()->SetLocalScale(Vector3(0, 1, 0));
    }
    effect->SetActive(true);
    if (blackSprite_)
        engine::kit::Show(blackSprite_->gameObject(), true);
    // SKIP is tested here and after the waits below, so that a skipped narration starts no further
    // tweens.
    if (lineState == DialogueLineState::SKIP)
        co_return;

    if (mainText) {
        // Fade and scale run together for 1 s; only the scale is tracked and awaited.
        engine::DOFade(mainText.get(), 1.0f, 1.0f)->SetEase(engine::Ease::InCubic);
        auto scale = engine::DOScale(mainText->transform(), 1.0f, 1.0f);
        scale->SetEase(engine::Ease::OutSine);
        effectTween = scale;
        co_await scale->WaitForCompletion();
    }
    if (lineState == DialogueLineState::SKIP)
        co_return;

    if (effectText) {
        engine::Transform* t = effectText->transform();
        engine::DOColor(effectText.get(), engine::Color(1.0f, 100 / 255.0f, 100 / 255.0f, 150 / 255.0f),
                        1.2f);
        t->SetLocalScale(Vector3(1.05f, 1.05f, 1.05f));
        engine::DOScale(t, 1.0f, 0.5f);
        t->SetLocalPosition(Vector3(0, -2, 0));
        // The coloured copy jerks to 15, -10 and 15 in 0.3 s and then drifts to -20 in 1.2 s,
        // while its fade ends 1.8 s after the start. None of this is awaited; the sound loop below
        // sets the time.
        engine::SequencePtr sway = engine::Tweens::NewSequence();
        sway->Append(engine::DOLocalMoveX(t, 15.0f, 0.1f))
            .Append(engine::DOLocalMoveX(t, -10.0f, 0.1f))
            .Append(engine::DOLocalMoveX(t, 15.0f, 0.1f));
        auto drift = engine::DOLocalMoveX(t, -20.0f, 1.2f);
        drift->SetEase(engine::Ease::Linear);
        sway->Append(drift);
        engine::DOFade(effectText.get(), 0.0f, 1.3f)->SetDelay(0.5f);
    }

    // Zero means that the line's first sound is absent or gave no length; the text then stays for
    // 2 s.
    if (effectSoundLength == 0)
        effectSoundLength = 2.0f;
    // Counts the length down in steps of 0.1 s, about 20 for 2 s, so a skip is noticed within one
    // step. The field is used up here; PlayLine sets it afresh for each line.
    while (effectSoundLength > 0) {
        co_await engine::WaitForSeconds(0.1f);
        effectSoundLength -= 0.1f;
        if (lineState == DialogueLineState::SKIP)
            co_return;
    }
    if (mainText) {
        engine::TweenPtr out = engine::DOFade(mainText.get(), 0.0f, 1.0f);
        effectTween = out;
        co_await out->WaitForCompletion();
    }
    if (lineState != DialogueLineState::SKIP)
        lineState = DialogueLineState::NEXT;
}

// Fades to the cover of the WakeUp object in 1.5 s, with its front texture kept invisible.
// Background, message box and figures change only once the cover is opaque. The object stays shown
// until EndLine hides it, with the black sprite taking its place beneath.
engine::Routine DialogueManager::FadeOut() {
    engine::Ref<GameObject> effect = NameEffect("WakeUp");
    if (!effect)
        co_return;
    engine::Ref<engine::UISprite> back = engine::kit::Widget<engine::UISprite>(effect.get(), "Back_Effect");
    if (back)
        back->SetAlpha(0);
    if (engine::UITexture* front = engine::kit::Widget<engine::UITexture>(effect.get(), "Front_Effect"))
        front->SetAlpha(0);
    if (messageBox_)
        messageBox_->transform()->SetLocalScale(Vector3(1, 1, 1));
    MessageBoxAnchorsEveryFrame(true);
    effect->SetActive(true);
    if (back) {
        engine::TweenPtr fade = engine::DOFade(back.get(), 1.0f, 1.5f);
        effectTween = fade;
        co_await fade->WaitForCompletion();
    }
    if (applyBackground)
        applyBackground();
    // The box comes back with WakeUp, ChangeScene, DialogueEnd or the next Dialogue_On.
    engine::kit::Show(messageBox_.get(), false);
    RejectAllFigures();
    if (blackSprite_)
        engine::kit::Show(blackSprite_->gameObject(), true);
}

// Flashes to full cover in 0.1 s and lets it fade from 0.5 s to 3.0 s. The routine returns after
// 1.5 s, so figures and text already appear through the second half of the fade. The background is
// not changed here, as PlayLine has done that before.
engine::Routine DialogueManager::WhiteBurn() {
    engine::Ref<GameObject> effect = NameEffect("End");
    if (!effect)
        co_return;
    engine::Ref<engine::UISprite> back = engine::kit::Widget<engine::UISprite>(effect.get(), "Back_Effect");
    if (back)
        back->SetAlpha(0);
    EmptyTexts();
    engine::kit::Show(nextLabel_.get(), false);
    effect->SetActive(true);
    if (back) {
        auto flash = engine::DOFade(back.get(), 1.0f, 0.1f);
        flash->SetEase(engine::Ease::OutCubic);
        effectTween = flash;
    }
    co_await engine::WaitForSeconds(0.5f);
    if (back) {
        auto fade = engine::DOFade(back.get(), 0.0f, 2.5f);
        fade->SetEase(engine::Ease::InSine);
        effectTween = fade;
    }
    co_await engine::WaitForSeconds(1.0f);
}

// Shakes the camera for 0.6 s, 12 legs of 0.05 s, over the first child's animation, and then gives
// that child up to 0.5 s more to switch itself off.
engine::Routine DialogueManager::Explosion() {
    engine::Ref<GameObject> effect = NameEffect("Explosion");
    if (!effect)
        co_return;
    EmptyTexts();
    engine::kit::Show(nextLabel_.get(), false);
    effect->SetActive(true);
    engine::Ref<GameObject> first = engine::kit::ChildAt(effect, 0);
    engine::kit::Show(first.get(), true);
    CameraAtRest();
    MessageBoxAnchorsEveryFrame(true);
    static const std::vector<std::pair<float, int>> kLegs = {{30.0f, 4}, {20.0f, 4}, {10.0f, 2}, {5.0f, 2}};
    co_await CameraLegs(kLegs, 0.05f, false);
    CameraAtRest();
    float waited = 0;
    // Ends early when the child has become inactive or was destroyed; the time limit stops the
    // line from hanging on a child that stays active.
    while (waited < 0.5f && first && first->activeSelf()) {
        co_yield nullptr;
        waited += engine::Time::deltaTime();
    }
    if (effect)
        effect->SetActive(false);
}

// Shows the second child and waits until it goes inactive, for 2 s at most.
engine::Routine DialogueManager::AnimaRaise() {
    engine::Ref<GameObject> effect = NameEffect("AnimaRaise");
    if (!effect)
        co_return;
    EmptyTexts();
    engine::kit::Show(nextLabel_.get(), false);
    effect->SetActive(true);
    engine::Ref<GameObject> second = engine::kit::ChildAt(effect, 1);
    engine::kit::Show(second.get(), true);
    float waited = 0;
    while (waited < 2.0f && second && second->activeSelf()) {
        co_yield nullptr;
        waited += engine::Time::deltaTime();
    }
    if (effect)
        effect->SetActive(false);
}

// Takes the barrier down piece by piece, 0.05 s for each child, so four children take 0.2 s.
engine::Routine DialogueManager::BarrierOff() {
    engine::Ref<GameObject> effect = NameEffect("Barrier");
    if (!effect)
        co_return;
    std::vector<engine::Ref<GameObject>> parts;
    for (int i = 0; i < effect->transform()->childCount(); ++i)
        parts.emplace_back(effect->transform()->GetChild(i)->gameObject());
    // Counts down from the last child; testing before the decrement keeps the unsigned index from
    // wrapping, and an empty list runs no round.
    for (size_t i = parts.size(); i-- > 0;) {
        engine::kit::Show(parts[i].get(), false);
        co_await engine::WaitForSeconds(0.05f);
    }
    if (!effect)
        co_return;
    // The parent is switched off first, so that showing the children again is not seen. They have
    // to be active for the next Barrier, which only shows the parent.
    effect->SetActive(false);
    for (auto& part : parts)
        engine::kit::Show(part.get(), true);
}

// Puts the filter on the top GUI camera and links it to the effect object. The object goes on
// effectHideList, so EndLine hides it whatever effect the line names second.
void DialogueManager::StartGrayScale() {
    GameObject* effect = EffectObject("GrayScale");
    currentEffect = effect;
    if (!effect)
        return;
    effectHideList.push_back(effect);
    effect->SetActive(true);
    SceneManager* scenes = SceneManager::Ins();
    GameObject* camera = scenes ? scenes->CAMERA_TOP_GUI.get() : nullptr;
    if (!camera)
        return;
    GrayScale* filter = camera->GetComponent<GrayScale>();
    // The component is added once and then reused by later lines; only a new one needs the
    // material copied from the effect object.
    if (!filter) {
        filter = camera->AddComponent<GrayScale>();
        if (GrayScale* source = effect->GetComponent<GrayScale>())
            filter->effectMat = source->effectMat;
    }
    filter->SetEnabled(true);
    filter->follows = effect;
}

// Covers the screen in 0.5 s, changes the background behind the cover and uncovers it in 1 s. The
// black sprite and the message box are set in between as well, so none of these changes is seen
// happening.
engine::Routine DialogueManager::ChangeScene() {
    engine::Ref<GameObject> effect = NameEffect("End");
    if (!effect)
        co_return;
    engine::Ref<engine::UISprite> back = engine::kit::Widget<engine::UISprite>(effect.get(), "Back_Effect");
    if (back)
        back->SetAlpha(0);
    EmptyTexts();
    engine::kit::Show(nextLabel_.get(), false);
    effect->SetActive(true);
    if (back) {
        engine::TweenPtr in = engine::DOFade(back.get(), 1.0f, 0.5f);
        effectTween = in;
        co_await in->WaitForCompletion();
    }
    if (applyBackground)
        applyBackground();
    if (blackSprite_)
        engine::kit::Show(blackSprite_->gameObject(), false);
    engine::kit::Show(messageBox_.get(), true);
    if (back) {
        engine::TweenPtr out = engine::DOFade(back.get(), 0.0f, 1.0f);
        effectTween = out;
        co_await out->WaitForCompletion();
    }
}
