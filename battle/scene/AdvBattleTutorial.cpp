/*
 * Drives the battle explanation as a step machine. OnPopup picks the entry step and runs Advance
 * once itself, so the first line needs no tap; after that each tap on the collider comes to
 * Advance, which stores the next step, shows its line and switches the highlights. The last line
 * of each part hands the collider over to OnClickEnd, which hides the popup. Both tap handlers
 * spend a tap on finishing the text if a line is still being typed.
 */
#include "battle/scene/AdvBattleTutorial.h"

#include "app/sound/SoundManager.h"
#include "battle/scene/BattleSceneManager.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "data/master/WorldRecords.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIPanel.h"

namespace {

using S = AdvBattleTutorialStep;

}  // namespace

void AdvBattleTutorial::FindWidgets() {
    goTargetPopupInfo = engine::kit::Child(gameObject(), "Contents/AdvBattle/TargetPopupInfo");
    // The node names say "Into" where the fields say "Info"; the lookup goes by the exact path, so
    // the strings must match the scene objects.
    goAttributePopupInfo1 = engine::kit::Child(gameObject(), "Contents/AdvBattle/AttributePopupInto1");
    goAttributePopupInfo2 = engine::kit::Child(gameObject(), "Contents/AdvBattle/AttributePopupInto2");
    goAttributePopupInfo3 = engine::kit::Child(gameObject(), "Contents/AdvBattle/AttributePopupInto3");
    goAttributeHighlight = engine::kit::Child(gameObject(), "Contents/AdvBattle/AttributeHighlight");
    goTurnLineHighlight = engine::kit::Child(gameObject(), "Contents/AdvBattle/TurnLineHighlight");
    goTargetHighlight = engine::kit::Child(gameObject(), "Contents/AdvBattle/TargetHighlight");
    goAutoButtonHighlight = engine::kit::Child(gameObject(), "Contents/AdvBattle/AutoButton");
    goSpeedUpButtonHighlight = engine::kit::Child(gameObject(), "Contents/AdvBattle/SpeedUpButton");
    goContentOpenButton = engine::kit::Child(gameObject(), "Contents/ContentsOpen/ButtonHighlight");
    goContentOpenMove = engine::kit::Child(goContentOpenButton, "Buttons/Move");
    labelContentOpen = engine::kit::Child(goContentOpenMove, "Label");
    TutorialPopupCtr::FindWidgets();
}

// The getters are stored before the base opens the popup, because OnPopup goes straight into
// Advance, which may need one at once: popup step 2 follows the target right away. They are called
// only at the step that uses them, so each transform is fetched at that moment.
void AdvBattleTutorial::Popup(const r_tutorial& row, int subStep, TransformGetter getAttributeInfo,
                              TransformGetter getTurnLine, TransformGetter getTarget, EndAction endAction) {
    getAttributeInfo_ = std::move(getAttributeInfo);
    getTurnLine_ = std::move(getTurnLine);
    getTarget_ = std::move(getTarget);
    TutorialPopupCtr::Popup(row, subStep, std::move(endAction));
}

void AdvBattleTutorial::OnPopup() {
    transform()->SetLocalPosition(engine::Vector3::zero);
    if (panel)
        panel->SetAlpha(1);
    if (tutorial_.tutorial_id != 891001)
        step = S::SPEED_INFO_4;
    else
        step = popupStep_ == 1 ? S::START : static_cast<S>(popupStep_);
    // Set before Advance runs: at popup steps 14 and 16 Advance replaces this handler with
    // OnClickEnd, and setting it afterwards would undo that.
    SetColliderAction(engine::kit::Handler(this, &AdvBattleTutorial::Advance));
    Advance(nullptr);
}

// Keeps the popup's step and the user data's tutorial2 equal; without user data only the popup's
// own step moves.
void AdvBattleTutorial::SetStep(S next) {
    step = next;
    if (UserDataManager* user = UserDataManager::Ins(); user && user->userData)
        user->userData->tutorial2 = static_cast<int>(next);
}

