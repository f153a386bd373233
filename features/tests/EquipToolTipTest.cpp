// The scene's equipment tooltip: what it shows of an owned piece or a master row, how big its
// background grows, where it stands beside the pressed icon, and that a dragged list opens nothing.
#include <gtest/gtest.h>

#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "features/inventory/InventoryClasses.h"
#include "features/inventory/ToolTipCtr.h"

namespace {

// Tests the one tooltip that belongs to the scene, fetched through OfScene and not built by the
// test, so its template sizes take part in the expected numbers.
class EquipToolTipTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Comes before the scene manager is first asked for, because the tooltip is expected to
        // carry its controller already.
        RegisterInventoryClasses();
        SceneManager* scenes = SceneManager::Ins();
        ASSERT_NE(scenes, nullptr);
        tip = ToolTipCtr::OfScene();
        ASSERT_NE(tip, nullptr) << "the scene root's tooltip carries its controller";
        EXPECT_FALSE(tip->gameObject()->activeSelf());
    }
    bool Shown(const std::string& path) const {
        engine::GameObject* go = engine::kit::Child(tip->gameObject(), path);
        return go && go->activeSelf();
    }
    // Counts the active stars among the five children, without checking that they are lit from the
    // left.
    int Stars() const {
        int shown = 0;
        for (int i = 1; i <= 5; ++i)
            shown += Shown("SpEnhance/" + std::to_string(i)) ? 1 : 0;
        return shown;
    }
    static p_equip Piece(int parts, int enhance, int enchant) {
        p_equip piece;
        piece.equip_uid = 7;
        piece.equip_name = "Blade";
        piece.tier = 2;
        piece.parts = parts;
        piece.enhance_lv = enhance;
        piece.basic_option = {1001, 0, 0};
        piece.sub_option = {1000, 0, 1007};
        piece.enchant_option = enchant;
        // The value follows the id: 12 with an enchantment, 0 without, so a piece never carries a
        // value for an empty enchant slot.
        piece.enchant_option_value = enchant ? 12 : 0;
        return piece;
    }
    ToolTipCtr* tip = nullptr;
};

// The expected height is 310 for a plain piece, 380 once an enchantment is shown and 426 for the
// special layout. The tooltip is reused, so part 8 after the enchanted part 3 also checks that the
// height shrinks back and the enchant lines go away.
TEST_F(EquipToolTipTest, AnOwnedPieceShowsItsLinesAndGrowsWithItsEnchantment) {
    const struct {
        int parts, enhance, enchant;
        float height;
        const char* enhanceText;
        bool normal, special, enchantShown;
        int stars;
    } cases[] = {
        {1, 0, 0, 310, "", true, false, false, 0},   {3, 4, 1005, 380, "+4", true, false, true, 0},
        {8, 2, 0, 310, "+2", true, false, false, 0},  // special A still lays out as a normal piece
        {9, 7, 0, 426, "+7", false, true, false, 5}, {10, 0, 0, 426, "", false, true, false, 0},
    };
    for (const auto& c : cases) {
        tip->SetEquipInfo(Piece(c.parts, c.enhance, c.enchant), {0, 0, 0}, 100, 100);
        SCOPED_TRACE(c.parts);
        EXPECT_TRUE(tip->gameObject()->activeSelf());
        EXPECT_EQ(TextAt(tip, "Name/Label"), "Blade");
        // The text is compared even where its label is hidden: part 9 still has "+7" written,
        // though the stars stand in for it.
        EXPECT_EQ(TextAt(tip, "Name/Enhance"), c.enhanceText);
        EXPECT_EQ(Shown("Name/Enhance"), c.normal);
        EXPECT_EQ(Shown("NormalOption"), c.normal);
        EXPECT_EQ(Shown("SP_Option"), c.special);
        EXPECT_FALSE(Shown("SP_Option_A"));
        EXPECT_EQ(Shown("EnchantOption"), c.enchantShown);
        EXPECT_EQ(Shown("BackSprite"), c.enchantShown);
        EXPECT_EQ(Stars(), c.stars);
        EXPECT_FLOAT_EQ(tip->backgroundHeight(), c.height);
        EXPECT_EQ(engine::kit::Widget<engine::UISprite>(tip->gameObject(), "Parts")->spriteName(),
                  std::to_string(c.parts) + "s");
        EXPECT_EQ(TextAt(tip, "Tier/Label"), "T2");
    }
    // The loop ended on part 10, so the enchanted normal piece is set again before its single
    // lines are read.
    tip->SetEquipInfo(Piece(3, 4, 1005), {0, 0, 0}, 100, 100);
    // Each sub option is written by its own stat; an empty slot is hidden.
    EXPECT_TRUE(Shown("NormalOption/Option_name_1"));
    EXPECT_FALSE(Shown("NormalOption/Option_name_2"));
    EXPECT_FALSE(Shown("NormalOption/Option_value_2"));
    EXPECT_EQ(TextAt(tip, "NormalOption/Option_name_3"), TextTranslator::GetStatName(1007));
    EXPECT_EQ(TextAt(tip, "NormalOption/Option_value_3"), TextTranslator::FormatStatValue(1007, 0));
    // The colour tags are part of the label's text, so a change of colour breaks this comparison
    // as well.
    EXPECT_EQ(TextAt(tip, "EnchantOption/Label"), "[c2cdff]" + TextTranslator::GetText("COMMON_ENCHANT") +
                                                      "[ff6969]:" + TextTranslator::GetStatName(1005));
    EXPECT_EQ(TextAt(tip, "EnchantOptionValue/Label"), TextTranslator::FormatStatValue(1005, 12));
}

