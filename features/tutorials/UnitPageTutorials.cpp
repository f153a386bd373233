/*
 * Drives three tutorials that lay highlights over the unit page's controls and perform those
 * controls through hooks. Each OnPopup passes its step range to StartAt and, if that accepts the
 * step, calls NextStep; bound touches then call it again. A case usually sets step_ to the
 * following step first, then clears the last highlight, performs the control it stood for and
 * points at the next one. Order matters inside a case, since a control may open the popup that
 * holds the next target. Nothing here writes the step to the account's record.
 */
#include "features/tutorials/UnitPageTutorials.h"

#include <string>

#include "app/popup/PopUpManager.h"
#include "app/tutorial/TutorialSteps.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "units/InvenDataManager.h"
#include "units/detail/UnitInfoPageCtr.h"
#include "units/equip/PF_EquipCtr.h"

using engine::GameObject;
using engine::Transform;
using namespace tutorial_steps;

namespace {

// Both overloads pass null through, so a missing page or widget becomes a null target instead of a
// crash. In the calls below the conditional expression gives nullptr the getter's pointer type,
// which is what selects the overload.
Transform* Of(GameObject* go) {
    return go ? go->transform() : nullptr;
}
Transform* Of(engine::Component* c) {
    return c ? c->transform() : nullptr;
}

// Runs `act` on the card inventory's unit page when there is one.
template <class F>
void OnPage(F act) {
    // The page is looked up on every call and `act` is skipped when there is none. Nothing is
    // returned, so the getters below do their own lookup.
    if (UnitInfoPageCtr* page = UnitInfoPageCtr::OfScene())
        act(*page);
}

}  // namespace

// Builds hooks that hold no page or popup pointer: each finds its object when called. A set made
// along with the tutorial therefore works with a page that appears later, and tests can replace
// single members.
UnitPageTutorialHooks UnitPageTutorialHooks::Page() {
    UnitPageTutorialHooks h;
    h.itemCount = [](int itemId) {
        InvenDataManager* inven = InvenDataManager::Ins();
        return inven ? inven->inventroyItemCount(itemId) : 0;
    };
    // Null while there is no question to answer; WaitConfirmPopup polls this until it gives a
    // transform.
    h.questionYes = []() -> Transform* {
        PopUpManager* popups = PopUpManager::Instance();
        return popups ? Of(engine::kit::Child(popups->popupObject.get(), "CommonPopUp/yes_button")) : nullptr;
    };
    h.closeQuestion = [] {
        PopUpManager* popups = PopUpManager::Instance();
        if (popups && popups->popupObject) {
            engine::Object::Destroy(popups->popupObject.get());
            // Cleared along with the Destroy so that the manager does not go on pointing at the
            // destroyed question, and a second call finds nothing to close.
            popups->popupObject = nullptr;
        }
    };
    h.materialSlot = []() -> Transform* {
        return Of(UnitInfoPageCtr::OfScene() ? UnitInfoPageCtr::OfScene()->GetMaterialTrn() : nullptr);
    };
    h.enhanceButton = []() -> Transform* {
        return Of(UnitInfoPageCtr::OfScene() ? UnitInfoPageCtr::OfScene()->GetEnhanceButtonTrn() : nullptr);
    };
    h.selectMaterial = [] { OnPage([](UnitInfoPageCtr& p) { p.MaterialSelect(); }); };
    h.pressEnhance = [] { OnPage([](UnitInfoPageCtr& p) { p.UnitEnhanceButton(); }); };
    h.enhance = [] { OnPage([](UnitInfoPageCtr& p) { p.UnitEnhance(); }); };
    h.tutorialEquip = []() -> PF_EquipCtr* {
        return UnitInfoPageCtr::OfScene() ? UnitInfoPageCtr::OfScene()->TutorielEquip() : nullptr;
    };
    h.openSelectPopup = [](const p_equip& piece) {
        // Capturing `piece` by reference is enough because OnPage runs the lambda before it
        // returns.
        OnPage([&piece](UnitInfoPageCtr& p) { p.TutorialSelectPopupOpen(piece); });
    };
    h.equipButton = []() -> Transform* {
        return Of(UnitInfoPageCtr::OfScene() ? UnitInfoPageCtr::OfScene()->TutorialEquipWearBtnTrn()
                                             : nullptr);
    };
    h.wear = [] { OnPage([](UnitInfoPageCtr& p) { p.TutorialEquipWear(); }); };
    h.weaponSlot = []() -> PF_EquipCtr* {
        return UnitInfoPageCtr::OfScene() ? UnitInfoPageCtr::OfScene()->TutorialWearEquip() : nullptr;
    };
    h.selectPopupIcon = []() -> Transform* {
        return Of(UnitInfoPageCtr::OfScene() ? UnitInfoPageCtr::OfScene()->TutorialEquipTrn() : nullptr);
    };
    h.optionList = []() -> Transform* {
        return Of(UnitInfoPageCtr::OfScene() ? UnitInfoPageCtr::OfScene()->TutorialWearEquipOptionTrn()
                                             : nullptr);
    };
    h.selectEnhanceButton = []() -> Transform* {
        return Of(UnitInfoPageCtr::OfScene() ? UnitInfoPageCtr::OfScene()->TutorialSelectPopupEnhanceBtnTrn()
                                             : nullptr);
    };
    h.firstMaterial = []() -> Transform* {
        return Of(UnitInfoPageCtr::OfScene() ? UnitInfoPageCtr::OfScene()->TutorialEnhanceMatrialTrn()
                                             : nullptr);
    };
    h.enhancePopupButton = []() -> Transform* {
        return Of(UnitInfoPageCtr::OfScene() ? UnitInfoPageCtr::OfScene()->TutorialEnhanceBtnTrn() : nullptr);
    };
    h.pressSelectEnhance = [] { OnPage([](UnitInfoPageCtr& p) { p.TutorialClickEnhanceBtn(nullptr); }); };
    h.addMaterial = [] { OnPage([](UnitInfoPageCtr& p) { p.TutorialEnhanceMatrerialAdd(); }); };
    h.pressEnhancePopup = [](GameObject* by) {
        OnPage([by](UnitInfoPageCtr& p) { p.TutorialEquipEnhacne(by); });
    };
    return h;
}

