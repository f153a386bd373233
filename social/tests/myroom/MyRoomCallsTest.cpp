// Every room call on its four roads: the server accepts, refuses, is not reached, or answers what
// cannot be read. Nothing is posted twice, nothing is half applied, no reward is shown or counter
// reset that the server did not grant, and the room's input is never left paused.
#include <gtest/gtest.h>

#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "social/myroom/scene/UpgradePopUp.h"
#include "social/myroom/windows/InventoryCtr.h"
#include "social/tests/myroom/RoomFixture.h"

namespace {

using namespace myroom_test;

constexpr int kOvenUid = 101;    // gathered 10 (150 minutes)
constexpr int kGardenUid = 102;  // gathered 0
constexpr int kSofaUid = 103;    // in storage
constexpr int kWheelUid = 104;   // its upgrade has ended
// The tests count calls to this path to learn whether the room was read again after the call under
// test.
constexpr const char* kRoomLoad = "api/MyRoom/GetPlayerMyRoomShopDataEX";

// Runs each room call against a server that OpenOn resets. The call log is emptied once the room
// stands, so every count a test makes starts after the opening load. The Expect helpers hold what
// the roads have in common, and the tests add what is particular to their call.
class MyRoomCallsTest : public WithServer<RoomFixture> {
  protected:
    // A fresh room loaded from the server's room, with the room's buttons; then the road for the next
    // `path` call.
    void OpenOn(Road road, const std::string& path = "") {
        // A loop opens the room once per road, so the buttons of the round before go first.
        // RoomButton finds its root by name and must not meet the old one.
        if (engine::GameObject* ui = engine::GameObject::Find("UI Root"))
            engine::Object::Destroy(ui);
        CloseRoom();
        // The round before may have ended with no server in use. The opening load needs one, so
        // the server is put back and renewed before OpenRoom, and the road is armed only at the
        // end.
        Use(server.get());
        Fresh(*server);
        Fault(*server, "");
        engine::GameObject* buttons = engine::GameObject::Create("UI Root");
        // Each part is created under the one before, and buttons ends on RoomButtons, giving the
        // path UI Root/AnchorCenter/RoomButtons that RoomButton walks.
        for (const char* part : {"AnchorCenter", "RoomButtons"})
            buttons = engine::GameObject::Create(part, buttons->transform());
        for (const char* name : {"btn_storage", "btn_allStorage", "btn_allHarvest", "btn_menu"})
            engine::GameObject::Create(name, buttons->transform())->AddComponent<engine::UIButton>();
        OpenRoom();
        // Forgets the opening load and its texts. Without this, Ended(kRoomLoad) would be true at
        // once and prove no second read.
        paths.clear();
        texts.clear();
        // Without a path, the lost road takes the server away from every call. With a path only
        // that call is armed, because the tests expect the room load that follows it to be
        // answered.
        if (road == Road::Lost && path.empty())
            Use(nullptr);
        else
            Arm(*server, road, path);
    }
    // Waits for at least this many calls, so it passes on a double post too. Callers that care
    // step a little further and then compare Count exactly.
    bool Ended(const std::string& path, int times = 1) {
        return StepUntil([&] { return Count(path) >= times; });
    }
    // Works only after OpenOn has built the buttons.
    static engine::GameObject* RoomButton(const char* name) {
        return engine::kit::Child(engine::GameObject::Find("UI Root"),
                                  std::string("AnchorCenter/RoomButtons/") + name);
    }
    // On these two roads the client cannot know what the server did, so the tests expect the room
    // to be read again. A refusal is a clear answer and is not in this group.
    static bool Cut(Road road) { return road == Road::Lost || road == Road::Unreadable; }
    void DismissPopup() {
        // The callback is taken out before it runs, so a second dismissal does nothing, and a
        // popup opened by the callback keeps its own closer.
        if (closePopup)
            std::exchange(closePopup, nullptr)();
    }
    // A save of the floor: posted once, and the room read again after it whatever the road.
    void ExpectSavedOnceThenReadAgain(const std::string& path, const std::string& trace) {
        // A fatal assertion here leaves only this helper. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE so that the test stops as well.
        ASSERT_TRUE(Ended(path)) << trace;
        ASSERT_TRUE(Ended(kRoomLoad)) << trace << ": every road ends on what the server holds";
        // Gives a second post a few steps to appear before the exact count is taken.
        Step(3);
        EXPECT_EQ(Count(path), 1) << trace << ": saved once";
    }
    // After any road the room takes touches again; a cut reply has read the room again first.
    void ExpectRoomBack(Road road, const std::string& path, const std::string& trace) {
        if (Cut(road))
            ExpectReadAgain(path, trace);
        EXPECT_FALSE(relay->pauseInput) << trace << ": input back";
    }
    // A lost or unreadable reply: the player is told, the room is read again after the call, and the
    // floor stands as the server's records say, taking taps again.
    void ExpectReadAgain(const std::string& path, const std::string& trace) {
        EXPECT_TRUE(Told("NETWORK_ERROR")) << trace;
        // The search for the load starts at the first call of the path, so a load made before it
        // would not count. If the path was never called, both searches end at paths.end() and the
        // expectation fails.
        const auto call = std::find(paths.begin(), paths.end(), path);
        EXPECT_NE(std::find(call, paths.end(), kRoomLoad), paths.end())
            << trace << ": the room is read again";
        ExpectFloorShowsRecords(trace);
        EXPECT_EQ(creator->selectedStructure.get(), nullptr) << trace;
        // The popup is closed before the input is looked at, since the pause may last as long as
        // the popup does.
        DismissPopup();
        EXPECT_FALSE(relay->pauseInput) << trace << ": the room takes touches";
    }
};

// The callback's flag is ignored here; the size of the record list shows whether the load replaced
// it.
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
        // One made-up record takes the place of the five loaded ones, so the size tells the
        // outcomes apart: 5 means replaced by the room, 0 replaced by an empty room, 1 left alone.
        scene->room_product_List[999] = std::make_shared<p_myRoom_product>();
        Scenario(*server, c.scenario);
        // The server goes away only now, after OpenOn has loaded the room, so this one load is
        // what gets lost.
        if (!c.reach)
            Use(nullptr);
        bool done = false;
        MyRoomDataManager::Ins()->StartCoroutine(
            MyRoomDataManager::Ins()->GetMyRoomData(kPlayer, [&done](bool) { done = true; }));
        // The callback has to come on every road, or whoever waits for the load would wait for
        // ever.
        ASSERT_TRUE(StepUntil([&] { return done; })) << c.name;
        EXPECT_EQ(scene->room_product_List.size(), c.records) << c.name;
        // The lost load counts as one call too, so this also shows that it was not tried again.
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
    // The upgrade time has passed but nobody has collected it, so the flag still stands. The icon
    // is looked at two steps later.
    EXPECT_TRUE(wheel->upgraded);
    Step(2);
    EXPECT_TRUE(wheel->upgrade_complete_icon->activeSelf());
    // The one sofa owned lies in storage and still counts against the limit: 3 - 1 = 2 left to
    // buy.
    EXPECT_EQ(scene->MasterRow(kSofa)->buy_count, 2) << "one of three owned";
}

