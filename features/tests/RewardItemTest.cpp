// The reward widget on its template: counts, equipment rewards with their tier and best droppable
// rarity, unit pieces, owned pieces and the appear effect.
#include <gtest/gtest.h>

#include "app/prefab/PrefabManager.h"
#include "data/InitGameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "features/inventory/RewardItemCtr.h"

namespace {

// Fills one reward widget, made from its prefab template, and reads back its labels, sprites and
// scale. SetUp first puts small equipment, drop chance and piece tables into InitGameManager,
// because the widget looks its ids up there when it is filled. The tests then call Init_RewardItem
// in its three forms: with a RewardItemInfo, with a plain id and count, and with an owned p_equip.
// The forms draw the same id differently, so the form used matters as much as the id.
class RewardItemTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        InitGameManager* holder = InitGameManager::Ins();
        r_equip low;
        low.origin_id = 1100001;
        low.rare = 2;
        low.tier = 1;
        low.parts = 3;
        // Both rows share origin id 1100001, so the widget has to choose between them. Taking the
        // first would show T1 and look up parts 3; the better row gives T2 and parts 5.
        r_equip high = low;
        high.rare = 4;
        high.tier = 2;
        high.parts = 5;
        holder->data_r_equip_list = {low, high};
        r_area_reward_equip_rare_probability chances;
        chances.area_type = 0;
        chances.parts = 5;
        // The chance row matches the better equipment row by parts 5, and rarity 3 is the one
        // chance set. The reward must therefore show an sr sprite, although the equipment row
        // itself has rarity 4.
        chances.rare3 = 10;
        holder->data_r_area_reward_equip_rare_probability = {chances};
        r_piece piece;
        piece.piece_id = 111001;
        holder->RefPiece = {piece};
        PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_RewardItem"));
        ASSERT_TRUE(shape);
        widget = engine::Instantiate(*shape, nullptr)->AddComponent<RewardItemCtr>();
    }
    std::string Count() {
        return engine::kit::Widget<engine::UILabel>(widget->gameObject(), "ItemCount_Label")->text();
    }
    std::string SpriteOf(const char* path) {
        return engine::kit::Widget<engine::UISprite>(widget->gameObject(), path)->spriteName();
    }
    bool Shown(const char* path) { return engine::kit::Child(widget->gameObject(), path)->activeSelf(); }
    float PictureScale() {
        return engine::kit::Child(widget->gameObject(), "Item_Spr")->transform()->localScale().x;
    }

    RewardItemCtr* widget = nullptr;
};

TEST_F(RewardItemTest, CountsTakeSeparatorsForTheCurrencies) {
    // The form decides as well as the id: 710103 is listed twice because it takes separators
    // through RewardItemInfo but not through the plain call, while 710104 takes them even there.
    // 20001 takes none even in the general form.
    const struct {
        int id;
        bool general;
        const char* text;
    } cases[] = {
        {710105, true, "1,234,567"}, {710104, false, "1,234,567"}, {710103, true, "1,234,567"},
        {710103, false, "1234567"},  {20001, true, "1234567"},
    };
    for (const auto& c : cases) {
        if (c.general) {
            widget->Init_RewardItem(RewardItemInfo(c.id, 1234567, false), false);
        } else {
            widget->Init_RewardItem(c.id, 1234567, false);
        }
        EXPECT_EQ(Count(), c.text) << c.id << (c.general ? " general" : " plain");
    }
}

TEST_F(RewardItemTest, AnEquipmentRewardShowsItsBestRowsTierAndTheAreasBestRarity) {
    widget->Init_RewardItem(RewardItemInfo(1100001, 1, false), false);
    EXPECT_EQ(engine::kit::Widget<engine::UILabel>(widget->gameObject(), "Tier/Label")->text(), "T2");
    EXPECT_EQ(SpriteOf("RareArea/Rare2"), "sr_15");
    // A single piece of equipment shows no number: the label is empty and its background hidden.
    EXPECT_EQ(Count(), "");
    EXPECT_FALSE(Shown("LabelBg"));
    // With no chance row there is no rarity to show, and the answer is 0.
    EXPECT_EQ(RewardItemCtr::BestRarity(nullptr), 0);
}

TEST_F(RewardItemTest, UnitPiecesAndOwnedPieces) {
    widget->Init_RewardItem(RewardItemInfo(111001, 3, false), false);
    EXPECT_FLOAT_EQ(PictureScale(), 0.6f);
    // The same widget is filled again, so its scale must be set afresh; multiplying onto the
    // earlier 0.6 would give 0.48 instead of 0.8.
    widget->Init_RewardItem(111001, 3, false);
    EXPECT_FLOAT_EQ(PictureScale(), 0.8f);
    EXPECT_FALSE(Shown("Back_Spr"));

    const struct {
        int rare;
        const char* frame;
    } frames[] = {{1, "equipment_frame_n"},
                  {3, "equipment_frame_sr"},
                  {4, "equipment_frame_ssr"},
                  {6, "equipment_frame_ssr"}};
    for (const auto& f : frames) {
        p_equip piece;
        piece.origin_id = 1100001;
        // The frame follows the owned piece's own rarity, not the table rows, which hold 2 and 4
        // for this origin id. Rarity 6 shares the frame of 4.
        piece.rare = f.rare;
        piece.set_option = 113;
        widget->Init_RewardItem(piece, false);
        EXPECT_EQ(SpriteOf("Back_Spr"), f.frame) << f.rare;
        EXPECT_EQ(SpriteOf("SetIcon"), "113");
    }
}

TEST_F(RewardItemTest, TheAppearEffectPlaysEachTimeItShows) {
    // As the reward popup does: made hidden, filled, shown later.
    widget->gameObject()->SetActive(false);
    widget->Init_RewardItem(RewardItemInfo(20001, 1, false), true);
    EXPECT_FLOAT_EQ(widget->transform()->localScale().x, 0.3f);
    widget->gameObject()->SetActive(true);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(widget->transform()->localScale().x, 1.2f);
    widget->gameObject()->SetActive(false);
    // Hiding puts the scale back to its start. Left at 1.2, the second showing would have nothing
    // to grow.
    EXPECT_FLOAT_EQ(widget->transform()->localScale().x, 0.3f);
    widget->gameObject()->SetActive(true);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(widget->transform()->localScale().x, 1.2f);
}

}  // namespace
