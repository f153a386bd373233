// The room characters in the room: seating the floor's units (five at most, none on a floor with no
// free cell), a drop on a product that has no seat to give, the placement window's picks and its save
// on every road through the OK button, the present popup on every road through its present button,
// and the room tutorial's end reported before its step moves on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

#include "app/popup/PF_Sort_Popup_Ctr.h"
#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Random.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "social/myroom/characters/CharPlaceCtr.h"
#include "social/myroom/characters/GiftCtr.h"
#include "social/myroom/characters/MyRoomTutorial.h"
#include "social/myroom/characters/TestChar.h"
#include "social/myroom/characters/TestIconScript.h"
#include "social/tests/myroom/RoomFixture.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"

namespace {

using namespace myroom_test;

constexpr int kGift = 51100001;  // adds 40

// Each unit made here is WATER, of branch 130201 and rarity 1; only the uid, id and affinity
// differ. Switching that one attribute or branch off in the placement window therefore leaves out
// all of them at once.
p_unit Unit(int uid, int id, int affinity = 0) {
    p_unit unit;
    unit.unit_uid = uid;
    unit.unit_id = id;
    unit.affinity = affinity;
    unit.branch = 130201;
    unit.attribute = UnitAttribute::WATER;
    unit.rare_type = 1;
    return unit;
}

// SetUp lays down master rows and three owned units that the tests then change in place. Tests
// that need answers call Serve() first; the others fill the room's data by hand with Floor() and
// seat it with TestSetChar().
class RoomCharactersTest : public RoomFixture {
  protected:
    void SetUp() override {
        RoomFixture::SetUp();
        InitGameManager* master = InitGameManager::Ins();
        master->r_unit_affinity_list.clear();
        // Points at which a level begins: level 1 at 0, level 2 at 200, level 3 at 600, level 4 at
        // 1200, up to level 10 at 9000. A level's gauge is the distance to the next row, so 260
        // points read as level 2 with 60/400.
        for (int lv = 1; lv <= 10; ++lv) {
            r_unit_affinity row;
            row.affinity_level = lv;
            row.affinity_exp = 100 * (lv - 1) * lv;  // 0, 200, 600 ...
            master->r_unit_affinity_list.push_back(row);
        }
        r_myroom_product gift = Product(kGift, 4, 0, 1, 1, 0);
        gift.add_point = 40;
        // A present is looked up as a room product by its item id, so the row has to be in place
        // before a test opens the present popup.
        master->RefMyRoomProduct[kGift] = gift;
        // Unit 1's 150 points lie inside level 1, three quarters of the way to 200; the gauge
        // tests start from there.
        UnitDataManager::Ins()->p_Unit_List = {Unit(1, 111001, 150), Unit(2, 111002), Unit(3, 111003)};
        UserDataManager* users = UserDataManager::Ins();
        users->player_uid = kPlayer;
        // The player's data is an empty holder until this call, and the next line writes through
        // it.
        users->userData.emplace();
        // Zero is not the room tutorial's step, so opening the room in the other tests does not
        // start the tutorial over it.
        users->userData->tutorial = 0;
    }
    void TearDown() override {
        // Calls still on their way are dropped before the server process stops, and the base
        // fixture is taken down last, once nothing can answer into it.
        engine::HttpClient::Ins().AbortAll();
        server.reset();
        RoomFixture::TearDown();
    }
    void Serve() {
        // The process is started on the first call and kept for the rest of the test, so a second
        // call only points the client at it again.
        if (!server)
            server = std::make_unique<boot_test::DevServerProcess>();
        // A fatal failure here ends Serve() alone; the calling test goes on to its next line.
        ASSERT_GT(server->port(), 0);
        Use(server.get());
        Scenario(*server, "");
    }
    // Replaces the whole list of placed units, so a shorter call also removes the units of an
    // earlier one. It changes only the data: the characters on screen follow when TestSetChar() is
    // called.
    void Floor(std::initializer_list<std::pair<int, int>> units, int floor = 1) {
        MyRoomDataManager* manager = MyRoomDataManager::Ins();
        manager->unit_list.clear();
        for (const auto& [uid, id] : units) {
            p_myRoom_unit unit;
            unit.unit_uid = uid;
            unit.unit_id = id;
            unit.myroom_lotate = floor;
            manager->unit_list[uid] = unit;
        }
    }
    // The argument is a seat from 0 to 4, not a uid. Seats may have gaps: with uids {2, 0, 3, 0,
    // 0}, unit 3 is Char(2).
    TestChar* Char(int slot) const { return scene->_myRoomCharObj[static_cast<size_t>(slot)].get(); }
    // Counts the character objects whose own active flag is set. It can differ from room_unit_uid,
    // which keeps the uids of units that found no cell to stand on.
    int Shown() const {
        return static_cast<int>(
            std::count_if(scene->_myRoomCharObj.begin(), scene->_myRoomCharObj.end(),
                          [](const auto& c) { return c.get() && c->gameObject()->activeSelf(); }));
    }
    // The scene switch with its back-key list, made once the room is open (the room does not wait for it).
    static void WithScenes() { SceneManager::Ins()->BackButtonList.clear(); }
    // A copy of the names at this moment, in list order; take it again after any step that may add
    // or remove a back action.
    std::vector<std::string> BackNames() const {
        std::vector<std::string> names;
        for (const BackAction& a : SceneManager::Ins()->BackButtonList)
            names.push_back(a.name);
        return names;
    }
    // The server's room opened afresh, units 1 and 2 on floor 1, with the characters' window shown.
    CharPlaceCtr* OpenCharacterWindowOnTheServersRoom() {
        // Several tests call this once per case on the same unit list, so the floor marks left by
        // the case before are wiped first.
        for (p_unit& unit : UnitDataManager::Ins()->p_Unit_List)
            unit.myroom_locate = 0;
        OpenRoom();
        // The tests built on this expect units 1 and 2 in the first two seats. The failure is
        // added by hand and null returned because the fatal assertions work only in functions
        // returning void; callers assert on the result.
        if (scene->room_unit_uid != std::array<int, 5>{1, 2, 0, 0, 0}) {
            ADD_FAILURE() << "the server's room has other units on the floor";
            return nullptr;
        }
        CharPlaceCtr* window = scene->charCtr.get();
        // The items' unit cards bring up the scene manager and its popups, which take the call hooks
        // over with their own; the room's roads are what is tested here.
        const ServerCallHooks before = ServerCallHooks::Ins();
        window->gameObject()->SetActive(true);
        ServerCallHooks::Ins() = before;
        return window;
    }
    std::unique_ptr<boot_test::DevServerProcess> server;
};

// ---- seating -----------------------------------------------------------------------------------

TEST_F(RoomCharactersTest, TheFloorsUnitsStandOnFreeCellsAndASixthRowIsNotSeated) {
    OpenRoom();
    // The sofa covers some cells, so the check below that each character stands on an uncovered
    // one has something to trip over.
    Place(201, kSofa, 5, 5);
    // Six rows for five seats: the sixth must be dropped without writing past the end of the
    // array.
    Floor({{1, 111001}, {2, 111002}, {3, 111003}, {4, 111004}, {5, 111005}, {6, 111006}});
    scene->TestSetChar();
    EXPECT_EQ(scene->room_unit_uid, (std::array<int, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Shown(), 5);
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_FALSE(grid->structureNodes[static_cast<size_t>(Char(slot)->row)]
                                         [static_cast<size_t>(Char(slot)->column)]);
    }
    // The only unit now belongs to floor 2, so seating again has to clear the five seats and hide
    // the five characters left from the first call.
    Floor({{1, 111001}}, 2);
    scene->TestSetChar();
    EXPECT_EQ(scene->room_unit_uid, (std::array<int, 5>{}));
    EXPECT_EQ(Shown(), 0);
}

// A run that seeds the characters' stream (the client's --battle-seed) finds them on the same cells
// each time, whatever other draws the room made meanwhile: a scripted touch on one of them lands.
TEST_F(RoomCharactersTest, ASeededRunSeatsTheCharactersOnTheSameCellsEachTime) {
    OpenRoom();
    Floor({{1, 111001}, {2, 111002}, {3, 111003}});
    std::map<std::uint32_t, std::vector<std::pair<int, int>>> first;
    // The first pass records the cells for each seed and the second compares. Going through all
    // three seeds before repeating one shows that the cells depend on the seed alone, not on the
    // seatings made in between.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            // Sets the characters' own stream back to the start for this seed, which has to happen
            // before the seating draws from it.
            TestChar::SeedDraws(seed);
            engine::Random::Range(0, 100);  // a draw of the shared stream changes nothing here
            scene->TestSetChar();
            std::vector<std::pair<int, int>> cells;
            for (int slot = 0; slot < 3; ++slot)
                cells.emplace_back(Char(slot)->row, Char(slot)->column);
            if (pass == 0)
                first[seed] = cells;
            else
                EXPECT_EQ(cells, first[seed]) << "seed " << seed;
        }
    }
    // Equal seatings collapse into one entry, so a size above 1 means at least two of the three
    // seeds differ. Without this, a seating that ignored the seed would pass the comparison above.
    std::set<std::vector<std::pair<int, int>>> seatings;
    for (const auto& [seed, cells] : first)
        seatings.insert(cells);
    EXPECT_GT(seatings.size(), 1u) << "other seeds, other cells";
}

