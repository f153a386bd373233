/*
 * Trades event points for rewards, one exchange at a time. Opening the page binds the buttons,
 * maps the first six grid children to quest ids, writes the period with its length and draws each
 * row from the manager's rows and the inventory's points. SetQuest names each row after its quest
 * and turns the button's collider on or off; a press relies on both, reading the id from the name
 * and refusing a disabled collider. The exchange then runs as a coroutine on the account manager,
 * and the exchanging_ flag holds back further presses until it ends.
 */
#include "features/missions/EVENT_860008.h"

#include <algorithm>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "boot/Common.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Singleton.h"
#include "engine/physics/BoxCollider.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "features/missions/EVENT_860007.h"
#include "units/InvenDataManager.h"
#include "units/equip/PF_ItemCtr.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::Child;
using engine::kit::WhileAlive;
using engine::kit::Widget;

namespace {

// The exchange on the account manager; the page hears every end, so a second press waits for it.
engine::Routine Exchange(EVENT_860008* shown, int quest) {
    // The page may be gone by the time an answer arrives, so it is held through a Ref and tested
    // before each use instead of keeping the raw pointer.
    engine::Ref<EVENT_860008> page(shown);
    UserDataManager* users = UserDataManager::Ins();
    if (!users)
        co_return;
    engine::Routine call = users->Get_Event_Burning_Reward(quest, [page, quest](int code) {
        if (auto* me = page.get())
            me->OnRewardReceived(quest, code);
    });
    co_await std::move(call);
    // Reached after the call has finished, whatever its code. OnRewardReceived acts on code 1
    // alone, so the flag is cleared here and a refused exchange can be tried again.
    if (auto* me = page.get())
        me->OnExchangeEnded();
}

}  // namespace

int EVENT_860008::Points(int item_id) {
    // Uses the inventory only if it already exists; without one, or without a row for the item,
    // the player counts as having 0 points.
    InvenDataManager* inventory = engine::Singleton<InvenDataManager>::Existing();
    if (!inventory)
        return 0;
    for (const p_main_inventory_item& item : inventory->data_p_main_inventory_item_list) {
        // The first row with the id gives the amount; rows are not added up.
        if (item.item_id == item_id)
            return item.amound;
    }
    return 0;
}

void EVENT_860008::RefreshPoints() {
    if (auto* held = Widget<engine::UILabel>(gameObject(), "Panel/HavePoint"))
        held->SetText(engine::FormatNumber(Points(kHeldItem), "N0"));
    if (auto* total = Widget<engine::UILabel>(gameObject(), "Panel/TotalPoint"))
        total->SetText(engine::FormatNumber(Points(kTotalItem), "N0"));
}

void EVENT_860008::OnOpen() {
    if (SceneManager* scenes = SceneManager::Ins())
        scenes->LoadNormalSprBundle(SceneManager::SprBundleKind::EVENT_POPUP_BANNER, kEventId,
                                    Widget<engine::UISprite>(gameObject(), "Background"), true);
    questDic.clear();
    if (GameObject* grid = Child(gameObject(), "Panel/Grid")) {
        for (int i = 0; i < grid->transform()->childCount(); ++i) {
            GameObject* row = grid->transform()->GetChild(i)->gameObject();
            if (GameObject* button = Child(row, "ExchangeButton")) {
                BindClick(button, this, &EVENT_860008::OnClickExchange);
            }
            // Position gives the id: child 0 is 86000802 and child 3 is 86000805, the first quest
            // measured against total points. Grid order must therefore keep the three held-point
            // rewards first.
            if (i < 6)
                questDic[kFirstQuest + i] = row;
        }
    }
    if (!eventQuestList.empty()) {
        const r_event& first = eventQuestList.front();
        // Length in days between the first quest's two times: an opening on the 1st and a closing
        // on the 15th at the same hour give 14.
        const double days = first.close_time.Subtract(first.open_time).TotalDays();
        const std::string length = Common::ReplaceFirst(TextTranslator::GetText("EVENT_TOTAL_DAYS"), "#value",
                                                        engine::FormatNumber(days));
        std::string period = EVENT_860007::PeriodText(first);
        // The arena page's period with blanks around "~" and the length after it.
        const size_t tilde = period.find('~');
        // Only the first "~" is widened, turning "A~B" into "A ~ B"; a text without one is used as
        // it is.
        if (tilde != std::string::npos)
            period.replace(tilde, 1, " ~ ");
        if (auto* date = Widget<engine::UILabel>(gameObject(), "Panel/Date"))
            date->SetText(period + " (" + length + ")");
    }
    for (const r_event& quest : eventQuestList) {
        if (questDic.count(quest.event_quest_id))
            SetQuest(quest);
    }
    RefreshPoints();
}

