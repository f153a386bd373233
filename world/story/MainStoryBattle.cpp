// The story battle of "MainStoryScene": the start checks, the start dialogue, the battle's announcement
// and the hand-over to the battle scene, and where the scene lands when the player comes back.
#include <algorithm>
#include <memory>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "battle/data/BattleDataManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "units/UnitDataManager.h"
#include "world/dialogue/DialogueManager.h"
#include "world/map/AreaListPanelCtr.h"
#include "world/map/ContinentPanelCtr.h"
#include "world/map/MainStorySceneManager.h"
#include "world/map/MissionDataManager.h"
#include "world/map/SceneEventBus.h"
#include "world/map/StationPanelCtr.h"
#include "world/map/WorldUi.h"
#include "world/story/BuySearchCountPopCtr.h"
#include "world/story/MainStoryEntryRules.h"
#include "world/story/StoryBattleStart.h"

using engine::GameObject;
using engine::kit::Show;

namespace {

// Must stay equal to kBackToContinents in MainStorySceneEntry.cpp: both strings register the same
// back action, so a rename in one place has to be made in the other.
constexpr const char* kBackStation = "MainStorySceneManager.OpenContinentPanel";

// Passes `on` for both arguments and does nothing when there is no SceneManager.
void WaitIndicator(bool on) {
    if (SceneManager* scene = SceneManager::Ins())
        scene->WaitSpr_On_Off(on, on);
}

}  // namespace

// Subscribes the tutorial listeners first, then the battle start. Without an event bus nothing is
// registered, so neither group of events reaches the scene.
void MainStorySceneManager::RegisterStoryEvents() {
    MainStoryEventManager* bus = MainStoryEventManager::Ins();
    if (!bus)
        return;
    RegisterTutorialEvents(*bus);
    bus->AddListener(MainStoryEventType::BATTLE_START,
                     engine::kit::WhileAlive(
                         this, [](MainStorySceneManager* me, auto, engine::Component*, const auto& args) {
                             // The event carries the area at position 0 and the deck at position
                             // 1. If either is missing the event is dropped before selectedArea
                             // changes.
                             const r_area* area = EventArg<r_area>(args, 0);
                             const p_deck* deck = EventArg<p_deck>(args, 1);
                             if (!area || !deck)
                                 return;
                             // Stored before the entry check, because the purchase path opened
                             // below works on selectedArea: BuySearchCount takes the area id from
                             // it and ShowSearchCountBought refreshes that area's count.
                             me->selectedArea = *area;
                             // Only Go leaves the switch and reaches the battle. CanBuy returns
                             // after opening the purchase popup, so buying entries does not itself
                             // start the battle; that takes another BATTLE_START event.
                             switch (world::CheckSearchEntries(*area)) {
                                 case world::SearchGate::NoneLeft:
                                     PopUpManager::MessageOf("EXPLORE_COUNT_NULL");
                                     return;
                                 case world::SearchGate::CanBuy:
                                     me->OpenSearchCountPurchase();
                                     return;
                                 case world::SearchGate::Go:
                                     break;
                             }
                             // The coroutine takes area and deck by value, so it does not depend
                             // on the event's arguments once this listener has returned.
                             me->StartCoroutine(me->CoStartAreaBattle(*area, *deck));
                         }));
}

void MainStorySceneManager::RestoreReadyScreen() {
    world::RestoreReadyScreen(readyToBattle);
}

// Hands its own copies on to StartStoryBattle and finishes when that routine does, so whoever
// awaits this one waits for the whole start sequence.
engine::Routine MainStorySceneManager::CoStartAreaBattle(r_area area, p_deck deck) {
    engine::Coroutine start =
        StartCoroutine(world::StartStoryBattle(this, std::move(area), std::move(deck), readyToBattle));
    co_await start;
}

engine::Routine MainStorySceneManager::CoEnterBattle() {
    engine::Coroutine entry = StartCoroutine(world::EnterStoryBattle(this, readyToBattle));
    co_await entry;
}

void MainStorySceneManager::OpenLastPlayedContinent() {
    const std::optional<r_continent> continent = world::ContinentRow(LastPlayContinetID);
    // A stored continent the master data no longer has leaves the continent tags up, and back
    // still leads out of the scene.
    if (!continent) {
        AddBackToLobby();
        return;
    }
    // Not from the continent tags: the continent's opening waits for a choice made there.
    state = MainStorySceneState::STATION;
    OpenStation(*continent);
}

