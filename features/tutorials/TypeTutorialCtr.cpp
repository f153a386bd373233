/*
 * Walks the player through a twelve-step tutorial that spans two scenes. OnPopup completes the
 * hooks, takes the starting step from popupStep_ and calls NextStep, which touches then call
 * again. step_ names the step the next call will perform, so a case usually moves it on and
 * records it before changing the screen. The lobby part ends by loading the card inventory, where
 * a popup opened with the recorded step goes on. CARD_SETTING ends in OnClickEnd, which reports
 * the tutorial done.
 */
#include "features/tutorials/TypeTutorialCtr.h"

#include <utility>

#include "app/lobby/QuickMoveSet_Ctr.h"
#include "app/scene/SceneManager.h"
#include "app/tutorial/TutorialSteps.h"
#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIPanel.h"
#include "units/UnitDataManager.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/cardinven/CardListPageCtr.h"
#include "units/cardinven/HeroDeckMainPage_Ctr.h"
#include "units/widgets/UnitCardCtr.h"

using engine::GameObject;
using namespace tutorial_steps;

namespace {

constexpr float kLineHeight = 580.0f;

// The step reached is kept on the account's record, so the next scene can go on from it.
void KeepStep(TypeTutorialCtr::Step step) {
    // With no user manager or no record the step is not kept, but the tutorial still runs on in
    // this scene.
    UserDataManager* users = UserDataManager::Ins();
    if (users && users->userData)
        users->userData->tutorial2 = static_cast<int>(step);
}

// Tells whether a number is a Step value, START (1) to CARD_SETTING (12), before OnPopup casts it.
// The range must change with the enum.
bool Named(int value) {
    return value >= 1 && value <= 12;
}

}  // namespace

// The lambdas capture nothing and look up their screen on each call, so the set can be built
// before that screen exists. While it is missing, getters give null and actions do nothing.
TypeTutorialCtr::Hooks TypeTutorialCtr::ScreenHooks() {
    Hooks h;
    h.deckButton = []() -> engine::Transform* {
        QuickMoveSet_Ctr* bar = QuickMoveSet_Ctr::Get();
        return bar ? bar->GetDeckButtonPos() : nullptr;
    };
    h.openCardInven = [] {
        if (SceneManager* scene = SceneManager::Ins())
            scene->LoadScene("CardInvenScene");
    };
    h.teamButton = []() -> engine::Transform* {
        CardInvenSceneManager* scene = CardInvenSceneManager::Ins();
        CardListPageCtr* list = scene ? scene->cardListPageCtr() : nullptr;
        return list ? list->GetTeamButtonTrn() : nullptr;
    };
    h.openDeckPage = [](GameObject* touched) {
        CardInvenSceneManager* scene = CardInvenSceneManager::Ins();
        if (CardListPageCtr* list = scene ? scene->cardListPageCtr() : nullptr)
            list->DeckSettingPageOpen(touched);
    };
    h.guideUnitCard = []() -> engine::Transform* {
        CardInvenSceneManager* scene = CardInvenSceneManager::Ins();
        HeroDeckMainPage_Ctr* deck = scene ? scene->heroDeckMainPageCtr() : nullptr;
        return deck ? deck->TutorialCardTrn() : nullptr;
    };
    h.putGuideUnit = [] {
        CardInvenSceneManager* scene = CardInvenSceneManager::Ins();
        if (HeroDeckMainPage_Ctr* deck = scene ? scene->heroDeckMainPageCtr() : nullptr)
            deck->TutorialCardSetting();
    };
    h.saveDeck = [] {
        if (CardInvenSceneManager* scene = CardInvenSceneManager::Ins())
            scene->TutorialDeckSave();
    };
    // Draws the first listed unit whose id is kGuideUnitId. False means no unit data, no card
    // object or no such unit; NextStep ignores the result and shows the card either way.
    h.fillGuideCard = [](GameObject* card) {
        UnitDataManager* units = UnitDataManager::Ins();
        if (!units || !card)
            return false;
        auto* widget = card->GetComponent<UnitCardCtr>();
        if (!widget)
            widget = card->AddComponent<UnitCardCtr>();
        for (const p_unit& unit : units->p_Unit_List) {
            if (unit.unit_id != kGuideUnitId)
                continue;
            widget->Update_Player_R_Card(&unit, true);
            return true;
        }
        return false;
    };
    return h;
}

