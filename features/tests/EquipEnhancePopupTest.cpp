// The enhancement popup that the bag's select popup opens: the preview of a choice of materials,
// the checks before a request, and the result of each road of the server.
#include "features/tests/InventoryScreenFixture.h"
#include "units/equip/PF_EquipEnhancePopup_Ctr.h"
#include "units/equip/PF_EquipSelectPopup_Ctr.h"

namespace {

p_equip Piece(int uid, int level, int exp) {
    p_equip piece;
    piece.equip_uid = uid;
    piece.player_uid = 55;
    piece.tier = 1;
    piece.rare = 1;
    piece.parts = 1;
    piece.tag = 1;
    piece.enhance_lv = level;
    piece.enhance_exp = exp;
    piece.basic_option = {1001, 0, 0};
    piece.basic_option_value = {20, 0, 0};
    return piece;
}

p_main_inventory_item Owned(int id, int amount) {
    p_main_inventory_item row;
    row.item_id = id;
    row.amound = amount;
    return row;
}

class EquipEnhancePopupTest : public inventory_test::InventoryScreenFixture {
protected:
    void SetUp() override {
        InventoryScreenFixture::SetUp();
        InitGameManager* holder = InitGameManager::Ins();
        r_equip_grow grow;
        grow.tier = 1;
        grow.parts = 1;
        grow.rare = 1;
        for (size_t k = 0; k < grow.enhance_exps.size(); ++k) grow.enhance_exps[k] = 100 * static_cast<int>(k + 1);
        grow.enhance_cost = 2;
        holder->data_r_equip_grow_list = {grow};
        r_equip_option option;
        option.option_id = 1001;
        option.tier = 1;
        option.rare = 1;
        for (size_t k = 0; k < option.basic_option_lvs.size(); ++k) option.basic_option_lvs[k] = 1.0f + 0.5f * static_cast<float>(k);
        holder->data_r_equip_option_list = {option};
        holder->RefMainInventoryItem.clear();
        for (int i = 0; i < 4; ++i) {
            r_main_inventory_item item;
            item.item_id = 740501 + i;
            item.reinforce_value = 50 * (i + 1);  // 50, 100, 150, 200 points
            holder->RefMainInventoryItem.push_back(item);
        }
        users->userData->luna = 100000;
        inventory->data_p_equip_list = {Piece(7001, 0, 0)};
        inventory->data_p_main_inventory_item_list = {Owned(740501, 3), Owned(740504, 20)};
        EquipBagCtr* bag = ShownBag(MakeScreen());
        ASSERT_NE(bag, nullptr);
        auto* select = engine::FindChildComponent<PF_EquipSelectPopup_Ctr>(bag->gameObject(), "EquipSelectPopup");
        popup = engine::FindChildComponent<PF_EquipEnhancePopup_Ctr>(bag->gameObject(), "EquipEnhancePopup");
        ASSERT_TRUE(select && popup);
        bag->OnCellClick(0);
        select->ClickEnhanceBtn();
        ASSERT_TRUE(popup->gameObject()->activeSelf()) << "the select popup hands the piece to the enhancement";
        EXPECT_FALSE(select->gameObject()->activeSelf());
    }
    std::string Text(const char* path) { return LabelText(popup, path); }

