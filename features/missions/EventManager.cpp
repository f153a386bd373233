/*
 * Sorts the master event rows into main event, sub events and side stories, holds the player's row
 * per event quest, and carries a reward claim from a page to the server and back. Init fills the
 * lists and page templates that the banner taps look in, while the player's rows come separately,
 * through the handoffs registered in Awake. A page receives GetEventReward as a callback; the
 * coroutine behind it keeps the quest in claiming_ until the reply and the data refresh are
 * through, then reports the code. The page frame at the end works on copies of the rows taken when
 * it opens, and asks the manager's live rows when a claim ends without code 1.
 */
#include "features/missions/EventManager.h"

#include <algorithm>
#include <cmath>

#include "app/lobby/LobbyServices.h"
#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "boot/Common.h"
#include "boot/RowReader.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "features/missions/EventMainPanel.h"
#include "world/dialogue/DialogueManager.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::WhileAlive;

namespace {

constexpr const char* kOwner = "EventManager";

// Falls back to a lookup by object name while the scene manager or its root is not there; the
// result can still be null, so the callers check it.
GameObject* UiRoot() {
    SceneManager* scenes = SceneManager::Ins();
    return scenes && scenes->uiRoot ? scenes->uiRoot.get() : GameObject::Find("UI Root");
}

}  // namespace

// Init runs here just for a manager this call created, and not in MainScene. One found already
// standing is returned as it is, without a second Init.
EventManager* EventManager::Ins() {
    if (EventManager* live = engine::Singleton<EventManager>::Existing())
        return live;
    // Asked before the singleton call below, which may create the manager; afterwards a found one
    // and a new one could not be told apart.
    const bool existed = engine::Singleton<EventManager>::Search() != nullptr;
    EventManager* manager = engine::Singleton<EventManager>::Ins("_EventManager");
    SceneManager* scenes = SceneManager::Ins();
    // The lobby's start-up runs Init itself.
    if (manager && !existed && !(scenes && scenes->s_currentScene == "MainScene"))
        manager->Init();
    return manager;
}

void EventManager::Awake() {
    if (UserDataManager* user = UserDataManager::Ins())
        RegisterHandoffs(*user);
}

// The two handoffs differ in scope: "p_event" carries the full list and replaces what is held,
// "p_event.changed" is merged quest by quest. The handlers hold a Ref instead of `this` because
// they stay in the user data after the manager is gone.
void EventManager::RegisterHandoffs(UserDataManager& user) {
    // The manager goes with the arena scene's load: rows that come while there is none are read and dropped.
    engine::Ref<EventManager> self(this);
    user.handoff["p_event"] = [self](const rows::RowList& list) {
        std::vector<p_event> read = rows::ReadList<p_event>(list, "p_event");
        if (EventManager* me = self.get())
            me->UpdatePlayerEventList(read);
    };
    // A claim's reply lists only the quests it changed.
    user.handoff["p_event.changed"] = [self](const rows::RowList& list) {
        std::vector<p_event> read = rows::ReadList<p_event>(list, "p_event");
        if (EventManager* me = self.get())
            me->ReplacePlayerEvents(read);
    };
}

std::string EventManager::PagePath(int event_id) {
    return "Prefab/Event/" + std::to_string(event_id) + "/EVENT_" + std::to_string(event_id);
}

// Can run again: the three row lists are rebuilt from nothing, while templates already loaded are
// kept. Without master rows the lists stay empty, but the bonus event state has been refreshed by
// then.
void EventManager::Init() {
    CheckOrdinaryEvents();
    if (!PF_Event_Panel)
        PF_Event_Panel = PrefabManager::LoadTemplate("Prefab/Event/PF_Event_Panel");
    sideStories_.clear();
    mainEvents_.clear();
    subEvents_.clear();
    InitGameManager* master = InitGameManager::Ins();
    if (!master || master->data_r_event.empty())
        return;
    const auto& events = master->data_r_event;
    for (const r_event& row : events) {
        // A quest with a continent row makes its event row a side story, which is played in its
        // own scene and so gets no page template here.
        const bool story = master->ContinentRow(row.event_quest_id) != nullptr;
        if (story) {
            sideStories_.push_back(row);
        } else if (!templates_.count(row.event_id) &&
                   engine::ComponentRegistry::Global().Contains("EVENT_" + std::to_string(row.event_id))) {
            // Reached once per event id that loads, though an event has several rows, and only for
            // ids whose EVENT_<id> component is registered; an id whose template fails to load is
            // tried again at its next row.
            if (auto page = PrefabManager::LoadTemplate(PagePath(row.event_id))) {
                templates_[row.event_id] = page;
                templateOrder_.push_back(row.event_id);
            }
        }
    }
    // The row with the lowest view_order names the main event. The strict comparison keeps the
    // earlier row on a tie: with orders 3, 1, 1 the second row wins.
    const r_event* first = &events.front();
    for (const r_event& row : events) {
        if (row.view_order < first->view_order)
            first = &row;
    }
    const int mainId = first->event_id;
    // The split goes by event id, not by view_order, so an event's rows stay together in one list.
    // Side story rows are sorted in here too, in addition to their own list.
    for (const r_event& row : events)
        (row.event_id == mainId ? mainEvents_ : subEvents_).push_back(row);
}