// Follows one harvest from the bubble to its end. Accepted, the reward is shown and the counter
// falls to 0; refused, both stay; cut, the room load decides.
TEST_F(MyRoomCallsTest, HarvestingOneProductByItsBubble) {
    constexpr const char* kPath = "api/MyRoom/Get_p_resourceEX";
    for (const auto& r : kRoads) {
        OpenOn(r.road, kPath);
        StructureSelector* oven = creator->Find(kOvenUid);
        ASSERT_NE(oven, nullptr) << r.name;
        ASSERT_TRUE(PressAt(oven->resourceBubble));
        // Whether this press lands is not asserted. What matters is that the count of posts below
        // stays at 1.
        PressAt(oven->resourceBubble);  // a second press while the first is on its way
        ASSERT_TRUE(Ended(kPath)) << r.name;
        if (r.road == Road::Accepted) {
            // The reward may come some steps after the call is counted, so it is waited for before
            // the exact checks.
            ASSERT_TRUE(StepUntil([&] { return !rewards.empty(); }));
        }
        // The floor can be compared with the records only after the second load has been asked
        // for.
        if (Cut(r.road)) {
            ASSERT_TRUE(Ended(kRoomLoad)) << r.name;
        }
        Step(5);
        EXPECT_EQ(Count(kPath), 1) << r.name << ": posted once";
        if (r.road == Road::Accepted) {
            ASSERT_EQ(rewards.size(), 1u);
            // One reward with one pair: the 10 shown is the 10 the oven had gathered.
            EXPECT_EQ(rewards[0], (std::vector<std::pair<int, int>>{{kGold, 10}}));
            EXPECT_EQ(oven->resourceski, 0);
            EXPECT_GE(accountRefreshes, 1);
            ExpectFloorShowsRecords("the room load after it");
        } else {
            EXPECT_TRUE(rewards.empty()) << r.name;
        }
        if (r.road == Road::Refused) {
            EXPECT_EQ(oven->resourceski, 10) << r.name << ": nothing collected";
            EXPECT_TRUE(oven->resourceBubble->activeSelf())
                << r.name << ": the bubble shows what is still there";
            EXPECT_TRUE(Told("MR_POPUP_MSG_3")) << r.name;
        }
        if (Cut(r.road)) {
            ExpectReadAgain(kPath, r.name);
            // Looked up afresh, because the room load may have put another structure in the place
            // of the one pressed.
            StructureSelector* read = creator->Find(kOvenUid);
            ASSERT_NE(read, nullptr) << r.name;
            // The server collected before the reply was cut: the room read again shows it collected.
            EXPECT_EQ(read->resourceski, 0) << r.name << ": the server's gathered amount";
            EXPECT_FALSE(read->resourceBubble->activeSelf()) << r.name;
            EXPECT_GE(accountRefreshes, 1) << r.name;
        }
        // On a cut road ExpectReadAgain has already emptied the closer, hence the test before the
        // call.
        if (closePopup)
            closePopup();
        EXPECT_FALSE(relay->pauseInput) << r.name;
    }
}

