// The world module's part of the composition root: its classes by name, its two shared managers
// (which take their lists from the player-data replies), and the hooks through which the scene
// switch, the battle and the battle result reach the world map, the exploration page and the daily
// quest record.
#include "app/scene/SceneManager.h"
#include "battle/data/BattleResultServices.h"
#include "battle/scene/BattleSceneServices.h"
#include "client/GameWiring.h"
#include "engine/core/GameObject.h"
#include "world/WorldClasses.h"
#include "world/explore/ExploreDataManager.h"
#include "world/explore/ExploreScene_Manager.h"
#include "world/map/MissionDataManager.h"
#include "world/map/WorldMapRules.h"

namespace client {

namespace {

ExplorePageKind PageOfQuest(int questId) {
    return questId == ExploreDataManager::kLostLibraryQuest ? ExplorePageKind::LostLibrary
                                                            : ExplorePageKind::SimulatorRoom;
}

}  // namespace

void RegisterWorld() { RegisterWorldClasses(); }

void StartWorldManagers() {
    MissionDataManager::Ins();
    ExploreDataManager::Ins();

    if (SceneManager* scene = SceneManager::Ins()) {
        scene->hooks.explorePage = [](engine::GameObject* page, bool simulatorRoom) {
            ExploreScene_Manager::TakePage(page, simulatorRoom ? ExplorePageKind::SimulatorRoom
                                                               : ExplorePageKind::LostLibrary);
        };
        scene->hooks.closeExplore = [] {
            ExploreScene_Manager* page = ExploreScene_Manager::instance;
            if (!page) {
                if (engine::GameObject* go = engine::GameObject::Find("PF_Explore(Clone)"))
                    page = go->GetComponent<ExploreScene_Manager>();
            }
            if (page) page->Click_Back_Button(nullptr);
        };
        scene->hooks.playerAreaCleared = [](int areaId) {
            MissionDataManager* missions = MissionDataManager::Ins();
            return missions && world::AreaCleared(missions->GetPlayerAreaInfo_List(), areaId);
        };
    }

    // The battle's area list, last area, daily record, next-area mark and completion refresh are
    // plugged in with the battle data (WireBattleData.cpp).
    BattleSceneServices& battle = BattleSceneServices::Ins();
    battle.setMissionEndState = [](int state) {
        if (MissionDataManager* missions = MissionDataManager::Ins()) missions->endState = state;
    };
    battle.openExplorePage = [](int questId) { ExploreScene_Manager::Open(PageOfQuest(questId)); };

    BattleResultServices& results = BattleResultServices::Ins();
    results.openLostLibrary = [] { ExploreScene_Manager::Open(ExplorePageKind::LostLibrary); };
}

}  // namespace client