// ---- shared moves -----------------------------------------------------------------------------------

void UnitPageTutorial::Point(GameObject* highlight, Transform* target, float after) {
    Track(highlight, target);
    if (after > 0) {
        Show(highlight, false);
        StartCoroutine(ShowAfter(highlight, after));
    } else {
        Show(highlight, true);
    }
}

// Reuses the copy's icon component or adds one, then draws the piece held by `from`. With no
// source, or a source without a piece, init gets null, so a piece left from an earlier fill is not
// passed on.
void UnitPageTutorial::FillCopy(GameObject* copy, const PF_EquipCtr* from) {
    if (!copy)
        return;
    auto* icon = copy->GetComponent<PF_EquipCtr>();
    if (!icon)
        icon = copy->AddComponent<PF_EquipCtr>();
    const p_equip* piece = from && from->P_equip() ? &*from->P_equip() : nullptr;
    icon->init(piece, {});
}

engine::Routine UnitPageTutorial::GoAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    gameObject()->SetActive(false);
}

// Shows the panel and settles the first step; false means the popup was closed and NextStep must
// not be called. popupStep_ counts only when the row is this tutorial's. Otherwise `step` keeps
// the caller's value, which is 0 on a fresh popup and so falls below a `first` of 1. With a range
// of 1 to 4, step 4 starts and step 5 closes.
bool UnitPageTutorial::StartAt(int tutorialId, int first, int last, int& step) {
    transform()->SetLocalPosition({0, 0, 0});
    if (panel)
        panel->SetAlpha(1);
    if (tutorial_.tutorial_id == tutorialId)
        step = popupStep_;
    if (step < first || step > last) {
        CloseUnstarted();
        return false;
    }
    return true;
}

// ---- unit enhancement -------------------------------------------------------------------------------

void CharacterEnhanceTutorialCtr::FindWidgets() {
    TutorialPopupCtr::FindWidgets();
    characterEnhanceInfo = engine::kit::Child(gameObject(), "Contents/CharacterEnhanceInfo");
    materialHighlight = engine::kit::Child(gameObject(), "Contents/Material");
    enhanceButtonHighlight = engine::kit::Child(gameObject(), "Contents/ButtonEnhance");
    confirmHighlight = engine::kit::Child(gameObject(), "Contents/Confirm");
    if (panel)
        panel->SetAlpha(0);
}

