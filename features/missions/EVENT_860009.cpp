/*
 * Fills the page's rows from the master quests and the player's own event rows, then wires their
 * buttons. OnOpen maps quest ids to grid children, draws them through SetQuest and binds the
 * clicks last, because the binding reads the names SetQuest has just given the rows. A press works
 * the other way round: the quest id is parsed from the name of the button's parent and looked up
 * in the player's list. A claim then goes to EventManager, whose answer comes back through
 * OnRewardReceived and redraws that one row.
 */
#include "features/missions/EVENT_860009.h"

#include <algorithm>

#include "app/scene/SceneManager.h"
#include "battle/data/BattleDataManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Singleton.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "features/missions/EVENT_860007.h"
#include "units/equip/PF_ItemCtr.h"

using engine::GameObject;
using engine::kit::Child;
using engine::kit::Show;
using engine::kit::WhileAlive;
using engine::kit::Widget;

namespace {

// The enumerators index the styles table in SetLook, so the two must keep the same order.
enum class Look { Go, Claim, NotYet, Claimed };

void SetLook(GameObject* row, Look look) {
    struct Style {
        const char* sprite;
        engine::Color label, effect;
        const char* key;
        bool clickable;
    };
    const engine::Color white{1, 1, 1, 1}, grey{177 / 255.0f, 177 / 255.0f, 177 / 255.0f, 1},
        shade{0, 0, 0, 25 / 255.0f};
    // NotYet and Claimed share a greyed sprite and differ in their text key; both are not
    // clickable.
    const Style styles[] = {
        {"event_btn8", white, {32 / 255.0f, 37 / 255.0f, 121 / 255.0f, 1}, "COMMON_DIRECT_GO", true},
        {"event_btn9", white, {94 / 255.0f, 50 / 255.0f, 0, 1}, "COMMON_GETREWARD_BTN_TXT", true},
        {"event_btn9_b", grey, shade, "COMMON_GETREWARD_BTN_TXT", false},
        {"event_btn9_b", grey, shade, "COMPLETE_REWARD", false},
    };
    const Style& s = styles[static_cast<int>(look)];
    auto* button = Widget<engine::UISprite>(row, "Button");
    if (!button)
        return;
    button->SetSpriteName(s.sprite);
    // Switching the collider carries the state beyond the picture: Clickable reads it back when
    // OnClickReward decides whether to send a claim.
    if (auto* area = button->gameObject()->GetComponent<engine::BoxCollider>())
        area->SetEnabled(s.clickable);
    if (auto* label = Widget<engine::UILabel>(row, "Button/Label")) {
        label->SetColor(s.label);
        label->effectColor = s.effect;
        label->SetText(TextTranslator::GetText(s.key));
    }
}

// Searches the player's rows by quest id. Null means either that there is no EventManager or that
// the player has no row of this quest; callers treat the two alike. The result points at a list
// element, so look it up again rather than keep it.
const p_event* Held(int quest) {
    EventManager* events = engine::Singleton<EventManager>::Existing();
    if (!events)
        return nullptr;
    const auto& rows = events->GetPlayerEventList();
    auto it =
        std::find_if(rows.begin(), rows.end(), [&](const p_event& p) { return p.event_quest_id == quest; });
    return it == rows.end() ? nullptr : &*it;
}

// A missing button or collider counts as clickable; a collider that exists and is disabled gives
// false.
bool Clickable(GameObject* button) {
    auto* area = button ? button->GetComponent<engine::BoxCollider>() : nullptr;
    return !area || area->enabled();
}

}  // namespace

// Draws one row. A null player stands for no progress yet, which is a normal state and not an
// error.
void EVENT_860009::SetQuest(GameObject* row, const p_event* player, const r_event& quest) {
    if (!row)
        return;
    // The name is the row's identity from here on: OnClickReward parses it and OnOpen compares it
    // with kFirstQuest.
    row->SetName(std::to_string(quest.event_quest_id));
    if (auto* icon = Widget<PF_ItemCtr>(row, "PF_Item"))
        icon->Item_Event_860004_Item(quest);
    // Stays empty when the item cannot be found, so the label is cleared instead of keeping its
    // former text.
    std::string itemName;
    if (InitGameManager* master = InitGameManager::Ins()) {
        if (const r_main_inventory_item* item = master->ItemRow(quest.reward1))
            itemName = std::string(item->item_name);
    }
    if (auto* name = Widget<engine::UILabel>(row, "ItemName"))
        name->SetText(itemName);
    if (auto* title = Widget<engine::UILabel>(row, "Title"))
        title->SetText(std::string(quest.event_quest_name));
    if (auto* count = Widget<engine::UILabel>(row, "ItemCount")) {
        std::string text = TextTranslator::GetText("EVENT_REWARD_COUNT");
        const size_t at = text.find("#value");
        // The marker is six characters long, hence the 6: "x#value" with a count of 3 becomes
        // "x3". A text without the marker is shown unchanged.
        if (at != std::string::npos)
            text.replace(at, 6, std::to_string(quest.reward1_count));
        count->SetText(text);
    }
    const int cur = player ? player->cur_cnt : 0;
    if (auto* mission = Widget<engine::UILabel>(row, "MissionCount"))
        mission->SetText("(" + std::to_string(cur) + "/" + std::to_string(quest.target_cnt) + ")");
    const bool first = quest.event_quest_id == kFirstQuest;
    if (!player) {
        SetLook(row, first ? Look::Go : Look::NotYet);
        if (!first)
            Show(row, "Clear", false);
        return;
    }
    // The state is judged by the target in the player's row, while the counter text above takes
    // its target from the master quest.
    if (player->cur_cnt < player->target_cnt) {
        SetLook(row, first ? Look::Go : Look::NotYet);
        Show(row, "Clear", false);
    } else if (player->cur_cnt == player->target_cnt) {
        // A get_reward of 2 marks a reward already taken. At 5 of 5 with get_reward 1 the button
        // offers the claim and Clear is hidden; with 2 the button is greyed and Clear appears.
        SetLook(row, player->get_reward == 2 ? Look::Claimed : Look::Claim);
        Show(row, "Clear", player->get_reward == 2);
    }
}

