/*
 * Runs tutorial popups that say one guide line and record themselves as done on the closing touch.
 * FindWidgets finds the picture parts and leaves the panel transparent; OnPopup then shows it,
 * picks the start step and calls NextStep with no touch. From there touches drive it, and step_
 * decides what a call of NextStep does. The one-line tutorials share a flow fed by shape(), while
 * the exploration tutorial first waits for a touch on a highlight.
 */
#include "world/explore/ExploreTutorials.h"
#include "engine/ui/ScreenKit.h"

#include <string>

#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIPanel.h"

using engine::GameObject;

namespace {

// Keeps its trailing slash because child names are appended directly, giving for example
// "Contents/Phase_1/DrinkInfo".
const std::string kPanels = "Contents/Phase_1/";
constexpr float kLineHeight = 580.0f;

}  // namespace

// ---- the one-line introductions --------------------------------------------------------------------

const OneLineFeatureTutorial::Shape& SimulatorRoomTutorial::shape() const {
    // Static because callers get a reference that must outlive the call.
    static const Shape s{kTutorialId, "DrinkInfo", true};
    return s;
}

const OneLineFeatureTutorial::Shape& LostLibraryTutorial::shape() const {
    static const Shape s{kTutorialId, nullptr, false};
    return s;
}

void OneLineFeatureTutorial::FindWidgets() {
    TutorialPopupCtr::FindWidgets();
    // A null name must not reach the string addition; the lost library has none, so its infoPopup_
    // stays empty.
    if (shape().infoPopup)
        infoPopup_ = engine::kit::Child(gameObject(), kPanels + shape().infoPopup);
    if (panel)
        panel->SetAlpha(0);
}

void OneLineFeatureTutorial::OnPopup() {
    transform()->SetLocalPosition({0, 0, 0});
    if (panel)
        panel->SetAlpha(1);
    // With a matching id, step 1 shows the line, while 0 or 2 ends in CloseUnstarted below.
    if (tutorial_.tutorial_id == shape().tutorialId)
        step_ = static_cast<Step>(popupStep_);
    if (step_ != Step::START)
        return CloseUnstarted();
    NextStep(nullptr);
}

void OneLineFeatureTutorial::NextStep(GameObject*) {
    // A touch during typing is spent on finishing the text; it takes another to move on.
    if (isTyping()) {
        SkipTyping();
        return;
    }
    if (step_ != Step::START)
        return;
    ShowGuideLine(1, kLineHeight, shape().face);
    engine::kit::Show(infoPopup_, true);
    SetColliderAction(
        engine::kit::WhileAlive(this, [](OneLineFeatureTutorial* me, GameObject* g) { me->OnClickEnd(g); }));
}

void OneLineFeatureTutorial::OnClickEnd(GameObject* touched) {
    if (isTyping()) {
        SkipTyping();
        return;
    }
    RecordTutorialDone();
    TutorialPopupCtr::OnClickEnd(touched);
}

// ---- the exploration tutorial ------------------------------------------------------------------------

void ExploreTutorial::Popup(const r_tutorial& row, int step, TransformGetter modeChangeButtonGetter,
                            EndAction endAction) {
    // Returning before the assignment keeps a second call from replacing the getter of the popup
    // already open.
    if (isOpen())
        return;
    modeChangeButtonGetter_ = std::move(modeChangeButtonGetter);
    TutorialPopupCtr::Popup(row, step, std::move(endAction));
}

void ExploreTutorial::FindWidgets() {
    TutorialPopupCtr::FindWidgets();
    highlight_ = engine::kit::Child(gameObject(), kPanels + "ExplorButtonHighlight");
    infoPopup_ = engine::kit::Child(gameObject(), kPanels + "ExplorePopup");
    if (panel)
        panel->SetAlpha(0);
}

void ExploreTutorial::OnPopup() {
    transform()->SetLocalPosition({0, 0, 0});
    if (panel)
        panel->SetAlpha(1);
    // A start step that names no step (a sub-step never written is 0) starts at the beginning rather
    // than leaving a popup no touch can move on.
    if (tutorial_.tutorial_id == kTutorialId)
        step_ = popupStep_ == static_cast<int>(Step::MODE_CHANGE) ? Step::MODE_CHANGE : Step::START;
    NextStep(nullptr);
}

void ExploreTutorial::NextStep(GameObject*) {
    if (isTyping()) {
        SkipTyping();
        return;
    }
    switch (step_) {
        case Step::START: {
            // Advanced before waiting, so the highlight's touch re-enters NextStep in the
            // MODE_CHANGE case. Opened at step 2, the popup goes straight there without that
            // touch.
            step_ = Step::MODE_CHANGE;
            SetDim(0);
            if (GameObject* highlight = highlight_.get()) {
                auto* tracker = highlight->GetComponent<ObjectPosTraker>();
                if (!tracker)
                    tracker = highlight->AddComponent<ObjectPosTraker>();
                // Asked only now, when the highlight needs a position. A getter wins over target
                // even if it returns null.
                engine::Transform* button = modeChangeButtonGetter_ ? modeChangeButtonGetter_()
                                            : target                ? target->transform()
                                                                    : nullptr;
                tracker->Init(button);
                highlight->SetActive(true);
                engine::UIEventListener::Get(highlight)->onClick = engine::kit::WhileAlive(
                    this, [](ExploreTutorial* me, GameObject* g) { me->NextStep(g); });
            }
            break;
        }
        case Step::MODE_CHANGE:
            engine::kit::Show(highlight_, false);
            ShowGuideLine(1, kLineHeight);
            engine::kit::Show(infoPopup_, true);
            // The base end runs the host's action: the mode button's switch happens under the line.
            TutorialPopupCtr::OnClickEnd(highlight_.get());
            SetDim(0.5f);
            SetColliderAction(
                engine::kit::WhileAlive(this, [](ExploreTutorial* me, GameObject* g) { me->OnClickEnd(g); }));
            break;
    }
}

// Only records, unlike the one-line version, whose closing touch also calls the base end.
void ExploreTutorial::OnClickEnd(GameObject*) {
    if (isTyping()) {
        SkipTyping();
        return;
    }
    // The base end already ran with the switch.
    RecordTutorialDone();
}