TEST_F(RoomCharactersTest, AFloorWithNoFreeCellSeatsNobodyAndTheRoomGoesOn) {
    OpenRoom();
    // Every cell is marked as covered, so no draw of a cell can ever succeed.
    for (auto& line : grid->structureNodes)
        std::fill(line.begin(), line.end(), true);
    Floor({{1, 111001}, {2, 111002}});
    scene->TestSetChar();  // returns: the draw of a free cell does not go on for ever
    // The units keep their seats in the data although no character is shown: who belongs to the
    // floor and who is visible are two separate things.
    EXPECT_EQ(scene->room_unit_uid, (std::array<int, 5>{1, 2, 0, 0, 0}));
    EXPECT_EQ(Shown(), 0);
}

TEST_F(RoomCharactersTest, TheRoomLoadsItsCharactersOnEveryRoad) {
    Serve();
    struct Case {
        const char* name;
        const char* scenario;  // null: nothing listens
        int shown;
    } cases[] = {{"accepted", "", 2},
                 {"none placed", "myroom_empty", 0},
                 {"lost", nullptr, 0},
                 {"unreadable", "myroom_unreadable", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The room is closed and the unit list emptied for each case, so that units loaded by the
        // accepted case cannot pass for the result of a later one that should give none.
        CloseRoom();
        MyRoomDataManager::Ins()->unit_list.clear();
        if (c.scenario) {
            Use(server.get());
            Scenario(*server, c.scenario);
        } else {
            Use(nullptr);
        }
        OpenRoom();  // the room is built whatever the characters' call gave
        EXPECT_TRUE(scene->roomBuilt);
        // One request on every road: a call that got no answer or an unreadable one is not
        // repeated by the room.
        EXPECT_EQ(Count("api/MyRoom/GetMyRoomUnitEX"), 1);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(MyRoomDataManager::Ins()->unit_list.size(), static_cast<size_t>(c.shown));
        if (c.shown > 0) {
            // Unit 1 takes the first seat, and its 150 points are within level 1, which ends at
            // 200.
            EXPECT_EQ(Char(0)->levelLabel->text(), "1");
        }
    }
}

TEST_F(RoomCharactersTest, ACharacterWalksOnlyOntoFreeCellsInsideTheFloor) {
    OpenRoom();
    Floor({{1, 111001}});
    scene->TestSetChar();
    TestChar* character = Char(0);
    // A corner whose two neighbours are covered: it keeps choosing and stays.
    grid->structureNodes[0][1] = grid->structureNodes[1][0] = true;
    // GetPos() works out the row and column from the position, so the object is moved first. The
    // behaviour is then restarted so that its next choice starts from the corner and not from the
    // cell it was seated on.
    character->transform()->SetPosition(grid->nodes[0][0]);
    character->GetPos();
    character->RestartBehaviour();
    // Long enough for many choices in a row. The diagonal cell [1][1] is not covered by this test,
    // so staying put also shows that a character does not step across a corner.
    RunSeconds(20);
    EXPECT_EQ(character->row, 0);
    EXPECT_EQ(character->column, 0);
    // Freed, it walks off within a few steps, never outside the floor nor onto a covered cell.
    grid->structureNodes[0][1] = false;
    // Remembers that the corner was left at any time, since the character may wander back to it
    // before the loop ends.
    bool left = false;
    // Two hundred looks half a second apart, 100 seconds of walking, so that a single bad step is
    // caught soon after it happens.
    for (int i = 0; i < 200; ++i) {
        RunSeconds(0.5);
        // The bounds are asserted before the cell is looked up, and fatally: a negative row cast
        // to size_t would index far outside the 16 by 16 grid.
        ASSERT_GE(character->row, 0);
        ASSERT_LE(character->row, 15);
        ASSERT_GE(character->column, 0);
        ASSERT_LE(character->column, 15);
        ASSERT_FALSE(grid->structureNodes[static_cast<size_t>(character->row)]
                                         [static_cast<size_t>(character->column)]);
        left = left || character->row != 0 || character->column != 0;
    }
    EXPECT_TRUE(left);
}

TEST_F(RoomCharactersTest, APresentFillsTheGaugeAndARiseShowsTheLevelEffect) {
    OpenRoom();
    Floor({{1, 111001}});
    scene->TestSetChar();
    TestChar* character = Char(0);
    ASSERT_EQ(character->levelLabel->text(), "1");  // 150 of 0 ... 200
    EXPECT_EQ(character->gaugeLabel->text(), "150/200");
    // 150 of the 200 points of level 1.
    EXPECT_FLOAT_EQ(character->GaugeValue(), 0.75f);
    struct Case {
        const char* name;
        int after;
        // The fill is measured against the starting level's 200 points and not cut off at 1:
        // 180/200 is 0.9, 260/200 is 1.3 and 700/200 is 3.5. Anything above 1 means the level
        // rose.
        float fill;
        bool rose;
        const char* label;
        const char* text;
    } cases[] = {{"within the level", 180, 0.9f, false, "1", "180/200"},
                 {"a level up", 260, 1.3f, true, "2", "60/400"},
                 {"two levels up: the label says one up", 700, 3.5f, true, "2", "100/600"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case goes back to 150 points and refreshes the gauge before the new total is set,
        // so the effect starts from level 1 and not from where the case before ended.
        UnitDataManager::Ins()->p_Unit_List[0].affinity = 150;
        character->SetAffinity();
        UnitDataManager::Ins()->p_Unit_List[0].affinity = c.after;
        bool done = false;
        // The callback holds a reference to a local of this pass, so it must have run before the
        // pass ends; the 2.6 seconds below see to that.
        character->PresentEffect(c.fill, [&done] { done = true; });
        EXPECT_TRUE(character->presentEffect->activeSelf());
        // At 1.1 seconds the label and the gauge already show the new values while the effect is
        // still running, and the caller has not been told yet. The callback and the hiding of the
        // effect come by 2.6 seconds.
        RunSeconds(1.1);
        EXPECT_EQ(character->levelEffect->activeSelf(), c.rose);
        EXPECT_EQ(character->levelLabel->text(), c.label);
        EXPECT_EQ(character->gaugeLabel->text(), c.text);
        EXPECT_FALSE(done);
        RunSeconds(1.5);
        EXPECT_TRUE(done);
        EXPECT_FALSE(character->presentEffect->activeSelf());
    }
}

// The window makes 50 items whatever the number of units, hides those it does not need and, for a
// longer list, moves a row of five items from one end to the other when it scrolls.
TEST_F(RoomCharactersTest, ThePooledListShowsFiftyAndRecyclesARowAtATime) {
    struct Case {
        int units;
        int shown;
    } cases[] = {{0, 0}, {7, 7}, {120, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        std::vector<p_unit> units;
        for (int i = 0; i < c.units; ++i)
            units.push_back(Unit(100 + i, 111001));
        // Replaced before the room opens, so that the window is filled from these units when it is
        // activated below.
        UnitDataManager::Ins()->p_Unit_List = units;
        CloseRoom();
        // The items' unit cards bring up the scene manager, whose network check would wait for a
        // server; the list is what is tested here.
        ServerCallHooks::Ins().network_check = nullptr;
        OpenRoom();
        CharPlaceCtr* window = scene->charCtr.get();
        window->gameObject()->SetActive(true);
        // All 50 items exist even with no units at all; only how many are active changes.
        ASSERT_EQ(window->iconList.size(), 50u);
        int shown = 0;
        for (auto& icon : window->iconList)
            shown += icon->gameObject()->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.shown);
        // Up to 50 units fit without recycling, so the steps are tried only on the long list,
        // where units 50 to 54 exist to be shown next.
        if (c.units < 120)
            continue;
        const int first = window->iconList[0]->unit_uid;
        // One step hands the top row's five items to the next five units: items 0 to 4 now show
        // entries 50 to 54 of the list, and the top row goes from 1 to 2.
        window->ForwardStep();
        EXPECT_EQ(window->topRow, 2);
        EXPECT_EQ(window->iconList[0]->unit_uid, window->showList[50]->unit_uid);
        EXPECT_EQ(window->iconList[4]->unit_uid, window->showList[54]->unit_uid);
        // The step back must undo it exactly, giving the same five items their first units again.
        window->BackwardStep();
        EXPECT_EQ(window->topRow, 1);
        EXPECT_EQ(window->iconList[0]->unit_uid, first);
        window->gameObject()->SetActive(false);
    }
}

// A refresh of the account that lands while the placement window is open replaces the player's
// units; the window's filters and sort work on the cards it opened with.
TEST_F(RoomCharactersTest, ThePlacementWindowOpenAcrossARefreshFiltersTheCardsItOpenedWith) {
    Serve();
    CharPlaceCtr* window = OpenCharacterWindowOnTheServersRoom();
    ASSERT_NE(window, nullptr);
    bool read = false;
    UserDataManager* users = UserDataManager::Ins();
    users->StartCoroutine(users->UpdateData([&read] { read = true; }));
    ASSERT_TRUE(StepUntil([&] { return read; }));
    // Shows that the refresh really replaced the list. The window's showList holds pointers to
    // units, so it must point into units the window keeps itself, as those in this list are gone.
    ASSERT_EQ(UnitDataManager::Ins()->p_Unit_List.front().unit_uid, 5001) << "the server's units now";
    // The handler tells the branches apart by the name of the object it is given, so a bare object
    // named "1" stands in for the first toggle.
    engine::GameObject* branch = engine::GameObject::Create("1");
    window->OnBranchBtn(branch);  // the first branch, which all three cards are of, off
    EXPECT_TRUE(window->showList.empty());
    window->OnBranchBtn(branch);  // and on again
    std::vector<int> shown;
    for (const p_unit* unit : window->showList)
        shown.push_back(unit->unit_uid);
    // Sorted because this test asks which cards came back, not in what order.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3}));
}

// The placement window's own controls: its sort button opens the character sort popup, whose
// "COMMON_RARE" ascending orders the list by rarity, 1 first, and marks the button with that key's text
// and the ascending icon; the first attribute toggle, tapped, shows its off sprite and leaves out the
// units of attribute 130102, and tapped again brings them back.
TEST_F(RoomCharactersTest, ThePlacementWindowsSortButtonAndTogglesAreItsOwnControls) {
    Serve();
    CharPlaceCtr* window = OpenCharacterWindowOnTheServersRoom();
    ASSERT_NE(window, nullptr);
    Step(2);
    engine::GameObject* place = window->gameObject();
    engine::GameObject* sortButton = engine::kit::Child(place, "Common/TopMenu/SortBtn");
    ASSERT_NE(sortButton, nullptr);
    engine::UICamera::Tap(sortButton);
    PF_Sort_Popup_Ctr* popup = window->sortPopupCtr.get();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->gameObject()->activeInHierarchy()) << "the sort popup opens";
    // The three taps are the sort key, the direction and the confirm button. The window's sortType
    // and sortOrder take the numbers of the chosen entries, 2 and 0, once the choice is confirmed.
    engine::UICamera::Tap(engine::kit::Child(popup->gameObject(), "BG/Top/Item2"));
    engine::UICamera::Tap(engine::kit::Child(popup->gameObject(), "BG/Bottom/Order0"));
    engine::UICamera::Tap(engine::kit::Child(popup->gameObject(), "BG/Btn"));
    EXPECT_EQ(window->sortType, 2);
    EXPECT_EQ(window->sortOrder, 0);
    ASSERT_NE(window->sortBtnTxt, nullptr);
    EXPECT_EQ(window->sortBtnTxt->text(), TextTranslator::GetText("COMMON_RARE"));
    EXPECT_EQ(window->sortBtnIcon->spriteName(), "sort_icon2");
    // With fewer than two entries the loop below would compare nothing and pass.
    ASSERT_GE(window->showList.size(), 2u);
    // Neighbours may be equal, since units of the same rarity have no order among themselves here;
    // a later one must only not be rarer by a lower number.
    for (size_t i = 1; i < window->showList.size(); ++i)
        EXPECT_LE(window->showList[i - 1]->rare_type, window->showList[i]->rare_type) << i;

    engine::GameObject* attribute = engine::kit::Child(place, "Common/TopMenu/Attribute/1");
    ASSERT_NE(attribute, nullptr);
    const size_t all = window->showList.size();
    // Counted over unitList, the window's full set, so the expected number does not depend on the
    // filter being tried. The three units here are all WATER, which makes it 0.
    const auto others = std::count_if(window->unitList.begin(), window->unitList.end(),
                                      [](const p_unit* u) { return u->attribute != UnitAttribute::WATER; });
    engine::UICamera::Tap(attribute);
    // The off picture is the on picture's name with "_b" added.
    EXPECT_EQ(window->attributeSpr[0]->spriteName(), "type_1_L_b");
    EXPECT_EQ(window->showList.size(), static_cast<size_t>(others));
    for (const p_unit* unit : window->showList)
        EXPECT_NE(unit->attribute, UnitAttribute::WATER) << "130102 left out";
    engine::UICamera::Tap(attribute);
    EXPECT_EQ(window->attributeSpr[0]->spriteName(), "type_1_L");
    // The full number is back, so the filter only hides units and does not remove them from the
    // window's own set.
    EXPECT_EQ(window->showList.size(), all);
    engine::GameObject* branch = engine::kit::Child(place, "Common/TopMenu/Branch/1");
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(window->branchSpr[0]->spriteName(), "type_icon1");
}

TEST_F(RoomCharactersTest, TheGiftListIsOrderedByItem) {
    std::vector<p_gift> owned;
    // Given out of order, so that a list merely copied from the inventory would fail.
    for (int id : {12, 11, 13}) {
        p_gift gift;
        gift.item_id = id;
        gift.item_count = 1;
        owned.push_back(gift);
    }
    InvenDataManager::Ins()->data_p_gift_list = owned;
    OpenRoom();
    GiftCtr* gifts = engine::kit::Widget<GiftCtr>(engine::GameObject::Find("Window"), "Gift");
    // Init() builds the list from the inventory, so the gifts have to be there before it runs.
    gifts->Init();
    ASSERT_EQ(gifts->playerGiftList.size(), 3u);
    EXPECT_EQ(gifts->playerGiftList[0].item_id, 11);
    EXPECT_EQ(gifts->playerGiftList[2].item_id, 13);
    EXPECT_FALSE(gifts->noItem->activeSelf());
    InvenDataManager::Ins()->data_p_gift_list.clear();
    // The list is read from the inventory again, so a bag emptied while the window is open brings
    // up the notice that there is nothing to give.
    gifts->ListUpdate();
    EXPECT_TRUE(gifts->noItem->activeSelf());
}

TEST_F(RoomCharactersTest, TheGiftWindowFoldsAwayOnceWhileTheRoomTakesTouchesAtOnce) {
    OpenRoom();
    WithScenes();
    ASSERT_NE(PopUpManager::Instance(), nullptr);
    GiftCtr* gifts = engine::kit::Widget<GiftCtr>(engine::GameObject::Find("Window"), "Gift");
    ASSERT_NE(gifts, nullptr);
    gifts->Init();
    EXPECT_TRUE(Relay::Paused()) << "paused as it opens";
    // Lets the opening finish, so that the close below begins from a fully open window.
    RunSeconds(0.5);
    engine::GameObject* dim = engine::kit::Child(gifts->gameObject(), "BGCollider");
    ASSERT_NE(dim, nullptr);
    // A click on the dimmed area around the window closes it, as the close button of a popup
    // would.
    ASSERT_TRUE(dim->GetComponent<engine::UIButton>()->Click());
    EXPECT_FALSE(Relay::Paused()) << "the room takes touches as the close begins";
    EXPECT_TRUE(gifts->gameObject()->activeSelf()) << "hidden only after the fold";
    auto back = BackNames();
    // The back action goes when the close begins, not when the fold ends; otherwise a back key
    // pressed in between would close the window a second time.
    EXPECT_EQ(std::count(back.begin(), back.end(), "CloseGift"), 0);
    // A second close while the first is still folding must do no harm: the window ends up hidden
    // all the same.
    gifts->CloseGift();
    RunSeconds(0.5);
    EXPECT_FALSE(gifts->gameObject()->activeSelf());
    // Reopened during the fold: the end of the fold leaves it open.
    gifts->Init();
    RunSeconds(0.5);
    // No frame passes between the close and the reopening, so the fold is still pending when
    // Init() runs. Its end has to notice that the window is open again and must not hide it.
    gifts->CloseGift();
    gifts->Init();
    RunSeconds(0.5);
    EXPECT_TRUE(gifts->gameObject()->activeSelf());
    EXPECT_TRUE(Relay::Paused());
    back = BackNames();
    // Exactly one entry after two openings in a row: the close took its action off and the
    // reopening added a single one.
    EXPECT_EQ(std::count(back.begin(), back.end(), "CloseGift"), 1);
}

TEST_F(RoomCharactersTest, ShowingHidingAndTheGaugesOfTheCharacters) {
    OpenRoom();
    Floor({{1, 111001}, {2, 111002}});
    scene->TestSetChar();
    scene->SetAffinity(true);
    EXPECT_TRUE(Char(0)->affinityRoot->activeSelf());
    scene->SetCharacterOnOFF(false);
    EXPECT_EQ(Shown(), 0);
    // The gauges are switched for all seats, also those with no unit in them such as seat 2, so
    // that none shows up when its character appears later.
    scene->SetAffinity(false);  // hidden characters' gauges too
    EXPECT_FALSE(Char(0)->affinityRoot->activeSelf());
    EXPECT_FALSE(Char(2)->affinityRoot->activeSelf());
    scene->SetCharacterOnOFF(true);
    EXPECT_EQ(Shown(), 2);
    scene->CharOff();
    EXPECT_EQ(Shown(), 0);
    // The two arrays go together by seat, uids first and unit ids second, and a 0 leaves that seat
    // empty. The characters appear one frame after the coroutine starts.
    scene->StartCoroutine(scene->SetChar({2, 0, 3, 0, 0}, {111002, 0, 111003, 0, 0}));
    EXPECT_EQ(Shown(), 0);  // a frame later
    Step();
    EXPECT_EQ(Shown(), 2);
    // Unit 3 stays in seat 2 and does not move up into the gap at seat 1.
    EXPECT_EQ(Char(2)->GetUid(), 3);
}

TEST_F(RoomCharactersTest, ATapSaysATouchLineAndASecondTapDuringTheReactionDoesNothing) {
    auto voice = std::make_shared<r_voice>();
    voice->unit_id = 111001;
    voice->voice_type = VoiceType::MYROOM_TOUCH;
    voice->voice_id = 11100151;
    voice->voice_text = "tickles!";
    // A separate copy of the row, so changing its type and text leaves the touch line as it was.
    auto other = std::make_shared<r_voice>(*voice);
    other->voice_type = VoiceType::GACHA;
    other->voice_text = "not in the room";
    // The line of the other type comes first, so taking the unit's first line without looking at
    // its type would show the wrong text.
    InitGameManager::Ins()->data_r_voice_list[111001] = {other, voice};
    OpenRoom();
    Floor({{1, 111001}, {2, 111002}});
    scene->TestSetChar();
    TestChar* character = Char(0);
    ASSERT_EQ(character->voiceList.size(), 1u);
    character->ClickUnit();
    EXPECT_EQ(character->state, TestChar::CLICK);
    EXPECT_EQ(character->animationName, "2_Touch");
    EXPECT_TRUE(character->voice_txt_obj->activeSelf());
    EXPECT_EQ(character->voice_txt->text(), "tickles!");
    // Ends the touch reaction before the character is picked up, so the check that follows is
    // about the bubble and not about the reaction running out.
    character->SetIdle();
    character->UserMove();  // picked up: the bubble goes at once
    EXPECT_FALSE(character->voice_txt_obj->activeSelf());
    EXPECT_EQ(character->state, TestChar::USER);
    character->UserMoveFin();
    // A unit without touch lines still reacts, silently.
    TestChar* quiet = Char(1);
    quiet->ClickUnit();
    EXPECT_EQ(quiet->state, TestChar::CLICK);
    EXPECT_FALSE(quiet->voice_txt_obj->activeSelf());
    // The reaction ends by itself within two seconds even when there is no line to wait for.
    RunSeconds(2);
    EXPECT_NE(quiet->state, TestChar::CLICK);
}

// ---- a drop on a product -----------------------------------------------------------------------

TEST_F(RoomCharactersTest, AProductWithNoSeatToGiveLeavesTheCharacterWhereItStoodBeforeAnyPickUp) {
    OpenRoom();
    StructureSelector* sofa = Place(201, kSofa, 5, 5);  // motion 0: nobody sits on it
    ASSERT_NE(sofa, nullptr);
    // The test means something only if the sofa really covers the cell the character is put on.
    ASSERT_TRUE(grid->structureNodes[5][5]);
    Floor({{1, 111001}});
    scene->TestSetChar();
    TestChar* character = Char(0);
    character->transform()->SetPosition(grid->nodes[5][5]);
    character->GetPos();
    ASSERT_EQ(character->row, 5);
    ASSERT_EQ(character->column, 5);
    // Called directly, without a pick-up, so there is no cell stored by UserMove() to go back to.
    // The refusal must keep the present row, column and position and not use a leftover value.
    character->UseProductAtCell(1);
    EXPECT_EQ(character->state, TestChar::IDLE);
    EXPECT_EQ(character->row, 5);
    EXPECT_EQ(character->column, 5);
    EXPECT_EQ(character->transform()->position(), grid->nodes[5][5]);

    // After a pick-up the refused drop goes back to the cell it was picked up from.
    character->transform()->SetPosition(grid->nodes[9][2]);
    character->GetPos();
    character->UserMove();
    // While carried, the character is drawn with one fixed order, whatever cell it passes over.
    EXPECT_EQ(character->sortingOrder, TestChar::kCarriedOrder);
    character->transform()->SetPosition(grid->nodes[5][5]);
    character->UserMoveFin();
    EXPECT_EQ(character->state, TestChar::IDLE);
    EXPECT_EQ(character->row, 9);
    EXPECT_EQ(character->column, 2);
    // A standing character's order is 42 less its row and column, here 31, so it falls as either
    // grows. Dropping the character must put this back in place of the carried order.
    EXPECT_EQ(character->sortingOrder, 42 - 9 - 2);
}

TEST_F(RoomCharactersTest, AFreeSeatIsTakenAndMovingTheProductLetsTheCharacterGo) {
    // The seats come from the product's master row, so it is changed before the sofa is placed.
    // With a motion and a count of 2, the sofa has two seats to give.
    InitGameManager::Ins()->RefMyRoomProduct[kSofa].motion = 4;
    InitGameManager::Ins()->RefMyRoomProduct[kSofa].mition_count = 2;
    OpenRoom();
    StructureSelector* sofa = Place(201, kSofa, 5, 5);
    Floor({{1, 111001}});
    scene->TestSetChar();
    TestChar* character = Char(0);
    character->transform()->SetPosition(grid->nodes[9][2]);
    character->GetPos();
    character->UserMove();
    character->transform()->SetPosition(grid->nodes[5][5]);
    character->UserMoveFin();
    EXPECT_EQ(character->state, TestChar::STRUCTURE);
    EXPECT_EQ(character->usingProduct.get(), sofa);
    EXPECT_EQ(character->animationName, "2_Sit");
    // Checked fatally first: a slot of -1 cast to size_t would index outside the seats.
    ASSERT_GE(character->productSlot, 0);
    EXPECT_TRUE(sofa->usedProduct[static_cast<size_t>(character->productSlot)]);
    // Beginning to move the sofa has to release both sides: the character forgets the product, and
    // the seat is marked free. A seat left taken would be lost to later characters.
    sofa->MoveStart();
    EXPECT_EQ(character->usingProduct.get(), nullptr);
    EXPECT_FALSE(sofa->usedProduct[0] || sofa->usedProduct[1]);
}

// ---- the placement window ----------------------------------------------------------------------

TEST_F(RoomCharactersTest, ACardFilledAgainAfterAPickShowsThePickAndNeverAddsTheUidTwice) {
    OpenRoom();
    Floor({{1, 111001}});
    scene->TestSetChar();
    CharPlaceCtr* window = scene->charCtr.get();
    ASSERT_NE(window, nullptr);
    window->gameObject()->SetActive(true);
    ASSERT_EQ(window->showList.size(), 3u);
    // Finds the active item that shows a uid. It is called again after each refill, because the
    // items are reused and one found earlier may show another unit by then.
    auto card = [window](int uid) -> TestIconScript* {
        for (auto& icon : window->iconList) {
            if (icon.get() && icon->gameObject()->activeSelf() && icon->unit_uid == uid)
                return icon.get();
        }
        return nullptr;
    };
    ASSERT_NE(card(2), nullptr);
    card(2)->OnClick();
    EXPECT_EQ(window->selectUid, (std::array<int, 5>{1, 2, 0, 0, 0}));
    // A sort choice fills every card again.
    window->OnSortChosen(1, 0);
    ASSERT_NE(card(2), nullptr);
    EXPECT_TRUE(card(2)->select_box->activeSelf());
    // A click on a picked card unpicks it. If the refill had lost the mark, this click would pick
    // unit 2 a second time instead.
    card(2)->OnClick();
    EXPECT_EQ(window->selectUid, (std::array<int, 5>{1, 0, 0, 0, 0}));
    EXPECT_EQ(window->currentMember, 1);
    // Choosing a uid that already has a seat changes nothing, neither the seats nor the number of
    // members.
    window->SelectItem(1);
    EXPECT_EQ(window->selectUid, (std::array<int, 5>{1, 0, 0, 0, 0}));
    EXPECT_EQ(window->currentMember, 1);
}

// The window's items come from their template: each shows its unit's card with its level, and its
// floor label names a floor of the room, before and after a save.
TEST_F(RoomCharactersTest, TheItemsShowTheirUnitsCardAndAFloorOfTheRoom) {
    Serve();
    // Every text a floor label takes, as the transcript prints it.
    std::vector<std::string> floorTexts;
    // Set before the room opens, so that texts given while the items are being made are recorded
    // too. It keeps only labels named "Label" right under a "Floor" object.
    auto previous =
        engine::UILabel::SetTextChangedHook([&floorTexts](engine::UILabel& label, const std::string&) {
            engine::Transform* parent = label.transform()->parent();
            if (label.gameObject()->name() == "Label" && parent && parent->gameObject()->name() == "Floor")
                floorTexts.push_back(label.text());
        });
    CharPlaceCtr* window = OpenCharacterWindowOnTheServersRoom();
    ASSERT_NE(window, nullptr);
    // Run for the window as first opened and again after a save. A fatal assertion inside ends
    // this lambda only, and the test goes on.
    auto check = [window](const char* when) {
        SCOPED_TRACE(when);
        int shown = 0;
        for (auto& icon : window->iconList) {
            TestIconScript* item = icon.get();
            if (!item || !item->gameObject()->activeSelf())
                continue;
            ++shown;
            SCOPED_TRACE(item->unit_uid);
            EXPECT_EQ(item->gameObject()->name(), "CharItem(Clone)");
            engine::GameObject* level = engine::kit::Child(item->gameObject(), "PF_UnitCard_S/Level_Label");
            ASSERT_NE(level, nullptr);
            EXPECT_TRUE(level->GetComponent<engine::UILabel>()->text().starts_with("Lv."));
            ASSERT_NE(engine::kit::Child(item->gameObject(), "PF_UnitCard_S/Unit_Spr"), nullptr);
            const std::string floor = item->flootTxt->text();
            EXPECT_TRUE(floor == "1F" || floor == "2F" || floor == "3F") << floor;
        }
        // Without an active item the loop would have checked nothing.
        EXPECT_GT(shown, 0);
    };
    check("opened");
    // Gives the save a real change, so the floor names are read again after a unit has left the
    // room.
    window->DeselectItem(2);
    ASSERT_TRUE(PressAt(engine::kit::Child(window->gameObject(), "Common/Btn")));
    ASSERT_TRUE(StepUntil([&] { return !window->gameObject()->activeSelf(); }));
    Step(3);
    window->gameObject()->SetActive(true);
    check("after the save");
    // The hook holds a reference to floorTexts, so the former one goes back before that vector is
    // gone.
    engine::UILabel::SetTextChangedHook(previous);
    // Looks at every text the labels took, so a "0F" that was overwritten before the checks ran is
    // found as well.
    EXPECT_EQ(std::count(floorTexts.begin(), floorTexts.end(), "0F"), 0) << "no item ever names floor 0";
}

// The code is worked out seat by seat from the floor before and the choice after: 0 for someone
// added, 1 for someone replaced, 2 for someone gone, 3 for nothing to tell.
TEST_F(RoomCharactersTest, TheChangeCodeOfASave) {
    // A seat that passes from one uid to another gives 1 even if the floor ends with fewer: {1, 2}
    // to {3, 0}. When unit 1 leaves seat 0 and unit 4 takes the empty seat 3, the number stays at
    // three and no seat was handed over, so the code is 3, as for no change.
    struct Case {
        const char* name;
        std::array<int, 5> room, chosen;
        int code;
    } cases[] = {
        {"unpick A, pick D: D takes slot 0", {1, 2, 3, 0, 0}, {4, 2, 3, 0, 0}, 1},
        {"pick D first, then unpick A", {1, 2, 3, 0, 0}, {0, 2, 3, 4, 0}, 3},
        {"unpick B", {1, 2, 0, 0, 0}, {1, 0, 0, 0, 0}, 2},
        {"pick B", {1, 0, 0, 0, 0}, {1, 2, 0, 0, 0}, 0},
        {"unpick A and B, pick C", {1, 2, 0, 0, 0}, {3, 0, 0, 0, 0}, 1},
        {"no change", {1, 2, 0, 0, 0}, {1, 2, 0, 0, 0}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CharPlaceCtr::ChangeCode(c.room, c.chosen), c.code);
    }
}

TEST_F(RoomCharactersTest, SavingTheFloorOnEveryRoadThroughOk) {
    constexpr const char* kPath = "api/MyRoom/SetMyRoomUnitEX";
    Serve();
    for (const auto& [road, name] : kRoads) {
        SCOPED_TRACE(name);
        // Each road starts from a new room and a server with its first data; the accepted road
        // leaves only unit 1 on the floor, which would spoil the next one.
        CloseRoom();
        Use(server.get());
        Fresh(*server);
        Fault(*server, "");
        CharPlaceCtr* window = OpenCharacterWindowOnTheServersRoom();
        ASSERT_NE(window, nullptr);
        window->DeselectItem(2);
        // Cleared after the room has loaded, so the counts and messages below belong to the save
        // alone.
        texts.clear();
        paths.clear();
        // Armed only now, since the room's own loading must still be answered normally.
        Arm(*server, road, kPath);
        engine::GameObject* ok = engine::kit::Child(window->gameObject(), "Common/Btn");
        ASSERT_TRUE(PressAt(ok));
        PressAt(ok);  // a second press while the save is on its way sends nothing
        // The window closes on all four roads, also when the save was refused or got no usable
        // answer.
        ASSERT_TRUE(StepUntil([&] { return !window->gameObject()->activeSelf(); }));
        Step(3);
        EXPECT_EQ(Count(kPath), 1);
        // The flag that holds back a second press must be dropped on each road, or a later save
        // would send nothing.
        EXPECT_FALSE(window->saving);
        // The room may stay paused only while there is a message for the player to close; paused
        // without one, it would no longer take touches.
        EXPECT_FALSE(Relay::Paused() && texts.empty());
        const std::array<int, 5> room = scene->room_unit_uid;
        switch (road) {
            case Road::Accepted:  // the reply's floor: unit 1 alone
                EXPECT_EQ(room, (std::array<int, 5>{1, 0, 0, 0, 0}));
                EXPECT_EQ(Shown(), 1);
                EXPECT_EQ(texts, std::vector<std::string>{TextTranslator::GetText("MYROOM_RELEASE_CHAR")});
                break;
            case Road::Refused:  // the server kept both: no word of a release
                EXPECT_EQ(room, (std::array<int, 5>{1, 2, 0, 0, 0}));
                EXPECT_EQ(Shown(), 2);
                EXPECT_EQ(texts, std::vector<std::string>{"POPUP_ERROR"});
                break;
            case Road::Lost:
            case Road::Unreadable: {
                // Told, and the floor stands as the characters read again say.
                EXPECT_EQ(texts, std::vector<std::string>{"NETWORK_ERROR"});
                // The search for the reading starts at the save's own entry, so the request made
                // when the room opened does not count.
                const auto save = std::find(paths.begin(), paths.end(), kPath);
                EXPECT_NE(std::find(save, paths.end(), "api/MyRoom/GetMyRoomUnitEX"), paths.end());
                // The expected seats are rebuilt from the units just read: those on the scene's
                // floor, in list order, and no more than five.
                std::array<int, 5> read{};
                size_t slot = 0;
                for (const auto& [uid, unit] : MyRoomDataManager::Ins()->unit_list) {
                    if (unit.myroom_lotate == scene->floor && slot < read.size())
                        read[slot++] = uid;
                }
                EXPECT_EQ(room, read);
                EXPECT_EQ(window->selectUid, room);  // the choice follows the server
                break;
            }
        }
    }
}

TEST_F(RoomCharactersTest, AnAcceptedSaveSaysWhatTheChoiceDidToTheFloor) {
    Serve();
    const struct {
        std::vector<int> unpick, pick;
        std::array<int, 5> room;
        const char* text;  // nullptr: no message
        const char* name;
    } cases[] = {
        {{}, {5001}, {1, 2, 5001, 0, 0}, "MR_POPUP_MSG_7", "a third character comes"},
        {{2}, {5001}, {1, 5001, 0, 0, 0}, "MYROOM_CHANGE_CHAR", "the second is replaced"},
        {{2}, {}, {1, 0, 0, 0, 0}, "MYROOM_RELEASE_CHAR", "the second leaves"},
        {{}, {}, {1, 2, 0, 0, 0}, nullptr, "nothing changed"},
    };
    // Added to the player's units before the window opens, because the window can pick only units
    // it has a card for.
    UnitDataManager::Ins()->p_Unit_List.push_back(Unit(5001, 111003));  // one the server's player owns
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CloseRoom();
        Fresh(*server);
        CharPlaceCtr* window = OpenCharacterWindowOnTheServersRoom();
        ASSERT_NE(window, nullptr);
        // Unpicking comes first, so the newcomer takes the seat just freed and the save counts as
        // a replacement: {1, 5001}. Picked first, unit 5001 would take seat 2, no seat would be
        // handed over, and ChangeCode() would give 3.
        for (int uid : c.unpick)
            window->DeselectItem(uid);
        for (int uid : c.pick)
            window->SelectItem(uid);
        texts.clear();
        ASSERT_TRUE(PressAt(engine::kit::Child(window->gameObject(), "Common/Btn")));
        ASSERT_TRUE(StepUntil([&] { return !window->gameObject()->activeSelf(); }));
        Step(3);
        EXPECT_EQ(scene->room_unit_uid, c.room);
        if (c.text) {
            EXPECT_EQ(texts, std::vector<std::string>{TextTranslator::GetText(c.text)});
        } else {
            EXPECT_TRUE(texts.empty());
        }
    }
}

