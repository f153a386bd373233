/*
 * Runs two tap-through guides over the same pair of guide pictures. In both classes FindWidgets
 * collects the pictures and figures, OnPopup picks the first step and calls NextStep once to show
 * a line, and the tap handler set through SetColliderAction leads back into NextStep. The last
 * step swaps that handler for OnClickEnd, so the tap after the third line closes the guide.
 * GuildTutorial records the tutorial as done when it ends; GuildTutorialCtr_Phase1 records nothing
 * and destroys its own object.
 */
#include "social/guild/GuildTutorial.h"
#include "app/sound/SoundManager.h"
#include "engine/ui/ScreenKit.h"

#include <string>
#include <utility>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/UIPanel.h"
#include "social/guild/GuildUi.h"

using engine::GameObject;

namespace {

constexpr float kLineHeight = 580.f;
constexpr const char* kGuide2 = "Contents/Phase_1/GuildGuide2/";

using Figures = std::array<engine::SkeletonAnimation*, 4>;
// The members of the second picture: figure slot and the origin of the player's unit shown there.
using Members = std::array<std::pair<size_t, int>, 3>;
// Slot 0 is missing here because SetFigures fills it with the boss. The entry {2, 111065} puts
// unit 111065 into figures[2], which FindGuides ties to Character2.
constexpr Members kTutorialMembers = {{{2, 111065}, {1, 111010}, {3, 111069}}};
constexpr Members kPhase1Members = {{{2, 112065}, {1, 112010}, {3, 112069}}};

// The order of the spine paths fixes the slot numbers that the Members tables and SetFigures use,
// so a path moved here moves a unit to another place in the picture.
void FindGuides(GameObject* root, engine::Ref<GameObject>& guide1, engine::Ref<GameObject>& guide2,
                Figures& figures) {
    guide1 = engine::kit::Child(root, "Contents/Phase_1/GuildGuide1");
    guide2 = engine::kit::Child(root, "Contents/Phase_1/GuildGuide2");
    const char* spines[] = {"GvEUnit/Character/Spine", "GuildMember/Character1/Spine",
                            "GuildMember/Character2/Spine", "GuildMember/Character3/Spine"};
    for (size_t i = 0; i < figures.size(); ++i)
        figures[i] = engine::kit::Widget<engine::SkeletonAnimation>(root, std::string(kGuide2) + spines[i]);
}

constexpr int kGuildBoss = 180311;

// The guild boss from the master data, then the members the player owns; a unit not owned keeps the
// template's look.
void SetFigures(const Figures& figures, const Members& members) {
    TutorialPopupCtr::SetMasterUnitSpine(figures[0], kGuildBoss);
    for (auto [slot, origin] : members)
        TutorialPopupCtr::SetUnitSpine(figures[slot], origin);
}

}  // namespace

void GuildTutorial::FindWidgets() {
    TutorialPopupCtr::FindWidgets();
    FindGuides(gameObject(), guide1_, guide2_, figures_);
    // The popup stays transparent until OnPopup has placed it and sets the alpha to 1.
    if (panel)
        panel->SetAlpha(0);
}

void GuildTutorial::OnDestroy() {
    // The figures are plain pointers, unlike the guide references, so they are dropped here rather
    // than left pointing at destroyed widgets.
    figures_ = {};
}

void GuildTutorial::OnPopup() {
    transform()->SetLocalPosition({0, 0, 0});
    if (panel)
        panel->SetAlpha(1);
    // A start step that names no step (a player's sub-step is 0 until written) starts at the beginning.
    if (tutorial_.tutorial_id == kTutorialId)
        step = popupStep_ >= 1 && popupStep_ <= 3 ? static_cast<Step>(popupStep_) : Step::START;
    // This call shows the opening line without a tap. With popupStep_ at 2, for example, step is
    // EXPLAIN and the guide opens on the second line.
    NextStep(nullptr);
}

