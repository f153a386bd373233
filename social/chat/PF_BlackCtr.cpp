/*
 * Fills the black-list rows and the panel that holds them. chat::ShowBlackList matches the table's
 * children to the entries by index, reusing, making or hiding rows, and calls init on each one in
 * use. A tap on a row's button leads through a question to Remove_Black_List, which awaits the
 * manager's call and then runs ShowBlackList on the whole panel again.
 */
#include "social/chat/PF_BlackCtr.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/prefab/PrefabManager.h"
#include "battle/presentation/EffectManager.h"
#include "data/TextTranslator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "social/chat/ChatManager.h"
#include "social/profile/pf_MyProfile_Ctr.h"
#include "units/widgets/UnitCardCtr.h"

std::string PF_BlackCtr::RankText(int rank) {
    // Two digits are the minimum, not the limit: 123 gives "Rank 123".
    return fmt::format("Rank {:02}", rank);
}

std::string PF_BlackCtr::BlackDateText(engine::DateTime blocked) {
    return TextTranslator::GetText("BLACK_DATE") + " " + blocked.ToString("yyyy-MM-dd");
}

// A sign-in later than serverTime counts as 0 seconds, so no negative number is shown. Division
// rounds down and each threshold belongs to the larger unit: 86400 seconds give 1 day, 86399 give
// 23 hours, 59 give 0 minutes.
std::string PF_BlackCtr::LoginText(engine::DateTime connected, engine::DateTime serverTime) {
    // The largest whole unit: the minutes alone would read two hours ago as five minutes ago.
    const auto seconds =
        std::max<long long>(0, static_cast<long long>(serverTime.Subtract(connected).TotalSeconds()));
    if (seconds >= 86400)
        return std::to_string(seconds / 86400) + TextTranslator::GetText("FEW_DAYS_AGO");
    if (seconds >= 3600)
        return std::to_string(seconds / 3600) + TextTranslator::GetText("FEW_HOURS_AGO");
    return std::to_string(seconds / 60) + TextTranslator::GetText("FEW_MINUTS_AGO");
}

// Runs again on a reused row, so it sets each part anew. The row keeps copies of its entry and
// unit, because the manager's calls replace or shorten its vectors while the row is still on
// screen.
void PF_BlackCtr::init(const ::p_black_list& entry, engine::DateTime serverTime) {
    blackEntry = entry;
    // The blocked player's unit from the black list's unit records; none hides the card.
    blackUnit.reset();
    if (const FriendDataManager* friends = engine::Singleton<FriendDataManager>::Existing()) {
        for (const ::p_unit& unit : friends->p_black_unit_list) {
            if (unit.player_uid == entry.player_uid) {
                blackUnit = unit;
                break;
            }
        }
    }
    if (auto* card = engine::kit::Widget<UnitCardCtr>(gameObject(), "PF_UnitCard_S"))
        card->Update_P_S_Card_Arena(blackUnit ? &*blackUnit : nullptr);
    engine::kit::SetLabel(gameObject(), "LabelRank", RankText(entry.rank));
    engine::kit::SetLabel(gameObject(), "LabelName", entry.player_name);
    engine::kit::SetLabel(gameObject(), "LabelBlackDate", BlackDateText(entry.black_time));
    engine::kit::SetLabel(gameObject(), "LabelLoginDate", LoginText(entry.connect_time, serverTime));
    if (engine::GameObject* remove = engine::kit::Child(gameObject(), "buttonRemove")) {
        // Assigned rather than added, so a row filled a second time does not unblock twice on one
        // tap. WhileAlive ties the handler to this component's lifetime.
        engine::UIEventListener::Get(remove)->onClick = engine::kit::WhileAlive(
            this, [](PF_BlackCtr* me, engine::GameObject*) { me->Click_Remove_Button(); });
    }
}

void PF_BlackCtr::Click_Remove_Button() {
    const auto& ask = pf_MyProfile_Ctr::Hooks().question;
    // The unblock on its way takes no second question.
    if (!ask || removing_.busy())
        return;
    ask(blackEntry.player_name + "\n" + TextTranslator::GetText("BLACK_REMOVE_EXPLAIN"),
        engine::kit::WhileAlive(this, [](PF_BlackCtr* me) {
            // The tap tested busy(), but time passes before the answer. Taking the hold here
            // settles it: if two questions were opened before either was answered, the second
            // cannot start another unblock while the first runs.
            if (auto hold = me->removing_.Take())
                me->StartCoroutine(me->Remove_Black_List(std::move(*hold)));
        }));
}