TEST_F(MyRoomCallsTest, TheStorageButtonOpensTheStorageAndCollectingAllHasItsOwn) {
    OpenOn(Road::Accepted);
    ASSERT_TRUE(PressAt(RoomButton("btn_storage")));
    Step(5);
    EXPECT_TRUE(scene->inventoryCtr->gameObject()->activeSelf());
    EXPECT_TRUE(relay->pauseInput) << "the window holds the room's touches";
    // The two buttons stand side by side in the same group, so this catches a storage button wired
    // to the harvest.
    EXPECT_EQ(Count("api/MyRoom/Get_p_resource_ALLEX"), 0) << "nothing collected";
    scene->inventoryCtr->CloseWindow();
    EXPECT_FALSE(relay->pauseInput);
    RunSeconds(0.3);
    ASSERT_TRUE(PressAt(RoomButton("btn_allHarvest")));
    EXPECT_TRUE(Ended("api/MyRoom/Get_p_resource_ALLEX"));
}

// Covers the harvest of the whole room with one post. The counters must follow the answer, not the
// press.
TEST_F(MyRoomCallsTest, CollectingEverythingResetsTheCountersOnlyForWhatTheServerGranted) {
    constexpr const char* kPath = "api/MyRoom/Get_p_resource_ALLEX";
    for (const auto& r : kRoads) {
        OpenOn(r.road, kPath);
        StructureSelector* oven = creator->Find(kOvenUid);
        ASSERT_NE(oven, nullptr);
        ASSERT_TRUE(PressAt(RoomButton("btn_allHarvest"))) << r.name;
        ASSERT_TRUE(Ended(kPath)) << r.name;
        // A refusal changed nothing on the server, so no room load is waited for; the other roads
        // all end on one.
        if (r.road != Road::Refused) {
            ASSERT_TRUE(Ended(kRoomLoad)) << r.name;
        }
        Step(3);
        EXPECT_EQ(Count(kPath), 1) << r.name;
        if (r.road == Road::Accepted) {
            ASSERT_EQ(rewards.size(), 1u);
            // The garden has gathered 0 and adds no pair, so the oven's 10 is the whole grant.
            EXPECT_EQ(rewards[0], (std::vector<std::pair<int, int>>{{kGold, 10}})) << "the server's grant";
            EXPECT_EQ(oven->resourceski, 0);
            RunSeconds(0.3);  // the bubble's bounce
            EXPECT_FALSE(oven->resourceBubble->activeSelf());
            ExpectFloorShowsRecords("the room load after it");
        } else {
            EXPECT_TRUE(rewards.empty()) << r.name;
        }
        if (r.road == Road::Refused) {
            EXPECT_TRUE(Told("POPUP_ERROR")) << r.name << ": the server's reason";
            EXPECT_EQ(oven->resourceski, 10) << r.name << ": the counter waits for the server";
            EXPECT_TRUE(oven->resourceBubble->activeSelf()) << r.name;
        }
        if (Cut(r.road))
            ExpectReadAgain(kPath, r.name);
    }
}

