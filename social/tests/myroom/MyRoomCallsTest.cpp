// Every room call on its four roads: the server accepts, refuses, is not reached, or answers what
// cannot be read. Nothing is posted twice, nothing is half applied, no reward is shown or counter
// reset that the server did not grant, and the room's input is never left paused.
#include <gtest/gtest.h>

#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "social/myroom/scene/UpgradePopUp.h"
#include "social/tests/myroom/RoomFixture.h"

namespace {

using namespace myroom_test;

enum class Road { Accepted, Refused, Lost, Unreadable };
constexpr struct {
    Road road;
    const char* name;
} kRoads[] = {{Road::Accepted, "accepted"},
              {Road::Refused, "refused"},
              {Road::Lost, "lost"},
              {Road::Unreadable, "unreadable"}};

constexpr int kOvenUid = 101;    // gathered 10 (150 minutes)
constexpr int kGardenUid = 102;  // gathered 0
constexpr int kSofaUid = 103;    // in storage
constexpr int kWheelUid = 104;   // its upgrade has ended

class MyRoomCallsTest : public RoomFixture {
  protected:
    void SetUp() override {
        RoomFixture::SetUp();
        server = std::make_unique<boot_test::DevServerProcess>();
        ASSERT_GT(server->port(), 0);
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        server.reset();
        RoomFixture::TearDown();
    }
    // A fresh room loaded from the server's room, then the road for what follows.
    void OpenOn(Road road) {
        CloseRoom();
        Use(server.get());
        Fresh(*server);
        OpenRoom();
        paths.clear();
        if (road == Road::Lost)
            Use(nullptr);
        if (road == Road::Refused)
            Scenario(*server, "myroom_refused");
        if (road == Road::Unreadable)
            Scenario(*server, "myroom_unreadable");
    }
    bool Ended(const std::string& path, int times = 1) {
        return StepUntil([&] { return Count(path) >= times; });
    }
    static bool Press(engine::GameObject* go) {
        engine::UIButton* button = go ? go->GetComponent<engine::UIButton>() : nullptr;
        return button && button->Click();
    }
    bool Has(const std::string& text) const {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    std::unique_ptr<boot_test::DevServerProcess> server;
};

TEST_F(MyRoomCallsTest, TheRoomLoadReplacesTheRecordsOnlyWithAReplyItCouldRead) {
    const struct {
        const char* scenario;
        bool reach;
        size_t records;
        const char* name;
    } cases[] = {{"", true, 5, "accepted"},
                 {"myroom_empty", true, 0, "an empty room"},
                 {"", false, 1, "lost"},
                 {"myroom_unreadable", true, 1, "unreadable"}};
    for (const auto& c : cases) {
        OpenOn(Road::Accepted);
        ASSERT_EQ(scene->room_product_List.size(), 5u);
        scene->room_product_List.clear();
        scene->room_product_List[999] = std::make_shared<p_myRoom_product>();
        Scenario(*server, c.scenario);
        if (!c.reach)
            Use(nullptr);
        bool done = false;
        MyRoomDataManager::Ins()->StartCoroutine(
            MyRoomDataManager::Ins()->GetMyRoomData(kPlayer, [&done](bool) { done = true; }));
        ASSERT_TRUE(StepUntil([&] { return done; })) << c.name;
        EXPECT_EQ(scene->room_product_List.size(), c.records) << c.name;
        EXPECT_EQ(Count("api/MyRoom/GetPlayerMyRoomShopDataEX"), 1) << c.name;
    }
}

TEST_F(MyRoomCallsTest, TheRoomIsBuiltFromTheServersRecordsWithTimesRelativeToNow) {
    OpenOn(Road::Accepted);
    EXPECT_EQ(creator->Products().size(), 3u)
        << "oven, garden and wheel stand; the sofa is stored, the floor is the room's";
    EXPECT_EQ(scene->floor_id, kFloor);
    StructureSelector* oven = creator->Find(kOvenUid);
    ASSERT_NE(oven, nullptr);
    EXPECT_EQ(oven->resourceski, 10);
    EXPECT_TRUE(oven->resourceBubble->activeSelf());
    EXPECT_TRUE(grid->structureNodes[5][3] && grid->structureNodes[4][4]);
    StructureSelector* wheel = creator->Find(kWheelUid);
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->upgraded);
    Step(2);
    EXPECT_TRUE(wheel->upgrade_complete_icon->activeSelf());
    EXPECT_EQ(scene->MasterRow(kSofa)->buy_count, 2) << "one of three owned";
}

TEST_F(MyRoomCallsTest, HarvestingOneProductByItsBubble) {
    for (const auto& r : kRoads) {
        OpenOn(r.road);
        StructureSelector* oven = creator->Find(kOvenUid);
        ASSERT_NE(oven, nullptr) << r.name;
        ASSERT_TRUE(Press(oven->resourceBubble));
        Press(oven->resourceBubble);  // a second press while the first is on its way
        ASSERT_TRUE(Ended("api/MyRoom/Get_p_resourceEX")) << r.name;
        if (r.road == Road::Accepted) {
            ASSERT_TRUE(StepUntil([&] { return !rewards.empty(); }));
        }
        Step(5);
        EXPECT_EQ(Count("api/MyRoom/Get_p_resourceEX"), 1) << r.name << ": posted once";
        if (r.road == Road::Accepted) {
            ASSERT_EQ(rewards.size(), 1u);
            EXPECT_EQ(rewards[0], (std::vector<std::pair<int, int>>{{kGold, 10}}));
            EXPECT_EQ(oven->resourceski, 0);
            EXPECT_GE(accountRefreshes, 1);
        } else {
            EXPECT_TRUE(rewards.empty()) << r.name;
            EXPECT_EQ(oven->resourceski, 10) << r.name << ": nothing collected";
            EXPECT_TRUE(oven->resourceBubble->activeSelf())
                << r.name << ": the bubble shows what is still there";
            EXPECT_EQ(Has("MR_POPUP_MSG_3"), r.road == Road::Refused) << r.name;
        }
        if (closePopup)
            closePopup();
        EXPECT_FALSE(relay->pauseInput) << r.name;
    }
}

TEST_F(MyRoomCallsTest, CollectingEverythingResetsTheCountersOnlyForWhatTheServerGranted) {
    for (const auto& r : kRoads) {
        OpenOn(r.road);
        StructureSelector* oven = creator->Find(kOvenUid);
        ASSERT_NE(oven, nullptr);
        creator->AllHarvest();
        ASSERT_TRUE(Ended("api/MyRoom/Get_p_resource_ALLEX")) << r.name;
        if (r.road == Road::Accepted) {
            ASSERT_TRUE(Ended("api/MyRoom/GetPlayerMyRoomShopDataEX"));
        }
        Step(3);
        if (r.road == Road::Accepted) {
            ASSERT_EQ(rewards.size(), 1u);
            EXPECT_EQ(rewards[0], (std::vector<std::pair<int, int>>{{kGold, 10}})) << "the server's grant";
            EXPECT_EQ(oven->resourceski, 0);
            EXPECT_FALSE(oven->resourceBubble->activeSelf());
        } else {
            EXPECT_TRUE(rewards.empty()) << r.name;
            EXPECT_EQ(oven->resourceski, 10) << r.name << ": the counter waits for the server";
            EXPECT_TRUE(oven->resourceBubble->activeSelf()) << r.name;
        }
        EXPECT_EQ(Count("api/MyRoom/Get_p_resource_ALLEX"), 1);
    }
}

TEST_F(MyRoomCallsTest, StoringEverythingLeavesTheFloorAsItWasUnlessTheServerStoredIt) {
    for (const auto& r : kRoads) {
        OpenOn(r.road);
        creator->AllStorageBtn();
        EXPECT_TRUE(relay->pauseInput);
        Answer(true);
        ASSERT_TRUE(Ended("api/MyRoom/AllMyRoomStorageEX")) << r.name;
        if (r.road == Road::Accepted) {
            ASSERT_TRUE(Ended("api/MyRoom/GetPlayerMyRoomShopDataEX"));
            Step(2);
            EXPECT_TRUE(Has("MR_POPUP_MSG_31"));
            ASSERT_TRUE(closePopup);
            closePopup();
        } else {
            Step(2);
            EXPECT_EQ(creator->Products().size(), 3u) << r.name << ": the floor as it was";
            EXPECT_TRUE(grid->structureNodes[5][3]) << r.name;
            EXPECT_EQ(Count("api/MyRoom/GetPlayerMyRoomShopDataEX"), 0) << r.name;
        }
        EXPECT_FALSE(relay->pauseInput) << r.name << ": input back";
        EXPECT_EQ(Count("api/MyRoom/AllMyRoomStorageEX"), 1);
    }
}

TEST_F(MyRoomCallsTest, AStoredCopyStandsOnTheFloorOnlyOnceTheServerHoldsItThere) {
    for (const Road road : {Road::Accepted, Road::Lost, Road::Unreadable}) {
        OpenOn(road);
        MyRoomDataManager::Ins()->StorageGagu(kSofaUid, 1);
        StructureSelector* sofa = creator->selectedStructure.get();
        ASSERT_NE(sofa, nullptr);
        creator->MoveSelectedTo(12, 12);
        ASSERT_TRUE(Press(engine::FindChild(creator->gameObject(), "PlaceMenu/OK")));
        Press(engine::FindChild(creator->gameObject(), "PlaceMenu/OK"));
        ASSERT_TRUE(Ended("api/MyRoom/SetPlayerMyRoomShopDataEX"));
        Step(3);
        EXPECT_EQ(Count("api/MyRoom/SetPlayerMyRoomShopDataEX"), 1) << "saved once";
        if (road == Road::Accepted) {
            ASSERT_TRUE(Ended("api/MyRoom/GetPlayerMyRoomShopDataEX"));
            EXPECT_NE(creator->Find(kSofaUid), nullptr);
            EXPECT_TRUE(grid->structureNodes[12][12] && grid->structureNodes[12][14]);
        } else {
            EXPECT_EQ(creator->Find(kSofaUid), nullptr) << "back in storage";
            EXPECT_EQ(scene->room_product_List.at(kSofaUid)->is_location, 0);
            EXPECT_FALSE(grid->structureNodes[12][12] || grid->structureNodes[12][14]);
            EXPECT_FALSE(relay->pauseInput);
            EXPECT_EQ(creator->selectedStructure.get(), nullptr);
        }
    }
}

TEST_F(MyRoomCallsTest, ASaleShowsItsLunaOnlyWhenTheServerTookTheCopies) {
    for (const auto& r : kRoads) {
        OpenOn(r.road);
        auto& stack = MyRoomDataManager::Ins()->haveStructureList[kSofa];
        while (!stack.empty())
            stack.pop();
        stack.push(kSofaUid);
        bool done = false;
        MyRoomDataManager::Ins()->StartCoroutine(
            MyRoomDataManager::Ins()->CoSellProduct(kSofa, 1, [&done](bool) { done = true; }));
        ASSERT_TRUE(StepUntil([&] { return done; })) << r.name;
        if (r.road == Road::Accepted) {
            ASSERT_EQ(rewards.size(), 1u);
            EXPECT_EQ(rewards[0], (std::vector<std::pair<int, int>>{{710104, 300}}));
            EXPECT_TRUE(stack.empty());
            EXPECT_EQ(scene->room_product_List.count(kSofaUid), 0u);
        } else {
            EXPECT_TRUE(rewards.empty()) << r.name;
            EXPECT_EQ(stack.size(), 1u) << r.name;
            EXPECT_EQ(scene->room_product_List.count(kSofaUid), 1u) << r.name;
        }
        EXPECT_EQ(Count("api/MyRoom/ProductSellEX"), 1);
    }
}

TEST_F(MyRoomCallsTest, StartingAnUpgrade) {
    for (const auto& r : kRoads) {
        OpenOn(r.road);
        StructureSelector* garden = creator->Find(kGardenUid);
        ASSERT_NE(garden, nullptr);
        ASSERT_TRUE(Press(garden->gameObject())) << "a tap selects it: nothing gathered yet";
        ASSERT_EQ(creator->selectedStructure.get(), garden);
        bool done = false;
        MyRoomDataManager::Ins()->StartCoroutine(
            MyRoomDataManager::Ins()->UpgradeStructure(kGardenUid, [&done](bool) { done = true; }));
        ASSERT_TRUE(StepUntil([&] { return done; })) << r.name;
        EXPECT_EQ(garden->upgraded, r.road == Road::Accepted) << r.name;
        EXPECT_EQ(Has("MR_POPUP_MSG_29"), r.road == Road::Accepted) << r.name;
        EXPECT_EQ(shopQuestions, r.road == Road::Refused ? 1 : 0) << r.name << ": code 3 asks about the shop";
        EXPECT_EQ(creator->selectedStructure.get() == nullptr,
                  r.road == Road::Accepted || r.road == Road::Refused)
            << r.name;
        EXPECT_EQ(relay->delay, r.road != Road::Lost) << r.name;
        EXPECT_EQ(Count("api/MyRoom/ProductUpgradeEX"), 1);
        if (closePopup)
            closePopup();
        EXPECT_FALSE(relay->pauseInput) << r.name;
    }
}

TEST_F(MyRoomCallsTest, CollectingAFinishedUpgradeByATap) {
    for (const auto& r : kRoads) {
        OpenOn(r.road);
        StructureSelector* wheel = creator->Find(kWheelUid);
        ASSERT_NE(wheel, nullptr);
        Step(2);
        ASSERT_TRUE(Press(wheel->gameObject()));
        ASSERT_TRUE(Ended("api/MyRoom/ProductUpgradeCompleteEX")) << r.name;
        Step(2);
        const bool accepted = r.road == Road::Accepted;
        EXPECT_EQ(wheel->data->product_level, accepted ? 2 : 1) << r.name;
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 922017), accepted ? 1 : 0) << r.name;
        EXPECT_FALSE(Has("MR_POPUP_MSG_13")) << "half a second later";
        RunSeconds(0.6);
        EXPECT_EQ(Has("MR_POPUP_MSG_13"), accepted) << r.name;
        EXPECT_EQ(Has("MR_POPUP_MSG_18"), r.road == Road::Refused) << r.name;
        EXPECT_EQ(creator->selectedStructure.get(), nullptr) << "a tap that collects does not select";
    }
}

