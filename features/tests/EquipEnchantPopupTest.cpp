// The enchantment popup that the bag's select popup opens: the owned materials and their options,
// the gold check and question, and each road of the server.
#include "data/tests/CaseEnd.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "features/tests/InventoryScreenFixture.h"
#include "units/equip/PF_EquipEnchantPopup_Ctr.h"
#include "units/equip/PF_EquipSelectPopup_Ctr.h"
#include "units/equip/PF_MaterialCtr.h"

namespace {

// Reaches the enchantment popup through the bag's first cell and the select popup, then checks its
// materials, its cost and question, the server's answers and the animated result panel. Master
// data, inventory and gold are filled before the popup opens, and a test that changes the owned
// rows calls InitPopup again to see them. The popup's question and shop offer are replaced by
// callbacks that record them, so a test decides when the player says yes. Requests run against
// development server processes, and the animation is stepped by fixed amounts of time.
p_main_inventory_item Owned(int id, int amount) {
    p_main_inventory_item row;
    row.item_id = id;
    row.amound = amount;
    return row;
}

// The first option's value is what the popup prints as "+10" and, after a successful enchantment,
// as "STAT_ATTACK : 10". Both rows share their options, so they differ only in id and cost.
r_enchant Enchant(int id, int cost) {
    r_enchant row;
    row.enchant_id = id;
    row.cost_gold = cost;
    row.option1 = 1001;
    row.option1_value = 10;
    row.option2 = 1007;
    row.option2_value = 2;
    return row;
}

// The category makes a row an enchant material. SetUp overwrites it on one row to get an item that
// must not count.
r_main_inventory_item Material(int id) {
    r_main_inventory_item row;
    row.item_id = id;
    row.item_category = r_main_inventory_item::ItemCategory::ENCHANT_MATERIAL;
    return row;
}

// Leaves each test with the popup open on piece 7001, 1000 gold and two usable materials, 97001
// and 97005.
class EquipEnchantPopupTest : public inventory_test::InventoryScreenFixture {
  protected:
    void SetUp() override {
        InventoryScreenFixture::SetUp();
        // Three enchant materials in the master data, and an item of another category.
        r_main_inventory_item other = Material(740501);
        other.item_category = r_main_inventory_item::ItemCategory::ITEM_MATERIAL;
        InitGameManager::Ins()->RefMainInventoryItem = {Material(97001), other, Material(97003),
                                                        Material(97005)};
        // The costs lie on either side of the 1000 gold set below: 97001 at 2000 is too dear,
        // 97005 at 500 is affordable.
        InitGameManager::Ins()->data_r_enchant_list = {Enchant(97001, 2000), Enchant(97005, 500)};
        users->userData->luna = 1000;
        p_equip piece;
        piece.equip_uid = 7001;
        piece.player_uid = 55;
        piece.tier = 1;
        piece.rare = 1;
        piece.parts = 1;
        piece.tag = 1;
        // The only piece in the inventory, so cell 0 of the bag is this one, and tests look it up
        // again by uid 7001.
        inventory->data_p_equip_list = {piece};
        // Not materials: 96999 and 97100; one with none left.
        inventory->data_p_main_inventory_item_list = {Owned(96999, 1), Owned(97001, 2), Owned(97003, 0),
                                                      Owned(97005, 1), Owned(97100, 1)};
        EquipBagCtr* bag = ShownBag(MakeScreen());
        ASSERT_NE(bag, nullptr);
        auto* select = engine::kit::Widget<PF_EquipSelectPopup_Ctr>(bag->gameObject(), "EquipSelectPopup");
        popup = engine::kit::Widget<PF_EquipEnchantPopup_Ctr>(bag->gameObject(), "EquipEnchantPopup");
        ASSERT_TRUE(select && popup);
        // Keeps the yes callback instead of running it. A test can then check the question first
        // and answer later, or twice.
        popup->ask = [this](const std::string& text, std::function<void()> yes) {
            questions.push_back(text);
            answer = std::move(yes);
        };
        popup->offerGoldShop = [this] { ++shopOffers; };
        // The order matters: the cell click gives the select popup its piece, and the enchant
        // click passes on from there.
        bag->OnCellClick(0);
        select->OnEnchantClick();
        // Stops the setup if the popup did not open, since the test bodies read its widgets
        // straight away.
        ASSERT_TRUE(popup->gameObject()->activeSelf());
    }
    std::string Text(const char* path) { return TextAt(popup, path); }