// Storing everything asks first, then posts. The refused road checks the floor, the grid and the
// call log, since each could change without the others.
TEST_F(MyRoomCallsTest, StoringEverythingLeavesTheFloorAsItWasUnlessTheServerStoredIt) {
    constexpr const char* kPath = "api/MyRoom/AllMyRoomStorageEX";
    for (const auto& r : kRoads) {
        OpenOn(r.road, kPath);
        ASSERT_TRUE(PressAt(RoomButton("btn_allStorage"))) << r.name;
        // The input is held while the question is open, and nothing is posted until Answer
        // confirms it.
        EXPECT_TRUE(relay->pauseInput);
        Answer(true);
        ASSERT_TRUE(Ended(kPath)) << r.name;
        if (r.road != Road::Refused) {
            ASSERT_TRUE(Ended(kRoomLoad)) << r.name;
        }
        Step(2);
        EXPECT_EQ(Count(kPath), 1);
        if (r.road == Road::Accepted) {
            EXPECT_TRUE(Told("MR_POPUP_MSG_31"));
            // A closer has to exist here: the input is expected back only after this message is
            // closed.
            ASSERT_TRUE(closePopup);
            closePopup();
        }
        if (r.road == Road::Refused) {
            EXPECT_TRUE(Told("POPUP_ERROR")) << r.name;
            EXPECT_EQ(creator->Products().size(), 3u) << r.name << ": the floor as it was";
            EXPECT_TRUE(grid->structureNodes[5][3]) << r.name;
            // With no second load, the products still standing are the ones from the opening load,
            // not a floor cleared and built again.
            EXPECT_EQ(Count(kRoomLoad), 0) << r.name;
            ASSERT_TRUE(closePopup);
            closePopup();
        }
        ExpectRoomBack(r.road, kPath, r.name);
    }
}

// Takes the stored sofa from the storage window to the floor. On all roads the copy leaves the
// hand, the window returns, and closing it frees the room.
TEST_F(MyRoomCallsTest, AStoredCopyStandsOnTheFloorOnlyOnceTheServerHoldsItThere) {
    constexpr const char* kPath = "api/MyRoom/SetPlayerMyRoomShopDataEX";
    for (const auto& r : kRoads) {
        OpenOn(r.road, kPath);
        InventoryCtr* storage = scene->inventoryCtr.get();
        Relay::SetPause(true);  // as the room menu opens it
        storage->gameObject()->SetActive(true);
        // Puts the stored sofa in the player's hand: it becomes the selected structure although
        // the server still has it in storage.
        MyRoomDataManager::Ins()->StorageGagu(kSofaUid, 1);
        StructureSelector* sofa = creator->selectedStructure.get();
        ASSERT_NE(sofa, nullptr);
        EXPECT_FALSE(storage->gameObject()->activeSelf()) << r.name << ": the window steps aside";
        creator->MoveSelectedTo(12, 12);
        ASSERT_TRUE(PressAt(engine::kit::Child(creator->gameObject(), "PlaceMenu/OK")));
        // A second OK while the save is on its way. The press may be turned down, and the helper
        // below checks that one save was posted.
        PressAt(engine::kit::Child(creator->gameObject(), "PlaceMenu/OK"));
        ASSERT_NO_FATAL_FAILURE(ExpectSavedOnceThenReadAgain(kPath, r.name));
        if (r.road == Road::Accepted) {
            EXPECT_NE(creator->Find(kSofaUid), nullptr);
            // Placed at 12,12 the sofa also covers column 14, so both ends of its footprint are
            // checked, here as taken and on a refusal as free.
            EXPECT_TRUE(grid->structureNodes[12][12] && grid->structureNodes[12][14]);
            EXPECT_FALSE(creator->Find(kSofaUid)->busy) << "it takes taps again";
        }
        if (r.road == Road::Refused) {
            EXPECT_TRUE(Told("MYROOM_SAVE_REFUSED")) << "the player is told why";
            EXPECT_EQ(creator->Find(kSofaUid), nullptr) << "back in storage";
            // The record must go back along with the structure. If it still said the sofa was
            // placed, the floor and the records would disagree.
            EXPECT_EQ(scene->room_product_List.at(kSofaUid)->is_location, 0);
            EXPECT_FALSE(grid->structureNodes[12][12] || grid->structureNodes[12][14]);
            DismissPopup();
        }
        if (Cut(r.road)) {
            EXPECT_TRUE(Told("NETWORK_ERROR")) << r.name;
            ExpectFloorShowsRecords(r.name);
        }
        EXPECT_EQ(creator->selectedStructure.get(), nullptr);
        // Whatever became of the copy, the window it came from takes over again, and its close gives
        // the room back.
        ASSERT_TRUE(storage->gameObject()->activeSelf()) << r.name;
        // The pause set at the start of the round lasts until this close. The room must not take
        // touches while the window is open.
        storage->CloseWindow();
        EXPECT_FALSE(relay->pauseInput) << r.name;
        RunSeconds(0.3);
        // The garden is used for the last tap because it stands on the floor whichever road the
        // sofa took.
        ASSERT_TRUE(PressAt(creator->Find(kGardenUid)->gameObject())) << r.name << ": taps work";
        EXPECT_EQ(creator->selectedStructure.get(), creator->Find(kGardenUid)) << r.name;
    }
}

