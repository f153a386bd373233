#include "social/guild/GuildTutorial.h"

#include <string>

#include "app/popup/PopupParts.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/UIPanel.h"
#include "social/guild/GuildUi.h"
#include "units/UnitDataManager.h"

using engine::GameObject;

namespace {

constexpr float kLineHeight = 580.f;
constexpr const char* kGuide2 = "Contents/Phase_1/GuildGuide2/";

void SetShown(const engine::Ref<GameObject>& go, bool shown) {
    if (GameObject* g = go.get()) g->SetActive(shown);
}

void SetFigure(engine::SkeletonAnimation* figure, int originId) {
    if (!figure) return;
    figure->skeletonDataName = std::to_string(originId);
    figure->initialSkinName = "Char_1";
    figure->Initialize(true);
    figure->SetAnimation(0, figure->FindAnimation("Idle") ? "Idle" : "Idle_1", true);
}

}  // namespace

void GuildTutorial::FindWidgets() {
    TutorialPopupCtr::FindWidgets();
    guide1_ = popup_parts::ChildAt(gameObject(), "Contents/Phase_1/GuildGuide1");
    guide2_ = popup_parts::ChildAt(gameObject(), "Contents/Phase_1/GuildGuide2");
    const char* spines[] = {"GvEUnit/Character/Spine", "GuildMember/Character1/Spine", "GuildMember/Character2/Spine",
                            "GuildMember/Character3/Spine"};
    for (size_t i = 0; i < figures_.size(); ++i)
        figures_[i] = engine::FindChildComponent<engine::SkeletonAnimation>(gameObject(), std::string(kGuide2) + spines[i]);
    if (panel) panel->SetAlpha(0);
}

void GuildTutorial::OnDestroy() { figures_ = {}; }

void GuildTutorial::OnPopup() {
    transform()->SetLocalPosition({0, 0, 0});
    if (panel) panel->SetAlpha(1);
    // A start step that names no step (a player's sub-step is 0 until written) starts at the beginning.
    if (tutorial_.tutorial_id == kTutorialId)
        step = popupStep_ >= 1 && popupStep_ <= 3 ? static_cast<Step>(popupStep_) : Step::START;
    NextStep(nullptr);
}

void GuildTutorial::SetFigures() {
    // The guild boss, then the members the player owns; a unit not owned keeps the template's look.
    SetFigure(figures_[0], 180311);
    const UnitDataManager* units = UnitDataManager::Ins();
    const std::pair<size_t, int> members[] = {{2, 111065}, {1, 111010}, {3, 111069}};
    for (auto [slot, origin] : members) {
        if (!units) break;
        for (const p_unit& u : units->p_Unit_List)
            if (u.origin_id == origin) {
                SetFigure(figures_[slot], origin);
                break;
            }
    }
}

void GuildTutorial::NextStep(GameObject*) {
    if (isTyping()) {
        SkipTyping();
        return;
    }
    engine::Ref<GuildTutorial> self(this);
    switch (step) {
        case Step::START:
            step = Step::EXPLAIN;
            ShowGuideLine(1, kLineHeight, false);
            SetShown(guide1_, true);
            SetColliderAction([self](GameObject* g) {
                if (self) self->NextStep(g);
            });
            break;
        case Step::EXPLAIN:
            step = Step::EXPLAIN2;
            guild_ui::Sound(922001);
            SetShown(guide1_, false);
            ShowGuideLine(2, std::nullopt, false);
            SetShown(guide2_, true);
            SetFigures();
            break;
        case Step::EXPLAIN2:
            guild_ui::Sound(922001);
            ShowGuideLine(3, std::nullopt, false);
            SetColliderAction([self](GameObject* g) {
                if (self) self->OnClickEnd(g);
            });
            break;
    }
}

void GuildTutorial::OnClickEnd(GameObject* tapped) {
    if (isTyping()) {
        SkipTyping();
        return;
    }
    // The click sound, the popup hidden, the progress sent without waiting and the local step raised.
    RecordTutorialDone();
    TutorialPopupCtr::OnClickEnd(tapped);
}
