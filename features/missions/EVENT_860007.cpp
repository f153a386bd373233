/*
 * Shows up to four quests with progress and one reward each, and routes the presses on their
 * buttons. Opening the page pairs grid children with quest ids by position, hooks both buttons of
 * a row to one handler, writes the period and draws each row. The handler tells the buttons apart
 * by object name: one goes to the event manager, the other sends the row's stored player data
 * through onGetReward. The answer comes back to this page, which redraws that row from the
 * manager's current list.
 */
#include "features/missions/EVENT_860007.h"

#include <algorithm>

#include "app/scene/SceneManager.h"
#include "boot/Common.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Singleton.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "units/equip/PF_ItemCtr.h"

using engine::GameObject;
using engine::kit::Child;
using engine::kit::Show;
using engine::kit::WhileAlive;
using engine::kit::Widget;

namespace {

std::string DateInfo(const engine::DateTime& at) {
    std::string text = TextTranslator::GetText("EVENT_PERIOD_INFO");
    // Each call fills one placeholder, in the order year, month, day. Month and day go through the
    // number format, so March gives 3 and not 03.
    text = Common::ReplaceFirst(text, "#value1", engine::FormatDate(at, "yyyy"));
    text = Common::ReplaceFirst(text, "#value2", engine::FormatNumber(at.Month(), "N0"));
    return Common::ReplaceFirst(text, "#value3", engine::FormatNumber(at.Day(), "N0"));
}

}  // namespace

std::string EVENT_860007::PeriodText(const r_event& first) {
    // EVENT_860008 also uses this text and widens the first "~" it finds, so the separator must
    // stay and neither the date form nor its values may bring in an earlier one.
    return DateInfo(first.open_time) + "~" + DateInfo(first.close_time) + " " +
           TextTranslator::GetText("EVENT_UNTIL_MAINTENANCE");
}

void EVENT_860007::QuestRow::SetQuest(const r_event& quest, const p_event* player) {
    // The stored copy is what a later press on GetButton claims with, and a null player clears it
    // so that the press does nothing.
    playerQuest = player ? std::optional<p_event>(*player) : std::nullopt;
    eventQuest = quest;
    GameObject* row = root.get();
    if (!row)
        return;
    row->SetName(std::to_string(quest.event_quest_id));
    if (auto* title = Widget<engine::UILabel>(row, "Title"))
        title->SetText(std::string(quest.event_quest_name));
    if (auto* icon = Widget<PF_ItemCtr>(row, "PF_Item"))
        icon->Item_Event_860004_Item(quest);
    // Stays empty when there is no master data or no such item; the label then holds a blank and
    // the count.
    std::string itemName;
    if (InitGameManager* master = InitGameManager::Ins()) {
        if (const r_main_inventory_item* item = master->ItemRow(quest.reward1))
            itemName = std::string(item->item_name);
    }
    if (auto* name = Widget<engine::UILabel>(row, "ItemName")) {
        name->SetText(itemName + " " +
                      Common::ReplaceFirst(TextTranslator::GetText("EVENT_REWARD_COUNT"), "#value",
                                           engine::FormatNumber(quest.reward1_count, "N0")));
    }
    // No player row counts as no progress, so a target of 10 shows 0/10 and an empty bar.
    const int cur = player ? player->cur_cnt : 0;
    if (auto* count = Widget<engine::UILabel>(row, "Count"))
        count->SetText(std::to_string(cur) + "/" + std::to_string(quest.target_cnt));
    // The check on the target avoids a division by zero. Progress of 3 out of 10 sets the bar to
    // 0.3.
    if (auto* bar = Widget<engine::UIProgressBar>(row, "Progress Bar"))
        bar->SetValue(quest.target_cnt > 0 ? static_cast<float>(cur) / static_cast<float>(quest.target_cnt)
                                           : 0.0f);
    auto buttons = [row](bool move, bool get, bool done) {
        Show(row, "QuickMoveButton", move);
        Show(row, "GetButton", get);
        Show(row, "CompleteButton", done);
    };
    // The player's row brings its own target, and that one decides here, while the count and bar
    // above use the quest's. At 3 of 5 the move button shows; at 5 of 5, get_reward 1 offers the
    // claim and 2 shows it as done.
    if (!player || player->cur_cnt < player->target_cnt)
        buttons(true, false, false);
    else if (player->cur_cnt == player->target_cnt && player->get_reward == 1)
        buttons(false, true, false);
    else if (player->cur_cnt == player->target_cnt && player->get_reward == 2)
        buttons(false, false, true);
}