// Finds the dialogue row by tutorial id and order number. If there is none, an empty text is typed
// and the face stays as it is.
void AdvBattleTutorial::ShowLine(int line, bool changeFace) {
    shownLine = line;
    const r_dialogue* row = nullptr;
    for (const r_dialogue& d : InitGameManager::Ins()->data_r_dialogue)
        if (d.dialogue_id == tutorial_.tutorial_id && d.order_number == line) {
            row = &d;
            break;
        }
    // A bubble still growing from the last line is finished first, so that two tweens never scale
    // it together. This has to come before the scale is set to 0, since completing jumps to the
    // end value of 1.
    if (bubbleTween_ && !bubbleTween_->IsDone())
        bubbleTween_->Complete();
    if (goInfomation) {
        goInfomation->transform()->SetLocalScale(engine::Vector3{0, 0, 0});
        bubbleTween_ = engine::DOScale(goInfomation->transform(), 1.0f, 0.2f);
        // Real time keeps the bubble growing whatever the battle speed is.
        bubbleTween_->SetUpdate(true);
    }
    StartTyping(row ? row->dialogue_content.str() : std::string());
    engine::kit::Show(goCharacter, true);
    if (row && changeFace)
        PlayFaceAnimation(guideUnit, *row);
}

// The tracker is added on first use and only given a new target on later calls, so a highlight
// never carries two.
void AdvBattleTutorial::Follow(engine::GameObject* highlight, engine::Transform* target) {
    if (!highlight)
        return;
    auto* traker = highlight->GetComponent<ObjectPosTraker>();
    if (!traker)
        traker = highlight->AddComponent<ObjectPosTraker>();
    traker->Init(target);
    highlight->SetActive(true);
}

// Moves the guide up or down only; x and z keep their values.
void AdvBattleTutorial::GuideAtY(float y) {
    if (!goCharacter)
        return;
    engine::Vector3 p = goCharacter->transform()->localPosition();
    goCharacter->transform()->SetLocalPosition({p.x, y, p.z});
}