    PF_EquipEnhancePopup_Ctr* popup = nullptr;
};

TEST_F(EquipEnhancePopupTest, TheChoicePreviewsLevelExperienceAndCost) {
    EXPECT_EQ(Text("PopupBG/ExpTxt"), "[41b9a8][0860ff]0[0b0b0e]/100") << "level 0: exp over the first step";
    const struct {
        int slot, delta;
        int level, exp;
        const char* text;
    } steps[] = {
        {0, 1, 0, 50, "[41b9a8][0860ff]50[0b0b0e]/100"},
        {0, 5, 1, 150, "[41b9a8][0860ff]50[0b0b0e]/100"},  // at most the three owned
        {3, 1, 3, 350, "[41b9a8][0860ff]50[0b0b0e]/100"},
        {3, 19, 20, 2000, "[41b9a8][0860ff]100[0b0b0e]/100"},  // the surplus past level 20 is dropped
        {3, -20, 1, 150, "[41b9a8][0860ff]50[0b0b0e]/100"},
    };
    for (const auto& s : steps) {
        popup->ChangeCount(s.slot, s.delta);
        EXPECT_EQ(popup->previewEquip().enhance_lv, s.level) << s.exp;
        EXPECT_EQ(popup->previewEquip().enhance_exp, s.exp);
        EXPECT_EQ(Text("PopupBG/ExpTxt"), s.text) << s.exp;
        EXPECT_EQ(popup->Cost(), 2 * s.exp);
    }
    EXPECT_EQ(Text("PopupBG/MainStat/After"), "30") << "20 at level 1's 1.5";
    EXPECT_EQ(Text("PopupBG/CostTxt"), "[ffffff]300");
    UserDataManager::Ins()->userData->luna = 299;
    popup->OnClickCancel();
    popup->ChangeCount(0, 3);
    EXPECT_EQ(Text("PopupBG/CostTxt"), "[ff0000]300");
}

TEST_F(EquipEnhancePopupTest, NothingIsSentWithoutMaterialsOrGold) {
    popup->ClickEnhance();
    EXPECT_EQ(messages, std::vector<std::string>{"NONE_SELECTED_MATERIAL"});
    UserDataManager::Ins()->userData->luna = 10;
    popup->ChangeCount(0, 1);
    popup->ClickEnhance();
    EXPECT_EQ(messages.back(), "CARDINVEN_ENHANCE_ERROR_3");
    EXPECT_FALSE(popup->isEnhancing());
}

TEST_F(EquipEnhancePopupTest, TheResultShowsWhatTheServerReturned) {
    boot_test::DevServerProcess server;
    Use(&server);
    popup->ChangeCount(3, 2);  // a preview of level 4: the server makes it level 3
    popup->ChangeCount(0, 1);  // 450 points: level 4
    ASSERT_EQ(popup->previewEquip().enhance_lv, 4);
    popup->ClickEnhance();
    popup->ClickEnhance();  // a second press while the request runs sends nothing
    ASSERT_TRUE(StepUntil([&] { return popup->targetEquip().enhance_lv == 3; }));
    EXPECT_EQ(inventory->FindEquip(7001)->enhance_lv, 3);
    RunSeconds(2.0);
    EXPECT_TRUE(engine::FindChild(popup->gameObject(), "CompletePopup")->activeSelf()) << "the level rose";
    EXPECT_EQ(Text("CompletePopup/PrevLv"), "0");
    EXPECT_EQ(Text("CompletePopup/NextLv"), "3") << "the returned level, not the previewed one";
    EXPECT_EQ(Text("CompletePopup/NextOption"), "50") << "20 at level 3's 2.5";
    EXPECT_EQ(popup->newSubOptions(), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(popup->selectedCount(3), 0) << "rebuilt with the returned piece";
    EXPECT_TRUE(messages.empty());
}

TEST_F(EquipEnhancePopupTest, RefusedLostAndShortRepliesChangeNothing) {
    boot_test::DevServerProcess refused({"--scenario", "error"});
    boot_test::DevServerProcess lack({"--scenario", "enhance_lack"});
    const struct {
        const char* road;
        const boot_test::DevServerProcess* server;
        std::vector<std::string> messages;
    } roads[] = {
        {"refused", &refused, {"erorr", "ERROR"}},
        {"lost", nullptr, {"ERROR"}},
        {"short of materials", &lack, {"CARDINVEN_ENHANCE_ERROR_3"}},
    };
    for (const auto& road : roads) {
        messages.clear();
        Use(road.server);
        popup->OnClickCancel();
        popup->ChangeCount(0, 1);
        popup->ClickEnhance();
        ASSERT_TRUE(StepUntil([&] { return !popup->isEnhancing() && !messages.empty(); })) << road.road;
        EXPECT_EQ(messages, road.messages) << road.road;
        EXPECT_EQ(inventory->FindEquip(7001)->enhance_lv, 0) << road.road;
        EXPECT_EQ(popup->selectedCount(0), 1) << road.road << ": the choice stays";
    }
}

}  // namespace