void CharacterEnhanceTutorialCtr::OnPopup() {
    if (StartAt(kTutorialId, 1, 6, step_))
        NextStep(nullptr);
}

// Writes chosen over owned, so with three in the inventory the label goes from "0/3" to "1/3". The
// owned count is read afresh each time and is not reduced by the choice.
void CharacterEnhanceTutorialCtr::CountLabel(int chosen) {
    const int owned = hooks.itemCount ? hooks.itemCount(kMaterialItem) : 0;
    engine::kit::SetLabel(materialHighlight, "Count/Label",
                          std::to_string(chosen) + "/" + std::to_string(owned));
}

void CharacterEnhanceTutorialCtr::NextStep(GameObject*) {
    if (isTyping()) {
        SkipTyping();
        return;
    }
    switch (step()) {
        // step_ is left at START, so a further call would show the same line again. DRINK_INFO is
        // reached only by a popup opened at step 2.
        case Step::START:
            // Over the battle result: the line stays until the scene changes.
            ShowGuideLine(1, 530.0f);
            break;
        case Step::DRINK_INFO:
            step_ = static_cast<int>(Step::MATERIAL_SELECT);
            Show(characterEnhanceInfo, true);
            CountLabel(0);
            ShowGuideLine(2, 580.0f);
            Advance(goCollider);
            break;
        case Step::MATERIAL_SELECT:
            step_ = static_cast<int>(Step::ENHANCEBUTTON);
            Click();
            Show(characterEnhanceInfo, false);
            Show(goCharacter, false);
            Point(materialHighlight, hooks.materialSlot ? hooks.materialSlot() : nullptr);
            // With the collider's action gone, only a touch on the highlight goes on, so the
            // player has to touch the material.
            SetColliderAction({});
            Advance(materialHighlight);
            break;
        case Step::ENHANCEBUTTON:
            step_ = static_cast<int>(Step::CONFIRM);
            Click();
            // The touch landed on the highlight and not on the slot beneath, so the hook selects
            // the material in its place. The highlight is then hidden and unbound before the next
            // one takes over.
            if (hooks.selectMaterial)
                hooks.selectMaterial();
            CountLabel(1);
            Show(materialHighlight, false);
            engine::kit::OnClick(materialHighlight, {});
            Point(enhanceButtonHighlight, hooks.enhanceButton ? hooks.enhanceButton() : nullptr);
            Advance(enhanceButtonHighlight);
            break;
        case Step::CONFIRM:
            // One press: the question is awaited, not asked again.
            engine::kit::OnClick(enhanceButtonHighlight, {});
            if (hooks.pressEnhance)
                hooks.pressEnhance();
            // step_ stays at CONFIRM until the question is there; the coroutine moves it on. With
            // the click removed above, a second touch on the button cannot start another wait.
            StartCoroutine(WaitConfirmPopup());
            break;
        case Step::ENHANCE_ON:
            Click();
            engine::kit::OnClick(confirmHighlight, {});
            // The highlight stands in for the yes button: the enhancement is called directly and
            // the question, whose own button was not pressed, is taken down afterwards.
            if (hooks.enhance)
                hooks.enhance();
            if (hooks.closeQuestion)
                hooks.closeQuestion();
            SetDim(0);
            Show(confirmHighlight, false);
            gameObject()->SetActive(false);
            break;
    }
}

engine::Routine CharacterEnhanceTutorialCtr::WaitConfirmPopup() {
    // The condition also tests that the hook is set, which is why questionYes can be called below
    // without a check. The enhance highlight stays in view during the wait and is swapped for the
    // confirm highlight once the yes button exists.
    engine::WaitUntil asked([this] { return hooks.questionYes && hooks.questionYes() != nullptr; });
    co_await asked;
    step_ = static_cast<int>(Step::ENHANCE_ON);
    Show(enhanceButtonHighlight, false);
    Point(confirmHighlight, hooks.questionYes(), 0.2f);
    Advance(confirmHighlight);
}

// ---- equipment wear ---------------------------------------------------------------------------------

void EquipmentWearTutorial::FindWidgets() {
    TutorialPopupCtr::FindWidgets();
    equipCopy = engine::kit::Child(gameObject(), "Contents/Equip");
    equipButtonHighlight = engine::kit::Child(gameObject(), "Contents/Equip_Btn");
    if (panel)
        panel->SetAlpha(0);
}