// Moves the garden from 8,8 to 12,2. The place is judged by the structure, its record and the grid
// together.
TEST_F(MyRoomCallsTest, AMovedProductStandsWhereTheServerKeepsIt) {
    constexpr const char* kPath = "api/MyRoom/SetPlayerMyRoomShopDataEX";
    for (const auto& r : kRoads) {
        OpenOn(r.road, kPath);
        StructureSelector* garden = creator->Find(kGardenUid);
        ASSERT_NE(garden, nullptr);
        // Pins the starting cell, so that "back at 8,8" on the refused road means something.
        ASSERT_EQ(std::pair(garden->iRow, garden->jCol), std::pair(8, 8));
        ASSERT_TRUE(PressAt(garden->gameObject())) << r.name;
        ASSERT_TRUE(PressAt(engine::kit::Child(creator->gameObject(), "ProductMenu/Move"))) << r.name;
        creator->MoveSelectedTo(12, 2);
        RunSeconds(0.3);
        ASSERT_TRUE(PressAt(engine::kit::Child(creator->gameObject(), "PlaceMenu/OK"))) << r.name;
        ASSERT_NO_FATAL_FAILURE(ExpectSavedOnceThenReadAgain(kPath, r.name));
        // The save is followed by a room load, so the pointer from before it is not relied on.
        garden = creator->Find(kGardenUid);
        ASSERT_NE(garden, nullptr) << r.name;
        if (r.road == Road::Accepted) {
            EXPECT_EQ(std::pair(garden->iRow, garden->jCol), std::pair(12, 2));
            // The grid is indexed by row, then column. A move must take the new cell and free the
            // old one; leaving 8,8 taken would block an empty place.
            EXPECT_TRUE(grid->structureNodes[12][2]);
            EXPECT_FALSE(grid->structureNodes[8][8]);
        }
        if (r.road == Road::Refused) {
            EXPECT_TRUE(Told("MYROOM_SAVE_REFUSED")) << "the player is told why";
            EXPECT_EQ(std::pair(garden->iRow, garden->jCol), std::pair(8, 8))
                << "back where the server keeps it";
            EXPECT_EQ(scene->room_product_List.at(kGardenUid)->product_x, 8);
            EXPECT_TRUE(grid->structureNodes[8][8]);
            EXPECT_FALSE(grid->structureNodes[12][2]);
            ExpectFloorShowsRecords(r.name);
            DismissPopup();
        }
        ExpectRoomBack(r.road, kPath, r.name);
    }
}

// A room load that arrives while a product is in the player's hand must neither pull it away nor
// be forgotten. Once the product is let go, the floor has to match the loaded records.
TEST_F(MyRoomCallsTest, AProductHeldWhileTheRoomIsReadAgainFollowsTheLoadOnceLetGo) {
    constexpr const char* kHarvest = "api/MyRoom/Get_p_resourceEX";
    const struct {
        bool carried;
        const char* name;
    } cases[] = {{false, "selected"}, {true, "carried"}};
    for (const auto& c : cases) {
        OpenOn(Road::Accepted);
        StructureSelector* garden = creator->Find(kGardenUid);
        StructureSelector* oven = creator->Find(kOvenUid);
        ASSERT_TRUE(garden && oven) << c.name;
        // The garden has gathered nothing, so a tap selects it.
        ASSERT_TRUE(PressAt(garden->gameObject())) << c.name;
        ASSERT_EQ(creator->selectedStructure.get(), garden) << c.name;
        if (c.carried) {
            ASSERT_TRUE(PressAt(engine::kit::Child(creator->gameObject(), "ProductMenu/Move"))) << c.name;
            creator->MoveSelectedTo(12, 2);
        }
        // The other product's collection reads the room again while the garden is held.
        ASSERT_TRUE(PressAt(oven->resourceBubble)) << c.name;
        ASSERT_TRUE(Ended(kHarvest)) << c.name;
        ASSERT_TRUE(Ended(kRoomLoad)) << c.name;
        Step(3);
        DismissPopup();
        RunSeconds(0.3);
        // Letting go is what allows the load to be applied to the garden. A carried one drops its
        // try at 12,2 and returns to 8,8.
        creator->CancelBtnFunc(nullptr);
        // This is the pointer taken before the load: the held structure is expected to live
        // through it.
        EXPECT_EQ(std::pair(garden->iRow, garden->jCol), std::pair(8, 8)) << c.name;
        ExpectFloorShowsRecords(c.name);
    }
}

