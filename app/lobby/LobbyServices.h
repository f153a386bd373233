// What the lobby asks of modules built after it (units, battle presentation, events, mail, supply,
// tutorials, the screens it opens). The client's wiring fills the hooks of the modules that exist;
// an empty hook does nothing, and a screen whose hook is empty is opened by loading its scene.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/lobby/MailData.h"
#include "data/player/ProgressRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"

namespace lobby {

// One owned unit as the lobby shows it.
struct LobbyUnit {
    int unit_uid = 0;
    int unit_id = 0;
    int origin_id = 0;
    int link = 0;
    int cavalier = 0;
};

// A running content event: its end time.
struct EventWindow {
    bool running = false;
    engine::DateTime end;
};

enum class GateEvent { SIMULATOR_ROOM = 0, LOST_LIBRARY = 1, DUNGEON = 2 };

struct LobbyServices {
    // ---- units ----
    // The five slots of the main deck (deck_type 1, deck_no from "Current_deck_no"); empty without one.
    std::function<std::vector<int>()> mainDeckSlots;
    // unit1_uid of the main-unit record; 0 without one.
    std::function<int()> mainUnit1Uid;
    // The owned unit with that uid.
    std::function<std::optional<LobbyUnit>(int unitUid)> ownedUnit;
    // Whether some owned unit of that unit_id has cavalier 1.
    std::function<bool(int unitId)> ownsCavalier;

    // ---- battle presentation ----
    // EffectManager::ClickButton (main: the MAIN_BUTTON kind), and the quiet one.
    std::function<void(engine::GameObject* button, bool mainButton)> clickEffect;
    std::function<void(engine::GameObject* button)> quietClickEffect;
    // The last battle's story hand-over: BattleDataManager::s_Type to NONE and storyUnit to none.
    std::function<void()> clearStoryBattle;

    // ---- exploration and events ----
    // ExploreDataManager::data_p_daily_quest.
    std::function<std::optional<p_daily_quest>()> dailyQuest;
    // EventManager: the ids of the event page templates (the banners), in the order they were added.
    std::function<std::vector<int>()> bannerEventIds;
    // The event_id of the first side story, none without side stories.
    std::function<std::optional<int>()> firstSideStoryEvent;
    // Whether some player event row has get_reward 1.
    std::function<bool()> eventRewardWaiting;
    std::function<EventWindow(GateEvent)> gateEvent;
    // The remaining time text of an event (EventManager::SetEventRemainTime).
    std::function<std::string(engine::DateTime now, engine::DateTime end)> eventRemainText;
    // EventManager::PopupEventMainPanel(onClose, partOfChain).
    std::function<void(std::function<void()> onClose, bool partOfChain)> popupEventMainPanel;
    // Opens the page of the main (else sub) event with that id; false when no row has it.
    std::function<bool(int eventId)> openEventPage;
    std::function<void()> eventInit;  // EventManager::Init

    // ---- attendance, mail, supply, badges ----
    std::function<void()> attendancePopupInit;  // AttendanceCheckPopupCtr::init + onTop
    std::function<void()> attendanceGetReward;  // AttendanceCheckPopupCtr::GetAttendanceReward
    std::function<void()> mailOpen;      // MailManagerScript: UISetting, show, CheckNewMail, OnMailManager
    std::function<void()> mailClose;     // OffMailManager
    std::function<void()> mailCheckNew;  // MailManagerScript::CheckNewMail
    std::function<void(std::vector<MailData>)> setMailList;  // MailManagerScript::mailList, replaced
    std::function<void(bool raised)> chatDepth;  // ChatManager::Depth, with the top bar's own flag
    std::function<bool()> supplyDoneWaiting;     // SupplyDataManager::data_p_supplyDoneList not empty
    std::function<void()> completeSupplyAll;     // the completion window's Complete_Supply_All
    // A small supply button just made for the expedition of that area: its countdown and taps.
    std::function<void(engine::GameObject* button, int supplyId)> initSmallSupplyButton;
    std::function<bool()> shopCheckIcon;       // ShopDataManager::ShopCheckIcon
    std::function<int()> newInventoryCount;    // new items with amount >= 1 plus new equipment
    std::function<bool()> dailyMissionReward;  // DailyMissionDataManager::CheckGetReward or rank-up reward

    // ---- screens opened from the lobby ----
    // Each returns false when it has nothing to open; the lobby then loads the screen's scene.
    std::function<bool()> openShop;
    // The inventory runs `onClose` once it has closed.
    std::function<bool(std::function<void()> onClose)> openInventory;
    std::function<bool()> openDungeonPopup;
    std::function<bool(bool simulatorRoom)> openExplorePage;
    std::function<bool()> openContinentPanel;
    std::function<bool()> openSupplyPage;
    std::function<bool()> openDailyMission;
    std::function<bool()> openShelter;

    // ---- the continent panel ----
    // The world map's continent panel on the lobby's "PF_ContinentPanel": `attach` puts the panel's
    // controller on that object and returns it; the others act on what `attach` gave.
    struct ContinentPanel {
        std::function<engine::Component*(engine::GameObject* panelObject)> attach;
        // Alpha 0 first when asked, then shows the panel and runs its opening effect to the end.
        std::function<engine::Routine(engine::Component* panel, bool fromTransparent)> open;
        std::function<void(engine::Component* panel)> close;  // MainScenePopupClose
        std::function<engine::Transform*(engine::Component* panel)> firstTag;
        std::function<engine::Transform*(engine::Component* panel)> firstTagScale;
        std::function<void(engine::Component* panel)> clickFirstContinent;
    };
    ContinentPanel continentPanel;
    // The dungeon popup of stations under the lobby's centre anchor, made and filled once
    // (DungeonPopupCtr::InitData); false without it.
    std::function<bool()> initDungeonPopup;

    // ---- the chat over MyRoom ----
    // Whether the room's structure creator has a structure chosen: the chat then stays closed.
    std::function<bool()> roomStructureChosen;
    // Closes the room's guestbook window when it is shown.
    std::function<void()> closeRoomBoard;
    std::function<void()> chatNameRefresh;  // ChatManager::ChatNameRefresh

    // ---- tutorials ----
    // Creates a tutorial popup template under the lobby's "AnchorCenter" and calls its Popup with a
    // start step; false when the template or its component is not there. Unset: the lobby makes the
    // template itself and starts the tutorial popup it carries.
    std::function<bool(const std::string& entry, int startStep)> tutorialPopup;
    // The opening battle: the battle entry of area 32110106 with main deck 1, then "BattleScene".
    std::function<void()> tutorialAdvBattle;
};

LobbyServices& Services();

}  // namespace lobby
