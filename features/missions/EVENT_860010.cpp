/*
 * Shows two sticker counters, a grid of stories unlocked by the total and a grid of exchanges paid
 * from the held amount. OnOpen reads the counters first, then draws the rows and binds their
 * buttons to OnClickButton, which recovers the quest id from the row's name and branches on it. A
 * story hides the page while it plays. An exchange runs as a coroutine whose result passes through
 * OnExchangeDone, a fresh fetch of the player's event rows and OnRewardReceived, which redraws the
 * counters and the row.
 */
#include "features/missions/EVENT_860010.h"

#include <algorithm>

#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Singleton.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "features/missions/EVENT_860007.h"
#include "features/missions/EVENT_860008.h"
#include "features/missions/EventMainPanel.h"
#include "units/equip/PF_ItemCtr.h"
#include "world/dialogue/DialogueManager.h"
#include "world/story/ShelterDataManager.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::Child;
using engine::kit::Show;
using engine::kit::WhileAlive;
using engine::kit::Widget;

namespace {

// BackOn and BackOff must use this same key, or closing the help panel would leave its back action
// registered.
constexpr const char* kHelpBack = "EVENT_860010.CloseHelpPanel";

// Finds the player's row of a quest by a linear search. Null covers both a missing EventManager
// and a quest without a row, and SetExchange reads it as nothing exchanged yet.
const p_event* Held(int quest) {
    EventManager* events = engine::Singleton<EventManager>::Existing();
    if (!events)
        return nullptr;
    const auto& rows = events->GetPlayerEventList();
    auto it =
        std::find_if(rows.begin(), rows.end(), [&](const p_event& p) { return p.event_quest_id == quest; });
    return it == rows.end() ? nullptr : &*it;
}

// The shelter's exchange, awaited so that a second press waits for the first to end.
engine::Routine Exchange(EVENT_860010* shown, int exchangeId) {
    // The routine is started on UserDataManager, not on the page, so the page may be destroyed
    // while the call is under way. The reference is therefore tested again at both places where it
    // is used.
    engine::Ref<EVENT_860010> page(shown);
    ShelterDataManager* shelter = ShelterDataManager::Ins();
    if (!shelter)
        co_return;
    // The callback takes the result code alone; the equipment piece that comes with it is ignored
    // here.
    engine::Routine call =
        shelter->BuyExchange(exchangeId, [page](int code, std::optional<RewardEquipPiece>) {
            if (auto* me = page.get())
                me->OnExchangeDone(code);
        });
    // The busy flag is cleared after this wait, so it outlasts the result callback and drops when
    // the whole call has ended.
    co_await std::move(call);
    if (auto* me = page.get())
        me->OnExchangeEnded();
}

// Changes transparency without deactivating the object. A null object or one without a UIPanel is
// ignored, which lets callers pass references that may have expired.
void PanelAlpha(GameObject* go, float alpha) {
    if (auto* panel = go ? go->GetComponent<engine::UIPanel>() : nullptr)
        panel->SetAlpha(alpha);
}

}  // namespace

// Matches on item and category together, since an item id alone could also fit an exchange of
// another category. The first match wins; null means there is none, and callers have to check for
// it.
const r_exchange* EVENT_860010::ExchangeOf(int item_id) {
    InitGameManager* master = InitGameManager::Ins();
    if (!master)
        return nullptr;
    auto it = std::find_if(master->data_r_exchange_list.begin(), master->data_r_exchange_list.end(),
                           [&](const r_exchange& x) { return x.item_id == item_id && x.category == 6; });
    return it == master->data_r_exchange_list.end() ? nullptr : &*it;
}

// Reloads both counters and their labels. pTotalSticker also decides the story locks, so this has
// to run before SetStory.
void EVENT_860010::RefreshPoints() {
    pSticker = EVENT_860008::Points(kHeldItem);
    pTotalSticker = EVENT_860008::Points(kTotalItem);
    if (auto* held = Widget<engine::UILabel>(gameObject(), "Panel/HavePoint"))
        held->SetText(engine::FormatNumber(pSticker, "N0"));
    if (auto* total = Widget<engine::UILabel>(gameObject(), "Panel/TotalPoint"))
        total->SetText(engine::FormatNumber(pTotalSticker, "N0"));
}