void AdvBattleTutorial::Advance(engine::GameObject*) {
    // The first tap during typing completes the line, and the step moves on only with the next
    // one.
    if (isTyping_) {
        SkipTyping();
        return;
    }
    // An unset getter counts as no target.
    auto get = [](const TransformGetter& g) { return g ? g() : nullptr; };
    BattleSceneManager* scene = BattleSceneManager::Existing();
    const auto toEnd = [this] {
        SetColliderAction(engine::kit::Handler(this, &AdvBattleTutorial::OnClickEnd));
    };
    // Each case names the step reached so far, and its body moves to the next one and shows that
    // line.
    switch (step) {
        case S::START:
        case S::START_2:
            SetStep(step == S::START ? S::START_2 : S::BATTLE_INFO_1);
            ShowLine(step == S::START_2 ? 1 : 2);
            GuideAtY(580);
            break;
        case S::BATTLE_INFO_1:
            SoundManager::PlayEffect(922001);
            SetStep(S::BATTLE_INFO_2);
            ShowLine(3);
            Follow(goTargetHighlight, get(getTarget_));
            // The dim goes to 0 for the target, attribute and turn line highlights and returns to
            // 0.5 between them.
            SetDim(0);
            break;
        case S::BATTLE_INFO_2:
            SoundManager::PlayEffect(922001);
            SetStep(S::BATTLE_INFO_3);
            ShowLine(4);
            engine::kit::Show(goTargetHighlight, false);
            engine::kit::Show(goTargetPopupInfo, true);
            SetDim(0.5f);
            break;
        case S::BATTLE_INFO_3:
            SoundManager::PlayEffect(922001);
            SetStep(S::POPUP_INFO_1);
            ShowLine(5);
            break;
        case S::POPUP_INFO_1:
            SoundManager::PlayEffect(922001);
            SetStep(S::POPUP_INFO_2);
            ShowLine(6);
            engine::kit::Show(goAttributePopupInfo1, true);
            engine::kit::Show(goTargetPopupInfo, false);
            break;
        case S::POPUP_INFO_2:
            SoundManager::PlayEffect(922001);
            SetStep(S::POPUP_INFO_3);
            ShowLine(7, false);
            engine::kit::Show(goAttributePopupInfo1, false);
            engine::kit::Show(goAttributePopupInfo2, true);
            break;
        case S::POPUP_INFO_3:
        case S::POPUP_INFO_4:
            SoundManager::PlayEffect(922001);
            SetStep(step == S::POPUP_INFO_3 ? S::POPUP_INFO_4 : S::POPUP_INFO_5);
            ShowLine(step == S::POPUP_INFO_4 ? 8 : 9);
            break;
        case S::POPUP_INFO_5:
            SoundManager::PlayEffect(922001);
            SetStep(S::BATTLE_INFO_4);
            ShowLine(10);
            engine::kit::Show(goAttributePopupInfo2, false);
            engine::kit::Show(goAttributePopupInfo3, true);
            break;
        case S::BATTLE_INFO_4:
            SoundManager::PlayEffect(922001);
            SetStep(S::SPEED_INFO_1);
            ShowLine(11);
            Follow(goAttributeHighlight, get(getAttributeInfo_));
            engine::kit::Show(goAttributePopupInfo3, false);
            SetDim(0);
            break;
        case S::SPEED_INFO_1:
            SoundManager::PlayEffect(922001);
            SetStep(S::SPEED_INFO_2);
            ShowLine(12);
            SetDim(0.5f);
            engine::kit::Show(goAttributeHighlight, false);
            break;
        case S::SPEED_INFO_2:
            // Line 13 is followed by line 14 at once: the step value 13 is never used.
            SoundManager::PlayEffect(922001);
            SetStep(S::SPEED_INFO_4);
            ShowLine(13);
            Follow(goTurnLineHighlight, get(getTurnLine_));
            GuideAtY(900);
            SetDim(0);
            break;
        case S::SPEED_INFO_4:
            SoundManager::PlayEffect(922001);
            // The step stays the same, but the popup can open directly at this case, and then
            // tutorial2 has to be written here.
            SetStep(S::SPEED_INFO_4);
            ShowLine(14);
            toEnd();
            break;
        // No step leads here; the second part opens at this value, so the branch runs from OnPopup
        // and not from a tap, and it plays no tap sound.
        case S::AUTO:
            SetStep(S::SPEEDUP);
            ShowLine(15);
            SetDim(0.5f);
            Follow(goAutoButtonHighlight,
                   scene && scene->goAutoButton ? scene->goAutoButton->transform() : nullptr);
            break;
        case S::SPEEDUP:
            SoundManager::PlayEffect(922001);
            // The step stays at SPEEDUP; the next tap goes to OnClickEnd because of toEnd.
            SetStep(S::SPEEDUP);
            ShowLine(16);
            engine::kit::Show(goAutoButtonHighlight, false);
            Follow(goSpeedUpButtonHighlight,
                   scene && scene->goSpeedButton ? scene->goSpeedButton->transform() : nullptr);
            toEnd();
            break;
        // A tap changes nothing in these two: no branch above sets them, and MOVE_TO_CONTENTS
        // comes from OnClickEnd, which has cleared the collider by then.
        case S::SPEED_INFO_3:
        case S::MOVE_TO_CONTENTS:
            break;
    }
}

void AdvBattleTutorial::OnClickEnd(engine::GameObject* tapped) {
    if (isTyping_) {
        SkipTyping();
        return;
    }
    SoundManager::PlayEffect(922001);
    if (panel)
        panel->SetAlpha(0);
    engine::kit::Show(goCharacter, false);
    engine::kit::Show(goAttributeHighlight, false);
    // Cleared so that another tap cannot run the end twice.
    SetColliderAction(nullptr);
    // Taken when the end is called again after an earlier call has set MOVE_TO_CONTENTS. Only then
    // is the progress reported and the base class's end run.
    if (step == S::MOVE_TO_CONTENTS) {
        if (UserDataManager* user = UserDataManager::Ins())
            user->TutorialProgress();
        engine::kit::Show(goTurnLineHighlight, false);
        TutorialPopupCtr::OnClickEnd(tapped);
        return;
    }
    // Set directly and not through SetStep, so tutorial2 keeps the last explained step and 17 is
    // not written to it.
    step = S::MOVE_TO_CONTENTS;
    engine::kit::Show(goTurnLineHighlight, false);
    gameObject()->SetActive(false);
}

// Destroying comes last, because the base class's end still runs on this object.
void AdvBattleTutorial_Phase2::OnClickEnd(engine::GameObject* tapped) {
    if (panel)
        panel->SetAlpha(0);
    TutorialPopupCtr::OnClickEnd(tapped);
    engine::Object::Destroy(gameObject());
}
