// The wiring of battle preparation: its screen classes by name, so the dungeon scenes and the
// templates can carry them, and the hooks it takes from the managers and scenes of the modules
// after it (exploration, story, missions) and gives to them.
#include "app/lobby/LobbyServices.h"
#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "battle/prep/DungeonLists.h"
#include "battle/prep/DungeonSceneManager.h"
#include "battle/prep/Dungeon_Page_Ctr.h"
#include "battle/prep/PrepServices.h"
#include "battle/prep/ReadyToBattleCtr.h"
#include "battle/prep/RealDungeonSceneManager.h"
#include "battle/scene/BattleSceneServices.h"
#include "client/GameWiring.h"
#include "engine/core/Template.h"
#include "world/explore/DungeonSitePage.h"
#include "world/explore/ExploreDataManager.h"
#include "world/explore/ExploreScene_Manager.h"
#include "world/map/MainStorySceneManager.h"
#include "world/map/SceneEventBus.h"
#include "world/story/StoryBookEventManager.h"
#include "world/story/StoryBookSceneServices.h"
#include "world/story/pf_characterStoryInfoPageCtr.h"

namespace client {

namespace {

// The lobby's popup of stations: made once under the lobby's centre anchor from its template and
// kept, then shown. False without the template or the lobby.
bool OpenLobbyDungeonPopup() {
    DungeonPopupCtr* popup = engine::GameObject::FindObjectOfType<DungeonPopupCtr>(true);
    if (!popup) {
        engine::GameObject* anchor = engine::GameObject::Find("UI Root/AnchorCenter");
        if (!anchor)
            anchor = engine::GameObject::Find("UI Root");
        PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Dungeon_Popup"));
        if (!anchor || !shape)
            return false;
        engine::GameObject* made = engine::Instantiate(*shape, anchor->transform());
        if (!made)
            return false;
        popup = made->GetComponent<DungeonPopupCtr>();
        if (!popup)
            popup = made->AddComponent<DungeonPopupCtr>();
        popup->InitData();
    }
    popup->OnPopup();
    return true;
}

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
    services.mainStoryBackToAreas = [](bool search) {
        if (MainStorySceneManager* story = MainStorySceneManager::Ins())
            story->BackOpenArea(nullptr, search);
    };
    services.characterStoryBattleReadyOff = [] {
        if (auto* page = engine::GameObject::FindObjectOfType<pf_characterStoryInfoPageCtr>(true))
            page->BattleReadyOff();
    };
    services.openLobbyDungeonPopup = [] { OpenLobbyDungeonPopup(); };
    lobby::Services().openDungeonPopup = OpenLobbyDungeonPopup;
    // The character story page readies its battle on the ready screen.
    StoryBookSceneServices::Ins().initReadyToBattle = [](engine::GameObject* ready, const r_area& area,
                                                         int unitUid) {
        ReadyToBattleCtr::OpenCharacterStory(ready, area, unitUid);
    };
}

// The top information bar of the lobby module.
void TakeTopBar(PrepServices& services) {
    services.topBarDepth = [](bool raised) {
        if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
            bar->Depth(raised);
    };
    services.topBarBackAction = [](std::function<void()> action) {
        if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
            bar->SetBackButtonAction(std::move(action));
    };
    services.topBarBackButton = [](bool shown) {
        Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get();
        if (!bar)
            return;
        if (shown) {
            bar->On_BackButton();
        } else {
            bar->Off_BackButton();
        }
    };
    services.topBarBackButtonShown = [] {
        Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get();
        engine::Transform* button = bar ? bar->GetBackButtonTrn() : nullptr;
        return button && button->gameObject()->activeSelf();
    };
    services.topBarProfileButton = [] {
        if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
            bar->On_Profile_Button();
    };
    services.topBarUpdate = [] {
        if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
            bar->Update_Topinfo();
    };
}

// The day-of-week dungeon page opens the exploration's site pages, which list the page's entries.
void TakeSitePages(PrepServices& services) {
    services.openAreaPage = [](engine::GameObject* page, int continent, const r_quest& quest) {
        if (DungeonSitePage* site = DungeonSitePage::OnPage(page, continent))
            site->Open(quest);
    };
    SitePageHooks& hooks = SitePageHooks::Ins();
    hooks.initListItem = [](engine::GameObject* item, const r_dungeon& stage, std::function<void()> onClose) {
        auto* entry = item->GetComponent<pf_Dungeon_List_Ctr>();
        if (!entry)
            entry = item->AddComponent<pf_Dungeon_List_Ctr>();
        entry->Init_pf_Dungeon_List(stage, std::move(onClose));
    };
    hooks.closeListItem = [](engine::GameObject* item) {
        if (auto* entry = item->GetComponent<pf_Dungeon_List_Ctr>())
            entry->CloseList();
    };
    hooks.returnToMap = [] {
        DungeonSceneManager* scene = DungeonSceneManager::Ins();
        Dungeon_Page_Ctr* page = scene ? scene->dungeon_Page_Ctr() : nullptr;
        if (!page)
            return;
        page->Change_BG1();
        page->On_Continent();
        page->Update_TopInfo_Back();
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
    TakeTopBar(services);
    TakeSitePages(services);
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
