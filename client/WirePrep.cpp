// The wiring of battle preparation: its screen classes by name, so the dungeon scenes and the
// templates can carry them, and the hooks it takes from the managers and scenes of the modules
// after it (exploration, story, missions) and gives to them.
#include "app/scene/SceneManager.h"
#include "battle/prep/DungeonSceneManager.h"
#include "battle/prep/PrepServices.h"
#include "battle/prep/ReadyToBattleCtr.h"
#include "battle/prep/RealDungeonSceneManager.h"
#include "battle/scene/BattleSceneServices.h"
#include "client/GameWiring.h"
#include "world/explore/ExploreDataManager.h"
#include "world/explore/ExploreScene_Manager.h"
#include "world/map/SceneEventBus.h"
#include "world/story/StoryBookEventManager.h"
#include "world/story/StoryBookSceneServices.h"

namespace client {

namespace {

void HandToScenes(PrepServices& services) {
    services.explorePageOpen = [] { return ExploreScene_Manager::instance != nullptr; };
    services.exploreInLostLibrary = [] {
        return ExploreScene_Manager::instance &&
               ExploreScene_Manager::instance->eState == ExplorePageKind::LostLibrary;
    };
    services.exploreBattleStart = [](const r_area& area, const p_deck& deck) {
        if (ExploreEventManager* bus = ExploreEventManager::Ins())
            bus->PostNotification(ExploreEventType::BATTLE_START, nullptr, {area, deck});
    };
    services.exploreBattleReadyOff = [] {
        if (ExploreScene_Manager* page = ExploreScene_Manager::instance)
            page->BattleReadyOff(nullptr);
    };
    services.mainStoryBattleStart = [](const r_area& area, const p_deck& deck) {
        if (MainStoryEventManager* bus = MainStoryEventManager::Ins())
            bus->PostNotification(MainStoryEventType::BATTLE_START, nullptr, {area, deck});
    };
    services.storyBookBattleStart = [](const r_area& area, const p_deck& deck) {
        StoryBookEventManager::Ins().PostNotification(StoryBookEventType::BATTLE_START, nullptr,
                                                      {area, deck});
    };
    // The character story page readies its battle on the ready screen.
    StoryBookSceneServices::Ins().initReadyToBattle = [](engine::GameObject* ready, const r_area& area,
                                                         int unitUid) {
        ReadyToBattleCtr::OpenCharacterStory(ready, area, unitUid);
    };
}

void TakeExploration(PrepServices& services) {
    services.checkDailyQuest = [](int dungeonId) -> engine::Routine {
        ExploreDataManager* daily = ExploreDataManager::Ins();
        return daily ? daily->Check_p_daily_quest(dungeonId) : engine::Routine();
    };
    services.checkDaily = [] {
        const ExploreDataManager* daily = ExploreDataManager::Ins();
        return daily && daily->Get_Check_Daily();
    };
    services.dailyCompleteList = [] {
        const ExploreDataManager* daily = ExploreDataManager::Ins();
        return daily ? daily->data_p_daily_complete_List : std::vector<p_daily_complete>();
    };
}

}  // namespace

void WirePrep() {
    RegisterPrepClasses();
    PrepServices& services = PrepServices::Ins();
    // A full equipment bag at a battle start leads to the lobby's inventory.
    services.openInventoryFromLobby = [] {
        if (SceneManager* sm = SceneManager::Ins())
            sm->StartCoroutine(sm->DeepMove(2));
    };
    HandToScenes(services);
    TakeExploration(services);
    // The ways back from a battle into the dungeon scenes.
    BattleSceneServices& battle = BattleSceneServices::Ins();
    battle.openDungeonPage = [](int questId) {
        if (DungeonSceneManager* scene = DungeonSceneManager::Ins())
            scene->Turn_On_Dungeon_Page(questId);
    };
    battle.enterRealDungeon = [] {
        SceneManager* sm = SceneManager::Ins();
        RealDungeonSceneManager* scene = RealDungeonSceneManager::instance();
        if (sm && scene)
            scene->station_id = sm->saveDungeonStationId;
    };
}

}  // namespace client