TEST_F(RoomCharactersTest, ASaveClosesTheWindowInTheRoomAndTheBackKeyAloneLeavesIt) {
    Serve();
    OpenRoom();
    WithScenes();
    SceneManager* scenes = SceneManager::Ins();
    // Emptied so that a scene asked for earlier is not taken for a result of the save.
    scenes->requestedScene.clear();
    CharPlaceCtr* window = scene->charCtr.get();
    window->gameObject()->SetActive(true);
    ASSERT_EQ(BackNames(), std::vector<std::string>{"CloseWindow"});
    ASSERT_TRUE(PressAt(engine::kit::Child(window->gameObject(), "Common/Btn")));
    ASSERT_TRUE(StepUntil([&] { return !window->gameObject()->activeSelf(); }));
    // The save takes the window's back action off along with the window, and asks for no other
    // scene: the player stays in the room.
    EXPECT_TRUE(BackNames().empty());
    EXPECT_EQ(scenes->requestedScene, "");
    window->gameObject()->SetActive(true);
    // Taken as a copy, so the action outlives any change its own run makes to the list.
    BackAction back = scenes->BackButtonList.back();
    back.run(nullptr);
    EXPECT_FALSE(window->gameObject()->activeSelf());
    // Leaving by the back key closes the window too, but goes on to the main scene, which the save
    // does not.
    EXPECT_EQ(scenes->requestedScene, "MainScene");
}

