// Visits to other rooms: the lists the room scene loads on its roads, the visit window's tabs and
// rows, entering a room from its reply and the way back, a visit whose load fails, the random visit,
// the visited owner's characters, and the player's own products and characters kept while another
// room is shown.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "social/guild/GuildDataManager.h"
#include "social/myroom/characters/CharPlaceCtr.h"
#include "social/myroom/characters/TestChar.h"
#include "social/myroom/windows/FriendItemScript.h"
#include "social/myroom/windows/VisitWindowCtr.h"
#include "social/tests/myroom/RoomFixture.h"
#include "units/widgets/UnitCardCtr.h"

namespace {

using namespace myroom_test;

p_myRoom_friend Friend(int uid, std::string nick) {
    p_myRoom_friend row;
    row.friend_uid = uid;
    row.nick_name = std::move(nick);
    row.friend_level = 3;
    return row;
}

TEST(VisitAccessTime, TheLargestWholeUnitSinceTheLastLogin) {
    const struct {
        engine::TimeSpan since;
        const char* text;
    } cases[] = {
        {engine::TimeSpan::FromHours(25), "1COMMON_DAY BEFORE_LOGIN"},
        {engine::TimeSpan::FromMinutes(59), "59COMMON_MINUTE BEFORE_LOGIN"},
        {engine::TimeSpan::FromSeconds(30), "30COMMON_SECOND BEFORE_LOGIN"},
        {engine::TimeSpan::FromHours(3), "3COMMON_HOUR BEFORE_LOGIN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FriendItemScript::AccessTimeText(c.since), c.text);
}

class VisitTest : public RoomFixture {
  protected:
    void SetUp() override {
        RoomFixture::SetUp();
        server = std::make_unique<boot_test::DevServerProcess>();
        ASSERT_GT(server->port(), 0);
        Use(server.get());
        MyRoomEnvironment::Ins().setPlayerProducts = [this](const std::vector<nlohmann::json>& rows) {
            playerProducts.clear();
            for (const nlohmann::json& row : rows)
                playerProducts.push_back(rows::TextForm(row["product_uid"]));
        };
        MyRoomDataManager* manager = MyRoomDataManager::Ins();
        manager->p_recommend_info_List.clear();
        manager->p_visit_info_List.clear();
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        server.reset();
        RoomFixture::TearDown();
    }
    // The visit window as the scene lays it out, with the room built around it.
    void OpenWithWindow() {
        BuildRoom();
        engine::GameObject* go = engine::GameObject::Create("VisitWindow");
        engine::GameObject* tabs = engine::GameObject::Create("Tabs", go->transform());
        for (const char* name : {"Recommend", "Guild", "Visitor"}) {
            engine::GameObject* tab = engine::GameObject::Create(name, tabs->transform());
            tab->AddComponent<engine::UIButton>();
            engine::GameObject::Create("Label", tab->transform())->AddComponent<engine::UILabel>();
        }
        engine::GameObject::Create("non_txt", go->transform())->AddComponent<engine::UILabel>();
        engine::GameObject* view = engine::GameObject::Create("Scroll View", go->transform());
        view->AddComponent<engine::UIScrollView>();
        engine::GameObject::Create("Grid", view->transform())->AddComponent<engine::UIGrid>();
        window = go->AddComponent<VisitWindowCtr>();
        window->menuMain = engine::GameObject::Find("GameManager")->GetComponent<MenuMain>();
        scene->visitWindow = window;
        ASSERT_TRUE(StepUntil([this] { return scene->sceneDone; }));
        // The rows' unit cards bring up the scene manager, whose network check would hold a lost
        // call at its own popup; the rooms' roads are what is tested here.
        ServerCallHooks::Ins().network_check = nullptr;
        ServerCallHooks::Ins().retry_popup = nullptr;
    }
    int ShownRows() const {
        int n = 0;
        for (const auto& row : window->itemList)
            n += row->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    bool EmptyText(const char* key) const {
        return window->non_txt->gameObject()->activeSelf() && window->non_txt->text() == key;
    }
    // The visit's loads have ended and its message is touched away.
    bool VisitEnded() {
        if (MenuMain::isOpenSki)
            return false;
        if (auto close = std::exchange(closePopup, nullptr))
            close();
        return !Relay::Paused();
    }

    // The unit uids of the room characters on screen, in slot order.
    std::vector<int> ShownCharacters() const {
        std::vector<int> uids;
        for (const auto& ref : scene->_myRoomCharObj) {
            const TestChar* character = ref.get();
            if (character && character->gameObject()->activeSelf())
                uids.push_back(character->unitUid);
        }
        return uids;
    }
    // A visit as the player opens it: the visit window, then the row of the recommended room `row`.
    void VisitThroughRow(size_t row) {
        MenuMain* menu = engine::GameObject::Find("GameManager")->GetComponent<MenuMain>();
        menu->OnVisit(window->gameObject());
        ASSERT_TRUE(window->gameObject()->activeSelf());
        window->itemList[row]->OnClick();
    }

    std::unique_ptr<boot_test::DevServerProcess> server;
    VisitWindowCtr* window = nullptr;
    std::vector<std::string> playerProducts;  // the player data's product uids, as last set
};

TEST_F(VisitTest, TheRoomLoadsItsVisitorsAndRecommendedRoomsInReplyOrder) {
    OpenWithWindow();
    MyRoomDataManager* manager = MyRoomDataManager::Ins();
    ASSERT_EQ(manager->p_recommend_info_List.size(), 2u);
    EXPECT_EQ(manager->p_recommend_info_List.rows[0].friend_uid, 9001);
    EXPECT_EQ(manager->p_recommend_info_List.rows[1].friend_uid, 9003);
    ASSERT_TRUE(manager->p_recommend_info_List.rows[0].main_unit);
    EXPECT_EQ(manager->p_recommend_info_List.rows[0].main_unit->unit_id, 111001);
    ASSERT_EQ(manager->p_visit_info_List.size(), 1u);
    EXPECT_EQ(manager->visitTimeList.size(), 1u);
    EXPECT_FALSE(window->gameObject()->activeSelf()) << "built hidden";
    EXPECT_EQ(window->itemList.size(), 50u);
}

TEST_F(VisitTest, ARefusedOrUnreadableVisitorListIsEmptyAndTheRecommendedRoomsStay) {
    OpenWithWindow();
    MyRoomDataManager* manager = MyRoomDataManager::Ins();
    for (const char* scenario : {"myroom_refused", "myroom_unreadable"}) {
        SCOPED_TRACE(scenario);
        Scenario(*server, scenario);
        bool ended = false;
        manager->StartCoroutine(manager->CoGetVisitUser([&ended](bool) { ended = true; }));
        ASSERT_TRUE(StepUntil([&ended] { return ended; }));
        EXPECT_TRUE(manager->p_visit_info_List.empty());
        EXPECT_TRUE(manager->visitTimeList.empty());
        ended = false;
        manager->StartCoroutine(manager->GetRecommendList([&ended](bool) { ended = true; }));
        ASSERT_TRUE(StepUntil([&ended] { return ended; }));
        EXPECT_EQ(manager->p_recommend_info_List.size(), 2u);
        EXPECT_TRUE(texts.empty()) << "no popup";
    }
}

TEST_F(VisitTest, TheWindowsTabsShowAtMostFiftyRowsAndTheirEmptyTexts) {
    OpenWithWindow();
    MyRoomDataManager* manager = MyRoomDataManager::Ins();
    manager->p_recommend_info_List.clear();
    for (int i = 0; i < 60; ++i)
        manager->p_recommend_info_List.Add(Friend(100 + i, "P" + std::to_string(i)));
    manager->p_visit_info_List.clear();
    GuildDataManager* guild = GuildDataManager::Ins();
    std::vector<p_guild_member> members(3);
    for (int i = 0; i < 3; ++i) {
        members[static_cast<size_t>(i)].guild_member_uid = i == 1 ? kPlayer : 300 + i;
        members[static_cast<size_t>(i)].player_name = "G" + std::to_string(i);
    }
    guild->data_p_guild_member_List = members;
    MenuMain* menu = engine::GameObject::Find("GameManager")->GetComponent<MenuMain>();
    menu->OnVisit(window->gameObject());
    ASSERT_TRUE(window->gameObject()->activeSelf());
    EXPECT_TRUE(MenuMain::isOpenSki);
    EXPECT_EQ(ShownRows(), 50);
    EXPECT_EQ(window->itemList[49]->friend_name_txt->text(), "P49");
    EXPECT_EQ(window->itemList[49]->friendInfo->friend_uid, 149);
    window->OnTabClick(window->tab_menu[1].get());
    EXPECT_EQ(ShownRows(), 2) << "the player's own entry takes its slot and shows nothing";
    EXPECT_FALSE(window->itemList[1]->gameObject()->activeSelf());
    EXPECT_EQ(window->itemList[2]->guildMember->guild_member_uid, 302);
    window->OnTabClick(window->tab_menu[2].get());
    EXPECT_EQ(ShownRows(), 0);
    EXPECT_TRUE(EmptyText("MYROOM_NO_VISITOR"));
    guild->data_p_guild_member_List.reset();
    window->OnTabClick(window->tab_menu[1].get());
    EXPECT_TRUE(EmptyText("MYROOM_NO_GUILD"));
    window->CloseBtn();
    EXPECT_FALSE(window->gameObject()->activeSelf());
    EXPECT_FALSE(MenuMain::isOpenSki);
    EXPECT_FALSE(Relay::Paused());
}

TEST_F(VisitTest, AVisitedRoomIsBuiltFromItsReplyAndTheWayBackRestoresTheOwnRoom) {
    OpenWithWindow();
    ASSERT_EQ(playerProducts.size(), 5u);
    scene->f_nick = "Rosa";
    scene->LoadRoom(9001, 0);
    EXPECT_TRUE(Relay::Paused()) << "held while the visit loads";
    ASSERT_TRUE(StepUntil([this] { return scene->visitLoadCount == 3 && VisitEnded(); }));
    EXPECT_EQ(scene->MyRoom, 9001);
    EXPECT_FALSE(scene->CheckMyRoom());
    EXPECT_TRUE(scene->room_product_List.count(8101));
    EXPECT_NE(creator->Find(8101), nullptr) << "its products stand on the floor";
    EXPECT_EQ(playerProducts.size(), 5u) << "the player's own products are still the player's";
    EXPECT_EQ(playerProducts[0], "101");
    EXPECT_EQ(Count("api/MyRoom/SetVisitUserEX"), 1);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "RosaMR_POPUP_MSG_6"), texts.end()) << "whose room it is";
    scene->OnBackToMyRoom();
    ASSERT_TRUE(
        StepUntil([this] { return scene->CheckMyRoom() && scene->room_product_List.count(101) == 1; }));
    EXPECT_EQ(scene->lastRandomVisitUid, 0);
    EXPECT_EQ(scene->floor, 1);
}

// The view mode shows the room alone: in a visited room the owner's banner goes with the rest of
// the interface and comes back when the view mode ends.
TEST_F(VisitTest, TheViewModeOfAVisitedRoomHidesTheOwnersBannerUntilItEnds) {
    OpenWithWindow();
    engine::GameObject* banner = engine::GameObject::Create("FriendInfo");
    scene->testFriendInfo = banner;
    scene->SetFriendData(0, "Rosa", 3, false);
    scene->LoadRoom(9001, 0);
    ASSERT_TRUE(StepUntil([this] { return scene->visitLoadCount == 3 && VisitEnded(); }));
    RunSeconds(0.3);
    ASSERT_TRUE(banner->activeSelf());
    MenuMain* menu = engine::GameObject::Find("GameManager")->GetComponent<MenuMain>();
    menu->OnViewBtn();
    ASSERT_TRUE(menu->viewMode);
    EXPECT_FALSE(banner->activeSelf()) << "the view mode hides the visited owner's banner";
    RunSeconds(0.3);
    menu->OffViewBtn(nullptr);
    EXPECT_TRUE(banner->activeSelf()) << "and shows it again as it ends";

    scene->OnBackToMyRoom();
    ASSERT_TRUE(StepUntil([this] { return scene->CheckMyRoom(); }));
    RunSeconds(0.3);
    menu->OnViewBtn();
    menu->OffViewBtn(nullptr);
    EXPECT_FALSE(banner->activeSelf()) << "the own room has no owner's banner to show";
}

// The own room's products are read once as the scene opens, once for a visited room, and once more on
// the way home.
TEST_F(VisitTest, EachRoomsProductsAreReadOnceForEachTimeItIsBuilt) {
    OpenWithWindow();
    EXPECT_EQ(Count("api/MyRoom/GetPlayerMyRoomShopDataEX"), 1);
    scene->f_nick = "Rosa";
    scene->LoadRoom(9001, 0);
    ASSERT_TRUE(StepUntil([this] { return scene->visitLoadCount == 3 && VisitEnded(); }));
    EXPECT_EQ(Count("api/MyRoom/GetPlayerMyRoomShopDataEX"), 2);
    scene->OnBackToMyRoom();
    ASSERT_TRUE(
        StepUntil([this] { return scene->CheckMyRoom() && scene->room_product_List.count(101) == 1; }));
    RunSeconds(1);
    EXPECT_EQ(Count("api/MyRoom/GetPlayerMyRoomShopDataEX"), 3);
}

// A visit on the four roads of its calls: a refused report of the visit still shows the room; a load
// that is lost or unreadable ends the wait with a message and leads home.
TEST_F(VisitTest, AVisitOnItsRoads) {
    const struct {
        const char* road;
        bool shown;
    } roads[] = {{"accepted", true}, {"refused", true}, {"lost", false}, {"unreadable", false}};
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        CloseRoom();
        Use(server.get());
        Scenario(*server, "");
        OpenWithWindow();
        texts.clear();
        const std::string road = r.road;
        if (road == "lost")
            Use(nullptr);
        if (road == "refused")
            Scenario(*server, "myroom_refused");
        if (road == "unreadable")
            Scenario(*server, "myroom_unreadable");
        scene->LoadRoom(9001, 0);
        ASSERT_TRUE(StepUntil(
            [this] { return scene->visitLoadCount + scene->visitLoadFailed == 3 && VisitEnded(); }));
        EXPECT_TRUE(StepUntil([this] { return Count("api/MyRoom/SetVisitUserEX") == 1; })) << "reported once";
        EXPECT_EQ(std::find(texts.begin(), texts.end(), "NETWORK_ERROR") != texts.end(), !r.shown);
        if (r.shown) {
            EXPECT_EQ(scene->MyRoom, 9001);
            EXPECT_NE(creator->Find(8101), nullptr);
        }
        Use(server.get());
        Scenario(*server, "");
        if (!r.shown) {
            EXPECT_TRUE(StepUntil([this] { return scene->CheckMyRoom() && VisitEnded(); }))
                << "the own room again";
        }
    }
}

TEST_F(VisitTest, TheRandomVisitNeverOpensTheSameRoomTwiceInARow) {
    OpenWithWindow();
    MyRoomDataManager* manager = MyRoomDataManager::Ins();
    ASSERT_EQ(manager->p_recommend_info_List.size(), 2u);
    int last = 0;
    for (int i = 0; i < 4; ++i) {
        scene->OnRandomVisit();
        EXPECT_NE(scene->MyRoom, last);
        last = scene->MyRoom;
        ASSERT_TRUE(StepUntil([this] { return VisitEnded() && scene->visitLoadCount == 3; }));
    }
}

TEST_F(VisitTest, ARandomVisitWithoutAnotherRoomStops) {
    OpenWithWindow();
    MyRoomDataManager* manager = MyRoomDataManager::Ins();
    manager->p_recommend_info_List.clear();
    scene->OnRandomVisit();
    EXPECT_TRUE(scene->CheckMyRoom()) << "no room at all";
    manager->p_recommend_info_List.Add(Friend(9001, "Rosa"));
    scene->lastRandomVisitUid = 9001;
    texts.clear();
    scene->OnRandomVisit();  // drawing until another room comes would never end
    EXPECT_TRUE(scene->CheckMyRoom());
    EXPECT_EQ(texts, std::vector<std::string>{"MR_POPUP_MSG_14"}) << "the player is told there is none";
    ASSERT_TRUE(closePopup);
    closePopup();
    EXPECT_FALSE(Relay::Paused());
}

// A run that seeds the visits' stream (the client's --battle-seed) opens the same rooms each time.
TEST_F(VisitTest, TheRandomVisitDrawsFromTheStreamTheRunSeeds) {
    OpenWithWindow();
    MyRoomDataManager* manager = MyRoomDataManager::Ins();
    manager->p_recommend_info_List.clear();
    for (int uid : {9001, 9002, 9003, 9004})
        manager->p_recommend_info_List.Add(Friend(uid, "Rosa"));
    std::map<std::uint32_t, std::vector<int>> first;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
            TestManager::SeedVisitDraws(seed);
            std::vector<int> opened;
            for (int i = 0; i < 3; ++i) {
                scene->lastRandomVisitUid = 0;
                scene->OnRandomVisit();
                opened.push_back(scene->MyRoom);
                scene->MyRoom = kPlayer;
            }
            if (pass == 0)
                first[seed] = opened;
            else
                EXPECT_EQ(opened, first[seed]) << "seed " << seed;
        }
    }
    std::set<std::vector<int>> orders;
    for (const auto& [seed, opened] : first)
        orders.insert(opened);
    EXPECT_GT(orders.size(), 1u) << "other seeds, other rooms";
}