void EVENT_860010::OnOpen() {
    RefreshPoints();
    if (GameObject* help = Child(gameObject(), "Panel/HelpButton")) {
        BindClick(help, this, &EVENT_860010::ClickHelpButton);
    }
    if (GameObject* close = Child(gameObject(), "HelpPanel/BlackBG")) {
        engine::Ref<EVENT_860010> owner(this);
        // Holds a reference instead of a bare this, so a click that arrives after the page is gone
        // does nothing.
        engine::UIEventListener::Get(close)->onClick = [owner](GameObject* go) {
            if (auto* me = owner.get())
                me->CloseHelpPanel(go);
        };
    }
    if (SceneManager* scenes = SceneManager::Ins())
        scenes->LoadNormalSprBundle(SceneManager::SprBundleKind::EVENT_POPUP_BANNER, kEventId,
                                    Widget<engine::UISprite>(gameObject(), "Background"), true);
    objectDic.clear();
    // Stories take ids 86001002 to 86001004 and exchanges 86001005 to 86001007. The ranges do not
    // overlap, so one map serves both grids and the id alone tells the kind.
    for (const auto& [grid, first] :
         {std::pair{"Panel/Grid", kFirstStory}, std::pair{"Panel/ExchangeBG/Grid", kFirstExchange}}) {
        GameObject* parent = Child(gameObject(), grid);
        // The bound on childCount keeps GetChild within the grid when it has fewer than three
        // children; a missing grid adds nothing.
        for (int i = 0; parent && i < 3 && i < parent->transform()->childCount(); ++i)
            objectDic[first + i] = parent->transform()->GetChild(i)->gameObject();
    }
    if (!eventQuestList.empty()) {
        std::string period = EVENT_860007::PeriodText(eventQuestList.front());
        const size_t tilde = period.find('~');
        if (tilde != std::string::npos)
            period.replace(tilde, 1, " ~ ");
        if (auto* date = Widget<engine::UILabel>(gameObject(), "Panel/DateBG/Date"))
            date->SetText(period);
    }
    for (const r_event& quest : eventQuestList) {
        auto row = objectDic.find(quest.event_quest_id);
        if (row == objectDic.end())
            continue;
        // 86001004 still counts as a story, 86001005 is the first exchange. OnClickButton draws
        // the same line.
        const bool story = quest.event_quest_id < kFirstExchange;
        if (story)
            SetStory(row->second.get(), quest);
        else
            SetExchange(row->second.get(), quest, Held(quest.event_quest_id));
        // The exchange button lies one level deeper than the story button, which OnClickButton has
        // to allow for when it climbs back to the row.
        if (GameObject* button =
                Child(row->second.get(), story ? "StoryButton" : "BottomBG/RemainExchange")) {
            engine::Ref<EVENT_860010> owner(this);
            engine::UIEventListener::Get(button)->onClick = [owner](GameObject* go) {
                if (auto* me = owner.get())
                    me->OnClickButton(go);
            };
        }
    }
}

// Draws a story row. For a story quest reward1 is the id of a dialogue row, not of an item, and
// target_cnt is the number of collected stickers that opens it.
void EVENT_860010::SetStory(GameObject* row, const r_event& quest) {
    if (!row)
        return;
    row->SetName(std::to_string(quest.event_quest_id));
    std::string title;
    if (InitGameManager* master = InitGameManager::Ins()) {
        if (const r_dialogue* line = master->DialogueRow(quest.reward1))
            title = std::string(line->title);
    }
    // The title may hold a line break written as a backslash followed by n, which is turned into a
    // real one. The loop ends because the replacement no longer contains that pair.
    for (size_t at; (at = title.find("\\n")) != std::string::npos;)
        title.replace(at, 2, "\n");
    // Keeps the first line alone. Without a break find gives npos, and substr then returns the
    // whole title.
    if (auto* name = Widget<engine::UILabel>(row, "StoryName"))
        name->SetText(title.substr(0, title.find('\n')));
    if (auto* remain = Widget<engine::UILabel>(row, "RemainButton/Label"))
        remain->SetText(std::to_string(quest.target_cnt));
    // Reaching the target exactly unlocks the story: with a target of 10, a total of 9 is locked
    // and 10 is open.
    const bool locked = pTotalSticker < quest.target_cnt;
    Show(row, "StoryButton", !locked);
    Show(row, "RemainButton", locked);
}

// Runs on opening and again after a purchase, so both the finished and the open branch set the
// label's alpha and the two bottom objects, undoing whatever the other had left.
void EVENT_860010::SetExchange(GameObject* row, const r_event& quest, const p_event* player) {
    if (!row)
        return;
    row->SetName(std::to_string(quest.event_quest_id));
    // May be null. Name and price are then emptied, while the icon and the remaining count are
    // still drawn, as they come from the quest.
    const r_exchange* exchange = ExchangeOf(quest.reward1);
    if (auto* name = Widget<engine::UILabel>(row, "TopBG/ItemName"))
        name->SetText(exchange ? std::string(exchange->item_name) : "");
    if (auto* icon = Widget<PF_ItemCtr>(row, "TopBG/PF_Item"))
        icon->RewardShow(quest.reward1, 0);
    if (auto* price = Widget<engine::UILabel>(row, "BottomBG/RemainExchange/Label"))
        price->SetText(exchange ? engine::FormatNumber(exchange->price_amount, "N0") : "");
    auto* left = Widget<engine::UILabel>(row, "TopBG/Label");
    // At or past the target the exchange is used up: the count is hidden and the finished mark
    // replaces the button.
    if (player && player->cur_cnt >= player->target_cnt) {
        if (left)
            left->SetAlpha(0);
        Show(row, "BottomBG/RemainExchange", false);
        Show(row, "BottomBG/RemainFinish", true);
        return;
    }
    // With 2 of 5 used, 3 remain; a player without a row has the full target_cnt left.
    const int remaining = player ? player->target_cnt - player->cur_cnt : quest.target_cnt;
    if (left) {
        std::string text = TextTranslator::GetText("EVENT_REMAIN_EXCHANGE_COUNT");
        const size_t at = text.find("#value");
        if (at != std::string::npos)
            text.replace(at, 6, std::to_string(remaining));
        left->SetText(text);
        left->SetAlpha(1);
    }
    Show(row, "BottomBG/RemainExchange", true);
    Show(row, "BottomBG/RemainFinish", false);
}