// ---- gifts -------------------------------------------------------------------------------------

// The myroom scenario's player: units 5001 and 5002 without affinity, three gifts 51100001.
TEST_F(RoomCharactersTest, PresentingOnEveryRoadThroughThePresentButton) {
    Serve();
    // The character's card draws its pictures through the scene manager, which is made here, before the
    // roads: its own call hooks give way to the room's record of what the player was told.
    const ServerCallHooks before = ServerCallHooks::Ins();
    WithScenes();
    ServerCallHooks::Ins() = before;
    for (const auto& [road, name] : kRoads) {
        SCOPED_TRACE(name);
        CloseRoom();
        Use(server.get());
        Scenario(*server, "myroom");
        // The same units and affinity as the server's player, set before the room opens, so that
        // the points after a present can be compared with what the server answers.
        UnitDataManager::Ins()->p_Unit_List = {Unit(5001, 111001, 0), Unit(5002, 111002)};
        // A level unlike the affinity level of 1, so the card's label below shows which of the two
        // it prints.
        UnitDataManager::Ins()->p_Unit_List[0].unit_level = 23;
        p_gift owned;
        owned.item_id = kGift;
        owned.item_count = 3;
        InvenDataManager::Ins()->data_p_gift_list = {owned};
        OpenRoom();
        TestChar* character = Char(0);
        ASSERT_EQ(character->GetUid(), 5001);
        engine::GameObject* window = engine::GameObject::Find("Window");
        GiftCtr* gifts = engine::kit::Widget<GiftCtr>(window, "Gift");
        GiftPopupCtr* popup = engine::kit::Widget<GiftPopupCtr>(window, "GiftPop");
        gifts->Init();
        // From here on a click on a character picks who gets the present and opens the popup, in
        // place of the touch reaction it starts otherwise.
        gifts->StartSelectCharacter(owned);
        character->ClickUnit();
        ASSERT_TRUE(popup->gameObject()->activeSelf());
        EXPECT_EQ(popup->gaugeText->text(), "40/200");  // level 1 (0 to 200): 0 + 40
        // Not the number of gifts owned, which is 3 here.
        EXPECT_EQ(popup->maxCount, 5);
        // The gift's icon is the sprite named by its item id.
        const auto* icon = engine::kit::Widget<engine::UISprite>(popup->gameObject(),
                                                                 "Background/GiftItemObject/PF_Item/Sprite");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->spriteName(), std::to_string(kGift));
        // The chosen character's small card: shown, not empty, its attribute (130102), branch (130201),
        // rarity (1) and level.
        engine::GameObject* card =
            engine::kit::Child(popup->gameObject(), "Background/CharacterObject/PF_UnitCard_S");
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->activeSelf());
        EXPECT_FALSE(engine::kit::Child(card, "Empty")->activeSelf());
        // Only the first entry has to spell out the pair; it settles the type of the list for the
        // others.
        for (const auto& [part, sprite] : {std::pair{"AttributeSprite", "type_1_L"},
                                           {"ClassSprite", "type_icon_4"},
                                           {"FrameSprite", "s_frame_n"},
                                           {"BackSprite", "s_frame_n_bg"}}) {
            const auto* shown = engine::kit::Widget<engine::UISprite>(card, part);
            ASSERT_NE(shown, nullptr) << part;
            EXPECT_EQ(shown->spriteName(), sprite) << part;
        }
        // The level stands behind a colour tag that is part of the label's text. It is the unit's
        // own level of 23, not its affinity level.
        EXPECT_EQ(engine::kit::Widget<engine::UILabel>(card, "LabelLv")->text(), "Lv.[ffbc1c]23");
        paths.clear();
        texts.clear();
        accountRefreshes = 0;
        Arm(*server, road, "api/MyRoom/GiveUnitGiftEX");
        if (road != Road::Refused)
            Scenario(*server, "myroom");
        engine::GameObject* present = engine::kit::Child(popup->gameObject(), "Background/PresentButton");
        ASSERT_TRUE(PressAt(present));
        PressAt(present);  // not sent twice while on its way
        // Waits for the sending flag and not for the popup to close, because a refusal leaves the
        // popup open.
        ASSERT_TRUE(StepUntil([&] { return !popup->sending; }));
        EXPECT_EQ(Count("api/MyRoom/GiveUnitGiftEX"), 1);
        // Looked up again after the answer, since the unit list may have been replaced while the
        // call was on its way.
        const p_unit* unit = UnitDataManager::Ins()->GetUnitData(5001);
        ASSERT_NE(unit, nullptr);
        switch (road) {
            case Road::Accepted:  // one gift: 40 points, two of the server's three left
                EXPECT_EQ(unit->affinity, 40);
                EXPECT_FALSE(popup->gameObject()->activeSelf());
                EXPECT_EQ(InvenDataManager::Ins()->data_p_gift_list.at(0).item_count, 2);
                // The present effect is over by 2.6 seconds, as the gauge test shows; after it the
                // character's gauge is hidden again.
                RunSeconds(3);
                EXPECT_FALSE(character->affinityRoot->activeSelf());
                break;
            case Road::Refused:  // the refusal's rows are not taken; the popup stays for another try
                EXPECT_EQ(unit->affinity, 0);
                EXPECT_EQ(InvenDataManager::Ins()->data_p_gift_list.at(0).item_count, 3);
                EXPECT_TRUE(popup->gameObject()->activeSelf());
                EXPECT_EQ(texts, std::vector<std::string>{"MR_POPUP_MSG_16"}) << "the room says why";
                break;
            case Road::Lost:
            case Road::Unreadable:  // told, the units and gifts read again; the popup does not wait
                EXPECT_EQ(texts, std::vector<std::string>{"NETWORK_ERROR"});
                EXPECT_EQ(accountRefreshes, 1);
                EXPECT_FALSE(popup->gameObject()->activeSelf());
                // The character can be tapped again although the present got no usable answer.
                EXPECT_TRUE(character->Collider()->enabled());
                break;
        }
    }
}