void GuildTutorial::NextStep(GameObject*) {
    // Leaving before the switch keeps step as it is, so the line cut short is not skipped and the
    // next tap runs the case that was due.
    if (isTyping()) {
        SkipTyping();
        return;
    }
    switch (step) {
        case Step::START:
            step = Step::EXPLAIN;
            ShowGuideLine(1, kLineHeight, false);
            engine::kit::Show(guide1_, true);
            SetColliderAction(
                engine::kit::WhileAlive(this, [](GuildTutorial* me, GameObject* g) { me->NextStep(g); }));
            break;
        case Step::EXPLAIN:
            step = Step::EXPLAIN2;
            SoundManager::PlayEffect(922001);
            engine::kit::Show(guide1_, false);
            ShowGuideLine(2, std::nullopt, false);
            engine::kit::Show(guide2_, true);
            SetFigures(figures_, kTutorialMembers);
            // The guild scene's guide shows the boss in its first skin.
            if (engine::SkeletonAnimation* boss = figures_[0]) {
                // The skin and animation follow SetFigures because they apply to the skeleton it
                // has just put into the figure.
                boss->SetSkin("Char_1");
                // A skeleton without an "Idle" animation plays "Idle_1" instead.
                boss->SetAnimation(0, boss->FindAnimation("Idle") ? "Idle" : "Idle_1", true);
            }
            break;
        case Step::EXPLAIN2:
            SoundManager::PlayEffect(922001);
            ShowGuideLine(3, std::nullopt, false);
            SetColliderAction(
                engine::kit::WhileAlive(this, [](GuildTutorial* me, GameObject* g) { me->OnClickEnd(g); }));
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

// ---- the guide shown again ----------------------------------------------------------------------------

void GuildTutorialCtr_Phase1::FindWidgets() {
    TutorialPopupCtr::FindWidgets();
    FindGuides(gameObject(), guide1_, guide2_, figures_);
    if (panel)
        panel->SetAlpha(0);
}

void GuildTutorialCtr_Phase1::OnDestroy() {
    figures_ = {};
}

void GuildTutorialCtr_Phase1::OnPopup() {
    step = Step::START;
    transform()->SetLocalPosition({0, 0, 0});
    if (goCharacter)
        goCharacter->SetActive(false);
    if (panel)
        panel->SetAlpha(1);
    NextStep(nullptr);
}

void GuildTutorialCtr_Phase1::NextStep(GameObject*) {
    if (isTyping()) {
        SkipTyping();
        return;
    }
    switch (step) {
        case Step::START:
            step = Step::GUILD_GUIDE_1;
            engine::kit::Show(guide1_, true);
            ShowGuideLine(1, std::nullopt);
            SetColliderAction(engine::kit::WhileAlive(
                this, [](GuildTutorialCtr_Phase1* me, GameObject* g) { me->NextStep(g); }));
            break;
        case Step::GUILD_GUIDE_1:
            step = Step::GUILD_GUIDE_2;
            engine::kit::Show(guide1_, false);
            engine::kit::Show(guide2_, true);
            ShowGuideLine(2, std::nullopt);
            SetFigures(figures_, kPhase1Members);
            break;
        case Step::GUILD_GUIDE_2:
            step = Step::REWARD_INFO;
            ShowGuideLine(3, std::nullopt);
            SetColliderAction(engine::kit::WhileAlive(
                this, [](GuildTutorialCtr_Phase1* me, GameObject* g) { me->OnClickEnd(g); }));
            break;
        // By now taps go to OnClickEnd, so a direct call of NextStep changes nothing.
        case Step::REWARD_INFO:
            break;
    }
}

void GuildTutorialCtr_Phase1::OnClickEnd(GameObject* tapped) {
    if (isTyping()) {
        SkipTyping();
        return;
    }
    // Shown again on request: no progress is recorded and the player's tutorial step stays.
    engine::kit::Show(guide2_, false);
    if (goCharacter)
        goCharacter->SetActive(false);
    if (panel)
        panel->SetAlpha(0);
    TutorialPopupCtr::OnClickEnd(tapped);
    // Destroyed last, since the lines above still use this object's widgets.
    engine::Object::Destroy(gameObject());
}