TEST_F(MyRoomCallsTest, ARefusedThemeChangeStopsAtTheRefusedStep) {
    for (const auto& r : kRoads) {
        OpenOn(r.road);
        bool done = false;
        scene->StartCoroutine([](TestManager* s, bool* flag) -> engine::Routine {
            co_await s->ChangeTheme(51090001);
            *flag = true;
        }(scene, &done));
        ASSERT_TRUE(StepUntil([&] { return done; })) << r.name;
        EXPECT_EQ(Count("api/MyRoom/InventoryMyRoomProductEX"), 1);
        EXPECT_EQ(Count("api/MyRoom/LocateMyRoomProductsEX"), r.road == Road::Accepted ? 1 : 0) << r.name;
        EXPECT_EQ(Count("api/MyRoom/GetPlayerMyRoomShopDataEX"), r.road == Road::Accepted ? 1 : 0) << r.name;
        EXPECT_TRUE(scene->roomReady);
    }
}

TEST_F(MyRoomCallsTest, AThemePurchaseRefreshesTheAccountOnlyWhenAccepted) {
    for (const auto& r : kRoads) {
        OpenOn(r.road);
        bool accepted = false, done = false;
        MyRoomDataManager::Ins()->StartCoroutine(
            MyRoomDataManager::Ins()->BuyMyRoomTheme(51090001, {{kSofa, 1}, {kGarden, 2}}, [&](bool ok) {
                accepted = ok;
                done = true;
            }));
        ASSERT_TRUE(StepUntil([&] { return done; })) << r.name;
        EXPECT_EQ(accepted, r.road == Road::Accepted) << r.name;
        EXPECT_EQ(accountRefreshes, accepted ? 1 : 0) << r.name;
        EXPECT_EQ(Count("api/MyRoom/BuyMyRoomThemeEX"), 1);
    }
}

}  // namespace