void EVENT_860009::OnOpen() {
    if (SceneManager* scenes = SceneManager::Ins())
        scenes->LoadNormalSprBundle(SceneManager::SprBundleKind::EVENT_POPUP_BANNER, kEventId,
                                    Widget<engine::UISprite>(gameObject(), "Background"), true);
    questDic.clear();
    GameObject* grid = Child(gameObject(), "Panel/Grid");
    if (grid) {
        // Child 0 stands for 86000901 and child 3 for 86000904, so the order of the children in
        // the grid matters. A grid with fewer children simply gives a shorter map.
        for (int i = 0; i < 4 && i < grid->transform()->childCount(); ++i)
            questDic[kFirstQuest + i] = grid->transform()->GetChild(i)->gameObject();
    }
    if (!eventQuestList.empty()) {
        std::string period = EVENT_860007::PeriodText(eventQuestList.front());
        const size_t tilde = period.find('~');
        // Widens the first tilde, so "a~b" reads "a ~ b".
        if (tilde != std::string::npos)
            period.replace(tilde, 1, " ~ ");
        if (auto* date = Widget<engine::UILabel>(gameObject(), "Panel/Date"))
            date->SetText(period);
    }
    for (const r_event& quest : eventQuestList) {
        auto row = questDic.find(quest.event_quest_id);
        if (row != questDic.end())
            SetQuest(row->second.get(), Held(quest.event_quest_id), quest);
    }
    if (!grid)
        return;
    // Must come after the drawing loop, since the test for the guild button relies on the row
    // names set there.
    for (int i = 0; i < grid->transform()->childCount(); ++i) {
        GameObject* row = grid->transform()->GetChild(i)->gameObject();
        GameObject* button = Child(row, "Button");
        if (!button)
            continue;
        // Decided once and captured by value: a player row that arrives later does not change
        // where this button leads until the clicks are bound again.
        const bool toGuild = row->name() == std::to_string(kFirstQuest) && !Held(kFirstQuest);
        engine::UIEventListener::Get(button)->onClick =
            WhileAlive(this, [toGuild](EVENT_860009* me, GameObject* clicked) {
                if (toGuild)
                    me->OnClickGoGuild(clicked);
                else
                    me->OnClickReward(clicked);
            });
    }
}

void EVENT_860009::OnClickReward(GameObject* clicked) {
    engine::Transform* parent = clicked ? clicked->transform()->parent() : nullptr;
    int quest = 0;
    // A parent whose name is not a number belongs to no drawn quest, so the press is dropped.
    if (!parent || !rows::ParseInt(parent->gameObject()->name(), quest) || !Clickable(clicked))
        return;
    const p_event* player = Held(quest);
    EventManager* events = engine::Singleton<EventManager>::Existing();
    if (!player || !events)
        return;
    // The lambda carries the quest id and not the player pointer, because the list behind that
    // pointer may have changed by the time the answer comes.
    events->GetEventReward(*player, WhileAlive(this, [quest](EVENT_860009* me, int code) {
        me->OnRewardReceived(quest, code);
    }));
}

void EVENT_860009::OnClickGoGuild(GameObject*) {
    SceneManager* scenes = SceneManager::Ins();
    if (!scenes)
        return;
    // Already in the guild scene, closing the popup is enough; loading it again would restart the
    // scene the player is in.
    if (scenes->s_currentScene == "GuildScene") {
        scenes->CloseScenePopup();
        return;
    }
    scenes->LoadScene("GuildScene");
    if (BattleDataManager* battle = engine::Singleton<BattleDataManager>::Existing())
        battle->readyArea.reset();
}

void EVENT_860009::OnRewardReceived(int event_quest_id, int code) {
    auto row = questDic.find(event_quest_id);
    const r_event* quest = MasterRow(event_quest_id);
    // The row shows what the server holds now, whatever it answered.
    if (row != questDic.end() && quest)
        SetQuest(row->second.get(), Held(event_quest_id), *quest);
    // Code 1 is the one answer that leads to the mailbox notice.
    if (code == 1)
        RewardSentToMailbox();
}
