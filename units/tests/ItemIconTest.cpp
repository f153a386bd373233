// The item icon: frames by rarity, marks and their limits, the wearer's face, items, and the lock
// toggle on each road of the server.
#include <gtest/gtest.h>

#include "app/scene/SceneManager.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "data/InitGameManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Http.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"
#include "units/equip/PF_EquipCtr.h"
#include "units/equip/PF_ItemCtr.h"
#include "units/tests/UnitTestSupport.h"

namespace {

using engine::GameObject;

// Makes a piece that always has uid 7001 and tag 1. The lock tests put a copy of it in the held
// list, so the icon's piece and the inventory's piece are matched by that uid.
p_equip Piece(int rare, int parts, int tier = 1) {
    p_equip piece;
    piece.equip_uid = 7001;
    piece.rare = rare;
    piece.parts = parts;
    piece.tier = tier;
    piece.tag = 1;
    return piece;
}

// Each test starts with one fresh icon over an object tree built by hand. The tests then fill the
// icon through its own methods and read the result back from the sprites, labels and active flags
// of that tree.
class ItemIconTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* root = GameObject::Create("PF_Item");
        root->AddComponent<engine::UISprite>();
        auto child = [](GameObject* parent, const char* name) {
            return GameObject::Create(name, parent->transform());
        };
        // The child names are what the tests look up by path, as in "Tier/Label" or
        // "EquipUnit/Sprite", so a name changed here has to change in those paths too.
        child(root, "Sprite")->AddComponent<engine::UISprite>();
        child(root, "EnhanceLabel")->AddComponent<engine::UILabel>();
        child(root, "Label")->AddComponent<engine::UILabel>();
        child(root, "Check");
        child(child(root, "Tier"), "Label")->AddComponent<engine::UILabel>();
        GameObject* lock = child(root, "lock");
        lock->AddComponent<engine::UISprite>();
        child(lock, "Sprite")->AddComponent<engine::UISprite>();
        child(child(root, "EquipUnit"), "Sprite")->AddComponent<engine::UISprite>();
        child(root, "SetIcon")->AddComponent<engine::UISprite>();
        for (const char* mark : {"Slot", "SpIcon", "White_Spr", "SelectedEdge", "New_Icon"})
            child(root, mark);
        // The component is added after the children, so the whole tree is there by the time it
        // looks any of them up.
        icon = root->AddComponent<PF_ItemCtr>();
    }
    void TearDown() override {
        // Requests still on their way are dropped before the base class takes the engine down,
        // because their callbacks may refer to objects of the test that is ending.
        engine::HttpClient::Ins().AbortAll();
        EngineFixture::TearDown();
    }
    // The frame is the sprite on the icon's own object, not the one on the child named "Sprite".
    std::string FrameName() { return icon->GetComponent<engine::UISprite>()->spriteName(); }
    std::string Text(const char* path) { return TextAt(icon->gameObject(), path); }
    bool Shown(const char* path) { return engine::kit::Child(icon->gameObject(), path)->activeSelf(); }

    PF_ItemCtr* icon = nullptr;
};

// Rarity 7 lies above the named frames and falls back differently by kind: an ordinary piece (7/1)
// gets the ur frame, as rarity 5 does, while a special one (7/10) gets the ssr frame.
TEST_F(ItemIconTest, FramesByRarity) {
    const struct {
        int rare, parts;
        bool special;
        const char* frame;
    } cases[] = {{1, 1, false, "equipment_frame_n"},    {4, 1, false, "equipment_frame_ssr"},
                 {5, 1, false, "equipment_frame_ur"},   {7, 1, false, "equipment_frame_ur"},
                 {4, 9, true, "s_equipment_frame_ssr"}, {5, 8, true, "s_equipment_frame_ur"},
                 {7, 10, true, "s_equipment_frame_ssr"}};
    for (const auto& c : cases) {
        const p_equip piece = Piece(c.rare, c.parts);
        if (c.special) {
            // Special parts go straight to SetImg and ordinary ones through Item_p_equip, so the
            // table covers both ways of setting the frame.
            icon->SetImg(piece);
        } else {
            icon->Item_p_equip(&piece, nullptr, nullptr);
        }
        EXPECT_EQ(FrameName(), c.frame) << c.rare << "/" << c.parts;
    }
    // This goes on from the icon as the loop left it. The last case, 7/10, set
    // s_equipment_frame_ssr, and a row of rarity 2 with parts 9 must not replace it. Adding or
    // moving a case at the end of the table changes the name expected here.
    r_equip row;
    row.rare = 2;
    row.parts = 9;
    row.tier = 3;
    icon->Item_r_equip(&row);
    EXPECT_EQ(FrameName(), "s_equipment_frame_ssr") << "a special master row keeps the frame it had";
    // The tier is still taken from the row, although the frame is not.
    EXPECT_EQ(Text("Tier/Label"), "T3");
}

