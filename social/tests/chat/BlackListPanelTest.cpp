// The black-list panel: one row per entry with its labels, surplus rows hidden, the count of 50 and
// the empty-list text.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UILabel.h"
#include "social/chat/FriendDataManager.h"
#include "social/chat/PF_BlackCtr.h"

namespace {

// Ranks are padded to two digits and longer ones stay whole, so 7 reads 07, 10 stays 10 and 123 is
// not cut. The black date drops the time of day: 22:10 leaves no trace in the text.
TEST(BlackListRow, RankDateAndLastSignInTexts) {
    EXPECT_EQ(PF_BlackCtr::RankText(7), "Rank 07");
    EXPECT_EQ(PF_BlackCtr::RankText(10), "Rank 10");
    EXPECT_EQ(PF_BlackCtr::RankText(123), "Rank 123");
    EXPECT_EQ(PF_BlackCtr::BlackDateText(engine::DateTime(2024, 3, 5, 22, 10, 0)), "BLACK_DATE 2024-03-05");
    const engine::DateTime now(2027, 1, 2, 12, 0, 0);
    EXPECT_EQ(PF_BlackCtr::LoginText(now.AddSeconds(-(2 * 3600 + 5 * 60 + 30)), now), "5FEW_MINUTS_AGO");
    EXPECT_EQ(chat::BlackCountText(3), "[D1B6FF]3[E2E2F3]/50");
}

class BlackListPanelTest : public engine::testing::EngineFixture {};

// The four cases run on one panel in this order on purpose. Four entries make four rows, so the
// next three entries have one row too many, the empty list has every row too many, and the last
// case must bring one back.
TEST_F(BlackListPanelTest, RowsFollowTheListAndTheSurplusIsHidden) {
    engine::GameObject* panel = engine::GameObject::Create("BlackList");
    engine::GameObject* view = engine::GameObject::Create("ScrollView", panel->transform());
    // The table starts without rows; ShowBlackList fills it. The object names matter, since panel
    // parts are found by path.
    engine::GameObject::Create("Table", view->transform());
    engine::GameObject::Create("Message", panel->transform());
    engine::GameObject* count = engine::GameObject::Create("Count", panel->transform());
    auto* label = engine::GameObject::Create("labelCount", count->transform())->AddComponent<engine::UILabel>();
    FriendDataManager* friends = FriendDataManager::Ins();
    const auto entry = [](int uid) {
        p_black_list e;
        e.player_uid = uid;
        e.rank = uid;
        e.player_name = "P" + std::to_string(uid);
        return e;
    };
    const engine::DateTime now(2027, 1, 2, 12, 0, 0);
    // Collects the names of active rows only, in the table's child order, so a row that is hidden
    // but still in the table does not count.
    const auto shown = [panel] {
        std::vector<std::string> names;
        for (engine::Transform* row : engine::FindChild(panel, "ScrollView/Table")->transform()->children()) {
            if (row->gameObject()->activeSelf()) {
                names.push_back(engine::FindChildComponent<engine::UILabel>(row->gameObject(), "LabelName")->text());
            }
        }
        return names;
    };
    struct Case {
        std::vector<int> uids;
        std::vector<std::string> rows;
        bool empty;
    };
    for (const Case& c : {Case{{1, 2, 3, 4}, {"P1", "P2", "P3", "P4"}, false}, Case{{5, 6, 7}, {"P5", "P6", "P7"}, false},
                          Case{{}, {}, true}, Case{{8}, {"P8"}, false}}) {
        // The list belongs to the shared FriendDataManager, so each case empties it before adding
        // its own entries.
        friends->p_black_list.clear();
        for (int uid : c.uids) friends->p_black_list.push_back(entry(uid));
        chat::ShowBlackList(panel, now);
        EXPECT_EQ(shown(), c.rows);
        EXPECT_EQ(engine::FindChild(panel, "Message")->activeSelf(), c.empty);
        EXPECT_EQ(label->text(), chat::BlackCountText(c.uids.size()));
    }
}

}  // namespace