// Each row shows its player's main unit as a card, a row without one shows none; the row's touch
// puts the same unit's card art on the visited player's banner.
TEST_F(VisitTest, TheRowsAndTheBannerShowThePlayersMainUnit) {
    OpenWithWindow();
    engine::GameObject* banner = engine::GameObject::Create("FriendInfo");
    scene->testFriendInfo = banner;
    scene->f_Icon =
        engine::GameObject::Create("f_Icon", banner->transform())->AddComponent<engine::UISprite>();
    p_unit unit;
    unit.unit_id = 5;
    unit.origin_id = 111003;
    unit.rare_type = 3;
    unit.unit_level = 40;
    MyRoomDataManager* manager = MyRoomDataManager::Ins();
    manager->p_recommend_info_List.clear();
    p_myRoom_friend with = Friend(9001, "Rosa");
    with.SetMainUnit(unit);
    manager->p_recommend_info_List.Add(with);
    manager->p_recommend_info_List.Add(Friend(9003, "Ilse"));
    GuildDataManager* guild = GuildDataManager::Ins();
    std::vector<p_guild_member> members(2);
    members[0].guild_member_uid = 301;
    members[1].guild_member_uid = 302;
    guild->data_p_guild_member_List = members;
    p_unit memberUnit = unit;
    memberUnit.player_uid = 302;
    memberUnit.origin_id = 111004;
    guild->data_p_guild_member_Main_Unit_List = std::vector<p_unit>{memberUnit};
    MenuMain* menu = engine::GameObject::Find("GameManager")->GetComponent<MenuMain>();
    menu->OnVisit(window->gameObject());
    auto card = [this](size_t row) { return window->itemList[row]->unitIcon.get(); };
    auto portrait = [&card](size_t row) {
        return engine::kit::Widget<engine::UISprite>(card(row)->gameObject(), "Unit_Spr")->spriteName();
    };
    ASSERT_NE(card(0), nullptr);
    EXPECT_TRUE(card(0)->gameObject()->activeSelf());
    EXPECT_EQ(portrait(0), "111003_S");
    EXPECT_FALSE(card(1)->gameObject()->activeSelf()) << "no main unit, no card";
    window->OnTabClick(window->tab_menu[1].get());
    EXPECT_FALSE(card(0)->gameObject()->activeSelf());
    EXPECT_TRUE(card(1)->gameObject()->activeSelf());
    EXPECT_EQ(portrait(1), "111004_S");
    window->OnTabClick(window->tab_menu[0].get());
    window->itemList[0]->OnClick();
    EXPECT_EQ(scene->f_Icon->spriteName(), "5_N");
    EXPECT_EQ(scene->f_Icon->transform()->localPosition().x, -182);
    EXPECT_EQ(scene->f_Icon->transform()->localScale().x, 1.2f);
    ASSERT_TRUE(StepUntil([this] { return VisitEnded(); }));
    guild->data_p_guild_member_List.reset();
    guild->data_p_guild_member_Main_Unit_List.reset();
}

