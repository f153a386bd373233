// The world module's part of the composition root: its classes by name, its two shared managers
// (which take their lists from the player-data replies), and the hooks through which the scene
// switch, the battle and the battle result reach the world map, the exploration page and the daily
// quest record.
#include "app/scene/SceneManager.h"
#include "battle/data/BattleResultServices.h"
#include "battle/prep/Dungeon_Page_Ctr.h"
#include "battle/prep/PrepServices.h"
#include "battle/scene/BattleSceneServices.h"
#include "client/GameWiring.h"
#include "engine/core/GameObject.h"
#include "world/WorldClasses.h"
#include "world/explore/DungeonSitePage.h"
#include "world/explore/ExploreDataManager.h"
#include "world/explore/ExploreScene_Manager.h"
#include "world/map/MainStorySceneManager.h"
#include "world/map/MissionDataManager.h"
#include "world/map/SceneEventBus.h"
#include "world/map/WorldMapRules.h"

namespace client {

namespace {

// Just one quest id, kLostLibraryQuest, leads to the Lost Library. Any other id, an unknown one
// included, falls through to the simulator room, so a further page kind needs its own case here.
ExplorePageKind PageOfQuest(int questId) {
    return questId == ExploreDataManager::kLostLibraryQuest ? ExplorePageKind::LostLibrary
                                                            : ExplorePageKind::SimulatorRoom;
}

}  // namespace

void RegisterWorld() {
    RegisterWorldClasses();
}

// Fills the hook tables that other modules call. The lambdas capture nothing: each looks up its
// manager or page when it is called and tests it for null, so a hook may run while its target is
// absent and then does nothing or returns a neutral value.
void StartWorldManagers() {
    MissionDataManager::Ins();
    ExploreDataManager::Ins();

    // These three hooks are set only if the scene manager already exists at this call; the tables
    // further down are filled either way.
    if (SceneManager* scene = SceneManager::Ins()) {
        scene->hooks.explorePage = [](engine::GameObject* page, bool simulatorRoom) {
            ExploreScene_Manager::TakePage(
                page, simulatorRoom ? ExplorePageKind::SimulatorRoom : ExplorePageKind::LostLibrary);
        };
        // The static instance is tried first, then the page object by its clone name. Closing goes
        // through the page's own back button handler, so it takes the same way out as a press.
        // With no page found, nothing happens.
        scene->hooks.closeExplore = [] {
            ExploreScene_Manager* page = ExploreScene_Manager::instance;
            if (!page) {
                if (engine::GameObject* go = engine::GameObject::Find("PF_Explore(Clone)"))
                    page = go->GetComponent<ExploreScene_Manager>();
            }
            if (page)
                page->Click_Back_Button(nullptr);
        };
        // Without the mission manager an area counts as not cleared, and the list is not read.
        scene->hooks.playerAreaCleared = [](int areaId) {
            MissionDataManager* missions = MissionDataManager::Ins();
            return missions && world::AreaCleared(missions->GetPlayerAreaInfo_List(), areaId);
        };
    }

    // The battle's area list, last area, daily record, next-area mark and completion refresh are
    // plugged in with the battle data (WireBattleData.cpp).
    BattleSceneServices& battle = BattleSceneServices::Ins();
    battle.setMissionEndState = [](int state) {
        if (MissionDataManager* missions = MissionDataManager::Ins())
            missions->endState = state;
    };
    // The quest id picks the page: kLostLibraryQuest opens the Lost Library, any other id the
    // simulator room.
    battle.openExplorePage = [](int questId) { ExploreScene_Manager::Open(PageOfQuest(questId)); };

    BattleResultServices& results = BattleResultServices::Ins();
    results.openLostLibrary = [] { ExploreScene_Manager::Open(ExplorePageKind::LostLibrary); };

    // The ready-to-battle screen and the dungeon pages hand back to the world's scenes.
    PrepServices& prep = PrepServices::Ins();
    prep.explorePageOpen = [] { return ExploreScene_Manager::instance != nullptr; };
    // False has two meanings: the simulator room is showing, or no page is open. explorePageOpen
    // tells them apart.
    prep.exploreInLostLibrary = [] {
        return ExploreScene_Manager::instance &&
               ExploreScene_Manager::instance->eState == ExplorePageKind::LostLibrary;
    };
    // The payload is the area first and the deck second, the same order as in
    // mainStoryBattleStart. Without the bus no notification goes out.
    prep.exploreBattleStart = [](const r_area& area, const p_deck& deck) {
        if (ExploreEventManager* bus = ExploreEventManager::Ins())
            bus->PostNotification(ExploreEventType::BATTLE_START, nullptr, {area, deck});
    };
    prep.mainStoryBattleStart = [](const r_area& area, const p_deck& deck) {
        if (MainStoryEventManager* bus = MainStoryEventManager::Ins())
            bus->PostNotification(MainStoryEventType::BATTLE_START, nullptr, {area, deck});
    };
    prep.exploreBattleReadyOff = [] {
        if (ExploreScene_Manager* page = ExploreScene_Manager::instance)
            page->BattleReadyOff(nullptr);
    };
    prep.mainStoryBackToAreas = [](bool search) {
        if (MainStorySceneManager* scene = MainStorySceneManager::Ins())
            scene->BackOpenArea(nullptr, search);
    };
    // Without the manager the caller still gets a Routine, a default-constructed one.
    prep.checkDailyQuest = [](int dungeonId) -> engine::Routine {
        ExploreDataManager* daily = ExploreDataManager::Ins();
        return daily ? daily->Check_p_daily_quest(dungeonId) : engine::Routine();
    };
    prep.checkDaily = [] {
        const ExploreDataManager* daily = ExploreDataManager::Ins();
        return daily && daily->Get_Check_Daily();
    };
    // The list is returned by value, so the caller holds a snapshot that later changes in the
    // manager do not reach.
    prep.dailyCompleteList = [] {
        const ExploreDataManager* daily = ExploreDataManager::Ins();
        return daily ? daily->data_p_daily_complete_List : std::vector<p_daily_complete>{};
    };
    // The continent goes into finding the page's controller, the quest into opening it; if OnPage
    // gives none, the page stays as it is.
    prep.openAreaPage = [](engine::GameObject* page, int continent, const r_quest& quest) {
        if (DungeonSitePage* site = DungeonSitePage::OnPage(page, continent))
            site->Open(quest);
    };
    SitePageHooks& sites = SitePageHooks::Ins();
    // An item that already carries the list component is filled again through it, so repeated
    // calls do not stack a second one. onClose is moved on to the list.
    sites.initListItem = [](engine::GameObject* item, const r_dungeon& stage, std::function<void()> onClose) {
        pf_Dungeon_List_Ctr* list = item->GetComponent<pf_Dungeon_List_Ctr>();
        if (!list)
            list = item->AddComponent<pf_Dungeon_List_Ctr>();
        list->Init_pf_Dungeon_List(stage, std::move(onClose));
    };
    // Unlike initListItem, this adds no component: an item that was never filled has no list to
    // close and is left alone.
    sites.closeListItem = [](engine::GameObject* item) {
        if (pf_Dungeon_List_Ctr* list = item->GetComponent<pf_Dungeon_List_Ctr>())
            list->CloseList();
    };
    // The dungeon page is searched for by type at each call, as no pointer to it is kept here; if
    // none is found, the return does nothing.
    sites.returnToMap = [] {
        if (Dungeon_Page_Ctr* page = engine::GameObject::FindObjectOfType<Dungeon_Page_Ctr>()) {
            page->Change_BG1();
            page->On_Continent();
            page->Update_TopInfo_Back();
        }
    };
}

}  // namespace client
