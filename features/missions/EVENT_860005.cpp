/*
 * Shows a chain of quests in which a row without a player record looks locked until the quest
 * before it is reached. OnOpen maps quest ids to row objects, binds their buttons and has SetQuest
 * draw each one. A claim goes from OnClickReward through ClaimReady to OnRewardReceived, which
 * marks the row and redraws the next, whose state may have changed with the claim. questDic
 * carries the state between these steps: the row objects and a copy of each player record.
 */
#include "features/missions/EVENT_860005.h"

#include <algorithm>

#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Singleton.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "units/equip/PF_ItemCtr.h"

using engine::GameObject;
using engine::kit::Child;
using engine::kit::SetLabel;
using engine::kit::SetSprite;
using engine::kit::Show;
using engine::kit::WhileAlive;
using engine::kit::Widget;

namespace {

const engine::Color kWhite{1, 1, 1, 1}, kLocked{166 / 255.0f, 166 / 255.0f, 166 / 255.0f, 1},
    kDark{22 / 255.0f, 18 / 255.0f, 48 / 255.0f, 1}, kNameTop{41 / 255.0f, 50 / 255.0f, 83 / 255.0f, 1},
    kNameBottom{0, 0, 1 / 255.0f, 1};

// Changes only the look of the button; the click listener bound in OnOpen stays on it.
void DimButton(GameObject* row) {
    Show(row, "RewardButton", true);
    SetSprite(row, "RewardButton", "event_btn2_b");
    if (auto* label = Widget<engine::UILabel>(row, "RewardButton/Label")) {
        label->SetColor(kDark);
        label->effectStyle = engine::UILabel::Effect::None;
    }
}

void NameGradient(GameObject* row, engine::Color top, engine::Color bottom) {
    if (auto* label = Widget<engine::UILabel>(row, "ItemName")) {
        label->applyGradient = true;
        label->gradientTop = top;
        label->gradientBottom = bottom;
    }
}

}  // namespace

// player is null when the player has no record of this quest. playerRows is used only in that
// case, to decide whether the row is open or locked.
void EVENT_860005::QuestRow::SetQuest(const p_event* player, const r_event& quest,
                                      const std::vector<p_event>& playerRows) {
    playerQuest = player ? std::optional<p_event>(*player) : std::nullopt;
    eventQuest = quest;
    GameObject* row = root.get();
    SetLabel(row, "Mission", std::string(quest.event_quest_name));
    std::string itemName;
    if (InitGameManager* master = InitGameManager::Ins()) {
        if (const r_main_inventory_item* item = master->ItemRow(quest.reward1))
            itemName = std::string(item->item_name);
    }
    SetLabel(row, "ItemName", itemName);
    if (auto* icon = Widget<PF_ItemCtr>(row, "PF_Item"))
        icon->Item_Event_860004_Item(quest);
    // The number shown is the id's offset in the event: 86000503 gives 3.
    SetLabel(row, "Index", std::to_string(quest.event_quest_id - 86000500));
    const std::string target = engine::FormatNumber(quest.target_cnt, "N0");
    if (player) {
        // The bracketed tags colour the current count alone: 3 of 10 is written as
        // ([ffea80]3[-]/10).
        SetLabel(row, "Count",
                 "([ffea80]" + engine::FormatNumber(player->cur_cnt, "N0") + "[-]/" + target + ")");
        // 0 is still in progress, 1 can be claimed and 2 has been received. Other values leave the
        // button and marks as they were.
        switch (player->get_reward) {
            case 0:
                DimButton(row);
                Show(row, "Complete", false);
                break;
            case 1:
                Show(row, "RewardButton", true);
                Show(row, "Complete", false);
                break;
            case 2:
                Show(row, "ClearMark/Sprite", true);
                Show(row, "RewardButton", false);
                Show(row, "Complete", true);
                break;
            default:
                break;
        }
        return;
    }
    // From here on there is no player record. The whole locked look is applied first, and the
    // condition further down lifts it for an open quest.
    SetSprite(row, "", "event_panel_8_b");
    engine::kit::SetLabelColor(row, "Mission", kLocked);
    engine::kit::SetLabelColor(row, "Count", kLocked);
    DimButton(row);
    // The same colour at both ends makes the gradient a flat dark tone.
    NameGradient(row, kDark, kDark);
    SetSprite(row, "ClearMark", "evnet_check_box_b");
    // True for a player with no record in this event at all, for whom the first quest must still
    // appear open.
    const bool none = std::none_of(playerRows.begin(), playerRows.end(),
                                   [](const p_event& p) { return p.event_id == kEventId; });
    // The chain rests on consecutive ids: the quest before 86000504 is 86000503.
    auto previous = std::find_if(playerRows.begin(), playerRows.end(), [&](const p_event& p) {
        return p.event_quest_id == quest.event_quest_id - 1;
    });
    // The earlier quest's count has to equal its target: 10 of 10 opens this row, 9 of 10 keeps it
    // locked. Its reward need not have been claimed.
    const bool afterReached = previous != playerRows.end() && previous->cur_cnt == previous->target_cnt;
    if ((none && quest.event_quest_id == kFirstQuest) || afterReached) {
        SetSprite(row, "", "event_panel_8");
        engine::kit::SetLabelColor(row, "Mission", kWhite);
        engine::kit::SetLabelColor(row, "Count", kWhite);
        NameGradient(row, kNameTop, kNameBottom);
        SetSprite(row, "ClearMark", "evnet_check_box");
        if (afterReached) {
            DimButton(row);
            Show(row, "Complete", false);
        }
    }
    SetLabel(row, "Count", "([ffea80]0[-]/" + target + ")");
}