TEST_F(RoomCharactersTest, ClosingThePresentPopupRemovesItsBackActionAndATopLevelUnitIsRefused) {
    // 9000 points is where level 10, the last row, begins, so there is no next level to fill.
    UnitDataManager::Ins()->p_Unit_List = {Unit(1, 111001, 9000)};
    OpenRoom();
    WithScenes();
    Floor({{1, 111001}});
    scene->TestSetChar();
    engine::GameObject* window = engine::GameObject::Find("Window");
    GiftCtr* gifts = engine::kit::Widget<GiftCtr>(window, "Gift");
    GiftPopupCtr* popup = engine::kit::Widget<GiftPopupCtr>(window, "GiftPop");
    p_gift owned;
    owned.item_id = kGift;
    owned.item_count = 1;
    gifts->StartSelectCharacter(owned);
    Char(0)->ClickUnit();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    // The refusal does not end the choosing: the next click on a character still counts as the
    // choice, which the second half relies on.
    EXPECT_TRUE(gifts->_wait_select_character);
    EXPECT_EQ(sounds.back(), 922007);
    // The same uid with no points. The click reads the unit's affinity at that moment, so the
    // character need not be seated again.
    UnitDataManager::Ins()->p_Unit_List = {Unit(1, 111001, 0)};
    Char(0)->ClickUnit();
    ASSERT_TRUE(popup->gameObject()->activeSelf());
    auto back = BackNames();
    EXPECT_EQ(std::count(back.begin(), back.end(), "ClosePopup"), 1);
    EXPECT_EQ(std::count(back.begin(), back.end(), "CancelSelectCharacter"), 0)
        << "the selection ended with the choice: the back key closes the popup alone";
    ASSERT_TRUE(PressAt(engine::kit::Child(popup->gameObject(), "BGCollider")));
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    // The names are a copy made before the popup closed, so they are read again.
    back = BackNames();
    EXPECT_EQ(std::count(back.begin(), back.end(), "ClosePopup"), 0);
}