namespace {

using namespace myroom_test;

class UpgradePopupTest : public MyRoomCallsTest {
  protected:
    // The garden selected by a tap and its menu's upgrade pressed: the question is open.
    UpgradePopUp* AskUpgrade() {
        OpenOn(Road::Accepted);
        StructureSelector* garden = creator->Find(kGardenUid);
        if (!garden || !Press(garden->gameObject()))
            return nullptr;
        if (!Press(engine::FindChild(creator->gameObject(), "ProductMenu/Upgrade")))
            return nullptr;
        UpgradePopUp* popup = scene->upgradePopUp.get();
        return popup && popup->gameObject()->activeSelf() ? popup : nullptr;
    }
};

TEST_F(UpgradePopupTest, TheConfirmUpgradesOnlyWithEnoughLunaAndPostsOnce) {
    const struct {
        int luna;
        bool posted;
        const char* name;
    } cases[] = {{1499, false, "one short: the shop question"}, {1500, true, "exactly the cost"}};
    for (const auto& c : cases) {
        MyRoomEnvironment::Ins().luna = [luna = c.luna] { return luna; };
        UpgradePopUp* popup = AskUpgrade();
        ASSERT_NE(popup, nullptr) << c.name;
        EXPECT_EQ(popup->priceTxt->text(), "1,500");
        EXPECT_EQ(popup->priceTxt->color() == engine::Color::red, !c.posted) << c.name;
        EXPECT_TRUE(relay->pauseInput);
        engine::GameObject* confirm = engine::FindChild(popup->gameObject(), "upgradeBtn");
        Press(confirm);
        Press(confirm);  // a second press while the first is on its way
        if (c.posted) {
            ASSERT_TRUE(Ended("api/MyRoom/ProductUpgradeEX"));
            Step(3);
            EXPECT_TRUE(creator->Find(kGardenUid)->upgraded);
        } else {
            Step(3);
            EXPECT_EQ(shopQuestions, 1) << c.name;
        }
        EXPECT_EQ(Count("api/MyRoom/ProductUpgradeEX"), c.posted ? 1 : 0) << c.name;
        EXPECT_FALSE(popup->gameObject()->activeSelf()) << c.name << ": closed when done";
    }
}

TEST_F(UpgradePopupTest, EffectTextsPutTheirColourAndBreakAtEachSlash) {
    EXPECT_EQ(UpgradePopUp::EffectText("[#color]5[-] gold / an hour", "ffd44f"),
              "[ffd44f]5[-] gold \nan hour");
}

}  // namespace