void EVENT_860005::OnOpen() {
    if (SceneManager* scenes = SceneManager::Ins())
        scenes->LoadNormalSprBundle(SceneManager::SprBundleKind::EVENT_POPUP_BANNER, kEventId,
                                    Widget<engine::UISprite>(gameObject(), "Background"), true);
    // Entries from an earlier opening are dropped, so no row keeps an old player record.
    questDic.clear();
    for (int quest = kFirstQuest; quest <= kLastQuest; ++quest) {
        GameObject* row = Child(gameObject(), "Panel/Scroll View/Grid/EVENT_QUEST_" + std::to_string(quest));
        if (!row)
            continue;
        questDic[quest].root = row;
        if (GameObject* button = Child(row, "RewardButton")) {
            // The handler holds the id and goes through the page, which looks the row up at click
            // time and ignores an id it no longer has.
            engine::UIEventListener::Get(button)->onClick =
                WhileAlive(this, [quest](EVENT_860005* me, GameObject*) { me->OnClickReward(quest); });
        }
    }
    for (const r_event& quest : eventQuestList) {
        auto row = questDic.find(quest.event_quest_id);
        if (row != questDic.end())
            row->second.SetQuest(PlayerRow(quest.event_quest_id), quest, playerQuestList);
    }
}

void EVENT_860005::OnClickReward(int event_quest_id) {
    auto row = questDic.find(event_quest_id);
    if (row == questDic.end())
        return;
    ClaimReady(row->second.playerQuest,
               [this, event_quest_id](int code) { OnRewardReceived(event_quest_id, code); });
}

void EVENT_860005::OnRewardReceived(int event_quest_id, int code) {
    // A refusal the server's rows do not contradict leaves the row as it was: nothing claimed, nothing sent
    // to the mailbox.
    if (!ClaimedAfter(event_quest_id, code))
        return;
    auto row = questDic.find(event_quest_id);
    if (row == questDic.end())
        return;
    GameObject* go = row->second.root.get();
    Show(go, "ClearMark/Sprite", true);
    Show(go, "RewardButton", false);
    Show(go, "Complete", true);
    // The stored copy is moved to received as well, because OnClickReward hands this copy to
    // ClaimReady and would otherwise offer the old state again.
    if (row->second.playerQuest)
        row->second.playerQuest->get_reward = 2;
    EventManager* events = engine::Singleton<EventManager>::Existing();
    InitGameManager* master = InitGameManager::Ins();
    auto next = questDic.find(event_quest_id + 1);
    // 86000516 has no following quest to redraw. For the others the next row must exist and both
    // managers must be there.
    if (event_quest_id != 86000516 && next != questDic.end() && master && events) {
        if (const r_event* quest = master->EventOfQuest(event_quest_id + 1)) {
            const auto& rows = events->GetPlayerEventList();
            auto player = std::find_if(rows.begin(), rows.end(), [&](const p_event& p) {
                return p.event_quest_id == event_quest_id + 1;
            });
            // The next quest is drawn from the rows the event manager holds now. Without a record
            // of its own it gets null, and SetQuest then decides from the same rows whether it is
            // open; the pointer is needed only during the call, as SetQuest copies the record.
            next->second.SetQuest(player == rows.end() ? nullptr : &*player, *quest, rows);
        }
    }
    // A claim that ClaimedAfter accepted with another code updates the rows above but gives no
    // mailbox notice.
    if (code == 1)
        RewardSentToMailbox();
}