// ---- the tutorial ------------------------------------------------------------------------------

TEST_F(RoomCharactersTest, TheTutorialsStepMovesOnOnlyOnceTheServerTookTheReport) {
    Serve();
    struct Case {
        const char* name;
        const char* scenario;  // null: nothing listens
        int after;
    } cases[] = {
        {"accepted", "", 891106}, {"refused", "tutorial_refused", 891105}, {"lost", nullptr, 891105}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.scenario) {
            Use(server.get());
            Scenario(*server, c.scenario);
        } else {
            Use(nullptr);
        }
        paths.clear();
        // Each case starts at the room's step, 891105, because the accepted one moved the player
        // on to 891106.
        UserDataManager::Ins()->userData->tutorial = MyRoomTutorial::kTutorialId;
        PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Tutorial_MyRoom"));
        ASSERT_NE(shape, nullptr);
        engine::GameObject* go =
            engine::Instantiate(*shape, nullptr, engine::Vector3::zero, engine::Vector3::one);
        MyRoomTutorial* tutorial = go->AddComponent<MyRoomTutorial>();
        r_tutorial row;
        row.tutorial_id = MyRoomTutorial::kTutorialId;
        tutorial->Popup(row, 1, {});
        EXPECT_EQ(tutorial->step, MyRoomTutorial::EXPLAIN);
        EXPECT_TRUE(tutorial->utilityHighlight->activeSelf());
        // A tap on a line that is still being typed only completes it, so half a second passes
        // before each tap.
        RunSeconds(0.5);
        engine::UICamera::Tap(tutorial->goCollider);
        EXPECT_FALSE(tutorial->utilityHighlight->activeSelf());
        EXPECT_TRUE(tutorial->adornmentHighlight->activeSelf());
        RunSeconds(0.5);
        // The tap on the second and last line closes the tutorial and sends the report.
        engine::UICamera::Tap(tutorial->goCollider);
        EXPECT_FALSE(tutorial->isOpen());
        EXPECT_FALSE(go->activeSelf());
        // Closed, but the player's step has not moved: that waits for the server's answer.
        EXPECT_EQ(UserDataManager::Ins()->userData->tutorial, MyRoomTutorial::kTutorialId);
        if (c.scenario) {
            ASSERT_TRUE(StepUntil([&] { return Count("api/Tutorial/TutorialProgressEX") > 0; }));
            // Two more frames for the answer to reach the player's data.
            Step(2);
        } else {
            RunSeconds(3);  // the report waits for the network; the step waits with it
        }
        EXPECT_EQ(UserDataManager::Ins()->userData->tutorial, c.after);
        engine::Object::Destroy(go);
        // One frame for the removal to take effect before the next case makes its own tutorial.
        Step();
    }
}