void EVENT_860008::SetQuest(const r_event& quest) {
    GameObject* row =
        questDic.count(quest.event_quest_id) ? questDic.at(quest.event_quest_id).get() : nullptr;
    if (!row)
        return;
    const p_event* player = nullptr;
    // Looks the player's row up in the manager on each call, so a redraw after an exchange picks
    // up the current state without the caller passing it.
    if (EventManager* events = engine::Singleton<EventManager>::Existing()) {
        const auto& rows = events->GetPlayerEventList();
        auto it = std::find_if(rows.begin(), rows.end(),
                               [&](const p_event& p) { return p.event_quest_id == quest.event_quest_id; });
        if (it != rows.end())
            player = &*it;
    }
    // OnClickExchange parses this name to learn which quest was pressed, so it must stay a plain
    // number.
    row->SetName(std::to_string(quest.event_quest_id));
    if (auto* icon = Widget<PF_ItemCtr>(row, "PF_Item"))
        icon->Item_Event_860004_Item(quest);
    // From 86000805 on, a row is measured against total points and shows its price in its own
    // NeedPt label; lower ids spend held points and carry the price on the button.
    const bool total = quest.event_quest_id >= kFirstTotalQuest;
    const std::string price = std::to_string(quest.target_cnt) + TextTranslator::GetText("EVENT_POINT");
    if (auto* label = Widget<engine::UILabel>(row, total ? "NeedPt" : "ExchangeButton/Label"))
        label->SetText(price);
    std::string itemName;
    if (InitGameManager* master = InitGameManager::Ins()) {
        if (const r_main_inventory_item* item = master->ItemRow(quest.reward1))
            itemName = std::string(item->item_name);
    }
    if (auto* name = Widget<engine::UILabel>(row, "Label"))
        name->SetText(itemName);
    auto* panel = Widget<engine::UISprite>(row, "");
    auto* button = Widget<engine::UISprite>(row, "ExchangeButton");
    auto* area = button ? button->gameObject()->GetComponent<engine::BoxCollider>() : nullptr;
    // Done means the full count and a claimed reward together; such a row stays closed however
    // many points the player has.
    const bool exchanged = player && player->cur_cnt == player->target_cnt && player->get_reward == 2;
    const engine::Color dark{13 / 255.0f, 13 / 255.0f, 13 / 255.0f, 1};
    if (exchanged) {
        engine::kit::SetLabelColor(row, "Label", {93 / 255.0f, 85 / 255.0f, 82 / 255.0f, 1});
        engine::kit::SetLabelColor(row, "ExchangeButton/Label", dark);
        if (panel)
            panel->SetSpriteName("event_panel_11_b");
        if (button)
            button->SetSpriteName("event_btn5_b");
        if (area)
            area->SetEnabled(false);
    } else {
        engine::kit::SetLabelColor(row, "Label", {1, 238 / 255.0f, 204 / 255.0f, 1});
        if (panel)
            panel->SetSpriteName("event_panel_11");
        // Reaching the price exactly is enough. With a target of 500, 320 points give the dark
        // label, the "_b" sprite and a disabled collider, while 500 open the button.
        const bool met = Points(total ? kTotalItem : kHeldItem) >= quest.target_cnt;
        engine::kit::SetLabelColor(row, "ExchangeButton/Label",
                                   met ? engine::Color{156 / 255.0f, 48 / 255.0f, 0, 1} : dark);
        if (button)
            button->SetSpriteName(met ? "event_btn5" : "event_btn5_b");
        // Set in both directions, since the same row may be drawn again after the points have
        // changed.
        if (area)
            area->SetEnabled(met);
    }
    if (panel)
        panel->SetHeight(total ? 440 : 408);
}

void EVENT_860008::OnClickExchange(GameObject* clicked) {
    engine::Transform* parent = clicked ? clicked->transform()->parent() : nullptr;
    int quest = 0;
    // The button's parent is the row, whose name SetQuest wrote as the quest id. A name that does
    // not parse as a number ends the press here.
    if (!parent || !rows::ParseInt(parent->gameObject()->name(), quest))
        return;
    // A touch that the click area would have kept out (out of reach, exchanged) or one while an
    // exchange is on its way sends nothing.
    auto* area = clicked->GetComponent<engine::BoxCollider>();
    if ((area && !area->enabled()) || exchanging_)
        return;
    // Raised before the coroutine starts: if the exchange ended during StartCoroutine, setting it
    // afterwards would leave the flag up with nothing left to clear it.
    exchanging_ = true;
    if (UserDataManager* users = UserDataManager::Ins())
        users->StartCoroutine(Exchange(this, quest));
}

void EVENT_860008::OnRewardReceived(int event_quest_id, int code) {
    // Any other code leaves points and row as drawn; the flag is cleared separately by
    // OnExchangeEnded.
    if (code != 1)
        return;
    RefreshPoints();
    const r_event* quest = MasterRow(event_quest_id);
    // Redraws only the exchanged row, which takes the done look once the manager's row shows the
    // full count with get_reward 2.
    if (quest && questDic.count(event_quest_id))
        SetQuest(*quest);
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("REWARD_SEND_TO_MAILBOX"));
}
