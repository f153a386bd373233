// The batch sell and disassemble popup: which pieces its rules choose and in what order, the stored
// choices that come back at each opening, and the sale handed to the inventory's sell question.
#include <algorithm>
#include <any>

#include "data/TextTranslator.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UISprite.h"
#include "features/inventory/EquipmentBatchSellorDisassemblePopupCtr.h"
#include "features/inventory/InventoryClasses.h"
#include "features/inventory/ItemTooltipCtr.h"
#include "features/tests/InventoryScreenFixture.h"

namespace {

using inventory_test::Uids;

using Popup = EquipmentBatchSellorDisassemblePopupCtr;

// Opens the batch popup on hand-built equipment rows, taps its settings and checks the chosen
// uids, the gold sum and the widgets that show them. The fixture clears the stored choices and
// installs a small price table first, so a test meets only the ticks it makes itself. The choices
// live in PlayerPrefs while targetList and totalGold belong to the popup, which is why one test
// can close it, open it in the other mode and find the same ticks. The last test drives the item
// tooltip directly, without opening the popup.
p_equip Piece(int uid, int rare, int enhance = 0) {
    p_equip piece;
    piece.equip_uid = uid;
    piece.tier = 1;
    piece.rare = rare;
    piece.parts = 1;
    piece.enhance_lv = enhance;
    piece.tag = 1;
    return piece;
}

class EquipBatchPopupTest : public inventory_test::InventoryScreenFixture {
  protected:
    void SetUp() override {
        InventoryScreenFixture::SetUp();
        // Comes before Make(), which instantiates the template and fetches the popup from it by
        // its class.
        RegisterInventoryClasses();
        // Stored choices outlast a popup, so a tick left by another test would break the "nothing
        // ticked" check of a first opening.
        for (const auto& row : Popup::Toggles())
            engine::PlayerPrefs::DeleteKey(row.key);
        engine::PlayerPrefs::DeleteKey("Use_Enhance");
        engine::PlayerPrefs::DeleteKey("Use_LimitBreak");
        std::vector<r_equip_use> uses;
        // The rows share tier 1 and parts 1 with Piece(), and the price is a hundred times the
        // rarity: 100, 500 and 1200. Pieces of rarity 5 and 1 together therefore make 600.
        for (int rare : {1, 5, 12}) {
            r_equip_use use;
            use.tier = 1;
            use.parts = 1;
            use.rare = rare;
            use.get_gold = rare * 100;
            uses.push_back(use);
        }
        InitGameManager::Ins()->data_r_equip_use_list = uses;
        popup = Make();
        // A fatal failure here keeps the test body from running, so the tests use popup without
        // checking it.
        ASSERT_NE(popup, nullptr);
    }
    // Returns null when the template can't be loaded, which SetUp turns into a failure. With
    // parent left null the popup is instantiated without a parent.
    Popup* Make() {
        PrefabRef shape =
            PrefabManager::LoadTemplate("Prefab/MainInventory/PF_EquipmentBatchSellorDisassemble");
        if (!shape)
            return nullptr;
        return engine::Instantiate(*shape, parent ? parent->transform() : nullptr)->GetComponent<Popup>();
    }
    // Goes through a touch on the button under RareSetting rather than writing the toggles, so the
    // popup's own handling of the tap is tested too.
    void Toggle(const char* button) { TouchAt(popup->gameObject(), std::string("RareSetting/") + button); }
    engine::GameObject* parent = nullptr;
    Popup* popup = nullptr;
};

TEST_F(EquipBatchPopupTest, TheRulesChooseUnlockedUnwornPiecesByRarityInAFixedOrder) {
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    // Rarity 5 and not enhanced, so only the lock keeps uid 3 out once SSR is ticked. The worn
    // piece, uid 4, differs in the same single way.
    p_equip locked = Piece(3, 5);
    locked.is_lock = 1;
    p_equip worn = Piece(4, 5);
    worn.equip_unit = 3001;
    // Rarity 1 like uid 1, but the enchantment holds it back until buttonEnchent is ticked as
    // well.
    p_equip enchanted = Piece(7, 1);
    enchanted.enchant_option = 1005;
    const std::vector<p_equip> list = {Piece(1, 1), Piece(2, 5, 1), locked,
                                       worn,        Piece(5, 5, 5), Piece(6, 5, 6),
                                       enchanted,   Piece(8, 5),    Piece(9, 12)};
    popup->InitPopup(list, 0);
    EXPECT_TRUE(popup->targetList.empty()) << "first use: nothing ticked";
    EXPECT_FALSE(popup->useEnabled());
    EXPECT_EQ(TextAt(popup, "EnhanceSetting/Setting/Label"), "+0 " + TextTranslator::GetText("BELOW"));
    // The taps add up: each step keeps the ticks of the steps before it. The last total is 500 for
    // uid 8 and 100 each for uids 1 and 7, so 700.
    const struct {
        const char* toggle;
        std::vector<int> uids;
        int gold;
    } steps[] = {
        {"buttonN", {1}, 100},
        {"buttonSSR", {8, 1}, 600},      // SSR before N, whatever the list order
        {"buttonEnhance", {8, 1}, 600},  // enhanced up to +0 only
        {"buttonEnchent", {8, 1, 7}, 700},
    };
    for (const auto& s : steps) {
        Toggle(s.toggle);
        EXPECT_EQ(Uids(popup->targetList), s.uids) << s.toggle;
        EXPECT_EQ(popup->totalGold, s.gold) << s.toggle;
        EXPECT_EQ(TextAt(popup, "UseResult/Gold/Gold/Label"), std::to_string(s.gold));
    }
    auto* enhance = engine::kit::Widget<engine::UIPopupList>(popup->gameObject(), "EnhanceSetting/Setting");
    // Index 1 raises the limit from +0 to +5, which lets in uid 2 at +1 and uid 5 at +5. Within a
    // rarity the pieces keep their list order, hence 2, 5, 8 before 1, 7.
    enhance->SetIndex(1);
    EXPECT_EQ(popup->enhanceLimit, 5);
    EXPECT_EQ(Uids(popup->targetList), (std::vector<int>{2, 5, 8, 1, 7})) << "up to +5, not +6";
    auto* limit = engine::kit::Widget<engine::UIPopupList>(popup->gameObject(), "LimitBreakSetting/Setting");
    limit->SetIndex(2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Use_LimitBreak"), 2);
    // Three pieces at 500 and two at 100, the same sum as before the limit-break choice.
    EXPECT_EQ(popup->totalGold, 1700) << "the limit-break setting chooses nothing";
    EXPECT_TRUE(popup->useEnabled());
}

TEST_F(EquipBatchPopupTest, StoredChoicesComeBackAndTheCharaRarityCarriesIntoTheSellMode) {
    const std::vector<p_equip> list = {Piece(1, 1), Piece(9, 12)};
    // Mode 1 is the disassembly: the Chara rarity has its button there and the gold line is
    // hidden.
    popup->InitPopup(list, 1);
    EXPECT_TRUE(engine::kit::Child(popup->gameObject(), "RareSetting/buttonChara")->activeSelf());
    EXPECT_FALSE(engine::kit::Child(popup->gameObject(), "UseResult/Gold")->activeSelf());
    Toggle("buttonChara");
    EXPECT_EQ(Uids(popup->targetList), (std::vector<int>{9}));
    EXPECT_FALSE(popup->useEnabled()) << "a disassembly yields nothing here, so Use stays off";
    // Cancelling closes the popup but keeps the stored tick, which the second opening relies on.
    popup->ClickCancelButton();
    EXPECT_FALSE(popup->gameObject()->activeSelf());

    popup->InitPopup(list, 0);
    // The button is hidden in the sell mode, yet its tick still counts: uid 9 of rarity 12 is
    // chosen for 1200.
    EXPECT_FALSE(engine::kit::Child(popup->gameObject(), "RareSetting/buttonChara")->activeSelf());
    EXPECT_TRUE(popup->toggles[Popup::CHARA]) << "stored in the disassemble mode";
    EXPECT_TRUE(engine::kit::Child(popup->gameObject(), "RareSetting/buttonChara/Sprite")->activeSelf());
    EXPECT_EQ(Uids(popup->targetList), (std::vector<int>{9}));
    EXPECT_EQ(popup->totalGold, 1200);
}

TEST_F(EquipBatchPopupTest, UseHandsTheChosenPiecesToTheInventorysSellQuestion) {
    int posts = 0;
    // The event carries the pieces first and the gold second. std::any_cast needs exactly these
    // types and throws on others, so a changed argument type fails the test.
    MainInventoryEventManager::Ins()->AddListener(
        MainInventoryEventType::SELL_CHECK_POPUP_OPEN, [&](auto, auto*, const auto& args) {
            ++posts;
            EXPECT_EQ(Uids(std::any_cast<std::vector<p_equip>>(args.at(0))), (std::vector<int>{1}));
            EXPECT_EQ(std::any_cast<int>(args.at(1)), 100);
        });
    popup->InitPopup({Piece(1, 1)}, 0);
    engine::GameObject* use = engine::kit::Child(popup->gameObject(), "buttonUse");
    // Calls the click handler itself, so the handler must refuse an empty choice on its own,
    // whatever the button's enabled state.
    engine::UIEventListener::Get(use)->onClick(use);
    EXPECT_EQ(posts, 0) << "nothing chosen, nothing asked";
    Toggle("buttonN");
    engine::UIEventListener::Get(use)->onClick(use);
    EXPECT_EQ(posts, 1);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Use_RareN"), 1) << "the choice stays stored";
}

// The disassembly's piece icon, held a second, shows the piece's name and explanation in the popup's
// own item tooltip; a shorter hold shows nothing and the release hides it.
TEST_F(EquipBatchPopupTest, HoldingThePieceIconShowsItsItemTooltip) {
    r_main_inventory_item piece;
    piece.item_id = 520202;
    piece.item_name = "장비 조각";
    piece.explanation = "분해로 얻는 조각";
    // Filled before InitPopup, with this row as the only item, so the texts checked below can come
    // from nowhere else.
    InitGameManager::Ins()->RefMainInventoryItem = {piece};
    popup->InitPopup({Piece(1, 1)}, static_cast<int>(BatchPopupMode::DISASSEMBLE));
    engine::GameObject* tip = engine::kit::Child(popup->gameObject(), "TooltipPanel/ItemInfoToolTip");
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->activeSelf());
    popup->PressPieceIcon(true);
    RunSeconds(0.5);
    popup->PressPieceIcon(false);
    // Time runs on past the one-second mark after the release. A hold that was not cancelled would
    // show the tooltip here.
    RunSeconds(1.0);
    EXPECT_FALSE(tip->activeSelf()) << "half a second is no hold";
    popup->PressPieceIcon(true);
    RunSeconds(1.1);
    ASSERT_TRUE(tip->activeSelf());
    EXPECT_EQ(engine::kit::Widget<engine::UILabel>(tip, "Title/Label")->text(), "장비 조각");
    EXPECT_EQ(engine::kit::Widget<engine::UILabel>(tip, "TooltipLabel")->text(), "분해로 얻는 조각");
    popup->PressPieceIcon(false);
    // No time runs between the release and this check, so the tooltip has to hide at once.
    EXPECT_FALSE(tip->activeSelf());
}

// Each form's place beside its anchor, kept within 130 of the popup's centre.
TEST_F(EquipBatchPopupTest, TheItemTooltipStandsBesideItsAnchorWithinThePopup) {
    ItemTooltipCtr* tooltip =
        engine::kit::Child(popup->gameObject(), "TooltipPanel")->GetComponent<ItemTooltipCtr>();
    ASSERT_NE(tooltip, nullptr);
    engine::GameObject* panel = tooltip->gameObject();
    // With the panel at the origin, the sign of an anchor's local x tells which side of the centre
    // it is on.
    panel->transform()->SetPosition({0, 0, 0});
    r_main_inventory_item item;
    item.item_name = "item";
    item.explanation = "explained";
    r_myroom_product product;
    product.product_name = "clock";
    product.comment = "tells the time";
    engine::GameObject* anchor = engine::GameObject::Create("anchor", panel->transform());
    auto* icon = anchor->AddComponent<engine::UISprite>();
    // The height matters to the sprite form: an anchor at y 10 puts the tooltip at 10 + 60 = 70.
    icon->SetDimensions(80, 60);
    struct Case {
        const char* name;
        engine::Vector3 anchorLocal;
        int form;  // 0 sprite, 1 anchor, 2 product
        float x;
        float y;
        const char* title;
    };
    // The side offsets 0.39 and 0.42 are world distances, so dividing by the panel's scale turns
    // them into the local units of the checks.
    const float scale = panel->transform()->lossyScale().x;
    const Case cases[] = {
        {"over the sprite, raised by its height", {20, 10, 0}, 0, 20, 70, "item"},
        {"over the sprite, at the right edge", {400, 0, 0}, 0, 130, 60, "item"},
        {"left of the centre: to the anchor's right",
         {-0.1f / scale, 0, 0},
         1,
         -0.1f / scale + 0.39f / scale,
         0,
         "item"},
        {"at the centre: to its left", {0, 0, 0}, 1, -0.42f / scale, 0, "item"},
        {"a product: raised by 200, at the left edge", {-500, 0, 0}, 2, -130, 200, "clock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        anchor->transform()->SetLocalPosition(c.anchorLocal);
        // Each form calls its own overload: a sprite raises the tooltip by its height, a plain
        // object sets it to one side, a product raises it by 200.
        if (c.form == 0)
            tooltip->ShowTooltip(item, icon);
        else if (c.form == 1)
            tooltip->ShowTooltip(item, anchor);
        else
            tooltip->ShowTooltip(product, anchor);
        engine::GameObject* tip = tooltip->tooltip();
        ASSERT_TRUE(tip->activeSelf());
        // Only x is clamped: an anchor at 400 gives 130 and one at -500 gives -130, while y stays
        // as computed.
        EXPECT_NEAR(tip->transform()->localPosition().x, std::clamp(c.x, -130.0f, 130.0f), 0.01);
        EXPECT_NEAR(tip->transform()->localPosition().y, c.y, 0.01);
        EXPECT_EQ(engine::kit::Widget<engine::UILabel>(tip, "Title/Label")->text(), c.title);
        // Hidden after each case, so the next case's visibility check proves its own ShowTooltip
        // call.
        tooltip->HideTooltip();
        EXPECT_FALSE(tip->activeSelf());
    }
}

}  // namespace
