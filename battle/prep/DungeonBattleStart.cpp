#include "battle/prep/DungeonBattleStart.h"

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/prep/PrepBattleEntry.h"
#include "battle/prep/PrepServices.h"
#include "battle/prep/ReadyRules.h"
#include "data/TextTranslator.h"
#include "engine/core/Object.h"
#include "units/UnitDataManager.h"

namespace dungeon_battle {

bool ReadArgs(const std::vector<std::any>& args, r_area& area, p_deck& deck) {
    if (args.size() < 2)
        return false;
    const auto* a = std::any_cast<r_area>(&args[0]);
    const auto* d = std::any_cast<p_deck>(&args[1]);
    if (!a || !d)
        return false;
    area = *a;
    deck = *d;
    return true;
}

engine::Routine Start(r_area area, p_deck deck, bool& entering, std::function<void()> beforeLoad) {
    if (entering)
        co_return;
    UnitDataManager* units = UnitDataManager::Ins();
    if (!units || !ready_rules::DeckHasOwnedUnit(deck, units->p_Unit_List)) {
        if (PopUpManager* popups = PopUpManager::Instance())
            popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("POPUP_UNIT_IN_NOT_DECK"));
        co_return;
    }
    entering = true;
    if (auto& depth = PrepServices::Ins().topBarDepth)
        depth(false);
    if (BattleDataManager* battle = BattleDataManager::Ins())
        battle->SetBattleInfo(area, deck);
    bool entered = false;
    co_await prep_entry::PreviousWork_inBattle([&entered](bool ok) { entered = ok; });
    // A refused entry shows its popup and leaves the page to the player.
    if (!entered) {
        entering = false;
        co_return;
    }
    if (beforeLoad)
        beforeLoad();
    prep_entry::LoadBattleScene();
}

void ShowBars() {
    SceneManager* sm = SceneManager::Ins();
    if (!sm) return;
    if (engine::GameObject* top = sm->topInfo_Moonkindle.get()) top->SetActive(true);
    if (engine::GameObject* quick = sm->quickMoveSetPanel.get()) quick->SetActive(true);
}

}  // namespace dungeon_battle