// The hold is not read; as a parameter it lives in the coroutine's frame and so keeps removing_
// busy until the routine ends.
engine::Routine PF_BlackCtr::Remove_Black_List([[maybe_unused]] engine::kit::OnePress::Hold hold) {
    co_await FriendDataManager::Ins()->RemoveBlackList(blackEntry.player_uid);
    // The panel refills from the list as the server left it.
    engine::Transform* table = transform()->parent();
    // Up from the row's table to the view and the panel, the reverse of the path
    // "ScrollView/Table" that ShowBlackList looks up. If a parent is missing, the refill is
    // skipped.
    engine::Transform* view = table ? table->parent() : nullptr;
    engine::Transform* panel = view ? view->parent() : nullptr;
    const auto& now = ChatManager::Hooks().serverTime;
    // The refill goes by index, so this very row may now show another player or be hidden;
    // blackEntry no longer stands for the player just removed.
    if (panel)
        chat::ShowBlackList(panel->gameObject(), now ? now() : engine::DateTime::Now());
}

namespace chat {

std::string BlackCountText(std::size_t entries) {
    // The 50 is a literal of this text, not read from the list or the server.
    return "[D1B6FF]" + std::to_string(entries) + "[E2E2F3]/50";
}

void ShowBlackList(engine::GameObject* panel, engine::DateTime serverTime) {
    if (!panel)
        return;
    engine::GameObject* table = engine::kit::Child(panel, "ScrollView/Table");
    if (!table)
        return;
    const FriendDataManager* friends = engine::Singleton<FriendDataManager>::Existing();
    // A copy, so the rows and the count below come from one state of the list. Without a manager
    // it is empty, and the panel shows its empty-list message.
    const std::vector<::p_black_list> list = friends ? friends->p_black_list : std::vector<::p_black_list>();
    std::vector<engine::GameObject*> rows;
    // Gathered before the loop, because new rows become children of this same table.
    for (engine::Transform* child : table->transform()->children())
        rows.push_back(child->gameObject());
    // With 3 entries and 5 children, rows 0 to 2 are filled and 3 and 4 hidden further down; with
    // 5 entries and 3 children, two rows are made. Surplus rows are kept for the next refill.
    for (std::size_t i = 0; i < list.size(); ++i) {
        engine::GameObject* row = i < rows.size() ? rows[i] : nullptr;
        if (!row) {
            if (PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Black"))) {
                row = engine::Instantiate(*shape, table->transform());
            } else {
                // The bare row carries the names init looks up, so texts and button work without
                // the prefab. It has no unit card, a case init allows for.
                row = engine::GameObject::Create("PF_Black(Clone)", table->transform());
                for (const char* name : {"LabelRank", "LabelName", "LabelBlackDate", "LabelLoginDate"})
                    engine::GameObject::Create(name, row->transform())->AddComponent<engine::UILabel>();
                engine::GameObject::Create("buttonRemove", row->transform());
            }
            row->transform()->SetLocalScale(engine::Vector3::one);
            rows.push_back(row);
        }
        row->SetActive(true);
        auto* ctr = row->GetComponent<PF_BlackCtr>();
        // A reused row keeps its component, and with it the state of an unblock still on its way.
        if (!ctr)
            ctr = row->AddComponent<PF_BlackCtr>();
        ctr->init(list[i], serverTime);
    }
    for (std::size_t i = list.size(); i < rows.size(); ++i)
        rows[i]->SetActive(false);
    if (engine::GameObject* empty = engine::kit::Child(panel, "Message"))
        empty->SetActive(list.empty());
    // Laid out again from the top, then the rows come in.
    auto* layout = table->GetComponent<engine::UITable>();
    if (layout)
        layout->Reposition();
    if (engine::GameObject* view = engine::kit::Child(panel, "ScrollView")) {
        // Position and clip offset go back together; with only one reset, the visible window would
        // not line up with the rows.
        view->transform()->SetLocalPosition(engine::Vector3::zero);
        if (auto* clip = view->GetComponent<engine::UIPanel>())
            clip->SetClipOffset({0, 0});
    }
    engine::kit::SetLabel(panel, "Count/labelCount", BlackCountText(list.size()));
    panel->SetActive(true);
    if (EffectManager* effects = EffectManager::Ins(); effects && layout)
        effects->GridItemEffect(layout);
}

}  // namespace chat