    PF_EquipEnchantPopup_Ctr* popup = nullptr;
    std::vector<std::string> questions;
    // Empty until a question is asked, and calling an empty std::function throws. Tests therefore
    // assert the question before they answer.
    std::function<void()> answer;
    int shopOffers = 0;
};

TEST_F(EquipEnchantPopupTest, TheOwnedMaterialsAndTheChosenOnesOptions) {
    // Five rows are owned but two count: 96999 and 97100 are not in the master data, and 97003 has
    // an amount of 0.
    ASSERT_EQ(popup->ownedEnchantMaterials().size(), 2u);
    EXPECT_EQ(popup->ownedEnchantMaterials()[0].item_id, 97001);
    ASSERT_TRUE(popup->selectedEnchant());
    EXPECT_EQ(popup->selectedEnchant()->enchant_id, 97001) << "the first owned material is chosen";
    // The red colour code stands before the cost only when gold is short: 1000 is less than 2000
    // here, while the 500 below is plain.
    EXPECT_EQ(Text("PopupBG/CostTxt"), "[FF0000]2000") << "short of gold";
    EXPECT_EQ(Text("PopupBG/Options/1/Txt"), "+10");
    EXPECT_EQ(Text("PopupBG/EnchantTxt"), "NONE");
    // The index counts the owned materials, not the master data, so 1 means 97005 although 97003
    // comes before it there.
    popup->SelectMaterial(1);
    EXPECT_EQ(Text("PopupBG/CostTxt"), "500");
}

TEST_F(EquipEnchantPopupTest, TheNameTakesItsTiersGradient) {
    InitGameManager* holder = InitGameManager::Ins();
    const int tier = popup->targetEquip().tier;
    // Tiers count from 1 and the colour arrays from 0. A tier of 0 would wrap round to a huge
    // index in the size_t cast below.
    ASSERT_GE(tier, 1);
    holder->NameTop[static_cast<size_t>(tier - 1)] = {10, 20, 30, 255};
    holder->NameBottom[static_cast<size_t>(tier - 1)] = {40, 50, 60, 255};
    // Opened again because the colours were changed after SetUp had already shown the popup.
    popup->InitPopup(popup->targetEquip());
    auto* name = engine::kit::Widget<engine::UILabel>(popup->gameObject(), "PopupBG/ItemName");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->applyGradient);
    // The holder's colours are bytes and the label's are fractions, so 10 becomes 10 / 255, about
    // 0.039.
    EXPECT_EQ(name->gradientTop, (engine::Color{10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 1}));
    EXPECT_EQ(name->gradientBottom, (engine::Color{40 / 255.0f, 50 / 255.0f, 60 / 255.0f, 1}));
}

// Each shown slot is a material slot holding its owned row: its sprite and count, and a tap picks the
// enchantment of the row the slot holds; a slot past the owned materials is hidden.
TEST_F(EquipEnchantPopupTest, EachSlotHoldsItsOwnedMaterial) {
    // 97005 is in slot 1, directly after 97001: the material with none left takes no slot and
    // leaves no gap.
    const struct {
        int slot;
        int item;
        const char* count;
    } slots[] = {{0, 97001, "2"}, {1, 97005, "1"}};
    for (const auto& c : slots) {
        engine::GameObject* go =
            engine::kit::Child(popup->gameObject(), "PopupBG/Materials/Grid/" + std::to_string(c.slot));
        auto* material = go ? go->GetComponent<PF_MaterialCtr>() : nullptr;
        ASSERT_NE(material, nullptr) << "the template names the slot's controller";
        ASSERT_TRUE(material->Get_p_main_inventory_item()) << c.slot;
        EXPECT_EQ(material->Get_p_main_inventory_item()->item_id, c.item);
        EXPECT_EQ(engine::kit::Widget<engine::UISprite>(go, "Sprite")->spriteName(), std::to_string(c.item));
        EXPECT_EQ(TextAt(popup, "PopupBG/Materials/Grid/" + std::to_string(c.slot) + "/Count/Label"),
                  c.count);
        // Taps the slot's object rather than calling SelectMaterial, so the link from a slot to
        // its own row is tested.
        engine::UICamera::Tap(go);
        ASSERT_TRUE(popup->selectedEnchant());
        EXPECT_EQ(popup->selectedEnchant()->enchant_id, c.item) << "the slot's own row";
        EXPECT_EQ(Text("PopupBG/SelMat/Count"), c.count);
    }
    EXPECT_FALSE(engine::kit::Child(popup->gameObject(), "PopupBG/Materials/Grid/2")->activeSelf());
    // Reopened on other materials, the slots hold the new rows.
    inventory->data_p_main_inventory_item_list = {Owned(97005, 4)};
    // Only one material is owned now, so slot 0 must drop 97001 for 97005, and slot 1, used
    // before, must hide.
    popup->InitPopup(*inventory->FindEquip(7001));
    auto* first = engine::kit::Widget<PF_MaterialCtr>(popup->gameObject(), "PopupBG/Materials/Grid/0");
    EXPECT_EQ(first->Get_p_main_inventory_item()->item_id, 97005);
    EXPECT_EQ(TextAt(popup, "PopupBG/Materials/Grid/0/Count/Label"), "4");
    EXPECT_FALSE(engine::kit::Child(popup->gameObject(), "PopupBG/Materials/Grid/1")->activeSelf());
}

