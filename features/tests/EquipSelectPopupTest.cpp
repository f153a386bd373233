// The select popup that a tap on a bag piece opens: what it shows, its set without a borrowed id,
// and the lock on each road of the server.
#include <algorithm>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "features/tests/InventoryScreenFixture.h"
#include "units/equip/PF_EquipSelectPopup_Ctr.h"

namespace {

// Tier 1 and rarity 1 match the option rows made in SetUp. The piece has one sub option at level 1
// and no wearer or enchantment, which the expected texts depend on.
p_equip Piece(int uid, int set) {
    p_equip piece;
    piece.equip_uid = uid;
    piece.player_uid = 55;
    piece.equip_name = "blade";
    piece.tier = 1;
    piece.rare = 1;
    piece.parts = 1;
    piece.tag = 1;
    piece.basic_option = {1001, 0, 0};
    piece.basic_option_value = {20, 0, 0};
    piece.sub_option = {1004, 0, 0};
    piece.sub_option_lv = {1, 0, 0};
    piece.set_option = set;
    return piece;
}

class EquipSelectPopupTest : public inventory_test::InventoryScreenFixture {
  protected:
    void SetUp() override {
        InventoryScreenFixture::SetUp();
        InitGameManager* holder = InitGameManager::Ins();
        r_equip_option option;
        option.option_id = 1001;
        option.tier = 1;
        option.rare = 1;
        option.basic_option_lvs.fill(1.0f);
        // Copied from the first row to keep the same tier and rarity; only the id and the sub
        // option numbers differ. The values 4 and 1, with the piece's sub option level of 1, come
        // out as "(+5)".
        r_equip_option speed = option;
        speed.option_id = 1004;
        speed.sub_option_value = 4;
        speed.sub_option_enhance = 1;
        holder->data_r_equip_option_list = {option, speed};
        r_equip_set set;
        set.set_id = 113;
        set.set_name = "Gale";
        // This is the second number of the count shown in the popup, "(0/2)".
        set.condition = 2;
        set.option_name = "speed up";
        holder->data_r_equip_set_list = {set};
        screen = MakeScreen();
        ASSERT_NE(screen, nullptr);
    }
    std::string Text(const char* path) { return TextAt(popup, std::string("PopupBG/SelectedItem/") + path); }
    // Returns void because the ASSERT macros need it. A failed ASSERT leaves only this helper, not
    // the calling test.
    void Open(std::vector<p_equip> pieces) {
        inventory->data_p_equip_list = std::move(pieces);
        EquipBagCtr* bag = ShownBag(screen);
        ASSERT_NE(bag, nullptr);
        // The bag wakes with its first showing and makes its select popup then.
        popup = engine::kit::Widget<PF_EquipSelectPopup_Ctr>(bag->gameObject(), "EquipSelectPopup");
        ASSERT_NE(popup, nullptr);
        // Cell 0 holds the first listed piece, and the tests here list just one.
        bag->OnCellClick(0);
        ASSERT_TRUE(popup->gameObject()->activeSelf());
    }