void EVENT_860010::OnClickButton(GameObject* clicked) {
    SoundManager::PlayEffect(922001);
    if (!clicked)
        return;
    engine::Transform* owner = clicked->transform()->parent();
    // RemainExchange sits inside BottomBG, so two steps lead to the row, against one for
    // StoryButton. The row's name, written by SetStory or SetExchange, is the quest id.
    if (owner && clicked->name() == "RemainExchange")
        owner = owner->parent();
    int quest = 0;
    if (!owner || !rows::ParseInt(owner->gameObject()->name(), quest))
        return;
    selectedQuestId = quest;
    InitGameManager* master = InitGameManager::Ins();
    if (!master)
        return;
    const r_event* row = master->EventOfQuest(quest);
    if (!row)
        return;
    if (quest >= kFirstExchange) {
        const r_exchange* exchange = ExchangeOf(row->reward1);
        // One exchange at a time: a press while one is on its way sends nothing.
        if (!exchange || exchanging_)
            return;
        exchanging_ = true;
        if (UserDataManager* users = UserDataManager::Ins())
            users->StartCoroutine(Exchange(this, exchange->exchange_id));
        return;
    }
    PanelAlpha(gameObject(), 0);
    GameObject* uiRoot = GameObject::Find("UI Root");
    auto* mainPanel = uiRoot ? uiRoot->GetComponentInChildren<EventMainPanel>() : nullptr;
    // The main panel need not exist; the reference is then null and PanelAlpha skips it.
    engine::Ref<GameObject> panelObject(mainPanel ? mainPanel->gameObject() : nullptr);
    PanelAlpha(panelObject.get(), 0);
    engine::Ref<GameObject> page(gameObject());
    EventManager* events = EventManager::Ins();
    if (!events)
        return;
    // When the story ends, both panels become visible again. References are captured because
    // either object may be destroyed while it plays.
    events->Play_860010_EVENT_STORY(row->reward1, [page, panelObject] {
        PanelAlpha(page.get(), 1);
        PanelAlpha(panelObject.get(), 1);
    });
}

// Sorts the shelter's answer. ITEM and EQUIP are both successes; the refusals shown here open a
// popup and leave the row and counters untouched, and an unknown code ends silently.
void EVENT_860010::OnExchangeDone(int code) {
    switch (code) {
        case ShelterDataManager::ITEM:
        case ShelterDataManager::EQUIP: {
            UserDataManager* users = UserDataManager::Ins();
            if (!users)
                return;
            // The player's event rows are fetched again before the redraw, because the remaining
            // count is computed from them and would otherwise show the state before the purchase.
            users->StartCoroutine(
                users->Get_p_event(WhileAlive(this, [](EVENT_860010* me) { me->OnRewardReceived(); })));
            return;
        }
        case ShelterDataManager::NOT_OPEN:
            PopUpManager::MessageOf("EXCHANGE_NOT_OPEN_TIME");
            return;
        case ShelterDataManager::LIMIT:
            PopUpManager::MessageOf("BUY_COUNT_MAX");
            return;
        case ShelterDataManager::LACK:
            PopUpManager::MessageOf("BUY_LAKE_MONEY");
            return;
        default:
            return;
    }
}

// Redraws the counters, then the exchange row if it can be found. The success message does not
// depend on that redraw.
void EVENT_860010::OnRewardReceived() {
    RefreshPoints();
    const r_event* quest = MasterRow(selectedQuestId);
    auto row = objectDic.find(selectedQuestId);
    if (quest && row != objectDic.end() && selectedQuestId >= kFirstExchange)
        SetExchange(row->second.get(), *quest, Held(selectedQuestId));
    PopUpManager::MessageOf("EVENT_EXCHANGE_SUCCESS");
}

void EVENT_860010::ClickHelpButton(GameObject*) {
    SoundManager::PlayEffect(922001);
    // The back action now closes the help panel. The cast holds because the handler is registered
    // here, by a page of this class.
    BackOn(kHelpBack,
           [](EventPage* page, GameObject* go) { static_cast<EVENT_860010*>(page)->CloseHelpPanel(go); });
    Show(gameObject(), "HelpPanel", true);
}

// Shared by the dark background and the back action. It removes the back entry itself, so either
// way of closing leaves the page's own back handling in place.
void EVENT_860010::CloseHelpPanel(GameObject*) {
    SoundManager::PlayEffect(922001);
    BackOff(kHelpBack);
    Show(gameObject(), "HelpPanel", false);
}