// The characters of a visited room are its owner's; the way home seats the player's own again, and
// the placement window holds the player's own choice.
TEST_F(VisitTest, AVisitedRoomShowsItsOwnersCharactersAndTheWayHomeThePlayers) {
    OpenWithWindow();
    const std::vector<int> own{1, 2};
    ASSERT_EQ(ShownCharacters(), own);
    VisitThroughRow(0);
    ASSERT_TRUE(StepUntil([this] { return scene->visitLoadCount == 3 && VisitEnded(); }));
    EXPECT_EQ(scene->MyRoom, 9001);
    EXPECT_EQ(ShownCharacters(), std::vector<int>{90011});
    EXPECT_EQ(scene->_myRoomCharObj[0]->unitId, 111002);
    scene->OnBackToMyRoom();
    ASSERT_TRUE(StepUntil([this] { return scene->CheckMyRoom() && VisitEnded(); }));
    EXPECT_EQ(ShownCharacters(), own);
    CharPlaceCtr* place = scene->charCtr.get();
    ASSERT_NE(place, nullptr);
    place->gameObject()->SetActive(true);
    EXPECT_EQ(place->selectUid, (std::array<int, 5>{1, 2, 0, 0, 0}));
    place->gameObject()->SetActive(false);
    // The second recommended room keeps one character on its first floor, one on its second.
    VisitThroughRow(1);
    ASSERT_TRUE(StepUntil([this] { return scene->visitLoadCount == 3 && VisitEnded(); }));
    EXPECT_EQ(scene->MyRoom, 9003);
    EXPECT_EQ(ShownCharacters(), std::vector<int>{90031});
    EXPECT_EQ(Count("api/MyRoom/GetMyRoomUnitEX"), 4) << "one load per room shown";
}