// The popup has a slot for each enchant material of the master data, made once from the template's
// one slot; it used to have the template's eight, whatever the master data held.
TEST_F(EquipEnchantPopupTest, TheMaterialSlotsAreOnePerEnchantMaterialOfTheMasterData) {
    // Counts 97001, 97003 and 97005. Item 740501 is left out by its category, and the owned
    // amounts play no part.
    EXPECT_EQ(popup->slotCount(), 3);
    engine::GameObject* grid = engine::kit::Child(popup->gameObject(), "PopupBG/Materials/Grid");
    ASSERT_NE(grid, nullptr);
    // Counting the grid's children as well shows that no spare template slot remains beside the
    // three.
    EXPECT_EQ(grid->transform()->childCount(), 3);
    for (int slot = 0; slot < 3; ++slot) {
        engine::GameObject* go = engine::kit::Child(grid, std::to_string(slot));
        ASSERT_NE(go, nullptr) << slot;
        EXPECT_NE(go->GetComponent<PF_MaterialCtr>(), nullptr) << slot;
        // Every slot must have the same scale, the ones made from the template's slot included.
        EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.72f);
    }
    // Owning every kind fills every slot; reopening makes no more.
    inventory->data_p_main_inventory_item_list = {Owned(97001, 1), Owned(97003, 1), Owned(97005, 1)};
    popup->InitPopup(*inventory->FindEquip(7001));
    EXPECT_EQ(grid->transform()->childCount(), 3);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_TRUE(engine::kit::Child(grid, std::to_string(slot))->activeSelf()) << slot;
    // The third slot was hidden at the first opening, so this tap shows that it works once it is
    // filled.
    engine::UICamera::Tap(engine::kit::Child(grid, "2"));
    ASSERT_TRUE(popup->selectedEnchant());
    EXPECT_EQ(popup->selectedEnchant()->enchant_id, 97005) << "the third slot's row";
}

TEST_F(EquipEnchantPopupTest, ShortOfGoldOffersTheShopAndSendsNothing) {
    // The first material costs 2000 against 1000 gold. The popup offers the shop and closes before
    // any question is asked.
    popup->OnClickEnchant();
    EXPECT_EQ(shopOffers, 1);
    EXPECT_TRUE(questions.empty());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(EquipEnchantPopupTest, EachRoadOfTheServer) {
    boot_test::DevServerProcess server;
    boot_test::DevServerProcess refused({"--scenario", "error"});
    boot_test::DevServerProcess unreadable({"--scenario", "equip_unreadable"});
    // Each row gives the server to use, the enchantment expected on the piece afterwards and the
    // messages expected. A null server is the lost connection. The accepted road stays last
    // because it changes the piece, while the others expect it still without an enchantment.
    const struct {
        const char* road;
        const boot_test::DevServerProcess* server;
        int enchant;
        std::vector<std::string> messages;
    } roads[] = {
        {"refused", &refused, 0, {"POPUP_ERROR"}},
        {"lost", nullptr, 0, {"NETWORK_ERROR"}},
        {"unreadable", &unreadable, 0, {"NETWORK_ERROR"}},
        {"accepted", &server, 1001, {}},
    };
    // The server's player holds two of the sample's one enchant material (97001, 2,000 gold).
    users->userData->luna = 15000;
    for (const auto& road : roads) {
        const data_test::CaseEnd caseEnd;
        // Messages and questions gather over the whole test, so they are emptied for each road to
        // be compared exactly.
        messages.clear();
        questions.clear();
        Use(road.server);
        popup->SelectMaterial(0);
        popup->OnClickEnchant();
        // Must hold before answer() is called: the callback of the previous road is still stored
        // and would otherwise run again.
        ASSERT_EQ(questions, std::vector<std::string>{"CARDINVEN_ENCHANT_CONFIRM"}) << road.road;
        answer();
        answer();  // a second yes while the request runs sends nothing more
        // The request ends over several steps, so the piece and the messages are read only once
        // the popup no longer reports it running.
        ASSERT_TRUE(StepUntil([&] { return !popup->isEnchanting(); })) << road.road;
        EXPECT_EQ(inventory->FindEquip(7001)->enchant_option, road.enchant) << road.road;
        EXPECT_EQ(messages, road.messages) << road.road;
    }
    // Checked after the loop, when the accepted road has just run.
    EXPECT_TRUE(engine::kit::Child(popup->gameObject(), "CompletePopup")->activeSelf());
    EXPECT_EQ(Text("PopupBG/EnchantTxt"), "STAT_ATTACK : 10");
    EXPECT_EQ(popup->selectedEnchant().has_value(), inventory->inventroyItemCount(97001) > 0)
        << "the material chosen again only while the inventory read after it holds one";
}

}  // namespace