// A master row has no rolled sub options yet, so its three name lines either all carry the random
// note or are all hidden, and the value lines stay hidden in both cases.
TEST_F(EquipToolTipTest, AMasterRowNotesRandomSubOptionsByRarityOrByTheAreasOdds) {
    InitGameManager* holder = InitGameManager::Ins();
    r_area_reward_equip_rare_probability odds;
    odds.area_type = 1;
    odds.parts = 2;
    odds.rare3 = 10;
    // The only odds row covers area type 1 and part 2. A rarity 1 row of part 2 therefore gets the
    // note as an area reward, while a rarity 4 row of part 1 finds no odds and gets none, high as
    // its rarity is.
    holder->data_r_area_reward_equip_rare_probability = {odds};
    const std::string random = TextTranslator::GetText("RANDOM_OPTION_INSERT");
    const struct {
        int rare, parts;
        bool areaReward, expected;
    } cases[] = {
        {1, 1, false, false},
        {2, 1, false, true},
        // No ready or fought area: area type 1's odds.
        {1, 2, true, true},
        {4, 1, true, false},
    };
    for (const auto& c : cases) {
        r_equip row;
        row.name = "Helm";
        row.rare = c.rare;
        row.parts = c.parts;
        row.tier = 1;
        row.basic_option1 = 1000;
        tip->SetEquipInfo(row, {0, 0, 0}, 100, 100, c.areaReward);
        // Packs both inputs into one number for the failure output: rarity 1 with part 2 reads as
        // 12.
        SCOPED_TRACE(c.rare * 10 + c.parts);
        for (int i = 1; i <= 3; ++i) {
            const std::string name = "NormalOption/Option_name_" + std::to_string(i);
            EXPECT_EQ(Shown(name), c.expected) << i;
            if (c.expected) {
                EXPECT_EQ(TextAt(tip, name), random);
            }
            EXPECT_FALSE(Shown("NormalOption/Option_value_" + std::to_string(i)));
        }
        EXPECT_FLOAT_EQ(tip->backgroundHeight(), 310);
        EXPECT_FALSE(Shown("Name/Enhance"));
    }
}

TEST_F(EquipToolTipTest, ItStandsBelowAHighIconAboveALowOneAndInsideTheScreen) {
    // Sets the background to the plain height of 310, which the expected positions above an icon
    // are built from.
    tip->SetEquipInfo(Piece(1, 0, 0), {0, 0, 0}, 100, 100);
    // Stops the test early if the template's width changes, since the sideways limits of 340 and
    // -340 hold for this width.
    ASSERT_FLOAT_EQ(tip->backgroundWidth(), 400) << "the template's background";
    // The side flips between 0.5 and 0.6: an anchor at 0.6 puts the tip below, at -142.4, while
    // exactly 0.5 still counts as low and puts it above, at 375.5. Anchors at 500 and -500 are
    // pulled in to 340 and -340.
    const struct {
        engine::Vector3 anchor;
        float x, y;
    } cases[] = {
        {{0, 0.6f, 0}, 0, 0.6f - 143},
        {{0, 0.5f, 0}, 0, 0.5f + 310 + 50 + 15},
        {{500, 0, 0}, 340, 310 + 50 + 15},
        {{-500, 0, 0}, -340, 310 + 50 + 15},
    };
    for (const auto& c : cases) {
        // Called directly, so the position is tested apart from the filling of the tooltip.
        tip->PlaceNear(c.anchor, 100);
        EXPECT_FLOAT_EQ(tip->transform()->localPosition().x, c.x) << c.anchor.x;
        EXPECT_FLOAT_EQ(tip->transform()->localPosition().y, c.y) << c.anchor.y;
    }
}