void EVENT_860007::OnOpen() {
    if (SceneManager* scenes = SceneManager::Ins())
        scenes->LoadNormalSprBundle(SceneManager::SprBundleKind::EVENT_POPUP_BANNER, kEventId,
                                    Widget<engine::UISprite>(gameObject(), "Background"), true);
    questDic.clear();
    if (GameObject* grid = Child(gameObject(), "Panel/Grid")) {
        for (int i = 0; i < 4 && i < grid->transform()->childCount(); ++i) {
            // The position in the grid gives the id, so the children must stand in quest order;
            // children past the fourth are left alone.
            const int quest = kFirstQuest + i;
            GameObject* row = grid->transform()->GetChild(i)->gameObject();
            questDic[quest].root = row;
            for (const char* path : {"QuickMoveButton", "GetButton"}) {
                if (GameObject* button = Child(row, path)) {
                    // The handler keeps the quest id rather than the row and looks the row up in
                    // questDic on each press, so it reads the data SetQuest stored last.
                    engine::UIEventListener::Get(button)->onClick =
                        WhileAlive(this, [quest](EVENT_860007* me, GameObject* clicked) {
                            me->OnClickButton(quest, clicked);
                        });
                }
            }
        }
    }
    if (!eventQuestList.empty()) {
        // The first quest's dates stand for the whole page.
        if (auto* date = Widget<engine::UILabel>(gameObject(), "Panel/Date"))
            date->SetText(PeriodText(eventQuestList.front()));
    }
    for (const r_event& quest : eventQuestList) {
        auto row = questDic.find(quest.event_quest_id);
        if (row != questDic.end())
            row->second.SetQuest(quest, PlayerRow(quest.event_quest_id));
    }
}

void EVENT_860007::OnClickButton(int event_quest_id, GameObject* clicked) {
    if (!clicked)
        return;
    // The branch depends on the button objects keeping these exact names, the same ones OnOpen
    // looks up. A move needs no player row, so it is handled before those checks.
    if (clicked->name() == "QuickMoveButton") {
        if (EventManager* events = EventManager::Ins())
            events->ClickArenaBtn(clicked);
        return;
    }
    auto row = questDic.find(event_quest_id);
    // A claim needs a stored player row and a set onGetReward; without either the press is
    // dropped.
    if (clicked->name() != "GetButton" || row == questDic.end() || !row->second.playerQuest || !onGetReward)
        return;
    onGetReward(*row->second.playerQuest, WhileAlive(this, [event_quest_id](EVENT_860007* me, int code) {
        me->OnRewardReceived(event_quest_id, code);
    }));
}

void EVENT_860007::OnRewardReceived(int event_quest_id, int code) {
    auto row = questDic.find(event_quest_id);
    EventManager* events = engine::Singleton<EventManager>::Existing();
    InitGameManager* master = InitGameManager::Ins();
    if (row == questDic.end() || !events || !master)
        return;
    // The row is redrawn from the rows the server holds now, whatever it answered.
    const auto& rows = events->GetPlayerEventList();
    // Searches the manager's list, not the one the page was opened with, so the redraw shows the
    // state after the claim. If the quest is not in it, the row is drawn as not started.
    auto player = std::find_if(rows.begin(), rows.end(),
                               [&](const p_event& p) { return p.event_quest_id == event_quest_id; });
    if (const r_event* quest = master->EventOfQuest(event_quest_id))
        row->second.SetQuest(*quest, player == rows.end() ? nullptr : &*player);
    // The redraw above happens for every code, but the mailbox notice follows only code 1.
    if (code == 1)
        RewardSentToMailbox();
}
