#include "battle/prep/DungeonTutorials.h"

#include <algorithm>

#include "app/popup/PopUpManager.h"
#include "app/popup/PopupParts.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/UIPanel.h"

using engine::GameObject;

namespace {

const std::string kPanels = "Contents/Phase_1/";

void SetShown(const engine::Ref<GameObject>& go, bool shown) {
    if (go)
        go->SetActive(shown);
}

// The end both dungeon tutorials share: the popup goes away and the tutorial counts as done, here at
// once and on the server.
void RecordDone(GameObject* popup) {
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    popup->SetActive(false);
    if (UserDataManager* users = UserDataManager::Ins()) {
        users->TutorialProgress({});
        if (users->userData)
            users->userData->tutorial += 1;
    }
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
    RecordDone(gameObject());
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

void Dungeon_NewTutorial::GuideLine(int order) {
    const InitGameManager* holder = InitGameManager::Ins();
    if (!holder)
        return;
    const auto& rows = holder->data_r_dialogue;
    auto row = std::find_if(rows.begin(), rows.end(), [&](const r_dialogue& r) {
        return r.dialogue_id == tutorial_.tutorial_id && r.order_number == order;
    });
    if (row == rows.end())
        return;
    if (bubbleTween_)
        bubbleTween_->Complete();
    if (goInfomation) {
        engine::Transform* bubble = goInfomation->transform();
        const engine::Vector3 own = bubble->localScale();
        bubble->SetLocalScale({0, 0, 0});
        auto grow = engine::DOScale(bubble, own, 0.2f);
        grow->SetUpdate(true);
        bubbleTween_ = grow;
    }
    if (goCharacter) {
        goCharacter->SetActive(true);
        goCharacter->transform()->SetLocalPosition({0, 580, 0});
    }
    StartTyping(row->dialogue_content);
    PlayFaceAnimation(guideUnit, *row);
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
            GuideLine(1);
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
            GuideLine(2);
            SetShown(info2_, true);
            break;
        case Step::EXPLAIN2:
            PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
            SetShown(info2_, false);
            GuideLine(3);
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
    RecordDone(gameObject());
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