void TypeTutorialCtr::FindWidgets() {
    TutorialPopupCtr::FindWidgets();
    branchPopupInfo = engine::kit::Child(gameObject(), "Contents/BranchPopupInfo");
    attributePopupInfo = engine::kit::Child(gameObject(), "Contents/AttributePopupInfo");
    deckButton = engine::kit::Child(gameObject(), "Contents/DeckButton");
    deckSettingButton = engine::kit::Child(gameObject(), "Contents/DeckSettingButton");
    unitCard = engine::kit::Child(gameObject(), "Contents/PF_UnitCard_R");
    if (panel)
        panel->SetAlpha(0);
}

void TypeTutorialCtr::Popup(const r_tutorial& row, int step, Hooks hooks, EndAction endAction) {
    if (isOpen())
        return;
    // Stored ahead of the base Popup so that OnPopup finds the starter's hooks, and after the
    // isOpen test so that a running tutorial keeps its own.
    hooks_ = std::move(hooks);
    TutorialPopupCtr::Popup(row, step, std::move(endAction));
}

void TypeTutorialCtr::OnPopup() {
    // What the starter did not give comes from the screens themselves.
    const Hooks screen = ScreenHooks();
    // Generic because the hooks differ in function type. Only an empty hook is replaced: a starter
    // that gives just deckButton keeps it and gets the other seven from the screens.
    auto fill = [](auto& mine, const auto& theirs) {
        if (!mine)
            mine = theirs;
    };
    fill(hooks_.deckButton, screen.deckButton);
    fill(hooks_.openCardInven, screen.openCardInven);
    fill(hooks_.teamButton, screen.teamButton);
    fill(hooks_.openDeckPage, screen.openDeckPage);
    fill(hooks_.guideUnitCard, screen.guideUnitCard);
    fill(hooks_.putGuideUnit, screen.putGuideUnit);
    fill(hooks_.saveDeck, screen.saveDeck);
    fill(hooks_.fillGuideCard, screen.fillGuideCard);
    transform()->SetLocalPosition({0, 0, 0});
    if (panel)
        panel->SetAlpha(1);
    // For another tutorial's row step_ keeps its value, START on a fresh object. For this one, a
    // step such as 0 or 13 closes the popup before NextStep can run.
    if (tutorial_.tutorial_id == kTutorialId) {
        if (!Named(popupStep_))
            return CloseUnstarted();
        step_ = static_cast<Step>(popupStep_);
    }
    NextStep(nullptr);
}

void TypeTutorialCtr::Line(int order) {
    ShowGuideLine(order, kLineHeight);
}

// Lays the highlight over the target and moves the touch to it: the collider loses its action, so
// touching beside the highlight does not advance. The target is looked up now, so its screen must
// already be there. A null highlight changes nothing, the collider included.
void TypeTutorialCtr::Point(GameObject* highlight, const TransformGetter& target) {
    if (!highlight)
        return;
    Track(highlight, target ? target() : nullptr);
    Show(highlight, true);
    SetColliderAction({});
    Advance(highlight);
}

