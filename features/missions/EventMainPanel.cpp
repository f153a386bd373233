/*
 * Builds the event list: a top banner for the main event and a grid of banners for the sub-events,
 * one per event id. InitEventMainPanel stores the callbacks, clears the grid and clones a hidden
 * template for each group that BannerGroups returns. An EventMainPanelItem on each clone shows
 * picture and reward badge and hands its rows to the same callback as the top banner. Every way of
 * closing meets in Close, which runs once.
 */
#include "features/missions/EventMainPanel.h"

#include <algorithm>

#include "app/lobby/LobbyServices.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UISprite.h"
#include "features/missions/EventManager.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::Child;
using engine::kit::Show;
using engine::kit::WhileAlive;

namespace {

// BackOn, Close and OnDestroy share this key; a different one would leave the back action behind.
constexpr const char* kBackName = "EventMainPanel.OnClickClose";

// Does nothing without a sprite or a SceneManager, so callers pass lookup results unchecked.
void BannerPicture(SceneManager::SprBundleKind kind, int event_id, engine::UISprite* sprite) {
    SceneManager* scenes = SceneManager::Ins();
    if (!sprite || !scenes)
        return;
    scenes->LoadNormalSprBundle(kind, event_id, sprite, true);
}

}  // namespace

// Turns the flat list into one group per event. A group stands where its row of lowest view_order
// falls: event A with orders 3 and 1 comes before event B with order 2. Within a group the rows
// are then sorted by quest id.
std::vector<std::vector<r_event>> EventMainPanel::BannerGroups(const std::vector<r_event>& subEvents,
                                                               const std::vector<p_event>& playerRows) {
    std::vector<r_event> ordered = subEvents;
    // A stable sort keeps rows of equal view_order in the order of the incoming list.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const r_event& a, const r_event& b) { return a.view_order < b.view_order; });
    std::vector<std::vector<r_event>> groups;
    for (const r_event& row : ordered) {
        auto g = std::find_if(groups.begin(), groups.end(),
                              [&](const auto& group) { return group.front().event_id == row.event_id; });
        if (g == groups.end())
            groups.push_back({row});
        else
            g->push_back(row);
    }
    // Looks at the player's rows of all events, not just one group. It is true for an empty list,
    // but lastClaimed is then false, so nothing is hidden.
    const bool allClaimed =
        std::all_of(playerRows.begin(), playerRows.end(), [](const p_event& p) { return p.get_reward >= 2; });
    std::vector<std::vector<r_event>> kept;
    for (auto& group : groups) {
        std::stable_sort(group.begin(), group.end(), [](const r_event& a, const r_event& b) {
            return a.event_quest_id < b.event_quest_id;
        });
        // After the sort the last row has the highest quest id, which makes it the event's final
        // quest.
        const int last = group.back().event_quest_id;
        const bool lastClaimed = std::any_of(playerRows.begin(), playerRows.end(), [&](const p_event& p) {
            return p.event_quest_id == last && p.get_reward == 2;
        });
        // An event disappears when it asks to be hidden, its final quest is claimed and no player
        // row is still unclaimed. A single row with get_reward 1, even from another event, keeps
        // the banner.
        if (group.front().isHide == 1 && lastClaimed && allClaimed)
            continue;
        kept.push_back(std::move(group));
    }
    return kept;
}

void EventMainPanel::BindParts() {
    // The banner here is the template for the clones and must not be seen itself; the item's
    // BindParts activates the clones.
    Show(gameObject(), "Main/BannerItem", false);
    if (GameObject* bg = Child(gameObject(), "Background")) {
        BindClick(bg, this, &EventMainPanel::OnClickClose);
    }
    if (GameObject* top = Child(gameObject(), "Main/TopBanner")) {
        BindClick(top, this, &EventMainPanel::OnClickTopBanner);
    }
}

void EventMainPanel::InitEventMainPanel(std::function<void()> onClose, EventBannerCallback onBanner,
                                        int mode) {
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->PopupOpenEffect_Scale(gameObject(), 1.0f, false);
    onClose_ = std::move(onClose);
    onBanner_ = std::move(onBanner);
    Parts();
    BackOn(kBackName, [](EventMainPanel* me, GameObject* go) { me->OnClickClose(go); });
    // A non-zero mode lets a closing touch complete supplies that are waiting.
    completeSupplyOnClose = mode != 0;
    GameObject* grid = Child(gameObject(), "Main/BottomBannerList/Grid");
    // Banners from an earlier call are removed, otherwise the grid would show them twice. The
    // dictionary is cleared as well, since it refers to those same objects.
    if (grid) {
        const engine::ChildList children = grid->transform()->children();
        for (engine::Transform* child : children)
            engine::Object::Destroy(child->gameObject());
    }
    subQuestDictionary.clear();
    EventManager* events = EventManager::Ins();
    if (!events)
        return;
    if (!events->GetRefMainEvent().empty())
        BannerPicture(SceneManager::SprBundleKind::EVENT_MAIN_BANNER,
                      events->GetRefMainEvent().front().event_id,
                      engine::kit::Widget<engine::UISprite>(gameObject(), "Main/TopBanner"));
    GameObject* bannerTemplate = Child(gameObject(), "Main/BannerItem");
    // Without the grid or the template no sub-banners can be built; the top banner and closing
    // still work.
    if (!grid || !bannerTemplate)
        return;
    for (auto& group : BannerGroups(events->GetSubEventList(), events->GetPlayerEventList())) {
        GameObject* banner = engine::Instantiate(bannerTemplate, grid->transform());
        if (!banner)
            continue;
        banner->SetName(std::to_string(group.front().event_id));
        // SetOffRewardIcon finds the banner through this entry.
        subQuestDictionary[group.front().event_id] = banner;
        auto* item = banner->AddComponent<EventMainPanelItem>();
        // The group is moved away here, so its event id has to be read before this line.
        item->InitEventMainPanelItem(std::move(group), onBanner_);
    }
    if (auto* layout = grid->GetComponent<engine::UIGrid>())
        layout->Reposition();
}