// Turns the plan of PlanStoryReturn into panels: the choice is made there, and this method only
// carries it out. If the continent row, a manager or the station panel is missing, the scene keeps
// what it shows and gets a back action to the lobby.
void MainStorySceneManager::OpenEntryPanel(const r_area& lastPlayed, bool clickNext) {
    const std::optional<r_continent> continent = world::ContinentRow(lastPlayed.continent_id);
    const InitGameManager* holder = InitGameManager::Ins();
    MissionDataManager* missions = MissionDataManager::Ins();
    if (!continent || !holder || !missions || !stationPanelCtr) {
        AddBackToLobby();
        return;
    }
    currentContinent = continent;
    const std::vector<p_area> continentAreas = ContinentProgress(continent->continent_id);
    const world::StoryReturnPlan plan =
        world::PlanStoryReturn(lastPlayed, clickNext, missions->endState, holder->data_r_area_list,
                               missions->GetPlayerAreaInfo_List(), continentAreas);
    isStationLastArea = plan.isStationLastArea;
    // contentOpenRefreshed is a latch: once set, later calls on this manager skip the request
    // here, even if the plan asks for it again.
    if (plan.refreshContentOpen && !contentOpenRefreshed) {
        contentOpenRefreshed = true;
        if (UserDataManager* user = UserDataManager::Ins())
            user->GetContentOpen(ContentOpenCheckPlace::MAIN_STORY);
    }
    // Swaps the continent tags for the station map, records the state and registers the way back.
    // Each case below runs it before filling the map.
    auto showStations = [&](MainStorySceneState to) {
        if (continentPanelCtr)
            Show(continentPanelCtr->gameObject(), false);
        Show(stationPanelCtr->gameObject(), true);
        state = to;
        BackOn(kBackStation, &MainStorySceneManager::OpenContinentPanel);
    };
    switch (plan.panel) {
        case world::StoryReturnPanel::SearchStationMap:
            showStations(MainStorySceneState::SEARCH_MODE);
            stationPanelCtr->InitStationPanel(*continent, continentAreas);
            stationPanelCtr->SetSearchMode();
            return;
        // The station map is filled in the plan's mode, which is hard here, and then the continent
        // tags are opened over it. OpenContinentPanel has to come last, since showStations has
        // just hidden the tags and set the state to STATION.
        case world::StoryReturnPanel::ContinentHardReady:
            showStations(MainStorySceneState::STATION);
            stationPanelCtr->InitStationPanelForDifficult(*continent, continentAreas, plan.mode, false);
            OpenContinentPanel(nullptr);
            return;
        // Reached in two ways: after the continent's last hard area, with very hard as the mode
        // and nextStationOpen false, or after a station's last area, with the same mode as before
        // and nextStationOpen true.
        case world::StoryReturnPanel::StationForMode:
            showStations(MainStorySceneState::STATION);
            stationPanelCtr->InitStationPanelForDifficult(*continent, continentAreas, plan.mode,
                                                          plan.nextStationOpen);
            return;
        case world::StoryReturnPanel::AreaList: {
            showStations(MainStorySceneState::STATION);
            stationPanelCtr->InitStationPanelForDifficult(*continent, continentAreas, plan.mode, false);
            // Uses the station of the plan's area, not of the area just fought, since the next
            // area may lie in another station. Without a master row the station map already filled
            // stays on view.
            const r_station* station = holder->StationRow(plan.area.station_id);
            if (!station)
                return;
            std::vector<p_area> stationAreas;
            // The progress rows are matched through their master rows, which hold the station and
            // mode compared here. A row whose area is no longer in the master data is left out, as
            // are the station's areas of other modes.
            for (const p_area& p : continentAreas) {
                const r_area* a = holder->AreaRow(p.area_id);
                if (a && a->station_id == station->station_id && a->area_type == plan.mode)
                    stationAreas.push_back(p);
            }
            OpenAreaList(*station, stationAreas);
            // The ready screen is opened from the list, so the list must have been filled by
            // OpenAreaList first.
            if (plan.openReady && areaListPanelCtr)
                areaListPanelCtr->ReadyToBattleOpen(plan.area.area_id);
            return;
        }
    }
}

void MainStorySceneManager::OpenSearchCountPurchase() {
    GameObject* popup = engine::kit::Child(gameObject(), "BuySearchCountPopUp");
    if (!popup)
        return;
    // The controller is added on first use and found again on later calls, so the popup object
    // never gets a second one from here.
    BuySearchCountPopCtr* ctr = popup->GetComponent<BuySearchCountPopCtr>();
    if (!ctr)
        ctr = popup->AddComponent<BuySearchCountPopCtr>();
    ctr->InitPopUp(this);
}

void MainStorySceneManager::BuySearchCount(GameObject* /*sender*/) {
    if (!selectedArea)
        return;
    const UserDataManager* user = UserDataManager::Ins();
    // Both balances count together: 30 lon and 50 cash_lon are compared with the price as 80.
    // Missing user data counts as 0, which leads to the shop question below.
    const int gems = user && user->userData ? user->userData->lon + user->userData->cash_lon : 0;
    if (gems < BuySearchCountPopCtr::kPrice) {
        if (PopUpManager* popups = PopUpManager::Instance())
            popups->Move_Go_Shop_Qustion(1);
        return;
    }
    MissionDataManager* missions = MissionDataManager::Ins();
    if (!missions)
        return;
    StartCoroutine(CoBuySearchCount(missions, selectedArea->area_id));
}

// The purchase itself runs on the mission manager, while this routine waits for it on the scene.
// The callback goes through WhileAlive, since the answer may come when the scene manager is
// already gone.
engine::Routine MainStorySceneManager::CoBuySearchCount(MissionDataManager* missions, int areaId) {
    engine::Coroutine buy = missions->StartCoroutine(missions->CoBuySearchModeCount(
        areaId,
        engine::kit::WhileAlive(this, [](MainStorySceneManager* me) { me->ShowSearchCountBought(); })));
    co_await buy;
    // Whatever the answer, the wait indicator does not outlive the purchase.
    WaitIndicator(false);
}

// Brings both places that show the entry count up to date, the ready screen and the station map.
// The station map is optional here, the selected area is not.
void MainStorySceneManager::ShowSearchCountBought() {
    if (!selectedArea)
        return;
    world::ShowSearchEntries(readyToBattle, selectedArea->area_id);
    if (stationPanelCtr)
        stationPanelCtr->SetSearchCount();
}
