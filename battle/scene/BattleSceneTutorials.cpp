// The two in-battle tutorials the bus opens. Their popups build on the tutorial popup base of the
// tutorial screens, which plug in through BattleSceneServices; the scene finds the player's tutorial
// row and shows the tutorial node.
#include "battle/scene/BattleSceneManager.h"
#include "battle/scene/BattleSceneServices.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace {

// The one tutorial row of the player's tutorial step; none (and a log line) when there is not exactly one.
const r_tutorial* PlayerTutorialRow() {
    UserDataManager* user = UserDataManager::Ins();
    int tutorial = user && user->userData ? user->userData->tutorial : 0;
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

int PlayerTutorial2() {
    UserDataManager* user = UserDataManager::Ins();
    return user && user->userData ? user->userData->tutorial2 : 0;
}

}  // namespace

void BattleSceneManager::OpenSkillUseTutorial() {
    const r_tutorial* row = PlayerTutorialRow();
    if (!row)
        return;
    if (engine::GameObject* node = engine::FindChild(gameObject(), "AnchorCenter/BattleTutorial"))
        node->SetActive(true);
    if (auto& open = BattleSceneServices::Ins().openSkillUseTutorial)
        open(*row, PlayerTutorial2());
}

void BattleSceneManager::OpenAdvBattleTutorial() {
    const r_tutorial* row = PlayerTutorialRow();
    if (!row)
        return;
    if (engine::GameObject* node = engine::FindChild(gameObject(), "AnchorCenter/BattleTutorial"))
        node->SetActive(true);
    if (auto& open = BattleSceneServices::Ins().openAdvBattleTutorial)
        open(*row, PlayerTutorial2());
}