void EventMainPanel::OnClickTopBanner(GameObject*) {
    EventManager* events = EventManager::Ins();
    if (events && onBanner_)
        onBanner_(events->GetRefMainEvent());
}

// An unknown event and a banner already destroyed are both ignored, so callers need not check
// whether the list shows the event.
void EventMainPanel::SetOffRewardIcon(int event_id) {
    auto it = subQuestDictionary.find(event_id);
    if (it == subQuestDictionary.end() || !it->second)
        return;
    if (auto* item = it->second->GetComponent<EventMainPanelItem>())
        item->SetOffRewardIcon();
}

void EventMainPanel::CloseEventPanel() {
    Close(false);
}

void EventMainPanel::OnClickClose(GameObject*) {
    Close(true);
}

// Shared end of both ways out. A touch plays the sound and may complete supplies; a call through
// CloseEventPanel does neither.
void EventMainPanel::Close(bool fromTouch) {
    // The panel remains alive during the fade, so a second press would otherwise run onClose_ and
    // the effect again.
    if (closing_)
        return;
    closing_ = true;
    if (fromTouch)
        SoundManager::PlayEffect(922001);
    BackOff(kBackName);
    if (fromTouch && completeSupplyOnClose) {
        const auto& waiting = lobby::Services().supplyDoneWaiting;
        // The hook may be unset, so it is tested before it is called.
        if (waiting && waiting()) {
            if (csLoadMainPage* lobbyPage = csLoadMainPage::Ins())
                lobbyPage->ComepleteSupplyAll();
        }
    }
    // Runs before the fade starts, while the panel still exists.
    if (onClose_)
        onClose_();
    // The fade may end after the panel has been destroyed by other means; the reference then
    // yields null and the second destroy is skipped.
    engine::Ref<GameObject> go(gameObject());
    PopUpManager* popups = PopUpManager::Instance();
    // With no PopUpManager there is no fade, so the panel goes at once.
    if (!popups) {
        engine::Object::Destroy(gameObject());
        return;
    }
    popups->PopupCloseEffect_Alpha(gameObject(), [go] {
        if (GameObject* panel = go.get())
            engine::Object::Destroy(panel);
    });
}

// Covers a panel destroyed without passing through Close. After a normal close this is a second
// BackOff with the same key.
void EventMainPanel::OnDestroy() {
    BackOff(kBackName);
}

void EventMainPanelItem::BindParts() {
    BindClick(gameObject(), this, &EventMainPanelItem::OnClickBanner);
    // Clones inherit the template's hidden state, so without this the banners would stay
    // invisible.
    gameObject()->SetActive(true);
}

void EventMainPanelItem::InitEventMainPanelItem(std::vector<r_event> eventRows,
                                                EventBannerCallback onBanner) {
    rows = std::move(eventRows);
    onBanner_ = std::move(onBanner);
    Parts();
    // An empty group has no front row to take an event id from, so badge and picture are left
    // alone.
    if (rows.empty())
        return;
    SetRewardIcon(rows.front().event_id);
    BannerPicture(SceneManager::SprBundleKind::EVENT_SUB_BANNER, rows.front().event_id,
                  gameObject()->GetComponent<engine::UISprite>());
}

void EventMainPanelItem::SetOffRewardIcon() {
    Show(gameObject(), "Icon", false);
}

// Decides the badge by event. 860004 reads the attendance record and shows it while receiveGoods
// is 0; 861001 has none; other events show it when one of their player rows has get_reward 1, so
// states 1 and 2 show it and 2 and 2 do not.
void EventMainPanelItem::SetRewardIcon(int event_id) {
    bool shown = false;
    if (event_id == 860004) {
        UserDataManager* users = UserDataManager::Ins();
        shown = users && users->p_event_attendance_data && users->p_event_attendance_data->receiveGoods == 0;
    } else if (event_id != 861001) {
        if (EventManager* events = EventManager::Ins()) {
            const auto& list = events->GetPlayerEventList();
            shown = std::any_of(list.begin(), list.end(), [&](const p_event& p) {
                return p.event_id == event_id && p.get_reward == 1;
            });
        }
    }
    Show(gameObject(), "Icon", shown);
}

// Reads the icon's own state instead of a separate flag, so it cannot disagree with what
// SetRewardIcon or SetOffRewardIcon last did.
bool EventMainPanelItem::BadgeShown() const {
    return engine::kit::Shown(Child(gameObject(), "Icon"));
}

void EventMainPanelItem::OnClickBanner(GameObject*) {
    // Passes the whole group, sorted by quest id, so the receiver gets every quest of the event.
    if (onBanner_)
        onBanner_(rows);
}