// The equipment list's cells take the item frames, and keep theirs for a rarity outside them.
TEST(EquipCellFrames, AreTheItemFramesAndNoneOutsideTheirRarities) {
    // The index is the rarity. 0 and 6 are asked as well because they are the neighbours just
    // outside 1 to 5. EXPECT_STREQ compares characters, not pointers, so it does not matter where
    // FrameOf keeps its names.
    const char* const expected[] = {"",
                                    "equipment_frame_n",
                                    "equipment_frame_r",
                                    "equipment_frame_sr",
                                    "equipment_frame_ssr",
                                    "equipment_frame_ur",
                                    ""};
    for (int rare = 0; rare <= 6; ++rare)
        EXPECT_STREQ(PF_EquipCtr::FrameOf(rare), expected[rare]) << rare;
}

TEST_F(ItemIconTest, MarksAndTheirLimits) {
    p_equip piece = Piece(1, 1, 0);
    icon->Item_p_equip(&piece, nullptr, nullptr);
    EXPECT_FALSE(Shown("Tier")) << "tier 0 hides the mark";
    // Called directly, SetTier writes its text for 0 too. Only the label is checked here, not
    // whether the mark shows again.
    icon->SetTier(0);
    EXPECT_EQ(Text("Tier/Label"), "T0");
    // For parts 1 the limit is pinned exactly: 20 is written and 21 is not. For parts 8 the table
    // only places it between 21 and 25, since 21 is written and 26 is not.
    const struct {
        int parts, level;
        bool changed;
    } levels[] = {{1, 20, true}, {1, 21, false}, {8, 21, true}, {8, 26, false}};
    for (const auto& l : levels) {
        piece = Piece(1, l.parts);
        icon->Item_p_equip(&piece, nullptr, nullptr);
        icon->SetEnhance(l.level);
        // The comparison is turned into a bool so that one line serves both outcomes. Over the
        // limit the label must not read, say, "+21"; what it reads instead is left open.
        EXPECT_EQ(Text("EnhanceLabel") == "+" + std::to_string(l.level), l.changed)
            << l.parts << "/" << l.level;
    }
    const std::vector<p_equip> selected = {piece};
    // The list holds a copy of the piece, so the tick cannot depend on both being the same object.
    icon->Item_p_equip(&piece, &selected, nullptr);
    EXPECT_TRUE(Shown("Check"));
}

TEST_F(ItemIconTest, AWornPieceShowsItsWearersFace) {
    // The face is reached in two steps: the piece's equip_unit, 5001, names a unit in p_Unit_List,
    // and the 123 that unit's row was made with begins the sprite's name. The unit must be listed
    // before the icon is filled.
    UnitDataManager* units = UnitDataManager::Ins();
    p_unit wearer(rows::Row(unittest::UnitRow(5001, 123), "p_unit"));
    wearer.link = 1;
    units->p_Unit_List = {wearer};
    p_equip piece = Piece(1, 1);
    piece.equip_unit = 5001;
    icon->Item_p_equip(&piece, nullptr, nullptr);
    EXPECT_TRUE(Shown("EquipUnit"));
    EXPECT_EQ(engine::kit::Widget<engine::UISprite>(icon->gameObject(), "EquipUnit/Sprite")->spriteName(),
              "123_K_L");
}