void EquipmentWearTutorial::OnPopup() {
    if (StartAt(kTutorialId, 1, 4, step_))
        NextStep(nullptr);
}

void EquipmentWearTutorial::NextStep(GameObject*) {
    if (isTyping()) {
        SkipTyping();
        return;
    }
    // Taken up front because the delayed cases hand it to BindAfter, which attaches it to the
    // highlight when the delay is over.
    const Touch next = StepTouch();
    switch (step()) {
        case Step::START:
            ShowGuideLine(1, 530.0f);
            break;
        case Step::EQUIP_TOUCH: {
            step_ = static_cast<int>(Step::BUTTON_EQUIP_WEAR);
            // The cell may be null: the copy is then filled with no piece and the highlight gets
            // no target.
            PF_EquipCtr* cell = hooks.tutorialEquip ? hooks.tutorialEquip() : nullptr;
            FillCopy(equipCopy, cell);
            Point(equipCopy, Of(cell), 0.1f);
            StartCoroutine(BindAfter(equipCopy, 0.1f, next));
            break;
        }
        case Step::BUTTON_EQUIP_WEAR: {
            step_ = static_cast<int>(Step::EQUIP_WEAR);
            Show(equipCopy, false);
            // The piece comes from the copy filled in EQUIP_TOUCH, so the popup opens for the one
            // the player was shown. It has to open before equipButton is asked for, since that
            // button is on it. A copy without a piece opens nothing.
            auto* icon = equipCopy ? equipCopy->GetComponent<PF_EquipCtr>() : nullptr;
            if (icon && icon->P_equip() && hooks.openSelectPopup)
                hooks.openSelectPopup(*icon->P_equip());
            Point(equipButtonHighlight, hooks.equipButton ? hooks.equipButton() : nullptr, 0.2f);
            engine::kit::OnClick(equipCopy, {});
            StartCoroutine(BindAfter(equipButtonHighlight, 0.2f, next));
            break;
        }
        case Step::EQUIP_WEAR:
            // Unbound before wear() so that a repeated touch cannot ask for the same change twice.
            engine::kit::OnClick(equipButtonHighlight, {});
            if (hooks.wear)
                hooks.wear();
            SetDim(0);
            Show(equipCopy, false);
            Show(equipButtonHighlight, false);
            gameObject()->SetActive(false);
            break;
    }
}

// ---- equipment enhancement --------------------------------------------------------------------------

void EquipmentEnhanceTutorial::FindWidgets() {
    TutorialPopupCtr::FindWidgets();
    equipWearCopy = engine::kit::Child(gameObject(), "Contents/Equip_Wear");
    equipExplainCopy = engine::kit::Child(gameObject(), "Contents/Equip_Explain");
    equipOptionExplain = engine::kit::Child(gameObject(), "Contents/EquipOption_Explain");
    enhanceButtonHighlight = engine::kit::Child(gameObject(), "Contents/Enhance_Btn");
    materialHighlight = engine::kit::Child(gameObject(), "Contents/Material");
    enhanceConfirmHighlight = engine::kit::Child(gameObject(), "Contents/EnhanceBtn");
    if (panel)
        panel->SetAlpha(0);
}

void EquipmentEnhanceTutorial::OnPopup() {
    if (StartAt(kTutorialId, 1, 9, step_))
        NextStep(nullptr);
}

// Gives the collider its touch 0.2 seconds late, matching the delay of the icon highlight in
// WEAREQUIP_EXPLAIN1. Until then the collider has no action, so a quick second touch cannot skip
// the explanation.
engine::Routine EquipmentEnhanceTutorial::BindColliderLater() {
    co_await engine::WaitForSeconds{0.2f};
    Advance(goCollider);
}