TEST_F(EquipToolTipTest, WhileAListIsDraggedNothingOpensOrChanges) {
    tip->isDrag(true);
    r_equip row;
    row.rare = 2;
    r_fixed_pattern pattern;
    // All three forms are tried, the owned piece and the master row with a flag or with a pattern,
    // so each has to respect the drag guard.
    tip->SetEquipInfo(Piece(1, 3, 0), {0, 0, 0}, 100, 100);
    tip->SetEquipInfo(row, {0, 0, 0}, 100, 100, false);
    tip->SetEquipInfo(row, {0, 0, 0}, 100, 100, pattern);
    EXPECT_FALSE(tip->gameObject()->activeSelf());
    tip->isDrag(false);
    tip->SetEquipInfo(Piece(1, 3, 0), {0, 0, 0}, 100, 100);
    // Now the tooltip is already open when the drag starts: the second piece, at level 5, must be
    // ignored and the first one's "+3" left standing.
    tip->isDrag(true);
    tip->SetEquipInfo(Piece(9, 5, 0), {0, 0, 0}, 100, 100);
    EXPECT_TRUE(tip->gameObject()->activeSelf());
    EXPECT_EQ(TextAt(tip, "Name/Enhance"), "+3") << "the shown piece stays";
    // Hiding still works with the drag flag on; the guard holds back new content, not closing.
    tip->HideTooltip();
    EXPECT_FALSE(tip->gameObject()->activeSelf());
}

// The panel is put together by hand here, so the object names are a contract with the controller:
// renaming one there means renaming it here.
TEST_F(EquipToolTipTest, TheFixedInfoPanelShowsAPieceOrTheNoneMark) {
    engine::GameObject* root = engine::GameObject::Create("PF_Normal_Info");
    engine::GameObject* option = engine::GameObject::Create("Option", root->transform());
    engine::GameObject::Create("None_Select", root->transform());
    engine::GameObject::Create("Wear", option->transform());
    for (const char* name :
         {"NameTxt", "Enhance", "SubOptionName1", "SubOptionValue1", "SubOptionName2", "SubOptionValue2"}) {
        engine::GameObject::Create(name, option->transform())->AddComponent<engine::UILabel>();
    }
    engine::GameObject* enchant = engine::GameObject::Create("EnchantOption", option->transform());
    engine::GameObject::Create("Val", enchant->transform())->AddComponent<engine::UILabel>();
    // Added last, once all its children exist, so it can find them whenever it looks them up.
    auto* panel = root->AddComponent<PF_Normal_Info_Ctr>();
    const auto text = [root](const std::string& path) { return TextAt(root, "Option/" + path); };
    p_equip piece = Piece(1, 0, 0);
    piece.sub_option = {1000, 0, 0};
    // Level 2 shows up as two plus signs after the stat's name.
    piece.sub_option_lv = {2, 0, 0};
    // A unit is set as the wearer, which is what turns the Wear mark on below.
    piece.equip_unit = 3001;
    panel->SetInfo(&piece);
    EXPECT_TRUE(option->activeSelf());
    EXPECT_FALSE(engine::kit::Child(root, "None_Select")->activeSelf());
    EXPECT_EQ(text("Enhance"), "+0") << "level 0 too";
    EXPECT_EQ(text("SubOptionName1"), TextTranslator::GetStatName(1000) + "++");
    // Eight characters are exactly the colour tag, so the number behind it is not checked here.
    EXPECT_EQ(text("SubOptionValue1").substr(0, 8), "[00ffba]");
    EXPECT_FALSE(engine::kit::Child(root, "Option/SubOptionName2")->activeSelf());
    EXPECT_EQ(text("EnchantOption/Val"), "-");
    EXPECT_TRUE(engine::kit::Child(root, "Option/Wear")->activeSelf());
    // Null is a valid argument and means no piece: the option block goes and the none mark comes
    // back, even after a piece was shown.
    panel->SetInfo(nullptr);
    EXPECT_FALSE(option->activeSelf());
    EXPECT_TRUE(engine::kit::Child(root, "None_Select")->activeSelf());
}

}  // namespace