TEST_F(ItemIconTest, ItemsTakeTheirEnchantmentsFrameAndTheirCount) {
    // The frame comes from the enchant row whose enchant_id equals the item's id. 97001 is listed
    // with rarity 3, hence equipment_frame_sr.
    r_enchant enchant;
    enchant.enchant_id = 97001;
    enchant.rare = 3;
    InitGameManager::Ins()->data_r_enchant_list = {enchant};
    p_main_inventory_item row;
    row.item_id = 97001;
    row.amound = 12;
    icon->Item_p_main_inventory_item(row);
    EXPECT_EQ(FrameName(), "equipment_frame_sr");
    EXPECT_EQ(Text("Label"), "12");
    // No enchant row has this id. Refilling the same icon also shows that the sr frame of the
    // previous item is not carried over.
    row.item_id = 20001;
    icon->Item_p_main_inventory_item(row);
    EXPECT_EQ(FrameName(), "reward_frame1");
}

// A master row's icon given actions: a tap sounds 922001 and runs the click action; a press held a
// second runs the long-press action once with the row and the frame, a shorter one only the release.
TEST_F(ItemIconTest, AMasterRowsIconTellsATapAHoldAndARelease) {
    std::vector<int> sounds;
    SceneManager::Ins()->hooks.playSfx = [&sounds](int id, float) { sounds.push_back(id); };
    r_equip row;
    row.origin_id = 5004;
    row.rare = 4;
    row.parts = 1;
    std::vector<std::string> told;
    icon->Item_r_equip(
        &row,
        [&told, this](const r_equip& r, engine::UISprite* frame) {
            told.push_back("long " + std::to_string(r.origin_id) +
                           (frame == icon->GetComponent<engine::UISprite>() ? " frame" : " other"));
        },
        [&told] { told.push_back("release"); },
        [&told](const r_equip& r) { told.push_back("click " + std::to_string(r.origin_id)); });
    GameObject* go = icon->gameObject();
    engine::UIEventListener* listener = engine::UIEventListener::Get(go);
    listener->onClick(go);
    EXPECT_EQ(sounds, std::vector<int>{922001});
    EXPECT_EQ(told, std::vector<std::string>{"click 5004"});

    struct Case {
        double held;
        std::vector<std::string> told;
    };
    // The times stand on both sides of the one-second threshold: 0.9 is too short, 1.0 already
    // counts, and 2.5 would show a long press that ran a second time.
    for (const Case& c : {Case{0.9, {"release"}}, Case{1.0, {"long 5004 frame", "release"}},
                          Case{2.5, {"long 5004 frame", "release"}}}) {
        SCOPED_TRACE(c.held);
        told.clear();
        listener->onPress(go, true);
        RunSeconds(c.held);
        listener->onPress(go, false);
        // The frames run on after the release for longer than the threshold. A hold timer that the
        // 0.9 s press had left running would fire in this time and add a late "long" entry.
        RunSeconds(1.5);
        EXPECT_EQ(told, c.told);
    }
    // Filled again without actions, the icon keeps the ones it had.
    icon->Item_r_equip(&row);
    told.clear();
    listener->onClick(go);
    EXPECT_EQ(told, std::vector<std::string>{"click 5004"});
    // The hook refers to the local list of sounds, so it is emptied before that list goes out of
    // scope.
    SceneManager::Ins()->hooks.playSfx = {};
}

TEST_F(ItemIconTest, TheSelectedEdgeFollowsTheShownPiecesTick) {
    struct Case {
        bool piece, ticked, edge;
    };
    // In the third case the ticked piece is made but a master item is shown in its place, so the
    // tick must not count.
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(std::to_string(c.piece) + std::to_string(c.ticked));
        p_equip piece = Piece(1, 1);
        piece.is_selected = c.ticked;
        r_main_inventory_item item;
        item.item_id = 20001;
        if (c.piece)
            icon->Item_p_equip(&piece, nullptr, nullptr);
        else
            icon->Item_r_main_inventory_item(&item);
        // The edge is first forced on; the call without an argument then has to work it out from
        // what is shown. Without the first call, an edge that was simply never shown would pass
        // the two false cases.
        icon->SetSelectedEdge(true);
        icon->SetSelectedEdge();
        EXPECT_EQ(Shown("SelectedEdge"), c.edge);
    }
}