// The map is walked by key, so the order becomes ascending event ids and the earlier loading order
// is lost.
void EventManager::SetEventObjectDic(std::map<int, std::shared_ptr<const engine::Template>> dic) {
    templates_ = std::move(dic);
    templateOrder_.clear();
    for (const auto& [id, page] : templates_)
        templateOrder_.push_back(id);
}

// Starts from a fresh state, so an event whose row has vanished reads as off. An end time is
// filled in only while its event is on; check the flag before using it.
void EventManager::CheckOrdinaryEvents() {
    state_ = OrdinaryEventState{};
    SceneManager* scenes = SceneManager::Ins();
    const engine::DateTime now = scenes ? scenes->server_Time : engine::DateTime{};
    InitGameManager* master = InitGameManager::Ins();
    if (!master)
        return;
    // Pointers to members let one loop fill five differently named flag and end fields; a new
    // bonus event needs its two fields and one line in the table.
    struct Pair {
        int quest;
        bool OrdinaryEventState::*on;
        engine::DateTime OrdinaryEventState::*end;
    };
    static const Pair kPairs[] = {
        {86200101, &OrdinaryEventState::simuEventOn, &OrdinaryEventState::simuEventEnd},
        {86200102, &OrdinaryEventState::libEventOn, &OrdinaryEventState::libEventEnd},
        {86200201, &OrdinaryEventState::dungeonEventOn, &OrdinaryEventState::dungeonEventEnd},
        {86200301, &OrdinaryEventState::memoryEventOn, &OrdinaryEventState::memoryEventEnd},
        {86200401, &OrdinaryEventState::arenaEventOn, &OrdinaryEventState::arenaEventEnd},
    };
    for (const Pair& pair : kPairs) {
        const r_event* row = master->EventOfQuest(pair.quest);
        if (!row)
            continue;
        // The opening moment counts as on and the closing moment as off, so two periods that touch
        // never overlap.
        const bool on = now >= row->open_time && now < row->close_time;
        state_.*pair.on = on;
        if (on)
            state_.*pair.end = row->close_time;
    }
}

// `rows` must not be the list GetPlayerEventList hands out by reference: the clear would empty it
// before the copy.
void EventManager::UpdatePlayerEventList(const std::vector<p_event>& rows) {
    playerEvents_.clear();
    playerEvents_.insert(playerEvents_.end(), rows.begin(), rows.end());
}

// A replaced row moves to the end: held quests A, B, C with a new row for A become B, C, A. A
// quest not held before is simply added, and of two rows for one quest the later stays.
void EventManager::ReplacePlayerEvents(const std::vector<p_event>& rows) {
    for (const p_event& row : rows) {
        std::erase_if(playerEvents_,
                      [&row](const p_event& held) { return held.event_quest_id == row.event_quest_id; });
        playerEvents_.push_back(row);
    }
}

// get_reward 1 means ready to claim; 2, which HeldClaimed looks for, means received and does not
// count here.
bool EventManager::RewardWaiting() const {
    return std::any_of(playerEvents_.begin(), playerEvents_.end(),
                       [](const p_event& r) { return r.get_reward == 1; });
}

std::vector<r_event> EventManager::RowsOf(int event_id) const {
    std::vector<r_event> rows;
    for (const r_event& r : mainEvents_) {
        if (r.event_id == event_id)
            rows.push_back(r);
    }
    // Init puts an event wholly in one list, so a hit among the main rows makes the second search
    // needless. An unknown id gives an empty list.
    if (rows.empty()) {
        for (const r_event& r : subEvents_) {
            if (r.event_id == event_id)
                rows.push_back(r);
        }
    }
    return rows;
}

