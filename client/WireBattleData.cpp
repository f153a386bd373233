// The current battle's data and its server calls, plugged into the screens that start a battle and
// the battle scene that posts its end.
#include "app/popup/RewardPopupCtr.h"
#include "app/scene/SceneManager.h"
#include "app/startup/StartSceneHooks.h"
#include "battle/data/BattleDataManager.h"
#include "battle/data/BattleResultServices.h"
#include "battle/result/BattleResultCtr.h"
#include "battle/result/BattleReward.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/scene/BattleSceneServices.h"
#include "client/GameWiring.h"
#include "data/InitGameManager.h"
#include "engine/ui/ScreenKit.h"
#include "units/InvenDataManager.h"
#include "world/explore/ExploreDataManager.h"
#include "world/map/MissionDataManager.h"
#include "world/story/StoryBookDataManager.h"

namespace client {

namespace {

engine::Routine EnterBattle() {
    BattleDataManager* data = BattleDataManager::Ins();
    return data ? data->PreviousWork_inBattle() : engine::Routine();
}

bool BattleEntered() {
    BattleDataManager* data = BattleDataManager::Ins();
    return data && data->battleEntered;
}

// The result screen of the battle scene, made under its "BattleResult" object on the first result.
void OpenBattleResult(const r_area& area, int stars) {
    BattleSceneManager* scene = BattleSceneManager::Existing();
    if (!scene || !scene->anchorCenter)
        return;
    engine::GameObject* holder = engine::kit::Child(scene->anchorCenter, "BattleResult");
    engine::Transform* parent = holder ? holder->transform() : scene->anchorCenter->transform();
    BattleResultCtr* screen = nullptr;
    for (int i = 0; i < parent->childCount() && !screen; ++i)
        screen = parent->GetChild(i)->gameObject()->GetComponent<BattleResultCtr>();
    if (!screen)
        screen = BattleResultCtr::Create(parent);
    if (screen)
        screen->InitBattleResult(area, stars);
}

// The reward box of the dying enemy's place, on the scene's "ItemPanel/BattleReward".
void DropRewardBox(BattleUnitCtr* unit, const npc_reward& reward, std::function<void()> onOpen) {
    BattleSceneManager* scene = BattleSceneManager::Existing();
    if (!scene || !scene->anchorCenter)
        return;
    engine::GameObject* holder = engine::kit::Child(scene->anchorCenter, "ItemPanel/BattleReward");
    if (!holder)
        return;
    BattleReward* boxes = holder->GetComponent<BattleReward>();
    if (!boxes)
        boxes = holder->AddComponent<BattleReward>();
    boxes->ItemBoxDrop(unit, &reward, std::move(onOpen));
}

}  // namespace

void WireBattleData() {
    // Made now, so the results an earlier run kept find their feature when they are sent again.
    BattleDataManager::Ins();
    StartSceneHooks::Ins().previousWorkInBattle = EnterBattle;
    StartSceneHooks::Ins().battleEntered = BattleEntered;
    BattleSceneServices& services = BattleSceneServices::Ins();
    services.previousWorkInBattle = EnterBattle;
    services.battleEntered = BattleEntered;
    services.initBattleResult = OpenBattleResult;
    services.itemBoxDrop = DropRewardBox;
    // The reward popup confirms by itself during a repeat series; the back key reaches the result.
    RewardPopupCtr::IconHooks().repeatBattle = [] {
        BattleDataManager* data = BattleDataManager::Ins();
        return data && data->isRepeat;
    };
    if (InitGameManager* holder = InitGameManager::Ins())
        holder->backKeyEnvironment().battleResultBack = BattleResultCtr::BackKeyAction;

    // What the end of a battle and its result read of the missions, the exploration and the story book.
    services.playerAreaList = [] {
        MissionDataManager* missions = MissionDataManager::Ins();
        return missions ? missions->GetPlayerAreaInfo_List() : std::vector<p_area>{};
    };
    services.setLastPlayedMainStoryArea = [](std::optional<r_area> area) {
        if (MissionDataManager* missions = MissionDataManager::Ins())
            missions->LastPlayedMainStoryAreaInfo = std::move(area);
    };
    services.dailyQuest = [] {
        ExploreDataManager* explore = ExploreDataManager::Ins();
        return explore ? explore->data_p_daily_quest : std::nullopt;
    };
    // A lost character-story battle leaves no episode under way.
    services.clearStoryBookBattle = [] {
        if (StoryBookDataManager* books = StoryBookDataManager::Ins()) {
            books->p_character_story_battle.reset();
            books->p_unit_battle.reset();
        }
    };
    // A switch to any scene but the battle's ends a repeat series.
    if (SceneManager* sm = SceneManager::Ins()) {
        sm->hooks.resetBattleRepeat = [] {
            if (BattleDataManager* data = BattleDataManager::Ins()) {
                data->isRepeat = false;
                data->curRepeatCount = 0;
                data->maxRepeatCount = 0;
            }
        };
    }
    // The full-bag checks of the ready screen, the restart, the repeat series and the junk market.
    services.checkNormalEquipSlot = [](int extra) {
        const InvenDataManager* inventory = InvenDataManager::Ins();
        return inventory && inventory->CheckNormalEquipSlot(extra);
    };
    BattleResultServices& result = BattleResultServices::Ins();
    result.clickNextArea = [] {
        if (MissionDataManager* missions = MissionDataManager::Ins())
            missions->clickNextArea = 1;
    };
    result.playOpenStoryPopup = [] {
        if (StoryBookDataManager* books = StoryBookDataManager::Ins())
            books->PlayOpenStoryPopup();
    };
    result.getDailyComplete = []() -> engine::Routine {
        ExploreDataManager* explore = ExploreDataManager::Ins();
        return explore ? explore->Get_p_daily_complete() : engine::Routine();
    };
}

}  // namespace client