void EquipmentEnhanceTutorial::NextStep(GameObject*) {
    if (isTyping()) {
        SkipTyping();
        return;
    }
    const Touch next = StepTouch();
    switch (step()) {
        // Unlike START in the other two tutorials, this one moves on and binds the collider, so
        // the whole sequence can run in one popup.
        case Step::START:
            step_ = static_cast<int>(Step::WEAREQUIP_TOUCH);
            ShowGuideLine(1, 580.0f);
            Advance(goCollider);
            break;
        case Step::WEAREQUIP_TOUCH: {
            step_ = static_cast<int>(Step::WEAREQUIP_EXPLAIN1);
            Click();
            Show(goCharacter, false);
            SetColliderAction({});
            PF_EquipCtr* slot = hooks.weaponSlot ? hooks.weaponSlot() : nullptr;
            FillCopy(equipWearCopy, slot);
            Point(equipWearCopy, Of(slot));
            Advance(equipWearCopy);
            break;
        }
        case Step::WEAREQUIP_EXPLAIN1: {
            step_ = static_cast<int>(Step::WEAREQUIP_EXPLAIN2);
            Show(equipWearCopy, false);
            PF_EquipCtr* slot = hooks.weaponSlot ? hooks.weaponSlot() : nullptr;
            // Clicking the real slot opens the select popup, so selectPopupIcon is asked for only
            // afterwards. `slot` still supplies the piece for the second copy.
            if (slot)
                slot->EquipClick();
            FillCopy(equipExplainCopy, slot);
            Point(equipExplainCopy, hooks.selectPopupIcon ? hooks.selectPopupIcon() : nullptr, 0.2f);
            ShowGuideLine(2, std::nullopt);
            engine::kit::OnClick(equipWearCopy, {});
            StartCoroutine(BindColliderLater());
            break;
        }
        case Step::WEAREQUIP_EXPLAIN2:
            step_ = static_cast<int>(Step::WEAREQUIP_EXPLAIN3);
            Click();
            Show(equipExplainCopy, false);
            SetDim(0);
            Point(equipOptionExplain, hooks.optionList ? hooks.optionList() : nullptr);
            ShowGuideLine(3, 430.0f);
            break;
        case Step::WEAREQUIP_EXPLAIN3:
            step_ = static_cast<int>(Step::WEAREQUIP_ENHANCE_BTN);
            Click();
            ShowGuideLine(4, std::nullopt);
            break;
        case Step::WEAREQUIP_ENHANCE_BTN:
            step_ = static_cast<int>(Step::ENHANCE_MATERIAL_TOUCH);
            Click();
            Show(goCharacter, false);
            Show(equipOptionExplain, false);
            // Puts back the dimming that WEAREQUIP_EXPLAIN2 turned off while the options were
            // explained.
            SetDim(0.5f);
            Point(enhanceButtonHighlight, hooks.selectEnhanceButton ? hooks.selectEnhanceButton() : nullptr);
            SetColliderAction({});
            Advance(enhanceButtonHighlight);
            break;
        case Step::ENHANCE_MATERIAL_TOUCH: {
            step_ = static_cast<int>(Step::EQUIP_ENHANCE);
            Show(enhanceButtonHighlight, false);
            // The enhance popup has to be opened before firstMaterial is looked up, because the
            // material is inside it. The highlight and its touch then both wait 0.2 seconds.
            if (hooks.pressSelectEnhance)
                hooks.pressSelectEnhance();
            engine::kit::OnClick(enhanceButtonHighlight, {});
            Point(materialHighlight, hooks.firstMaterial ? hooks.firstMaterial() : nullptr, 0.2f);
            const int owned = hooks.itemCount ? hooks.itemCount(kMaterialItem) : 0;
            engine::kit::SetLabel(materialHighlight, "Count/Label", "0/" + std::to_string(owned));
            StartCoroutine(BindAfter(materialHighlight, 0.2f, next));
            break;
        }
        case Step::EQUIP_ENHANCE:
            step_ = static_cast<int>(Step::ENHANCE_ON);
            Click();
            Show(materialHighlight, false);
            // The material is added before the button is offered, so the press has something to
            // use. The popup is already open, hence no delay for this highlight.
            if (hooks.addMaterial)
                hooks.addMaterial();
            Point(enhanceConfirmHighlight, hooks.enhancePopupButton ? hooks.enhancePopupButton() : nullptr);
            engine::kit::OnClick(materialHighlight, {});
            Advance(enhanceConfirmHighlight);
            break;
        case Step::ENHANCE_ON:
            Show(enhanceConfirmHighlight, false);
            engine::kit::OnClick(enhanceConfirmHighlight, {});
            // The highlight is passed as the pressing object even though it is already hidden;
            // hiding it does not destroy it.
            if (hooks.pressEnhancePopup)
                hooks.pressEnhancePopup(enhanceConfirmHighlight);
            // The popup object stays active for another 0.2 seconds after the press and is then
            // switched off by the coroutine, where the other two tutorials switch it off at once.
            StartCoroutine(GoAfter(0.2f));
            break;
    }
}