void EventManager::PopupEventMainPanel(std::function<void()> onClose, int mode) {
    GameObject* root = UiRoot();
    if (!PF_Event_Panel)
        PF_Event_Panel = PrefabManager::LoadTemplate("Prefab/Event/PF_Event_Panel");
    // With nowhere to show the panel, `onClose` runs at once, so a caller that waits for the
    // closing still goes on.
    if (!root || !PF_Event_Panel) {
        if (onClose)
            onClose();
        return;
    }
    GameObject* panel = engine::Instantiate(*PF_Event_Panel, root->transform(), engine::Vector3{0, 0, 0});
    if (!panel)
        return;
    go_event_panel = panel;
    EventMainPanel* ctr = panel->GetComponent<EventMainPanel>();
    if (!ctr)
        ctr = panel->AddComponent<EventMainPanel>();
    eventMainPanelctr = ctr;
    // The banner callback uses the one-argument overload, so a page opened from the panel gets
    // mode 1 whatever `mode` the panel itself was given.
    ctr->InitEventMainPanel(
        std::move(onClose),
        WhileAlive(this, [](EventManager* me,
                            const std::vector<r_event>& rows) { me->OnClickBannerAndOpenEventPage(rows); }),
        mode);
}

IEventPanel* EventManager::OnClickBannerAndOpenEventPage(const std::vector<r_event>& rows, int mode) {
    SoundManager::PlayEffect(922001);
    if (rows.empty())
        return nullptr;
    const int eventId = rows.front().event_id;
    // Has to come before the template lookup: Init loads no page for a side story row, so the
    // search below could end in null instead of the scene change.
    if (std::any_of(sideStories_.begin(), sideStories_.end(),
                    [&](const r_event& r) { return r.event_id == eventId; })) {
        if (SceneManager* scenes = SceneManager::Ins())
            scenes->LoadScene("SideStoryScene");
        return nullptr;
    }
    if (EventMainPanel* panel = eventMainPanelctr.get())
        panel->SetOffRewardIcon(eventId);
    auto page = templates_.find(eventId);
    GameObject* root = UiRoot();
    if (page == templates_.end() || !page->second || !root)
        return nullptr;
    GameObject* go = engine::Instantiate(*page->second, root->transform(), engine::Vector3{0, 0, 0});
    if (!go)
        return nullptr;
    // The page class is attached by its registered name and must implement IEventPanel. If it does
    // not, the fresh object is destroyed, or it would stay on the screen with nothing to close it.
    auto* ctr = dynamic_cast<IEventPanel*>(go->AddComponent("EVENT_" + std::to_string(eventId)));
    if (!ctr) {
        engine::Object::Destroy(go);
        return nullptr;
    }
    ctr->OpenEventPanel(
        rows,
        WhileAlive(this, [](EventManager* me, const p_event& row,
                            EventRewardDone done) { me->GetEventReward(row, std::move(done)); }),
        mode);
    return ctr;
}

// A second tap while the quest's claim is under way is dropped without a sound, and its `done`
// never runs. The coroutine takes the row by value, since the caller's reference may not last
// until the reply.
void EventManager::GetEventReward(const p_event& row, EventRewardDone done) {
    if (claiming_.count(row.event_quest_id))
        return;
    SoundManager::PlayEffect(922001);
    StartCoroutine(CoGetEventReward(row, std::move(done)));
}

// The returned call writes into `code` and uses this manager when the reply is read, so both must
// outlive it; CoGetEventReward keeps `code` in its own coroutine frame.
ServerCall EventManager::EventRewardCall(int event_quest_id, int& code) {
    ServerCall call(kOwner, kRewardPath);
    call.form["player_uid"] = UserDataManager::CurrentPlayerUid();
    call.form["event_quest_id"] = event_quest_id;
    // The code is read here: another than 1 ends the call as the refusal it is, and the rows of a
    // refused claim are not taken (the quests stay as the last accepted reply or load left them).
    call.result = ResultForm::None();
    call.copy = [this, &code](nlohmann::json& reply) {
        const nlohmann::json& rt = reply.at("rt");
        if (!rt.is_array() || rt.empty())
            throw rows::RowError("rt", "rt", "no row");
        const int result = rows::Row(rt.front(), "rt").Int("rt");
        // Stored before the throw, so the page is handed the server's own refusal code and not the
        // initial 0.
        code = result;
        if (result != 1)
            throw ServerCallRefusal{result};
        if (reply.contains("p_event"))
            UpdatePlayerEventList(rows::ReadList<p_event>(reply.at("p_event"), "p_event"));
    };
    return call;
}

