// Missions, events and attendance in the running game: the lobby's start-up runs the event manager's
// Init and the attendance popup, its quest and event buttons open the quest page and the event main
// panel, its badges ask the mission and event managers, and the dungeon page, the daily content
// pages and the story map's panels show their standing events from the event manager.
#include <optional>
#include <utility>

#include "app/lobby/LobbyServices.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/scene/SceneManager.h"
#include "battle/prep/PrepServices.h"
#include "client/GameWiring.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "features/missions/AttendanceCheckPopupCtr.h"
#include "features/missions/DailyMissionDataManager.h"
#include "features/missions/EventManager.h"
#include "features/missions/MissionClasses.h"
#include "features/missions/Quest_Page_Ctr.h"
#include "world/map/WorldEventServices.h"

namespace client {
namespace {

// The scene manager's own UI root comes first; the lookup by name serves when there is no manager
// or its reference is empty. The result can still be null when neither has the anchor, and
// LobbyScreen tests for that.
engine::GameObject* LobbyCentre() {
    SceneManager* scenes = SceneManager::Ins();
    engine::GameObject* root =
        scenes && scenes->uiRoot ? scenes->uiRoot.get() : engine::GameObject::Find("UI Root");
    return engine::kit::Child(root, "AnchorCenter");
}

// The lobby's screen of `name` under its centre anchor, made from the template the first time: the
// lobby scene holds an empty object of that name where the screen goes.
template <class T>
T* LobbyScreen(const char* name, const char* templatePath) {
    engine::GameObject* centre = LobbyCentre();
    if (!centre)
        return nullptr;
    engine::GameObject* placeholder = nullptr;
    // A child that already carries T ends the search at once. One that has only the name is
    // remembered while the loop goes on, so a finished screen later among the siblings still wins
    // over an empty object before it.
    for (engine::Transform* child : centre->transform()->children()) {
        engine::GameObject* go = child->gameObject();
        // An object already marked for destruction can still be listed among the children, and it
        // must not be taken for the screen or for the placeholder.
        if (go->name() != name || go->destroyPending())
            continue;
        if (T* screen = go->GetComponent<T>())
            return screen;
        placeholder = go;
    }
    engine::GameObject* made = engine::InstantiateResource(templatePath, centre->transform());
    if (!made)
        return nullptr;
    // The placeholder goes only after the copy exists, so a template that fails to load leaves it
    // in the scene for the next call.
    if (placeholder)
        engine::Object::Destroy(placeholder);
    // The next call finds the screen by this name; without it every opening would make another
    // copy.
    made->SetName(name);
    T* screen = made->GetComponent<T>();
    // A copy without T is of no use to the caller, and if left under the anchor the next call
    // would take it for a placeholder.
    if (!screen) {
        engine::Object::Destroy(made);
        return nullptr;
    }
    return screen;
}

// Both attendance hooks go through here, so they work on the same popup, and whichever runs first
// makes it.
AttendanceCheckPopupCtr* AttendancePopup() {
    return LobbyScreen<AttendanceCheckPopupCtr>("AttendanceCheck_Popup",
                                                AttendanceCheckPopupCtr::kTemplatePath);
}

// False means there was no manager or the event has no rows; true means the rows were handed on to
// the manager. The mode is passed through unchanged: the lobby's hook gives 1, the dungeon page's
// and the story map's give 0.
bool OpenEventPage(int eventId, int mode) {
    EventManager* events = EventManager::Ins();
    if (!events)
        return false;
    const std::vector<r_event> rows = events->RowsOf(eventId);
    if (rows.empty())
        return false;
    events->OnClickBannerAndOpenEventPage(rows, mode);
    return true;
}

// The hooks capture nothing and look their manager up on each call, so none of them holds a
// pointer that could outlive it. Without an event manager the badge stays off and the banner list
// is empty.
void FillLobbyHooks(lobby::LobbyServices& services) {
    services.dailyMissionReward = [] {
        DailyMissionDataManager* missions = DailyMissionDataManager::Ins();
        // Either source is enough for the badge. The rank-up reward is asked for even when there
        // is no mission manager, and is skipped once a mission reward is found.
        if (missions && missions->CheckGetReward())
            return true;
        return Quest_Page_Ctr::RankUpRewardWaiting();
    };
    services.openDailyMission = [] {
        Quest_Page_Ctr* page = LobbyScreen<Quest_Page_Ctr>("Quest_Page", Quest_Page_Ctr::kTemplatePath);
        if (!page)
            return false;
        // This runs on each opening, for a page that was already there as well as for a new one.
        page->Init_Quest_Page();
        return true;
    };
    services.bannerEventIds = [] {
        EventManager* events = EventManager::Ins();
        return events ? events->EventObjectOrder() : std::vector<int>{};
    };
    services.eventRewardWaiting = [] {
        EventManager* events = EventManager::Ins();
        return events && events->RewardWaiting();
    };
    services.gateEvent = [](lobby::GateEvent gate) {
        lobby::EventWindow window;
        EventManager* events = EventManager::Ins();
        if (!events)
            return window;
        const OrdinaryEventState& state = events->GetEventState();
        // The flag and the end time travel together, and the end is filled in even when the flag
        // is off, so a caller has to read the flag first. With libEventOn false, LOST_LIBRARY
        // still gives {false, libEventEnd}.
        switch (gate) {
            case lobby::GateEvent::SIMULATOR_ROOM:
                window = {state.simuEventOn, state.simuEventEnd};
                break;
            case lobby::GateEvent::LOST_LIBRARY:
                window = {state.libEventOn, state.libEventEnd};
                break;
            case lobby::GateEvent::DUNGEON:
                window = {state.dungeonEventOn, state.dungeonEventEnd};
                break;
        }
        return window;
    };
    services.eventRemainText = [](engine::DateTime now, engine::DateTime end) {
        return EventManager::RemainTimeText(now, end);
    };
    services.popupEventMainPanel = [](std::function<void()> onClose, bool partOfChain) {
        if (EventManager* events = EventManager::Ins())
            events->PopupEventMainPanel(std::move(onClose), partOfChain ? 1 : 0);
    };
    services.openEventPage = [](int eventId) { return OpenEventPage(eventId, 1); };
    services.eventInit = [] {
        if (EventManager* events = EventManager::Ins())
            events->Init();
    };
    services.attendancePopupInit = [] {
        if (AttendanceCheckPopupCtr* popup = AttendancePopup()) {
            popup->init();
            popup->onTop("Default", 1, 30);
        }
    };
    services.attendanceGetReward = [] {
        if (AttendanceCheckPopupCtr* popup = AttendancePopup())
            popup->GetAttendanceReward();
    };
}

void FillPrepHooks(PrepServices& prep) {
    // An empty optional stands for both no manager and an event that is off, so the caller needs
    // no separate flag.
    prep.dungeonEventEnd = []() -> std::optional<engine::DateTime> {
        EventManager* events = EventManager::Ins();
        if (!events || !events->GetEventState().dungeonEventOn)
            return std::nullopt;
        return events->GetEventState().dungeonEventEnd;
    };
    prep.dungeonEventIcon = [] { return EventManager::DUNGEON_EVENT_ICON; };
    prep.openDungeonEventPage = [] { return OpenEventPage(EventManager::kOrdinaryEventId, 0); };
    prep.setEventRemainTime = [](engine::DateTime end, engine::GameObject* label) {
        SceneManager* scenes = SceneManager::Ins();
        if (!label || !scenes)
            return;
        // The remaining time is counted from the scene manager's server time, not the device's
        // clock, which is why nothing is written without a scene manager.
        EventManager::SetEventRemainTime(scenes->server_Time, end, label->GetComponent<engine::UILabel>());
    };
}

void FillWorldEventHooks(world::WorldEventServices& world) {
    world.eventEnd = [](world::StandingEvent event) -> std::optional<engine::DateTime> {
        EventManager* events = EventManager::Ins();
        if (!events)
            return std::nullopt;
        const OrdinaryEventState& state = events->GetEventState();
        // The pair starts as false with a default date, so an event that matches no case below
        // comes out as no event.
        std::pair<bool, engine::DateTime> window;
        switch (event) {
            case world::StandingEvent::SIMULATOR_ROOM:
                window = {state.simuEventOn, state.simuEventEnd};
                break;
            case world::StandingEvent::LOST_LIBRARY:
                window = {state.libEventOn, state.libEventEnd};
                break;
            case world::StandingEvent::MEMORY:
                window = {state.memoryEventOn, state.memoryEventEnd};
                break;
            case world::StandingEvent::ARENA:
                window = {state.arenaEventOn, state.arenaEventEnd};
                break;
        }
        // The flag decides, not the date: with arenaEventOn false, ARENA gives an empty optional
        // even if arenaEventEnd holds a time.
        if (!window.first)
            return std::nullopt;
        return window.second;
    };
    world.setEventRemainTime = [](engine::DateTime end, engine::GameObject* label) {
        SceneManager* scenes = SceneManager::Ins();
        if (!label || !scenes)
            return;
        EventManager::SetEventRemainTime(scenes->server_Time, end, label->GetComponent<engine::UILabel>());
    };
    world.openStandingEventsPage = [] { return OpenEventPage(EventManager::kOrdinaryEventId, 0); };
}

}  // namespace

// The classes are registered before any hook is set, since the hooks build screens from templates
// and then look for those classes on them. Filling the hooks a second time just replaces them.
void StartMissions() {
    RegisterMissionClasses();
    DailyMissionDataManager::Ins();
    EventManager::Ins();
    FillLobbyHooks(lobby::Services());
    FillPrepHooks(PrepServices::Ins());
    FillWorldEventHooks(world::WorldEventServices::Ins());
}

}  // namespace client