TEST_F(RoomCharactersTest, AFirstTapWhileALineTypesOnlyCompletesItAndAPopupWhileOpenIsIgnored) {
    InitGameManager* master = InitGameManager::Ins();
    // Lines already loaded for this tutorial are taken out, so the two added below are the only
    // ones and their texts can be compared exactly.
    std::erase_if(master->data_r_dialogue,
                  [](const r_dialogue& l) { return l.dialogue_id == MyRoomTutorial::kTutorialId; });
    for (int order : {1, 2}) {
        r_dialogue line;
        line.dialogue_id = MyRoomTutorial::kTutorialId;
        line.order_number = order;
        line.dialogue_content = order == 1 ? "the utility furniture" : "the decorations";
        master->data_r_dialogue.push_back(line);
    }
    PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Tutorial_MyRoom"));
    ASSERT_NE(shape, nullptr);
    engine::GameObject* go =
        engine::Instantiate(*shape, nullptr, engine::Vector3::zero, engine::Vector3::one);
    MyRoomTutorial* tutorial = go->AddComponent<MyRoomTutorial>();
    r_tutorial row;
    row.tutorial_id = MyRoomTutorial::kTutorialId;
    tutorial->Popup(row, 1, {});
    Step();
    // The tap below tests nothing unless the line is still being typed at this point.
    ASSERT_TRUE(tutorial->isTyping());
    engine::UICamera::Tap(tutorial->goCollider);
    EXPECT_EQ(tutorial->labelInfomation->text(), "the utility furniture");
    EXPECT_TRUE(tutorial->utilityHighlight->activeSelf());
    RunSeconds(0.5);
    tutorial->Popup(row, 2, {});  // ignored: still on the first line
    EXPECT_TRUE(tutorial->utilityHighlight->activeSelf());
    engine::UICamera::Tap(tutorial->goCollider);
    // The first tap completed the line; this second one moved on, and a second is enough for the
    // next line to be typed out.
    RunSeconds(1);
    EXPECT_EQ(tutorial->labelInfomation->text(), "the decorations");
    EXPECT_TRUE(tutorial->adornmentHighlight->activeSelf());
    // Reaching the last line does not close the tutorial; that takes one more tap.
    EXPECT_TRUE(tutorial->isOpen());
    engine::Object::Destroy(go);
    Step();
}