    MainInventoryCtr* screen = nullptr;
    PF_EquipSelectPopup_Ctr* popup = nullptr;
};

TEST_F(EquipSelectPopupTest, ATappedPieceShowsItsStatsAndSet) {
    Open({Piece(1, 113)});
    EXPECT_EQ(Text("Name"), "blade");
    EXPECT_EQ(Text("Equip_Option/MainStat_Txt"), "20");
    EXPECT_EQ(Text("Equip_Option/SubStat_Txt_1"), "[3EDFB0](+5)");
    // An empty slot is not hidden in this popup: it prints the text for a missing sub option in
    // its own colour.
    EXPECT_EQ(Text("Equip_Option/SubStat_Title_2"), "[888aa6]NOT_SUBOPTION");
    EXPECT_EQ(Text("Equip_Option/SetOption_Title"), "SET") << "the text of SET with its mark replaced";
    EXPECT_EQ(Text("Equip_Option/SetOption_Count"), "(0/2)") << "nobody wears it";
    EXPECT_EQ(Text("Equip_Option/SetOption_Txt"), "speed up");
    EXPECT_EQ(Text("Enchant_Option/Txt"), "NONE");
}

TEST_F(EquipSelectPopupTest, APieceOfNoKnownSetShowsNoneAndKeepsItsId) {
    Open({Piece(1, 0)});
    EXPECT_EQ(Text("Equip_Option/SetOption_Title"), "NONE");
    EXPECT_EQ(Text("Equip_Option/SetOption_Count"), "");
    // Read back from the inventory after the popup has drawn, since showing a piece must not alter
    // the record that others read.
    EXPECT_EQ(inventory->FindEquip(1)->set_option, 0) << "no set 111 written into the shared record";
}

// Runs three roads: accepted, refused and no server at all. The popup has to stay open on each,
// and only the accepted one may change the record.
TEST_F(EquipSelectPopupTest, TheLockOnEachRoad) {
    boot_test::DevServerProcess server;
    boot_test::DevServerProcess refused({"--scenario", "error"});
    const struct {
        const char* road;
        const boot_test::DevServerProcess* server;
        int lock;
        std::vector<std::string> messages;
    } roads[] = {
        {"accepted", &server, 1, {}},
        {"refused", &refused, 0, {"error"}},
        {"lost", nullptr, 0, {"NETWORK_ERROR"}},
    };
    for (const auto& road : roads) {
        messages.clear();
        Use(road.server);
        // Opening again with a new unlocked piece resets the record, so the lock from the accepted
        // road is gone before the next one starts.
        Open({Piece(7002, 113)});  // a piece of the server's player, unlocked
        popup->OnLockClick();
        // Either sign ends the wait, because success brings no message and failure leaves the lock
        // at 0.
        ASSERT_TRUE(StepUntil([&] { return !messages.empty() || inventory->FindEquip(7002)->is_lock == 1; }))
            << road.road;
        EXPECT_EQ(inventory->FindEquip(7002)->is_lock, road.lock) << road.road;
        EXPECT_EQ(messages, road.messages) << road.road;
        EXPECT_TRUE(popup->gameObject()->activeSelf()) << road.road;
    }
}

// The popup unfolds as it opens and folds before it goes; a second touch on the background while it
// folds closes nothing more, and the back key no longer names it.
TEST_F(EquipSelectPopupTest, ThePopupOpensAndClosesWithItsAnimation) {
    // The popup's effects are the popup manager's.
    SceneManager* scenes = SceneManager::Ins();
    // Has to exist before the popup opens, or there would be nothing to run the unfolding.
    PopUpManager::Instance();
    Open({Piece(1, 113)});
    engine::Transform* window = engine::kit::Child(popup->gameObject(), "PopupBG")->transform();
    // Checked without a step after the tap, while the window is still near the start of its
    // unfolding.
    EXPECT_LT(window->localScale().y, 0.5f) << "the window starts folded";
    RunSeconds(0.5);
    EXPECT_EQ(window->localScale(), engine::Vector3::one);
    // Counts afresh on each call, so the same lambda shows the back action being listed on opening
    // and dropped on closing.
    const auto listed = [scenes] {
        return std::count_if(scenes->BackButtonList.begin(), scenes->BackButtonList.end(),
                             [](const BackAction& a) { return a.name == "ClosePopupEffect"; });
    };
    EXPECT_EQ(listed(), 1);
    engine::GameObject* dark = engine::kit::Child(popup->gameObject(), "BlackBG");
    engine::UIEventListener::Get(dark)->onClick(dark);
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "still folding";
    // The back action goes with the first touch, before the fold has finished, so the back key
    // cannot close the popup a second time.
    EXPECT_EQ(listed(), 0);
    engine::UIEventListener::Get(dark)->onClick(dark);
    RunSeconds(0.5);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    // Opened again, it unfolds again.
    EquipBagCtr* bag = ShownBag(screen);
    // The fold must not leave its scale behind, and nothing left over from the two touches may
    // close the popup again; the last two checks cover these.
    bag->OnCellClick(0);
    ASSERT_TRUE(popup->gameObject()->activeSelf());
    RunSeconds(0.5);
    EXPECT_EQ(window->localScale(), engine::Vector3::one);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
}

}  // namespace