// The characters' load of a visit on its four roads: a load that does not come back whole ends the
// wait with its message and leads home, where the player's own characters stand again.
TEST_F(VisitTest, AVisitsCharacterLoadOnItsRoads) {
    const char* roads[] = {"accepted", "refused", "lost", "unreadable"};
    for (const std::string road : roads) {
        SCOPED_TRACE(road);
        CloseRoom();
        Use(server.get());
        Scenario(*server, "");
        OpenWithWindow();
        texts.clear();
        if (road == "lost")
            Use(nullptr);
        if (road == "refused")
            Scenario(*server, "myroom_units_refused");
        if (road == "unreadable")
            Scenario(*server, "myroom_units_unreadable");
        VisitThroughRow(0);
        const bool shown = road == "accepted";
        if (!shown) {
            ASSERT_TRUE(StepUntil([this] {
                return std::find(texts.begin(), texts.end(), "NETWORK_ERROR") != texts.end();
            })) << "the wait ends with its message";
            EXPECT_EQ(scene->visitLoadCount + scene->visitLoadFailed, 3);
            // The own room loads again from here on.
            Use(server.get());
            Scenario(*server, "");
        }
        // A load for the start-up, the visit and, after a failed visit, the way home.
        const int loads = shown ? 2 : 3;
        ASSERT_TRUE(StepUntil(
            [this, loads] { return Count("api/MyRoom/GetMyRoomUnitEX") == loads && VisitEnded(); }));
        Step(2);
        EXPECT_EQ(Count("api/MyRoom/GetMyRoomUnitEX"), loads) << "posted once each";
        EXPECT_FALSE(Relay::Paused()) << "nothing left waiting";
        EXPECT_FALSE(MenuMain::isOpenSki);
        if (shown) {
            EXPECT_EQ(scene->MyRoom, 9001);
            EXPECT_EQ(ShownCharacters(), std::vector<int>{90011});
            EXPECT_EQ(std::find(texts.begin(), texts.end(), "NETWORK_ERROR"), texts.end());
        } else {
            EXPECT_TRUE(scene->CheckMyRoom());
            EXPECT_EQ(ShownCharacters(), (std::vector<int>{1, 2}));
        }
    }
}

// A way home whose own characters do not load never seats the visited owner's characters as the
// player's: the placement window would save them for the player's floor.
TEST_F(VisitTest, AVisitedRoomsCharactersNeverStandInTheOwnRoom) {
    OpenWithWindow();
    VisitThroughRow(0);
    ASSERT_TRUE(StepUntil([this] { return scene->visitLoadCount == 3 && VisitEnded(); }));
    ASSERT_EQ(ShownCharacters(), std::vector<int>{90011});
    Use(nullptr);
    scene->OnBackToMyRoom();
    ASSERT_TRUE(StepUntil(
        [this] { return scene->CheckMyRoom() && Count("api/MyRoom/GetMyRoomUnitEX") == 3 && VisitEnded(); }));
    EXPECT_TRUE(ShownCharacters().empty());
    CharPlaceCtr* place = scene->charCtr.get();
    ASSERT_NE(place, nullptr);
    place->gameObject()->SetActive(true);
    EXPECT_EQ(place->selectUid, (std::array<int, 5>{}));
    place->gameObject()->SetActive(false);
}

}  // namespace
