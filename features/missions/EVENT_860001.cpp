/*
 * Maps quest ids to row objects each time the page opens, then fills the rows by joining two
 * sources: the master quest gives title, reward and target, the player's record gives count and
 * claim state. A quest without a player record shows 0 and cannot be claimed. Row claims and the
 * all-clear claim both pass a stored player record to onGetReward, and swap GetPanel for
 * ClearPanel only after ClaimedAfter accepts the answer.
 */
#include "features/missions/EVENT_860001.h"

#include <algorithm>

#include "app/sound/SoundManager.h"
#include "data/TextTranslator.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::Child;
using engine::kit::SetLabel;
using engine::kit::Show;
using engine::kit::WhileAlive;
using engine::kit::Widget;

namespace {}  // namespace

// Only a quest whose single reward is reward1 gets its text from its own row, as name and count.
// Any other combination falls through to the fixed text of quest 86000104 or to an empty string.
std::string EVENT_860001::GetRewardText(const r_event& quest) {
    if (quest.reward1 != 0 && quest.reward2 == 0 && quest.reward3 == 0 && quest.reward4 == 0) {
        static const int kNamed[] = {710101, 710104, 710105, 740105, 740304, 740501};
        std::string name;
        if (std::find(std::begin(kNamed), std::end(kNamed), quest.reward1) != std::end(kNamed))
            name =
                TextTranslator::GetText("r_main_inventory_item_item_name_" + std::to_string(quest.reward1));
        return name + " X " + std::to_string(quest.reward1_count);
    }
    if (quest.event_quest_id == 86000104)
        return TextTranslator::GetText("COMMON_BOOK_ALL_KNOWLEDGE") + " X 30";
    return "";
}

void EVENT_860001::QuestRow::SetQuest(const p_event* player, const r_event& quest,
                                      EventRewardCallback callback) {
    // The row keeps its own copies, so a later click does not rely on the caller's pointer. An
    // empty playerQuest is what makes OnClickReward do nothing.
    playerQuest = player ? std::optional<p_event>(*player) : std::nullopt;
    eventQuest = quest;
    onGetReward = std::move(callback);
    GameObject* go = root.get();
    SetLabel(go, "Title", TextTranslator::GetText(std::string(quest.event_quest_name)));
    SetLabel(go, "RewardLabel", TextTranslator::GetText("REWARD_COLON") + GetRewardText(quest));
    SetLabel(go, "Count/Cur", player ? engine::FormatNumber(player->cur_cnt, "N0") : std::string("0"));
    SetLabel(go, "Count/Target", "/ " + engine::FormatNumber(quest.target_cnt, "N0"));
    if (!player)
        return;
    if (player->get_reward == 1)
        Show(go, "GetPanel", true);
    if (player->get_reward == 2)
        Show(go, "ClearPanel", true);
}

void EVENT_860001::QuestRow::OnClickReward() {
    if (!playerQuest || !onGetReward)
        return;
    // The row's object lives only while the page is open; a late answer finds it gone.
    engine::Ref<GameObject> held(root.get());
    const int quest = playerQuest->event_quest_id;
    // The callback takes the reference and the id, not this: the QuestRow lives in questDic, and
    // the clear in OnOpen would destroy it under a pending answer.
    onGetReward(*playerQuest, [held, quest](int code) {
        GameObject* row = held.get();
        // When the claim is not accepted nothing changes, so GetPanel stays up and the player can
        // try again.
        if (!row || !ClaimedAfter(quest, code))
            return;
        Show(row, "GetPanel", false);
        Show(row, "ClearPanel", true);
        // ClaimedAfter can accept a code other than 1. The row is then marked as cleared, but no
        // mailbox notice is given.
        if (code == 1)
            RewardSentToMailbox();
    });
}

void EVENT_860001::QuestRow::OnRewardReceived(int code) {
    if (code != 1)
        return;
    Show(root.get(), "GetPanel", false);
    Show(root.get(), "ClearPanel", true);
}

void EVENT_860001::OnOpen() {
    questDic.clear();
    // The six ordinary quests; 86000107 has no row here and is drawn in the Complete panel below.
    for (int quest = 86000101; quest <= 86000106; ++quest) {
        GameObject* row =
            Child(gameObject(), "Misson/Misson_" + std::to_string(quest));  // the template's spelling
        if (!row)
            continue;
        QuestRow& entry = questDic[quest];
        entry.root = row;
        if (GameObject* get = Child(row, "GetPanel")) {
            // The handler carries the quest id and looks the row up at click time, since a
            // reference to the entry would dangle once questDic is rebuilt.
            engine::UIEventListener::Get(get)->onClick =
                WhileAlive(this, [quest](EVENT_860001* me, GameObject*) {
                    auto it = me->questDic.find(quest);
                    if (it != me->questDic.end())
                        it->second.OnClickReward();
                });
        }
    }
    for (const r_event& row : eventQuestList) {
        if (row.event_quest_id == kAllClearQuest)
            continue;
        auto entry = questDic.find(row.event_quest_id);
        if (entry != questDic.end())
            entry->second.SetQuest(PlayerRow(row.event_quest_id), row, onGetReward);
    }
    // The all-clear panel fills in stages: without a master row it is left as it is, and without a
    // player record it shows its reward text but offers no claim.
    const r_event* allClear = MasterRow(kAllClearQuest);
    if (!allClear)
        return;
    SetLabel(gameObject(), "Complete/Reward/Label", GetRewardText(*allClear));
    const p_event* player = PlayerRow(kAllClearQuest);
    if (!player)
        return;
    // Kept for OnClickCompleteReward, which refuses to run without it.
    completeQuest = *player;
    if (player->get_reward == 2) {
        Show(gameObject(), "Complete/ClearPanel", true);
    } else if (player->get_reward == 1) {
        GameObject* get = Child(gameObject(), "Complete/GetPanel");
        Show(get, true);
        if (get) {
            // The click is bound only in the claimable state, so a finished or unreached all-clear
            // quest gets no handler from here.
            BindClick(get, this, &EVENT_860001::OnClickCompleteReward);
        }
    }
}

void EVENT_860001::OnClickCompleteReward(GameObject*) {
    if (!completeQuest || !onGetReward)
        return;
    SoundManager::PlayEffect(922001);
    onGetReward(*completeQuest,
                WhileAlive(this, [](EVENT_860001* me, int code) { me->OnCompleteRewardReceived(code); }));
}

void EVENT_860001::OnCompleteRewardReceived(int code) {
    // The same rule as for the rows: an accepted claim swaps the panels, and only code 1 also
    // brings the mailbox notice.
    if (!ClaimedAfter(kAllClearQuest, code))
        return;
    Show(gameObject(), "Complete/GetPanel", false);
    Show(gameObject(), "Complete/ClearPanel", true);
    if (code == 1)
        RewardSentToMailbox();
}
