// The black-list panel (one row per entry with its labels, surplus rows hidden, the count of 50 and
// the empty-list text) and the private chat list (the newest partner first).
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "social/chat/ChatManager.h"
#include "social/chat/FriendDataManager.h"
#include "social/chat/PF_BlackCtr.h"
#include "social/chat/PrivateChatListCtr.h"

namespace {

// The formatters are static and take the current time as an argument, so these checks need no
// scene, no fixture and no real clock.
TEST(BlackListRow, RankDateAndLastSignInTexts) {
    // The rank is padded to at least two digits and never cut: 7 gains a zero, while 10 and 123
    // stay as they are.
    EXPECT_EQ(PF_BlackCtr::RankText(7), "Rank 07");
    EXPECT_EQ(PF_BlackCtr::RankText(10), "Rank 10");
    EXPECT_EQ(PF_BlackCtr::RankText(123), "Rank 123");
    // Only the day is kept; the 22:10 of the entry's time must not show in the text.
    EXPECT_EQ(PF_BlackCtr::BlackDateText(engine::DateTime(2024, 3, 5, 22, 10, 0)), "BLACK_DATE 2024-03-05");
    const engine::DateTime now(2027, 1, 2, 12, 0, 0);
    // The largest whole unit of the time since: a sign-in two hours ago never reads as five minutes.
    const struct {
        // A negative value puts the sign-in after now, as when the two clocks disagree.
        int secondsAgo;
        const char* text;
    } signIns[] = {
        {30, "0FEW_MINUTS_AGO"},
        {5 * 60 + 30, "5FEW_MINUTS_AGO"},
        {59 * 60 + 59, "59FEW_MINUTS_AGO"},
        {2 * 3600 + 5 * 60 + 30, "2FEW_HOURS_AGO"},
        {3 * 86400 + 4 * 3600, "3FEW_DAYS_AGO"},
        {-90, "0FEW_MINUTS_AGO"},
    };
    // Units are cut, not rounded: 3599 seconds is still 59 minutes, and 7530 seconds (2 h 5 min 30
    // s) reads as 2 hours. The -90 row gives a sign-in 90 seconds ahead of now, which must read as
    // 0 minutes rather than a negative count.
    for (const auto& signIn : signIns)
        EXPECT_EQ(PF_BlackCtr::LoginText(now.AddSeconds(-signIn.secondsAgo), now), signIn.text)
            << signIn.secondsAgo;
    EXPECT_EQ(chat::BlackCountText(3), "[D1B6FF]3[E2E2F3]/50");
}

class BlackListPanelTest : public engine::testing::EngineFixture {};

// All cases fill the same panel in turn, with 4, 3, 0 and then 1 entries, so each fill after the
// first meets the rows left by the one before. The names differ from case to case, so a row that
// kept its old text would be caught.
TEST_F(BlackListPanelTest, RowsFollowTheListAndTheSurplusIsHidden) {
    // The objects carry the names that the lookups below use as paths. The view has no UIPanel and
    // the table no UITable here, so the fill has to work without either.
    engine::GameObject* panel = engine::GameObject::Create("BlackList");
    engine::GameObject* view = engine::GameObject::Create("ScrollView", panel->transform());
    engine::GameObject::Create("Table", view->transform());
    engine::GameObject::Create("Message", panel->transform());
    engine::GameObject* count = engine::GameObject::Create("Count", panel->transform());
    auto* label =
        engine::GameObject::Create("labelCount", count->transform())->AddComponent<engine::UILabel>();
    FriendDataManager* friends = FriendDataManager::Ins();
    // Name and rank both come from the uid, so a row's name tells which entry it shows.
    const auto entry = [](int uid) {
        p_black_list e;
        e.player_uid = uid;
        e.rank = uid;
        e.player_name = "P" + std::to_string(uid);
        return e;
    };
    const engine::DateTime now(2027, 1, 2, 12, 0, 0);
    // Collects the names of the active rows in child order. Hidden rows are skipped, so surplus
    // rows may stay under the table without failing the comparison.
    const auto shown = [panel] {
        std::vector<std::string> names;
        for (engine::Transform* row :
             engine::kit::Child(panel, "ScrollView/Table")->transform()->children()) {
            if (row->gameObject()->activeSelf()) {
                names.push_back(engine::kit::Widget<engine::UILabel>(row->gameObject(), "LabelName")->text());
            }
        }
        return names;
    };
    struct Case {
        std::vector<int> uids;
        std::vector<std::string> rows;
        bool empty;
    };
    for (const Case& c :
         {Case{{1, 2, 3, 4}, {"P1", "P2", "P3", "P4"}, false}, Case{{5, 6, 7}, {"P5", "P6", "P7"}, false},
          Case{{}, {}, true}, Case{{8}, {"P8"}, false}}) {
        // The list belongs to a shared instance and outlives each case, so it is emptied before
        // the next entries go in.
        friends->p_black_list.clear();
        for (int uid : c.uids)
            friends->p_black_list.push_back(entry(uid));
        chat::ShowBlackList(panel, now);
        EXPECT_EQ(shown(), c.rows);
        // The empty-list text must also go away again: the case with one entry follows the empty
        // one.
        EXPECT_EQ(engine::kit::Child(panel, "Message")->activeSelf(), c.empty);
        EXPECT_EQ(label->text(), chat::BlackCountText(c.uids.size()));
    }
}

TEST_F(BlackListPanelTest, ThePanelOpensOnItsTopWithItsRowsLaidOutAndComingIn) {
    // Under a screen root's scale, as the panel stands in the game.
    engine::GameObject* root = engine::GameObject::Create("UI Root");
    // The positions checked below are local, so they stay in the table's own units whatever this
    // scale is.
    root->transform()->SetLocalScale({0.002f, 0.002f, 0.002f});
    engine::GameObject* panel = engine::GameObject::Create("BlackList", root->transform());
    engine::GameObject* view = engine::GameObject::Create("ScrollView", panel->transform());
    auto* clip = view->AddComponent<engine::UIPanel>();
    engine::GameObject* table = engine::GameObject::Create("Table", view->transform());
    // With a single column each row has to stand below the one before it, which the y checks rely
    // on.
    table->AddComponent<engine::UITable>()->columns = 1;
    // Rows of an earlier opening, and the list scrolled down since.
    for (int i = 0; i < 3; ++i) {
        // Three rows stand ready for the three entries set below, each with a sprite whose alpha
        // can be read back after the fill.
        engine::GameObject* row = engine::GameObject::Create("PF_Black(Clone)", table->transform());
        row->AddComponent<engine::UISprite>()->SetDimensions(400, 80);
        for (const char* name : {"LabelRank", "LabelName", "LabelBlackDate", "LabelLoginDate"})
            engine::GameObject::Create(name, row->transform())->AddComponent<engine::UILabel>();
    }
    // View and clip offset move by opposite amounts, as scrolling does: 240 and -240 cancel out,
    // so the visible window stays put while the rows move. Opening has to reset both; resetting
    // one alone would shift the window.
    view->transform()->SetLocalPosition({0, 240, 0});
    clip->SetClipOffset({0, -240});
    FriendDataManager* friends = FriendDataManager::Ins();
    friends->p_black_list.assign(3, p_black_list{});
    chat::ShowBlackList(panel, engine::DateTime(2027, 1, 2, 12, 0, 0));
    EXPECT_EQ(view->transform()->localPosition(), engine::Vector3::zero);
    EXPECT_EQ(clip->clipOffset().y, 0);
    engine::Transform* rows = table->transform();
    // The y axis points up, so a smaller y means further down.
    for (int i = 1; i < 3; ++i)
        EXPECT_LT(rows->GetChild(i)->localPosition().y, rows->GetChild(i - 1)->localPosition().y) << i;
    // The rows start unseen and fade in.
    EXPECT_EQ(rows->GetChild(0)->gameObject()->GetComponent<engine::UISprite>()->alpha(), 0);
    // Two seconds of frames let the fade of every row run to its end, since alpha is compared with
    // exactly 1.
    RunSeconds(2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rows->GetChild(i)->gameObject()->GetComponent<engine::UISprite>()->alpha(), 1) << i;
}

class PrivateChatListTest : public engine::testing::EngineFixture {};

TEST_F(PrivateChatListTest, TheNewestPartnerComesFirstAndSurplusRowsAreHidden) {
    engine::GameObject* popup = engine::GameObject::Create("PrivateChatList");
    engine::GameObject* view = engine::GameObject::Create("ScrollView", popup->transform());
    engine::GameObject::Create("Table", view->transform());
    auto* list = popup->AddComponent<PrivateChatListCtr>();
    // Writes each visible row as name, a star if its new-message mark shows, then the name of its
    // online sprite, so "B*:user_off" checks three things at once. Empty slots and hidden rows are
    // passed over.
    const auto shown = [list] {
        std::vector<std::string> rows;
        for (const auto& row : list->rowList) {
            PF_PrivateCtr* r = row.get();
            if (!r || !r->gameObject()->activeSelf())
                continue;
            const auto* online = engine::kit::Widget<engine::UISprite>(r->gameObject(), "Sprite");
            const auto* mark = engine::kit::Widget<engine::UISprite>(r->gameObject(), "SpriteNew");
            // The mark is shown or hidden through its alpha, not by switching its object off, so
            // half is taken as the dividing line.
            rows.push_back(r->partner.player_name + (mark->alpha() > 0.5f ? "*" : "") + ":" +
                           online->spriteName());
        }
        return rows;
    };
    // The partners go in oldest first and come out reversed. Of the last values 2, 6 and 0, only 2
    // gives the online sprite.
    list->init({{1, "A", false, 2}, {2, "B", true, 6}, {3, "C", false, 0}});
    EXPECT_EQ(shown(), (std::vector<std::string>{"C:user_off", "B*:user_off", "A:user_on"}));
    // Closing a row removes that partner from the window; the next fill has two rows and hides the third.
    ChatManager* window = ChatManager::Ins();
    // The first fill came from a temporary list; closing a row works on the window's own list, so
    // that gets the same three partners.
    window->privateUser = {{1, "A", false, 2}, {2, "B", true, 6}, {3, "C", false, 0}};
    // Row 0 shows C, the last partner in the list.
    list->rowList[0]->Click_Close();
    EXPECT_EQ(window->privateUser.size(), 2u);
    // The list is filled again by hand with the two partners left, which moves B up to row 0.
    list->init(window->privateUser);
    EXPECT_EQ(shown(), (std::vector<std::string>{"B*:user_off", "A:user_on"}));
    EXPECT_EQ(list->rowList.size(), 3u) << "the third row is kept, hidden";
    // A tap opens that partner's conversation and hides the list.
    list->rowList[0]->Click_Row();
    ASSERT_TRUE(window->privatePartner.has_value());
    EXPECT_EQ(window->privatePartner->player_uid, 2);
    // With C gone, B is last in the window's list; its flag was true, so opening the conversation
    // must have cleared it.
    EXPECT_FALSE(window->privateUser.back().newMessage);
    EXPECT_FALSE(popup->activeSelf());
}

}  // namespace