// The first lookup hides the marks and clears the enhancement text, once; a text put in the count label
// stays as written.
TEST_F(ItemIconTest, TheFirstLookupHidesTheMarksOnceAndAnAmountIsWrittenAsGiven) {
    engine::kit::SetLabel(icon->gameObject(), "EnhanceLabel", "+9");
    // This is the first call made on the icon, so it sets off the lookup. The "+9" was written
    // past the icon beforehand to give the lookup something to clear.
    icon->DisplayEntryMark(true);
    for (const char* mark :
         {"Slot", "lock", "Tier", "SpIcon", "White_Spr", "SelectedEdge", "EquipUnit", "New_Icon", "SetIcon"})
        EXPECT_FALSE(Shown(mark)) << mark;
    EXPECT_EQ(Text("EnhanceLabel"), "");
    icon->SetNewIcon(true);
    // Another call on the icon after the mark is shown: a second lookup would hide the mark again.
    icon->SetLockBtn();
    EXPECT_TRUE(Shown("New_Icon")) << "looked up once only";
    icon->SetTmpAmound("3/10");
    EXPECT_EQ(Text("Label"), "3/10");
}

// The pop: the white flash shows again and the icon swells to 1.1 times its scale in 0.05 s, twice
// there and back, ending as it started.
TEST_F(ItemIconTest, ThePopSwellsTheIconAndRestartsTheFlash) {
    // A starting scale of 2 tells a relative swell from an absolute one: 2 times 1.1 is 2.2, where
    // a fixed target would give 1.1.
    icon->transform()->SetLocalScale({2, 2, 2});
    icon->ItemEffect();
    EXPECT_TRUE(Shown("White_Spr"));
    RunSeconds(0.05);
    EXPECT_NEAR(icon->transform()->localScale().x, 2.2f, 1e-3f);
    RunSeconds(0.05);
    EXPECT_NEAR(icon->transform()->localScale().x, 2.0f, 1e-3f);
}

// An exchange offer shows its amount at 31 in a 170 by 40 label; an item the master data does not hold
// leaves the picture as it was.
TEST_F(ItemIconTest, AnExchangeOfferShowsItsAmount) {
    r_main_inventory_item item;
    item.item_id = 20001;
    // The offer carries only an id and an amount; the item itself is looked up by that id in this
    // list, so it has to be filled first.
    InitGameManager::Ins()->RefMainInventoryItem = {item};
    r_exchange offer;
    offer.item_id = 20001;
    offer.item_amount = 4;
    icon->Item_Event_860010_Item(&offer);
    auto* label = engine::kit::Widget<engine::UILabel>(icon->gameObject(), "Label");
    EXPECT_EQ(label->text(), "4");
    EXPECT_EQ(label->fontSize(), 31);
    EXPECT_EQ(label->width(), 170);
    EXPECT_EQ(label->height(), 40);
    EXPECT_EQ(FrameName(), "reward_frame1");
    // The frame is overwritten with a marker name, since a refilled icon would show reward_frame1
    // again and look just like an untouched one.
    icon->GetComponent<engine::UISprite>()->SetSpriteName("before");
    offer.item_id = 20999;
    icon->Item_Event_860010_Item(&offer);
    EXPECT_EQ(FrameName(), "before");
    // A null offer hides the whole icon, which is why this step comes last.
    icon->Item_Event_860010_Item(nullptr);
    EXPECT_FALSE(icon->gameObject()->activeSelf());
}