// Stores the garden from its menu. It shares its path with placing and moving, so only the refusal
// text tells the player which action failed.
TEST_F(MyRoomCallsTest, AStoredProductLeavesTheFloorOnlyWhenTheServerTookIt) {
    constexpr const char* kPath = "api/MyRoom/SetPlayerMyRoomShopDataEX";
    for (const auto& r : kRoads) {
        OpenOn(r.road, kPath);
        StructureSelector* garden = creator->Find(kGardenUid);
        ASSERT_NE(garden, nullptr);
        ASSERT_TRUE(PressAt(garden->gameObject())) << r.name;
        ASSERT_TRUE(PressAt(engine::kit::Child(creator->gameObject(), "ProductMenu/Storage"))) << r.name;
        ASSERT_NO_FATAL_FAILURE(ExpectSavedOnceThenReadAgain(kPath, r.name));
        if (r.road == Road::Accepted) {
            EXPECT_EQ(creator->Find(kGardenUid), nullptr);
            // The cell has to be freed with the structure, or nothing could be placed there again.
            EXPECT_FALSE(grid->structureNodes[8][8]);
        }
        if (r.road == Road::Refused) {
            EXPECT_TRUE(Told("MYROOM_STORE_REFUSED")) << r.name << ": a store's own words";
            EXPECT_FALSE(Told("MYROOM_SAVE_REFUSED")) << r.name << ": not a place's";
            ASSERT_NE(creator->Find(kGardenUid), nullptr) << "still on the floor";
            EXPECT_EQ(scene->room_product_List.at(kGardenUid)->product_x, 8) << "its record as it was";
            EXPECT_TRUE(grid->structureNodes[8][8]);
            ExpectFloorShowsRecords(r.name);
            DismissPopup();
        }
        ExpectRoomBack(r.road, kPath, r.name);
    }
}

// The stack of copies and the room records are kept apart, so a sale must take the copy out of
// both, and a refusal must leave it in both.
TEST_F(MyRoomCallsTest, ASaleShowsItsLunaOnlyWhenTheServerTookTheCopies) {
    constexpr const char* kPath = "api/MyRoom/ProductSellEX";
    for (const auto& r : kRoads) {
        OpenOn(r.road, kPath);
        // Taken by reference, so the checks after the sale read the manager's own stack. It is
        // emptied and given the one stored sofa, which makes it certain which copy is sold.
        auto& stack = MyRoomDataManager::Ins()->haveStructureList[kSofa];
        while (!stack.empty())
            stack.pop();
        stack.push(kSofaUid);
        bool done = false;
        // The callback writes to done by reference, so the round waits for it while done is still
        // in scope. Its own flag is not used.
        MyRoomDataManager::Ins()->StartCoroutine(
            MyRoomDataManager::Ins()->CoSellProduct(kSofa, 1, [&done](bool) { done = true; }));
        ASSERT_TRUE(StepUntil([&] { return done; })) << r.name;
        EXPECT_EQ(Count(kPath), 1);
        if (r.road == Road::Accepted) {
            ASSERT_EQ(rewards.size(), 1u);
            EXPECT_EQ(rewards[0], (std::vector<std::pair<int, int>>{{710104, 300}}));
            EXPECT_TRUE(stack.empty());
            EXPECT_EQ(scene->room_product_List.count(kSofaUid), 0u);
            continue;
        }
        EXPECT_TRUE(rewards.empty()) << r.name;
        if (r.road == Road::Refused) {
            EXPECT_TRUE(Told("POPUP_ERROR")) << r.name;
            EXPECT_EQ(stack.size(), 1u) << r.name;
            EXPECT_EQ(scene->room_product_List.count(kSofaUid), 1u) << r.name;
        } else {
            ExpectReadAgain(kPath, r.name);
        }
    }
}