engine::Routine EventManager::CoGetEventReward(p_event row, EventRewardDone done) {
    const int quest = row.event_quest_id;
    claiming_.insert(quest);
    engine::Ref<EventManager> self(this);
    int code = 0;
    bool read = false;
    bool refusedTime = false;
    bool lost = false;
    ServerCall call = EventRewardCall(quest, code);
    // These lambdas refer to locals of the coroutine, which stay in its frame while it is
    // suspended on the call below.
    call.done = [&read, &refusedTime](const ServerCallResult& result) {
        read = result.outcome == ServerCallResult::Outcome::Success ||
               result.outcome == ServerCallResult::Outcome::Failure;
        refusedTime = result.ToStart();
    };
    call.reread = [&lost] { lost = true; };
    call.other_codes = PopupText::Key(kNoRewardText);
    co_await RunServerCall(std::move(call));
    // This ending reports nothing to the page: the quest is released for a later claim and `done`
    // is not run.
    if (refusedTime) {
        claiming_.erase(quest);
        co_return;
    }
    UserDataManager* users = UserDataManager::Ins();
    if (lost) {
        // The server may have granted it: the player has been told, and the events and the account are
        // read again so the page and the top bar show what the server holds.
        engine::Debug::LogDebug(std::string(kOwner) + ": the reward of event quest " + std::to_string(quest) +
                                " was not read");
        // A code may already have been taken from a reply whose event rows then proved unreadable.
        // Zero sends the page to the rows read again, through ClaimedAfter, instead of to that
        // code.
        code = 0;
        if (users)
            co_await users->Get_p_event(nullptr);
    }
    // Runs after a refusal as well as after a grant, and is awaited before `done`, so the page
    // redraws when the refresh is over.
    if ((read || lost) && users) {
        engine::Routine refresh = users->UpdateData([] {
            if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
                bar->Update_Topinfo();
        });
        co_await std::move(refresh);
    }
    // The manager can be destroyed during the waits above; its members must not be touched then,
    // and `done` is left out.
    if (!self.get())
        co_return;
    // Released before `done`, so that the callback may start a new claim for the same quest.
    claiming_.erase(quest);
    if (done)
        done(code);
}

bool EventManager::HeldClaimed(int event_quest_id) const {
    return std::any_of(playerEvents_.begin(), playerEvents_.end(), [&](const p_event& r) {
        return r.event_quest_id == event_quest_id && r.get_reward == 2;
    });
}

// Without a dialogue manager `onEnd` runs straight away, so the caller's next step does not hang
// on a dialogue that cannot play. The managers are looked up afresh at the end, as they may have
// changed while it played.
void EventManager::Play_860010_EVENT_STORY(int dialogue_id, std::function<void()> onEnd) {
    DialogueManager* dialogue = DialogueManager::Ins();
    if (!dialogue) {
        if (onEnd)
            onEnd();
        return;
    }
    dialogue->Play(dialogue_id, [onEnd = std::move(onEnd)] {
        if (SceneManager* scenes = SceneManager::Ins()) {
            engine::kit::Show(scenes->topInfo_Moonkindle.get(), true);
            engine::kit::Show(scenes->quickMoveSetPanel.get(), true);
        }
        if (DialogueManager* shown = DialogueManager::Ins())
            shown->DialogueEnd();
        if (onEnd)
            onEnd();
    });
}

void EventManager::ClickArenaBtn(GameObject* clicked) {
    if (const auto& effect = lobby::Services().quietClickEffect)
        effect(clicked);
    UserDataManager* users = UserDataManager::Ins();
    SceneManager* scenes = SceneManager::Ins();
    // The lock is a pvp value below 1; the popup then tells the condition and both scene and
    // manager stay as they are.
    if (users && users->ContentOpen() && users->ContentOpen()->pvp < 1) {
        if (PopUpManager* popups = PopUpManager::Instance(); popups && scenes)
            popups->displayerPopup_ReadyToTouch(scenes->GetContentsConditionTxt(20));
        return;
    }
    if (scenes)
        scenes->LoadScene("ArenaScene");
    // Once it is gone, the next Ins call makes a new manager, whose player rows are empty until a
    // "p_event" handoff or claim reply fills them.
    engine::Object::Destroy(gameObject());
}