void TypeTutorialCtr::NextStep(GameObject* touched) {
    // A touch while the line is being typed only completes the line; step_ stays, and another
    // touch is needed to go on.
    if (isTyping()) {
        SkipTyping();
        return;
    }
    switch (step_) {
        case Step::START:
            step_ = Step::BRANCH_POPUP;
            KeepStep(step_);
            Line(1);
            Advance(goCollider);
            break;
        case Step::BRANCH_POPUP:
            step_ = Step::ATTRIBUTE_POPUP_1;
            KeepStep(step_);
            Click();
            Line(2);
            Show(branchPopupInfo, true);
            break;
        case Step::ATTRIBUTE_POPUP_1:
            // The fourth line belongs to the deck page: the lobby goes on to the deck button.
            step_ = Step::CARDINVENSCENE_TOUCH;
            KeepStep(step_);
            Click();
            Line(3);
            Show(branchPopupInfo, false);
            Show(attributePopupInfo, true);
            break;
        // No other case moves here, so this runs only when the popup opens at step 4. The route is
        // then 4, 5, 6, joining the usual one at CARDINVENSCENE_TOUCH.
        case Step::ATTRIBUTE_POPUP_2:
            step_ = Step::DECKSETTING_START;
            KeepStep(step_);
            Click();
            Line(4);
            break;
        case Step::DECKSETTING_START:
            step_ = Step::CARDINVENSCENE_TOUCH;
            KeepStep(step_);
            Click();
            Line(4);
            Show(attributePopupInfo, false);
            break;
        case Step::CARDINVENSCENE_TOUCH:
            step_ = Step::CARDINVENSCENE_MOVE;
            KeepStep(step_);
            Click();
            // Needed after ATTRIBUTE_POPUP_1, which leaves this panel showing; after
            // DECKSETTING_START it is already hidden.
            Show(attributePopupInfo, false);
            Show(goCharacter, false);
            Point(deckButton, hooks_.deckButton);
            break;
        case Step::CARDINVENSCENE_MOVE:
            // Step 8 is recorded before the load is asked for, so the next scene finds it and
            // starts at the team button.
            step_ = Step::DECKSETTING_BUTTON;
            KeepStep(step_);
            Show(deckButton, false);
            if (hooks_.openCardInven)
                hooks_.openCardInven();
            break;
        case Step::DECKSETTING_BUTTON:
            step_ = Step::DECKSETTING_INFO_1;
            KeepStep(step_);
            Point(deckSettingButton, hooks_.teamButton);
            break;
        case Step::DECKSETTING_INFO_1:
            step_ = Step::DECKSETTING_INFO_2;
            KeepStep(step_);
            // The page gets the highlight as the touched object, not `touched`. Point had emptied
            // the collider, so Advance below gives it back its touch for the text lines.
            if (hooks_.openDeckPage)
                hooks_.openDeckPage(deckSettingButton);
            Show(deckSettingButton, false);
            Line(4);
            Advance(goCollider);
            break;
        case Step::DECKSETTING_INFO_2:
            step_ = Step::DECKSETTING_INFO_3;
            KeepStep(step_);
            Line(5);
            break;
        case Step::DECKSETTING_INFO_3:
            // Not recorded: the record stays at 11, so a popup reopened from it shows the card
            // again and does not go straight to saving.
            step_ = Step::CARD_SETTING;
            Click();
            if (unitCard && hooks_.fillGuideCard)
                hooks_.fillGuideCard(unitCard);
            if (unitCard)
                unitCard->transform()->SetLocalScale({1.425f, 1.425f, 1.425f});
            Show(goCharacter, false);
            Point(unitCard, hooks_.guideUnitCard);
            break;
        case Step::CARD_SETTING:
            Show(unitCard, false);
            // The unit goes in before the save, so that the saved deck includes it.
            if (hooks_.putGuideUnit)
                hooks_.putGuideUnit();
            if (hooks_.saveDeck)
                hooks_.saveDeck();
            OnClickEnd(touched);
            break;
        default:
            break;
    }
}

void TypeTutorialCtr::OnClickEnd(GameObject* touched) {
    if (isTyping()) {
        SkipTyping();
        return;
    }
    if (panel)
        panel->SetAlpha(0);
    Show(goCharacter, false);
    // The end action opens the tutorial then due, so it waits until the server holds the step.
    EndAction then = std::exchange(endAction_, {});
    TutorialPopupCtr::OnClickEnd(touched);
    RecordTutorialDone(std::move(then));
}