// Starts the upgrade through the manager, without the popup, with the garden selected beforehand
// so that the test can see the selection let go.
TEST_F(MyRoomCallsTest, StartingAnUpgrade) {
    constexpr const char* kPath = "api/MyRoom/ProductUpgradeEX";
    for (const auto& r : kRoads) {
        OpenOn(r.road, kPath);
        StructureSelector* garden = creator->Find(kGardenUid);
        ASSERT_NE(garden, nullptr);
        ASSERT_TRUE(PressAt(garden->gameObject())) << "a tap selects it: nothing gathered yet";
        ASSERT_EQ(creator->selectedStructure.get(), garden);
        bool done = false;
        MyRoomDataManager::Ins()->StartCoroutine(
            MyRoomDataManager::Ins()->UpgradeStructure(kGardenUid, [&done](bool) { done = true; }));
        ASSERT_TRUE(StepUntil([&] { return done; })) << r.name;
        EXPECT_EQ(Count(kPath), 1);
        if (Cut(r.road)) {
            ExpectReadAgain(kPath, r.name);
            // After a cut reply the room was loaded again, so the garden pointer is not read any
            // further.
            continue;
        }
        // Comparing with the road checks both cases in one line: upgraded when accepted, and still
        // not upgraded when refused.
        EXPECT_EQ(garden->upgraded, r.road == Road::Accepted) << r.name;
        EXPECT_EQ(Told("MR_POPUP_MSG_29"), r.road == Road::Accepted) << r.name;
        EXPECT_EQ(shopQuestions, r.road == Road::Refused ? 1 : 0) << r.name << ": code 3 asks about the shop";
        EXPECT_EQ(creator->selectedStructure.get(), nullptr) << r.name;
        EXPECT_TRUE(relay->delay) << r.name;
        if (closePopup)
            closePopup();
        EXPECT_FALSE(relay->pauseInput) << r.name;
    }
}

TEST_F(MyRoomCallsTest, CollectingAFinishedUpgradeByATap) {
    constexpr const char* kPath = "api/MyRoom/ProductUpgradeCompleteEX";
    for (const auto& r : kRoads) {
        OpenOn(r.road, kPath);
        StructureSelector* wheel = creator->Find(kWheelUid);
        ASSERT_NE(wheel, nullptr);
        // The same two steps after which the finished upgrade's icon is expected to show.
        Step(2);
        ASSERT_TRUE(PressAt(wheel->gameObject()));
        ASSERT_TRUE(Ended(kPath)) << r.name;
        Step(2);
        EXPECT_EQ(creator->selectedStructure.get(), nullptr) << "a tap that collects does not select";
        if (Cut(r.road)) {
            ASSERT_TRUE(Ended(kRoomLoad)) << r.name;
            Step(2);
            ExpectReadAgain(kPath, r.name);
            continue;
        }
        const bool accepted = r.road == Road::Accepted;
        // The wheel starts at level 1. Only an accepted collection raises it to 2.
        EXPECT_EQ(wheel->data->product_level, accepted ? 2 : 1) << r.name;
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 922017), accepted ? 1 : 0) << r.name;
        // The sound comes with the answer but the message is delayed, so it must be absent now and
        // present after 0.6 seconds more.
        EXPECT_FALSE(Told("MR_POPUP_MSG_13")) << "half a second later";
        RunSeconds(0.6);
        EXPECT_EQ(Told("MR_POPUP_MSG_13"), accepted) << r.name;
        EXPECT_EQ(Told("MR_POPUP_MSG_18"), r.road == Road::Refused) << r.name;
        EXPECT_FALSE(wheel->busy) << r.name << ": it takes taps again";
    }
}

// A theme change posts twice, first to clear the room and then to place the theme. The second post
// may go out only when the first was accepted.
TEST_F(MyRoomCallsTest, ARefusedThemeChangeStopsAtTheRefusedStep) {
    for (const auto& r : kRoads) {
        OpenOn(r.road, "api/MyRoom/InventoryMyRoomProductEX");
        bool done = false;
        // The scene and the flag are passed as parameters because the coroutine keeps its
        // parameters. Captures would live in the lambda, a temporary gone at the end of this
        // statement while the coroutine still runs.
        scene->StartCoroutine([](TestManager* s, bool* flag) -> engine::Routine {
            co_await s->ChangeTheme(51090001);
            *flag = true;
        }(scene, &done));
        ASSERT_TRUE(StepUntil([&] { return done; })) << r.name;
        EXPECT_EQ(Count("api/MyRoom/InventoryMyRoomProductEX"), 1);
        EXPECT_EQ(Count("api/MyRoom/LocateMyRoomProductsEX"), r.road == Road::Accepted ? 1 : 0) << r.name;
        // An accepted change loads the room to show the new theme and a cut one to learn what
        // happened. After a refusal there is nothing new to read.
        EXPECT_EQ(Count(kRoomLoad), r.road == Road::Refused ? 0 : 1) << r.name;
        EXPECT_EQ(Told("POPUP_ERROR"), r.road == Road::Refused) << r.name;
        if (Cut(r.road))
            ExpectReadAgain("api/MyRoom/InventoryMyRoomProductEX", r.name);
        // Must hold on every road, or the room would be left waiting after a failed change.
        EXPECT_TRUE(scene->roomReady);
    }
}