// Rounds to whole seconds, then cuts down to whole units: 90000 seconds left give 1 day, 7199 give
// 1 hour. An end already past gives a negative count and so the last text.
std::string EventManager::RemainTimeText(engine::DateTime now, engine::DateTime end) {
    const long long seconds = std::llround(end.Subtract(now).TotalSeconds());
    if (seconds >= 86400)
        return Common::ReplaceFirst(TextTranslator::GetText("END_DAY"), "#value",
                                    std::to_string(seconds / 86400));
    if (seconds >= 3600)
        return Common::ReplaceFirst(TextTranslator::GetText("END_TIME"), "#value",
                                    std::to_string(seconds / 3600));
    return TextTranslator::GetText("LESS_THEN_HOUR");
}

void EventManager::SetEventRemainTime(engine::DateTime now, engine::DateTime end, engine::UILabel* label) {
    if (label)
        label->SetText(RemainTimeText(now, end));
}

// ---- the page frame ----

std::string EventPage::BackName() const {
    // BackOn and BackOff must use the same name; the event id in it keeps the entries of different
    // pages apart.
    return "EVENT_" + std::to_string(EventId()) + ".CloseEventPanel";
}

// Rows, callback, mode and player rows are set before OnOpen, which the derived page builds its
// widgets from. playerQuestList is a copy from this moment: a later claim changes the manager's
// rows, not these.
void EventPage::OpenEventPanel(std::vector<r_event> rows, EventRewardCallback callback, int openMode) {
    eventQuestList = std::move(rows);
    onGetReward = std::move(callback);
    mode = openMode;
    BackOn(BackName(), &EventPage::CloseEventPanel);
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->PopupOpenEffect_Scale(gameObject(), 1.0f, false);
    playerQuestList.clear();
    // Uses Existing and not Ins, so opening a page never creates a manager; without one the list
    // stays empty.
    if (EventManager* events = engine::Singleton<EventManager>::Existing()) {
        for (const p_event& r : events->GetPlayerEventList()) {
            if (r.event_id == EventId())
                playerQuestList.push_back(r);
        }
    }
    if (GameObject* black = engine::kit::Child(gameObject(), "BlackBG")) {
        BindClick(black, this, &EventPage::CloseEventPanel);
    }
    OnOpen();
}

void EventPage::CloseEventPanel(GameObject*) {
    if (CloseSound())
        SoundManager::PlayEffect(922001);
    // Taken off before the fade starts, so the back key cannot close the page a second time while
    // it is fading.
    BackOff(BackName());
    engine::Ref<GameObject> go(gameObject());
    PopUpManager* popups = PopUpManager::Instance();
    if (!popups) {
        engine::Object::Destroy(gameObject());
        return;
    }
    // The fade's end holds a Ref because the page may be destroyed earlier, for instance with its
    // scene.
    popups->PopupCloseEffect_Alpha(gameObject(), [go] {
        if (GameObject* page = go.get())
            engine::Object::Destroy(page);
    });
}

// Covers a page destroyed without CloseEventPanel, whose back-key entry would otherwise remain.
void EventPage::OnDestroy() {
    BackOff(BackName());
}

// The pointer leads into playerQuestList and is good only until that list changes; null when the
// player has no row for the quest.
const p_event* EventPage::PlayerRow(int event_quest_id) const {
    auto it = std::find_if(playerQuestList.begin(), playerQuestList.end(),
                           [&](const p_event& r) { return r.event_quest_id == event_quest_id; });
    return it == playerQuestList.end() ? nullptr : &*it;
}

const r_event* EventPage::MasterRow(int event_quest_id) const {
    auto it = std::find_if(eventQuestList.begin(), eventQuestList.end(),
                           [&](const r_event& r) { return r.event_quest_id == event_quest_id; });
    return it == eventQuestList.end() ? nullptr : &*it;
}

// Example: a lost reply gives code 0, but if the row read again has get_reward 2 the quest still
// counts as claimed.
bool EventPage::ClaimedAfter(int event_quest_id, int code) {
    if (code == 1)
        return true;
    const EventManager* events = engine::Singleton<EventManager>::Existing();
    return events && events->HeldClaimed(event_quest_id);
}

// When nothing is sent, `done` is not called, so a page must not lock its button in expectation of
// it. `done` must hold a function, as it is called without a check.
void EventPage::ClaimReady(const std::optional<p_event>& quest, std::function<void(int code)> done) {
    if (!quest || quest->get_reward != 1 || !onGetReward)
        return;
    onGetReward(*quest, WhileAlive(this, [done = std::move(done)](EventPage*, int code) { done(code); }));
}

// The mail check is an optional hook, run before the popup; with no hook set the player still gets
// the message.
void EventPage::RewardSentToMailbox() {
    if (const auto& hook = lobby::Services().mailCheckNew)
        hook();
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("REWARD_SEND_TO_MAILBOX"));
}