TEST_F(ItemIconTest, TheLockButtonOnEachRoad) {
    Define::Configure(boot_test::DevConfigPath());
    engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
    // The hooks are shared by the whole process, and the ones set below refer to locals of this
    // test, so the earlier set is kept here and put back at the end.
    const ServerCallHooks saved = ServerCallHooks::Ins();
    ServerCallHooks::Ins() = ServerCallHooks{};
    std::vector<std::string> messages;
    ServerCallHooks::Ins().failure_popup = [&messages](const PopupText& p) { messages.push_back(p.text); };
    // The last read of what a lock whose answer never came may have changed.
    int readsAgain = 0;
    ServerCallHooks::Ins().ended = [&readsAgain](const ServerCall& call, const ServerCallResult&) {
        // The comparison adds 1 for that path and 0 for others. The count is not reset between
        // roads.
        readsAgain += call.path == "api/Equip/Get_p_main_inventory_itemEX";
    };
    boot_test::DevServerProcess server;
    boot_test::DevServerProcess refused({"--scenario", "error"});
    const struct {
        const char* road;
        const boot_test::DevServerProcess* server;
        const char* sprite;
        std::vector<std::string> messages;
    } roads[] = {{"refused", &refused, "equitment_lock", {"POPUP_ERROR"}},
                 {"lost", nullptr, "equitment_lock", {"NETWORK_ERROR"}},
                 {"accepted", &server, "equitment_lock3", {}}};
    InvenDataManager* inventory = InvenDataManager::Ins();
    for (const auto& road : roads) {
        messages.clear();
        Define::Ins().SetWebServerPath(road.server ? road.server->base_url() : "http://127.0.0.1:1/");
        p_equip piece = Piece(1, 1);
        inventory->data_p_equip_list = {piece};
        icon->Item_p_equip(&piece, nullptr, nullptr);
        icon->ViewLock(true);
        icon->ClickLock();
        auto* lock = engine::kit::Widget<engine::UISprite>(icon->gameObject(), "lock");
        // The wait ends on whichever sign comes first: a message on the refused and lost roads,
        // the locked sprite on the accepted one.
        ASSERT_TRUE(StepUntil([&] { return !messages.empty() || lock->spriteName() == "equitment_lock3"; }))
            << road.road;
        // No answer: the player is told at once, and the lock ends once what it may have changed is read.
        if (!road.server) {
            // The next road must not start earlier: a press made while the previous lock is still
            // in progress sends nothing, and the accepted road would then wait in vain.
            ASSERT_TRUE(StepUntil([&] { return readsAgain == 1; })) << road.road;
        }
        EXPECT_EQ(lock->spriteName(), road.sprite) << road.road;
        EXPECT_EQ(messages, road.messages) << road.road;
    }
    ServerCallHooks::Ins() = saved;
    Define::shutdown();
}

// The server turns the lock over on each call: a second press while the first is on its way (its
// answer a second late) sends nothing, so the piece ends locked, not turned back.
TEST_F(ItemIconTest, ASecondLockPressWhileTheFirstIsOnItsWaySendsNothing) {
    Define::Configure(boot_test::DevConfigPath());
    engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
    const ServerCallHooks saved = ServerCallHooks::Ins();
    ServerCallHooks::Ins() = ServerCallHooks{};
    int locks = 0;
    // Calls are counted when they end, not when they are sent, so the count is read only after
    // waiting for the answers.
    ServerCallHooks::Ins().ended = [&locks](const ServerCall& call, const ServerCallResult&) {
        locks += call.path == "api/Equip/EquipLockEX";
    };
    boot_test::DevServerProcess server({"--fault", "slow:api/Equip/EquipLockEX"});
    Define::Ins().SetWebServerPath(server.base_url());
    InvenDataManager* inventory = InvenDataManager::Ins();
    p_equip piece = Piece(1, 1);
    inventory->data_p_equip_list = {piece};
    icon->Item_p_equip(&piece, nullptr, nullptr);
    icon->ViewLock(true);
    icon->ClickLock();
    icon->ClickLock();
    auto* lock = engine::kit::Widget<engine::UISprite>(icon->gameObject(), "lock");
    ASSERT_TRUE(StepUntil([&] { return lock->spriteName() == "equitment_lock3"; }));
    // The slow answer takes about a second, so two more seconds are enough for a wrongly sent
    // second call to end, raise the count and turn the sprite back.
    RunSeconds(2);
    EXPECT_EQ(locks, 1);
    EXPECT_EQ(lock->spriteName(), "equitment_lock3");
    icon->ClickLock();  // the answer is in: the next press turns it back
    ASSERT_TRUE(StepUntil([&] { return lock->spriteName() == "equitment_lock"; }));
    EXPECT_EQ(locks, 2);
    ServerCallHooks::Ins() = saved;
    Define::shutdown();
}

}  // namespace
