/*
 * Walks the player through one guided draw as a state machine driven by touches. OnPopup picks the
 * starting step, NextStep performs one step per touch and sets up what the next touch must hit,
 * and the hooks do the work on the gacha screen, so the steps never reach that screen directly.
 * After the last step a coroutine waits for the draw to finish and then hides the popup through
 * Leave.
 */
#include "features/tutorials/GachaTutorialCtr.h"

#include "app/lobby/QuickMoveSet_Ctr.h"
#include "app/popup/PopUpManager.h"
#include "app/tutorial/TutorialSteps.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIPanel.h"
#include "features/shop/GachaCtr.h"
#include "features/shop/ProduceScene_Manager.h"

using engine::GameObject;
using namespace tutorial_steps;

namespace {

// Null while there is no overlay or it holds no gacha screen; the hooks below turn that into null,
// false or no action.
GachaCtr* OpenGachaScreen() {
    ProduceScene_Manager* overlay = ProduceScene_Manager::Ins();
    return overlay ? overlay->gachaCtr.get() : nullptr;
}

// Accepts just the values that Step declares, so the cast in OnPopup cannot give an undeclared
// step. 4 is a gap in the enum and is refused, as are 0 and 8.
bool Named(int value) {
    return value == 1 || value == 2 || value == 3 || (value >= 5 && value <= 7);
}

}  // namespace

// The lambdas capture nothing and look their objects up on each call. This matters because the
// hooks are built together with the popup, while the gacha screen is opened only at a later step.
GachaTutorialCtr::Hooks GachaTutorialCtr::ScreenHooks() {
    Hooks h;
    h.openGacha = [] {
        if (QuickMoveSet_Ctr* bar = QuickMoveSet_Ctr::Get())
            bar->Click_Equ_Gacha(nullptr);
    };
    h.drawButton = []() -> engine::Transform* {
        GachaCtr* gacha = OpenGachaScreen();
        return gacha ? gacha->GetGachaOnButtonTrn() : nullptr;
    };
    h.openQuestion = [] {
        GachaCtr* gacha = OpenGachaScreen();
        const InitGameManager* master = InitGameManager::Ins();
        PopUpManager* popups = PopUpManager::Instance();
        if (!gacha || !master || !popups)
            return false;
        const r_cgacha* row = master->CGachaRow(kDrawGachaId);
        if (!row)
            return false;
        gacha->PopupGachaYesOrNo(*row);
        // Success is judged by the yes button being there, not by the call having returned,
        // because the next step has to point at that button.
        return engine::kit::Child(popups->popupObject.get(), "CommonPopUp/yes_button") != nullptr;
    };
    h.questionYes = []() -> engine::Transform* {
        PopUpManager* popups = PopUpManager::Instance();
        GameObject* yes =
            popups ? engine::kit::Child(popups->popupObject.get(), "CommonPopUp/yes_button") : nullptr;
        return yes ? yes->transform() : nullptr;
    };
    h.closeQuestion = [] {
        PopUpManager* popups = PopUpManager::Instance();
        if (popups && popups->popupObject) {
            engine::Object::Destroy(popups->popupObject.get());
            // Cleared along with the destroy, so that a later questionYes or closeQuestion finds
            // no question.
            popups->popupObject = nullptr;
        }
    };
    h.draw = [] {
        if (GachaCtr* gacha = OpenGachaScreen())
            gacha->GachaTutorial();
    };
    h.drawRunning = [] {
        GachaCtr* gacha = OpenGachaScreen();
        return gacha && gacha->isGacha;
    };
    return h;
}

void GachaTutorialCtr::FindWidgets() {
    TutorialPopupCtr::FindWidgets();
    gachaButtonHighlight = engine::kit::Child(gameObject(), "Contents/Phase_1/GachaButtonHighlight");
    premiumButtonHighlight = engine::kit::Child(gameObject(), "Contents/Phase_1/PremiumGachaButtonHighlight");
    gachaOnButtonHighlight = engine::kit::Child(gameObject(), "Contents/Phase_1/GachaOnButtonHighlight");
    confirmButtonHighlight = engine::kit::Child(gameObject(), "Contents/Phase_1/GachaConfirmButtonHighlight");
    Show(gachaButtonHighlight, false);
    if (panel)
        panel->SetAlpha(0);
}

void GachaTutorialCtr::Popup(const r_tutorial& row, int step, TransformGetter gachaButton,
                             EndAction endAction) {
    // Checked before the getter is stored, so a second call on an open popup leaves the running
    // tutorial's button alone.
    if (isOpen())
        return;
    gachaButton_ = std::move(gachaButton);
    TutorialPopupCtr::Popup(row, step, std::move(endAction));
}

