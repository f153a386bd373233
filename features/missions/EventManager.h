// The limited-time events: which exist, which is the main one, which are side stories, the player's
// rows per event quest, and which of the five standing bonus events (simulator room, lost library,
// dungeon, story map, arena) run now. Opens the event main panel, creates one page per event id
// (EVENT_<id>, by name from the page registry) and posts the event reward claim for the pages.
//
// Every page follows one frame (EventPage): it keeps its rows and the reward callback, stands once on
// the back-key list, opens with the scale effect, closes on "BlackBG" and the back key with the fade.
// The reward callback hands the page the claim's own result code; a refusal is told in the text
// table's words. A claim that was lost or could not be read is told, the events and the account are
// read again, and the page gets 0: it draws the quest as the re-read rows hold it (HeldClaimed), so no
// page waits on it for ever nor calls failed what the server granted.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "boot/ServerCall.h"
#include "data/master/MissionRecords.h"
#include "data/player/ProgressRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"

class UserDataManager;
class EventMainPanel;
namespace engine {
class Template;
class UILabel;
}  // namespace engine

struct OrdinaryEventState {
    bool simuEventOn = false;
    engine::DateTime simuEventEnd;
    bool libEventOn = false;
    engine::DateTime libEventEnd;
    bool dungeonEventOn = false;
    engine::DateTime dungeonEventEnd;
    bool memoryEventOn = false;
    engine::DateTime memoryEventEnd;
    bool arenaEventOn = false;
    engine::DateTime arenaEventEnd;
};

using EventRewardDone = std::function<void(int code)>;
using EventRewardCallback = std::function<void(const p_event& row, EventRewardDone done)>;

// The interface of every event page.
class IEventPanel : public engine::Component {
  public:
    virtual void OpenEventPanel(std::vector<r_event> rows, EventRewardCallback onGetReward, int mode) = 0;
    virtual void CloseEventPanel(engine::GameObject* clicked) = 0;
};

class EventManager : public engine::Component {
  public:
    static constexpr int kOrdinaryEventId = 862001;
    static constexpr const char* kRewardPath = "api/Event/GetEventRewardEX";
    // What a refused claim says.
    static constexpr const char* kNoRewardText = "POPUP_NOT_GET_REWARD";
    static inline const std::string MEMORY_EVENT_ICON = "86200104";
    static inline const std::string SIMU_EVENT_ICON = "86200101";
    static inline const std::string LIB_EVENT_ICON = "86200102";
    static inline const std::string DUNGEON_EVENT_ICON = "86200103";
    static inline const std::string ARENA_EVENT_ICON = "86200105";

    static EventManager* Ins();

    void Awake() override;
    void RegisterHandoffs(UserDataManager& user);

    void Init();
    const std::vector<r_event>& GetRefMainEvent() const { return mainEvents_; }
    const std::vector<r_event>& GetSubEventList() const { return subEvents_; }
    const std::vector<r_event>& GetSideStoryList() const { return sideStories_; }
    std::vector<p_event>& GetPlayerEventList() { return playerEvents_; }
    const std::map<int, std::shared_ptr<const engine::Template>>& GetEventObjectDic() const {
        return templates_;
    }
    void SetEventObjectDic(std::map<int, std::shared_ptr<const engine::Template>> dic);
    // The event ids of the templates in the order they were added (the lobby's banners rotate so).
    const std::vector<int>& EventObjectOrder() const { return templateOrder_; }
    const OrdinaryEventState& GetEventState() const { return state_; }

    void UpdatePlayerEventList(const std::vector<p_event>& rows);
    // Each row replaces the held row of its quest; the others stay.
    void ReplacePlayerEvents(const std::vector<p_event>& rows);
    void CheckOrdinaryEvents();
    bool RewardWaiting() const;

    void PopupEventMainPanel(std::function<void()> onClose, int mode);
    void OnClickBannerAndOpenEventPage(const std::vector<r_event>& rows) {
        OnClickBannerAndOpenEventPage(rows, 1);
    }
    // Returns the page made, or null (a side story, an event without a page).
    IEventPanel* OnClickBannerAndOpenEventPage(const std::vector<r_event>& rows, int mode);
    // The rows of an event id: the main event's, else the sub events'.
    std::vector<r_event> RowsOf(int event_id) const;

    void GetEventReward(const p_event& row, EventRewardDone done);
    engine::Routine CoGetEventReward(p_event row, EventRewardDone done);
    ServerCall EventRewardCall(int event_quest_id, int& code);
    // A claim of a quest still on its way is not posted again.
    bool Claiming(int event_quest_id) const { return claiming_.count(event_quest_id) > 0; }
    // Whether the player's rows held now (the server's, after a claim) read the quest's reward received.
    bool HeldClaimed(int event_quest_id) const;

    // Plays the sticker event's dialogue; at its end the top bar and the quick-move bar come back, the
    // dialogue screen goes and `onEnd` runs.
    void Play_860010_EVENT_STORY(int dialogue_id, std::function<void()> onEnd);

    // The arena quests' move: the arena scene, or the content's condition while it is locked for the
    // player; the manager's own object goes with the scene.
    void ClickArenaBtn(engine::GameObject* clicked);

    // "END_DAY" with the whole days, "END_TIME" with the whole hours, else "LESS_THEN_HOUR".
    static std::string RemainTimeText(engine::DateTime now, engine::DateTime end);
    static void SetEventRemainTime(engine::DateTime now, engine::DateTime end, engine::UILabel* label);

    engine::Ref<engine::GameObject> go_event_panel;
    engine::Ref<EventMainPanel> eventMainPanelctr;
    std::shared_ptr<const engine::Template> PF_Event_Panel;

    // The page template of an event id: "Prefab/Event/<id>/EVENT_<id>".
    static std::string PagePath(int event_id);

  private:
    std::vector<p_event> playerEvents_;
    std::vector<r_event> mainEvents_, subEvents_, sideStories_;
    std::map<int, std::shared_ptr<const engine::Template>> templates_;
    std::vector<int> templateOrder_;
    OrdinaryEventState state_;
    std::set<int> claiming_;
};

// The common frame of the event pages.
class EventPage : public ScreenCtr<EventPage, IEventPanel> {
  public:
    std::vector<r_event> eventQuestList;
    EventRewardCallback onGetReward;
    std::vector<p_event> playerQuestList;
    int mode = 1;

    void OpenEventPanel(std::vector<r_event> rows, EventRewardCallback onGetReward, int mode) override;
    void CloseEventPanel(engine::GameObject* clicked) override;
    void OnDestroy() override;

    virtual int EventId() const = 0;

  protected:
    // The page's own widgets and rules, after the frame's steps.
    virtual void OnOpen() = 0;
    virtual bool CloseSound() const { return false; }
    const p_event* PlayerRow(int event_quest_id) const;
    const r_event* MasterRow(int event_quest_id) const;
    // Tells the player the reward went to the mailbox.
    static void RewardSentToMailbox();
    // Whether a claim's end leaves the quest claimed: granted, or (a reply lost or a refusal) the
    // server's rows held now read it received.
    static bool ClaimedAfter(int event_quest_id, int code);
    // Claims a row's quest when it is ready to claim (1) and the page was given a claim; `done` runs
    // with the claim's code, only while the page stands. A quest in progress sends nothing.
    void ClaimReady(const std::optional<p_event>& quest, std::function<void(int code)> done);
    std::string BackName() const;
};
