#include "battle/prep/DungeonTutorials.h"

#include "app/popup/PopUpManager.h"
#include "app/popup/PopupParts.h"
#include "engine/ui/UIPanel.h"

using engine::GameObject;

namespace {

const std::string kPanels = "Contents/Phase_1/";
// Where the guide stands while it explains the station dungeons.
constexpr float kGuideHeight = 580;

void SetShown(const engine::Ref<GameObject>& go, bool shown) {
    if (go)
        go->SetActive(shown);
}

}  // namespace

// ---- DungeonTutorial ------------------------------------------------------------------------------

void DungeonTutorial::FindWidgets() {
    TutorialPopupCtr::FindWidgets();
    info1_ = popup_parts::ChildAt(gameObject(), kPanels + "DungeonInfoPopup");
    info2_ = popup_parts::ChildAt(gameObject(), kPanels + "DungeonInfoPopup2");
    if (panel)
        panel->SetAlpha(0);
}

void DungeonTutorial::OnPopup() {
    transform()->SetLocalPosition({0, 0, 0});
    if (panel)
        panel->SetAlpha(1);
    // The player's second tutorial value says where to begin.
    if (tutorial_.tutorial_id == kTutorialId)
        step_ = static_cast<Step>(popupStep_);
    NextStep(nullptr);
}

void DungeonTutorial::NextStep(GameObject*) {
    if (isTyping()) {
        SkipTyping();
        return;
    }
    engine::Ref<DungeonTutorial> self(this);
    switch (step_) {
        case Step::START:
            step_ = Step::EXPLAIN;
            SetShown(info1_, true);
            SetColliderAction([self](GameObject* g) {
                if (self)
                    self->NextStep(g);
            });
            break;
        case Step::EXPLAIN:
            PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
            SetShown(info1_, false);
            SetShown(info2_, true);
            SetColliderAction([self](GameObject* g) {
                if (self)
                    self->OnClickEnd(g);
            });
            break;
    }
}

void DungeonTutorial::OnClickEnd(GameObject*) {
    if (isTyping()) {
        SkipTyping();
        return;
    }
    // The base's end is not run: this popup has no end action.
    RecordTutorialDone();
}

// ---- Dungeon_NewTutorial --------------------------------------------------------------------------

void Dungeon_NewTutorial::FindWidgets() {
    TutorialPopupCtr::FindWidgets();
    info1_ = popup_parts::ChildAt(gameObject(), kPanels + "DungeonInfoPopup");
    info2_ = popup_parts::ChildAt(gameObject(), kPanels + "DungeonInfoPopup2");
    info3_ = popup_parts::ChildAt(gameObject(), kPanels + "DungeonInfoPopup3");
    if (panel)
        panel->SetAlpha(0);
}

void Dungeon_NewTutorial::OnPopup() {
    transform()->SetLocalPosition({0, 0, 0});
    if (panel)
        panel->SetAlpha(1);
    if (tutorial_.tutorial_id == kTutorialId)
        step_ = static_cast<Step>(popupStep_);
    NextStep(nullptr);
}

void Dungeon_NewTutorial::NextStep(GameObject*) {
    if (isTyping()) {
        SkipTyping();
        return;
    }
    engine::Ref<Dungeon_NewTutorial> self(this);
    switch (step_) {
        case Step::START:
            step_ = Step::EXPLAIN1;
            ShowGuideLine(1, kGuideHeight);
            SetShown(info1_, true);
            SetColliderAction([self](GameObject* g) {
                if (self)
                    self->NextStep(g);
            });
            break;
        case Step::EXPLAIN1:
            step_ = Step::EXPLAIN2;
            PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
            SetShown(info1_, false);
            ShowGuideLine(2, kGuideHeight);
            SetShown(info2_, true);
            break;
        case Step::EXPLAIN2:
            PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
            SetShown(info2_, false);
            ShowGuideLine(3, kGuideHeight);
            SetShown(info3_, true);
            SetColliderAction([self](GameObject* g) {
                if (self)
                    self->OnClickEnd(g);
            });
            break;
    }
}

void Dungeon_NewTutorial::OnClickEnd(GameObject* touched) {
    if (isTyping()) {
        SkipTyping();
        return;
    }
    RecordTutorialDone();
    TutorialPopupCtr::OnClickEnd(touched);
}

// ---- DungeonTutorialCtr_Phase1 --------------------------------------------------------------------

void DungeonTutorialCtr_Phase1::FindWidgets() {
    TutorialPopupCtr::FindWidgets();
    type_ = popup_parts::ChildAt(gameObject(), kPanels + "DungeonType");
    enter_ = popup_parts::ChildAt(gameObject(), kPanels + "DungeonEnter");
    if (panel)
        panel->SetAlpha(0);
}

void DungeonTutorialCtr_Phase1::OnPopup() {
    step_ = Step::START;
    transform()->SetLocalPosition({0, 0, 0});
    if (goCharacter)
        goCharacter->SetActive(false);
    if (panel)
        panel->SetAlpha(1);
    NextStep(nullptr);
}

void DungeonTutorialCtr_Phase1::NextStep(GameObject*) {
    engine::Ref<DungeonTutorialCtr_Phase1> self(this);
    switch (step_) {
        case Step::START:
            step_ = Step::DUNGEON_TYPE;
            SetShown(type_, true);
            SetColliderAction([self](GameObject* g) {
                if (self)
                    self->NextStep(g);
            });
            break;
        case Step::DUNGEON_TYPE:
            step_ = Step::DUNGEON_ENTER;
            SetShown(type_, false);
            SetShown(enter_, true);
            SetColliderAction([self](GameObject* g) {
                if (self)
                    self->OnClickEnd(g);
            });
            break;
        case Step::DUNGEON_ENTER:
            break;
    }
}

void DungeonTutorialCtr_Phase1::OnClickEnd(GameObject* touched) {
    SetShown(enter_, false);
    if (goCharacter)
        goCharacter->SetActive(false);
    if (panel)
        panel->SetAlpha(0);
    TutorialPopupCtr::OnClickEnd(touched);
    engine::Object::Destroy(gameObject());
}
