/*
 * Supplies the fixed data of five feature tutorials and the step logic that two of them share.
 * Each concrete class only returns a Shape; PagedFeatureTutorial reads it to find its panels,
 * check the starting step and choose what a touch does. OnPopup shows the first line through
 * NextStep, later touches call NextStep again, and the last line hands the touch to OnClickEnd.
 */
#include "features/tutorials/FeatureTutorials.h"

#include <optional>
#include <string>

#include "app/tutorial/TutorialSteps.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIPanel.h"

using engine::kit::WhileAlive;

// The static is built on the first call, so the returned reference stays valid afterwards.
const OneLineFeatureTutorial::Shape& SupplyTutorial::shape() const {
    static const Shape s{kTutorialId, "Popup", true};
    return s;
}

const OneLineFeatureTutorial::Shape& ProduceTutorial::shape() const {
    static const Shape s{kTutorialId, "Popup", true};
    return s;
}

const OneLineFeatureTutorial::Shape& IncubateTutorial::shape() const {
    static const Shape s{kTutorialId, "Popup", true};
    return s;
}

const PagedFeatureTutorial::Shape& LimitBreakTutorial::shape() const {
    static const Shape s{kTutorialId, 2, "LimitBreakLevel", nullptr, true};
    return s;
}

const PagedFeatureTutorial::Shape& LinkTutorial::shape() const {
    static const Shape s{kTutorialId, 3, "LinkPopup", "LinkPopup2", false};
    return s;
}

void PagedFeatureTutorial::FindWidgets() {
    TutorialPopupCtr::FindWidgets();
    const std::string panels = "Contents/Phase_1/";
    infoPopup = engine::kit::Child(gameObject(), panels + shape().infoPopup);
    if (shape().infoPopup2)
        infoPopup2 = engine::kit::Child(gameObject(), panels + shape().infoPopup2);
    if (panel)
        panel->SetAlpha(0);
}

void PagedFeatureTutorial::OnPopup() {
    transform()->SetLocalPosition({0, 0, 0});
    if (panel)
        panel->SetAlpha(1);
    // Without a matching id step_ keeps its current value, 1 on a fresh object.
    if (tutorial_.tutorial_id == shape().tutorialId)
        step_ = popupStep_;
    if (step_ < 1 || step_ > shape().lines)
        return CloseUnstarted();
    NextStep(nullptr);
}

void PagedFeatureTutorial::NextStep(engine::GameObject*) {
    // A touch during typing is used up here, so step_ does not move and no line is skipped.
    if (isTyping()) {
        SkipTyping();
        return;
    }
    const Shape& s = shape();
    const int line = step_;
    if (line < 1 || line > s.lines)
        return;
    if (line > 1)
        tutorial_steps::Click();
    if (line == s.lines && s.infoPopup2) {
        tutorial_steps::Show(infoPopup, false);
        tutorial_steps::Show(infoPopup2, true);
    }
    // The first line at its height; the others where the guide stands.
    ShowGuideLine(line, line == 1 ? std::optional<float>(580.0f) : std::nullopt, s.face);
    if (line == 1)
        tutorial_steps::Show(infoPopup, true);
    // With three lines step_ goes 1, 2, 3 and stays at 3: the last line replaces the touch handler
    // instead, so the next touch goes to OnClickEnd.
    if (line < s.lines) {
        step_ = line + 1;
        Advance(goCollider);
    } else {
        SetColliderAction(
            WhileAlive(this, [](PagedFeatureTutorial* me, engine::GameObject* g) { me->OnClickEnd(g); }));
    }
}

void PagedFeatureTutorial::OnClickEnd(engine::GameObject* touched) {
    // Ended already: the report is not sent again.
    if (!isOpen())
        return;
    if (isTyping()) {
        SkipTyping();
        return;
    }
    RecordTutorialDone();
    TutorialPopupCtr::OnClickEnd(touched);
}
