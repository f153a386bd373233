// The two in-battle tutorials the bus opens, and the second field's part of the advanced one. Both
// popups sit on the scene's tutorial node; the scene finds the player's tutorial row, shows the node and
// hands the popups the buttons, units and panels they point at.
#include "battle/presentation/BossSkillInfoCtr.h"
#include "battle/scene/AdvBattleTutorial.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/scene/BattleSceneServices.h"
#include "battle/turn/BattleTurnCtr.h"
#include "battle/turn/SkillUseTutorial.h"
#include "battle/units/BattleUnitCtr.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/ScreenKit.h"

namespace {

// The one tutorial row of this id; none (and a log line) when there is not exactly one.
const r_tutorial* TutorialRow(int tutorial) {
    const r_tutorial* found = nullptr;
    int matches = 0;
    for (const r_tutorial& row : InitGameManager::Ins()->RefTutorials)
        if (row.tutorial_id == tutorial) {
            found = &row;
            ++matches;
        }
    if (matches != 1) {
        engine::Debug::LogWarning("BattleSceneManager " + std::to_string(matches) + " tutorial rows for " +
                                  std::to_string(tutorial));
        return nullptr;
    }
    return found;
}

int PlayerTutorial() {
    UserDataManager* user = UserDataManager::Ins();
    return user && user->userData ? user->userData->tutorial : 0;
}

int PlayerTutorial2() {
    UserDataManager* user = UserDataManager::Ins();
    return user && user->userData ? user->userData->tutorial2 : 0;
}

}  // namespace

engine::GameObject* BattleSceneManager::TutorialNode() const {
    engine::GameObject* node = engine::kit::Child(gameObject(), "AnchorCenter/BattleTutorial");
    if (!node && anchorCenter)
        node = engine::kit::Child(anchorCenter, "BattleTutorial");
    return node;
}

void BattleSceneManager::OpenSkillUseTutorial() {
    // Without its row the node stays hidden: shown empty, its click area would block the battle.
    const r_tutorial* row = TutorialRow(PlayerTutorial());
    engine::GameObject* node = TutorialNode();
    if (!row || !node)
        return;
    node->SetActive(true);
    battleTutorialCtr = engine::kit::EnsureWidget<SkillUseTutorial>(node, "");
    // The story's dialogues as the client's wiring has them when the script asks.
    battleTutorialCtr->dialogueOn = [](int dialogueId, std::function<void()> onEnd) {
        if (auto& play = BattleSceneServices::Ins().dialogueOn)
            play(dialogueId, std::move(onEnd));
        else if (onEnd)
            onEnd();
    };
    battleTutorialCtr->dialogueEnd = [] {
        if (auto& end = BattleSceneServices::Ins().dialogueEnd)
            end();
    };
    // On auto the acting unit chooses for itself, so a marker waiting for the player's tap would wait for
    // ever, and the turn order would keep forcing the turns of the step it saved (one unit taking every
    // turn). The auto choice takes the tap's place: the popup closes and opens at the step now reached.
    if (IsAutoSkill && battleTutorialCtr->WaitsForATap())
        battleTutorialCtr->EndWithoutTheTap();
    engine::Ref<BattleSceneManager> self(this);
    BattleTurnCtr* turns = battleTurnCtr;
    engine::Ref<BattleTurnCtr> turnRef(turns);
    engine::Ref<BossSkillInfoCtr> boss(bossSkillInfoCtr);
    battleTutorialCtr->Popup(
        *row, PlayerTutorial2(),
        [turnRef](int index) { return turnRef ? turnRef->GetSkillButtonTrans(index) : nullptr; },
        // Living units only: the script's markers go on them and its second-enemy marker counts them.
        [self](UnitSide side) { return self ? self->LivingUnits(side) : std::vector<BattleUnitCtr*>{}; },
        [turnRef] {
            if (turnRef)
                turnRef->Skill2ButtonClickForTutorial();
        },
        [turnRef] {
            if (turnRef)
                turnRef->Skill1ButtonClickForTutorial();
        },
        [boss](bool raise) {
            if (boss)
                boss->PanelDepthForTutorial(raise);
        },
        nullptr,
        [self]() -> engine::Transform* {
            return self && self->bossSkillInfoCtr ? self->bossSkillInfoCtr->transform() : nullptr;
        });
}

void BattleSceneManager::PopupAdvBattleTutorial(AdvBattleTutorial* popup, const r_tutorial& row, int step) {
    engine::Ref<BattleSceneManager> self(this);
    popup->Popup(
        row, step,
        [self]() -> engine::Transform* {
            return self && self->goAttributeInfo ? self->goAttributeInfo->transform() : nullptr;
        },
        [self]() -> engine::Transform* {
            return self && self->battleTurnCtr ? self->battleTurnCtr->GetLineTrans() : nullptr;
        },
        [self]() -> engine::Transform* {
            if (!self || self->battleUnitCtrList_Enemy.size() < 2 || !self->battleUnitCtrList_Enemy[1])
                return nullptr;
            engine::GameObject* mark = engine::kit::Child(self->battleUnitCtrList_Enemy[1]->gameObject(),
                                                          "TargetUI/SelectRoot/Target");
            return mark ? mark->transform() : nullptr;
        },
        nullptr);
}

void BattleSceneManager::OpenAdvBattleTutorial() {
    const r_tutorial* row = TutorialRow(PlayerTutorial());
    if (!row)
        return;
    engine::GameObject* node = TutorialNode();
    if (!node)
        return;
    node->SetActive(true);
    advBattleTutorial = engine::kit::EnsureWidget<AdvBattleTutorial>(node, "");
    PopupAdvBattleTutorial(advBattleTutorial, *row, PlayerTutorial2());
}

void BattleSceneManager::OpenSecondFieldTutorial() {
    engine::PlayerPrefs::SetInt("SpeedUp", 0);
    engine::PlayerPrefs::SetInt("Auto Skill", 0);
    if (goSpeedButton)
        goSpeedButton->SetActive(true);
    if (goAutoButton)
        goAutoButton->SetActive(true);
    ApplySpeedSetting();
    ApplyAutoSkillSetting();
    const r_tutorial* row = TutorialRow(891001);
    engine::GameObject* node = TutorialNode();
    if (!row || !node)
        return;
    node->SetActive(true);
    // The first part's popup stays marked open once hidden: the second part is a new one.
    advBattleTutorial = node->AddComponent<AdvBattleTutorial>();
    PopupAdvBattleTutorial(advBattleTutorial, *row, 15);
}