void GachaTutorialCtr::OnPopup() {
    transform()->SetLocalPosition({0, 0, 0});
    if (panel)
        panel->SetAlpha(1);
    if (tutorial_.tutorial_id == kTutorialId) {
        if (!Named(popupStep_))
            return CloseUnstarted();
        step_ = static_cast<Step>(popupStep_);
    }
    NextStep(nullptr);
}

// Called after step_ has moved on, so the number kept is the step that the next touch performs,
// not the one now on screen.
void GachaTutorialCtr::KeepStep() {
    UserDataManager* users = UserDataManager::Ins();
    if (users && users->userData)
        users->userData->tutorial2 = static_cast<int>(step_);
}

void GachaTutorialCtr::NextStep(GameObject*) {
    if (isTyping()) {
        SkipTyping();
        return;
    }
    // step_ names the step to perform now, and each case but the last sets its successor first.
    // From a fresh start the touches take it through 1, 2, 3, 5, 6 and 7; the values kept in the
    // user data are 3, 5, 6 and 7, since START does not call KeepStep.
    switch (step_) {
        case Step::START:
            step_ = Step::GACHA_BUTTON;
            ShowGuideLine(1, 530.0f);
            break;
        case Step::GACHA_BUTTON:
            step_ = Step::GACHA_INFO;
            KeepStep();
            Track(gachaButtonHighlight, gachaButton_ ? gachaButton_() : nullptr);
            Show(gachaButtonHighlight, true);
            // The touch anywhere is emptied, so that only the highlighted button leads on; the
            // next step gives it back with Advance(goCollider).
            SetColliderAction({});
            Advance(gachaButtonHighlight);
            break;
        case Step::GACHA_INFO:
            step_ = Step::GACHA;
            KeepStep();
            if (hooks.openGacha)
                hooks.openGacha();
            Show(gachaButtonHighlight, false);
            engine::kit::OnClick(gachaButtonHighlight, {});
            ShowGuideLine(2, 580.0f);
            Advance(goCollider);
            break;
        case Step::GACHA:
            step_ = Step::GACHA_CONFIRM;
            KeepStep();
            Click();
            Show(goCharacter, false);
            Show(premiumButtonHighlight, false);
            Track(gachaOnButtonHighlight, hooks.drawButton ? hooks.drawButton() : nullptr);
            Show(gachaOnButtonHighlight, true);
            // The touch anywhere keeps its handler from the line before, so it advances too.
            Advance(gachaOnButtonHighlight);
            break;
        case Step::GACHA_CONFIRM: {
            step_ = Step::GACHA_ON;
            KeepStep();
            Show(gachaOnButtonHighlight, false);
            if (panel) {
                // Raised while the question is open; the GACHA_ON step puts both values back to
                // 110.
                panel->SetDepth(400);
                panel->sortingOrder = 400;
            }
            SetColliderAction({});
            engine::kit::OnClick(gachaOnButtonHighlight, {});
            // The gacha screen's own checks may refuse the draw: with no question to point at, the
            // popup must not stay over the screen with nothing to touch.
            if (!hooks.openQuestion || !hooks.openQuestion())
                return Leave();
            Track(confirmButtonHighlight, hooks.questionYes ? hooks.questionYes() : nullptr);
            // Hidden first, then shown by the coroutine after a delay of 0.2.
            Show(confirmButtonHighlight, false);
            StartCoroutine(ShowAfter(confirmButtonHighlight, 0.2f));
            Advance(confirmButtonHighlight);
            break;
        }
        case Step::GACHA_ON:
            Click();
            // step_ stays at GACHA_ON from here on, so both handlers are emptied before the draw:
            // another touch reaching this case would start the draw again.
            SetColliderAction({});
            engine::kit::OnClick(confirmButtonHighlight, {});
            Show(confirmButtonHighlight, false);
            // The question's own yes button is never pressed by this step. The question is taken
            // down and the draw goes through its own hook.
            if (hooks.closeQuestion)
                hooks.closeQuestion();
            SetDim(0);
            if (panel) {
                panel->SetDepth(110);
                panel->sortingOrder = 110;
            }
            if (hooks.draw)
                hooks.draw();
            // Started after the draw, because AfterDraw ends as soon as no draw is running; the
            // other way round it could hide the popup before the draw began.
            StartCoroutine(AfterDraw());
            break;
        default:
            break;
    }
}

// An empty drawRunning hook or a gacha screen that has gone counts as finished, so the wait cannot
// hang on either.
engine::Routine GachaTutorialCtr::AfterDraw() {
    // The draw's reply reports the tutorial done; whatever it was, nothing of the popup stays.
    engine::WaitUntil over([this] { return !hooks.drawRunning || !hooks.drawRunning(); });
    co_await over;
    Leave();
}

void GachaTutorialCtr::Leave() {
    if (panel)
        panel->SetAlpha(0);
    gameObject()->SetActive(false);
}