TEST_F(MyRoomCallsTest, AThemePurchaseRefreshesTheAccountOnlyWhenAccepted) {
    constexpr const char* kPath = "api/MyRoom/BuyMyRoomThemeEX";
    for (const auto& r : kRoads) {
        OpenOn(r.road, kPath);
        bool accepted = false, done = false;
        MyRoomDataManager::Ins()->StartCoroutine(
            MyRoomDataManager::Ins()->BuyMyRoomTheme(51090001, {{kSofa, 1}, {kGarden, 2}}, [&](bool ok) {
                accepted = ok;
                done = true;
            }));
        ASSERT_TRUE(StepUntil([&] { return done; })) << r.name;
        EXPECT_EQ(accepted, r.road == Road::Accepted) << r.name;
        // The cut roads refresh too, since the purchase may have gone through before the reply was
        // cut. Only a refusal leaves the count at 0.
        EXPECT_EQ(accountRefreshes, r.road == Road::Refused ? 0 : 1) << r.name;
        EXPECT_EQ(Count(kPath), 1);
        EXPECT_EQ(Told("POPUP_ERROR"), r.road == Road::Refused) << r.name;
        if (Cut(r.road))
            ExpectReadAgain(kPath, r.name);
    }
}

}  // namespace

namespace {

using namespace myroom_test;

// Reuses the rooms of the call tests and goes through the real menu to the upgrade question.
class UpgradePopupTest : public MyRoomCallsTest {
  protected:
    // The garden selected by a tap and its menu's upgrade pressed: the question is open.
    UpgradePopUp* AskUpgrade() {
        // Gives null as soon as a step fails, so the caller has one pointer to assert. The popup
        // is returned only if it is showing.
        OpenOn(Road::Accepted);
        StructureSelector* garden = creator->Find(kGardenUid);
        if (!garden || !PressAt(garden->gameObject()))
            return nullptr;
        if (!PressAt(engine::kit::Child(creator->gameObject(), "ProductMenu/Upgrade")))
            return nullptr;
        UpgradePopUp* popup = scene->upgradePopUp.get();
        return popup && popup->gameObject()->activeSelf() ? popup : nullptr;
    }
};

// Tests both sides of the price. With 1499 the confirm leads to the shop question and no post,
// with 1500 it posts once, and either way the popup closes.
TEST_F(UpgradePopupTest, TheConfirmUpgradesOnlyWithEnoughLunaAndPostsOnce) {
    const struct {
        int luna;
        bool posted;
        const char* name;
    } cases[] = {{1499, false, "one short: the shop question"}, {1500, true, "exactly the cost"}};
    for (const auto& c : cases) {
        // Set before the popup opens, because the colour of the price depends on it.
        MyRoomEnvironment::Ins().luna = [luna = c.luna] { return luna; };
        UpgradePopUp* popup = AskUpgrade();
        ASSERT_NE(popup, nullptr) << c.name;
        EXPECT_EQ(popup->priceTxt->text(), "1,500");
        EXPECT_EQ(popup->priceTxt->color() == engine::Color::red, !c.posted) << c.name;
        EXPECT_TRUE(relay->pauseInput);
        engine::GameObject* confirm = engine::kit::Child(popup->gameObject(), "upgradeBtn");
        PressAt(confirm);
        PressAt(confirm);  // a second press while the first is on its way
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
    // The colour mark takes the given code, and the slash becomes a line break that swallows the
    // space after it but not the one before, hence "gold \nan hour".
    EXPECT_EQ(UpgradePopUp::EffectText("[#color]5[-] gold / an hour", "ffd44f"),
              "[ffd44f]5[-] gold \nan hour");
}

}  // namespace