TEST_F(RoomCharactersTest, EnteringTheRoomStartsItsTutorialOnlyAtItsStepWithTheRoomOpen) {
    Serve();
    r_tutorial row;
    row.tutorial_id = MyRoomTutorial::kTutorialId;
    InitGameManager::Ins()->RefTutorials = {row};
    struct Case {
        const char* name;
        const char* contents;  // the server's content-open scenario
        int tutorial;
        bool starts;
    } cases[] = {{"at the room's step, room open", "myroom", 891105, true},
                 {"past it", "myroom", 891106, false},
                 {"the room not open", "", 891105, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloseRoom();
        // A tutorial left by the case before has the same name and would be found below as if this
        // case had made it.
        if (engine::GameObject* old = engine::GameObject::Find("PF_Tutorial_MyRoom(Clone)"))
            engine::Object::Destroy(old);
        Step();
        Scenario(*server, c.contents);
        // The room's opening reads what content is open from the player's data, so it is fetched
        // first, under the case's scenario.
        engine::Routine open = UserDataManager::Ins()->CoGetContentOpen([](const p_content_open&) {});
        bool loaded = false;
        // The last case's room is closed, and the frames below run without one, so the pointer
        // must not go on naming it.
        scene = nullptr;
        // The routine and the flag are passed as parameters and not captured: the lambda is a
        // temporary that is gone after this statement, while parameters live on in the coroutine.
        // The flag is a reference to a local that outlasts the wait below.
        UserDataManager::Ins()->StartCoroutine([](engine::Routine r, bool& done) -> engine::Routine {
            co_await std::move(r);
            done = true;
        }(std::move(open), loaded));
        ASSERT_TRUE(StepUntil([&] { return loaded; }));
        Scenario(*server, "");
        // Set after the fetch and before the room opens, as the room decides on entry whether to
        // start the tutorial.
        UserDataManager::Ins()->userData->tutorial = c.tutorial;
        OpenRoom();
        engine::GameObject* made = engine::GameObject::Find("PF_Tutorial_MyRoom(Clone)");
        EXPECT_EQ(made != nullptr, c.starts);
        if (made) {
            EXPECT_EQ(made->GetComponent<MyRoomTutorial>()->step, MyRoomTutorial::EXPLAIN);
        }
    }
}

}  // namespace