namespace {

// The result panel on the virtual clock: the title, the background, the piece and the new option's
// line come in one after another, and a close stops whatever of it still moves.
TEST_F(EquipEnchantPopupTest, TheResultPanelComesInPartByPartAndACloseStopsIt) {
    engine::GameObject* panel = engine::kit::Child(popup->gameObject(), "CompletePopup");
    engine::Transform* title = engine::kit::Child(panel, "Title")->transform();
    engine::Transform* bg = engine::kit::Child(panel, "Bg")->transform();
    engine::GameObject* icon = engine::kit::Child(panel, "Bg/PF_Equip");
    auto* line = engine::kit::Widget<engine::UIWidget>(panel, "Bg/Label");
    // Asks after each animated part by its own target: the title, background and icon by their
    // transforms, the line by its widget, whose alpha is what fades.
    const auto moving = [&] {
        auto& tweens = engine::TweenManager::Ins();
        return tweens.IsTweening(title) || tweens.IsTweening(bg) || tweens.IsTweening(icon->transform()) ||
               tweens.IsTweening(line);
    };
    popup->OnEnchantResult(1);
    EXPECT_TRUE(panel->activeSelf()) << "its dark background takes the taps at once";
    EXPECT_FALSE(title->gameObject()->activeSelf());
    EXPECT_EQ(bg->localScale().y, 0.0f);
    // Times count from the start of the entrance. The background is listed as grown only at full
    // height, so at 0.15 seconds it may be partly open and still count as false.
    const struct {
        double at;
        bool title, bgGrown, icon, line;
    } moments[] = {
        {0.05, true, false, false, false},
        {0.15, true, false, false, false},
        {0.5, true, true, true, false},
        {0.75, true, true, true, true},
    };
    double now = 0;
    for (const auto& m : moments) {
        // RunSeconds takes a duration, so only the difference is run: from 0.05 to 0.15 that is
        // 0.1 seconds.
        RunSeconds(m.at - now);
        now = m.at;
        EXPECT_EQ(title->gameObject()->activeSelf(), m.title) << "at " << m.at << " s";
        EXPECT_EQ(bg->localScale().y == 1.0f, m.bgGrown) << "at " << m.at << " s";
        EXPECT_EQ(icon->activeSelf(), m.icon) << "at " << m.at << " s";
        EXPECT_EQ(line->gameObject()->activeSelf(), m.line) << "at " << m.at << " s";
    }
    EXPECT_LT(line->alpha(), 1.0f) << "the line fades in over half a second";
    // Brings the clock to 1.35 seconds, past the end of the line's fade, so nothing may be moving
    // any more.
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(line->alpha(), 1.0f);
    EXPECT_FALSE(moving());
    popup->CloseResultPanel();

    // Closed while it comes in: nothing left moving, and the panel does not come back.
    popup->gameObject()->SetActive(true);
    popup->OnEnchantResult(1);
    // Stops partway through, after the title has appeared and before the line has. The assertion
    // below makes sure there is movement for the close to stop.
    RunSeconds(0.12);
    ASSERT_TRUE(moving());
    popup->CloseImmediately();
    EXPECT_FALSE(moving());
    // Longer than the whole entrance took above, so a delayed step that outlived the close would
    // have fired by now.
    RunSeconds(2.0);
    EXPECT_FALSE(moving());
    EXPECT_FALSE(line->gameObject()->activeSelf()) << "the rest of the panel's entrance went with the popup";
}

}  // namespace
