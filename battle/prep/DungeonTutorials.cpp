/*
 * Steps the dungeon tutorials through their explanation panels. FindWidgets collects the panels
 * and leaves the popup clear, OnPopup makes it visible and calls NextStep once, and from then on
 * the touch action set by TouchRuns drives the steps. The last panel's touch goes to OnClickEnd
 * instead of NextStep, which ends the tutorial.
 */
#include "battle/prep/DungeonTutorials.h"

#include <string>

#include "app/popup/PopUpManager.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIPanel.h"

using engine::GameObject;

namespace {

const std::string kPanels = "Contents/Phase_1/";
// Where the guide stands while it explains the station dungeons.
constexpr float kGuideHeight = 580;

}  // namespace

// ---- DungeonPanelTutorial -------------------------------------------------------------------------

void DungeonPanelTutorial::FindPanels(std::initializer_list<const char*> names) {
    TutorialPopupCtr::FindWidgets();
    panels_.clear();
    // A name without a child still takes a slot, so a panel's index is the position of its name in
    // the list. SetPanelShown skips the empty ones.
    for (const char* name : names)
        panels_.emplace_back(engine::kit::Child(gameObject(), kPanels + name));
    if (panel)
        panel->SetAlpha(0);
}

void DungeonPanelTutorial::ShowAtOrigin() {
    transform()->SetLocalPosition({0, 0, 0});
    if (panel)
        panel->SetAlpha(1);
}

void DungeonPanelTutorial::SetPanelShown(size_t index, bool shown) {
    if (index < panels_.size() && panels_[index])
        panels_[index]->SetActive(shown);
}

// The steps call this first and return when it is true, so a touch during typing finishes the line
// and only the next touch advances.
bool DungeonPanelTutorial::CompleteTyping() {
    if (!isTyping())
        return false;
    SkipTyping();
    return true;
}

// ---- DungeonTutorial ------------------------------------------------------------------------------

void DungeonTutorial::FindWidgets() {
    FindPanels({"DungeonInfoPopup", "DungeonInfoPopup2"});
}

void DungeonTutorial::OnPopup() {
    ShowAtOrigin();
    // The player's second tutorial value says where to begin.
    ResumeAt(kTutorialId, step_);
    NextStep(nullptr);
}

// From START, panel 0 is shown and step_ becomes EXPLAIN; the next touch swaps it for panel 1 and
// hands the touch to OnClickEnd. A player who resumes with step 2 begins at panel 1. Step 0 or 3
// has no case and closes the popup.
void DungeonTutorial::NextStep(GameObject*) {
    if (CompleteTyping())
        return;
    switch (step_) {
        case Step::START:
            step_ = Step::EXPLAIN;
            SetPanelShown(0, true);
            TouchRuns(&DungeonTutorial::NextStep);
            break;
        case Step::EXPLAIN:
            PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
            SetPanelShown(0, false);
            SetPanelShown(1, true);
            TouchRuns(&DungeonTutorial::OnClickEnd);
            break;
        default:
            // A start step that names no panel would cover the screen with nothing to touch.
            CloseUnstarted();
            break;
    }
}

void DungeonTutorial::OnClickEnd(GameObject*) {
    if (CompleteTyping())
        return;
    // The base's end is not run: this popup has no end action.
    RecordTutorialDone();
}

// ---- Dungeon_NewTutorial --------------------------------------------------------------------------

void Dungeon_NewTutorial::FindWidgets() {
    FindPanels({"DungeonInfoPopup", "DungeonInfoPopup2", "DungeonInfoPopup3"});
}

void Dungeon_NewTutorial::OnPopup() {
    ShowAtOrigin();
    ResumeAt(kTutorialId, step_);
    NextStep(nullptr);
}

void Dungeon_NewTutorial::NextStep(GameObject*) {
    if (CompleteTyping())
        return;
    switch (step_) {
        case Step::START:
            step_ = Step::EXPLAIN1;
            ShowGuideLine(1, kGuideHeight);
            SetPanelShown(0, true);
            TouchRuns(&Dungeon_NewTutorial::NextStep);
            break;
        case Step::EXPLAIN1:
            step_ = Step::EXPLAIN2;
            PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
            SetPanelShown(0, false);
            ShowGuideLine(2, kGuideHeight);
            SetPanelShown(1, true);
            break;
        case Step::EXPLAIN2:
            PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
            SetPanelShown(1, false);
            ShowGuideLine(3, kGuideHeight);
            SetPanelShown(2, true);
            // After the last panel a touch must not come back to NextStep, which would show the
            // same panel again, so it goes to the end.
            TouchRuns(&Dungeon_NewTutorial::OnClickEnd);
            break;
        default:
            CloseUnstarted();
            break;
    }
}

void Dungeon_NewTutorial::OnClickEnd(GameObject* touched) {
    if (CompleteTyping())
        return;
    // The tutorial is recorded before the base's end runs. DungeonTutorial stops after the
    // recording, while this one has an end to carry out.
    RecordTutorialDone();
    TutorialPopupCtr::OnClickEnd(touched);
}

// ---- DungeonTutorialCtr_Phase1 --------------------------------------------------------------------

void DungeonTutorialCtr_Phase1::FindWidgets() {
    FindPanels({"DungeonType", "DungeonEnter"});
}

void DungeonTutorialCtr_Phase1::OnPopup() {
    // This variant begins at its first step on every opening and does not read the player's
    // tutorial step. Its steps show no guide line, so the guide is hidden and NextStep has no
    // typing to complete.
    step_ = Step::START;
    transform()->SetLocalPosition({0, 0, 0});
    if (goCharacter)
        goCharacter->SetActive(false);
    if (panel)
        panel->SetAlpha(1);
    NextStep(nullptr);
}

void DungeonTutorialCtr_Phase1::NextStep(GameObject*) {
    switch (step_) {
        case Step::START:
            step_ = Step::DUNGEON_TYPE;
            SetPanelShown(0, true);
            TouchRuns(&DungeonTutorialCtr_Phase1::NextStep);
            break;
        case Step::DUNGEON_TYPE:
            step_ = Step::DUNGEON_ENTER;
            SetPanelShown(0, false);
            SetPanelShown(1, true);
            TouchRuns(&DungeonTutorialCtr_Phase1::OnClickEnd);
            break;
        // Nothing to do here: once the second panel is up, touches go to OnClickEnd.
        case Step::DUNGEON_ENTER:
            break;
    }
}

void DungeonTutorialCtr_Phase1::OnClickEnd(GameObject* touched) {
    SetPanelShown(1, false);
    if (goCharacter)
        goCharacter->SetActive(false);
    if (panel)
        panel->SetAlpha(0);
    TutorialPopupCtr::OnClickEnd(touched);
    // Destroying comes last, after the base's end has used the popup.
    engine::Object::Destroy(gameObject());
}
