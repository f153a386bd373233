// The inventory in the program's wiring: the lobby's inventory button opens the main inventory
// screen, which loads from the development server; a piece put on a unit through the unit holder's
// equipment change counts in the unit's stats by the inventory's rules; a piece ticked in the bag's
// sell mode is sold through the screen's question.
#include <algorithm>

#include <gtest/gtest.h>

#include "app/lobby/Help_Popup_Ctr.h"
#include "app/lobby/LobbyServices.h"
#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/popup/RewardPopupCtr.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "client/tests/WireClient.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/platform/Http.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "features/inventory/EquipBagCtr.h"
#include "features/inventory/MainInventoryCtr.h"
#include "features/inventory/PF_ItemPopupCtr.h"
#include "features/inventory/ToolTipCtr.h"
#include "units/InvenDataManager.h"
#include "units/SceneEventBus.h"
#include "units/UnitDataManager.h"
#include "units/equip/EquipInfoCtr.h"
#include "units/equip/EquipmentSellCheckPopupCtr.h"
#include "units/equip/PF_EquipEnhancePopup_Ctr.h"
#include "units/equip/PF_EquipSelectPopup_Ctr.h"
#include "units/equip/PF_ItemDetailInfo_Ctr.h"
#include "units/equip/PF_MaterialCtr.h"
#include "world/map/AreaRewardInfoPanelCtr.h"

namespace {

class InventoryWiringTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(std::string(CLIENT_SOURCE_DIR) + "/config/dev.json");
        ASSERT_GT(server_.port(), 0);
        Define::Ins().SetWebServerPath(server_.base_url());
        client_test::WireClient(engine());
        hooks_ = ServerCallHooks::Ins();
        ServerCallHooks::Ins().network_check = {};
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        csLoadMainPage::release();
        ServerCallHooks::Ins() = hooks_;
        EngineFixture::TearDown();
        Define::shutdown();
    }
    // The lobby of player 7, ready; none when it did not come up.
    csLoadMainPage* ReadyLobby() {
        UserDataManager* users = UserDataManager::Ins();
        users->player_uid = 7;
        users->userData.emplace();
        std::string error;
        if (!engine().scenes().LoadSceneNow("MainScene", &error)) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        csLoadMainPage* page = csLoadMainPage::Ins();
        if (!page || !StepUntil([&] { return page->state() == csLoadMainPage::State::Ready; }))
            return nullptr;
        return page;
    }

    boot_test::DevServerProcess server_;
    ServerCallHooks hooks_;
};

TEST_F(InventoryWiringTest, TheLobbysButtonOpensTheInventoryWhereAPieceIsSoldAndAnotherWorn) {
    csLoadMainPage* page = ReadyLobby();
    ASSERT_NE(page, nullptr);

    ASSERT_TRUE(lobby::Services().openInventory);
    page->Click_Inventory(nullptr);
    MainInventoryCtr* screen = engine::GameObject::FindObjectOfType<MainInventoryCtr>(true);
    ASSERT_NE(screen, nullptr) << "the lobby's button made the screen";
    EXPECT_TRUE(MainInventoryCtr::GetMainInventoryActive());
    InvenDataManager* inventory = InvenDataManager::Ins();
    ASSERT_TRUE(StepUntil([&] { return screen->CurrentTab() == "EquipButton"; }));
    ASSERT_NE(inventory->FindEquip(7001), nullptr);
    EXPECT_EQ(inventory->FindEquip(7002), nullptr) << "tag 0 is not a bag piece";

    // The bag's sell mode: the ticked weapon goes to the screen's question, which sells on confirmation.
    std::vector<std::string> messages;
    ServerCallHooks::Ins().failure_popup = [&messages](const PopupText& p) { messages.push_back(p.text); };
    auto* bag = engine::kit::Widget<EquipBagCtr>(screen->gameObject(), "Contents/EquipBag");
    ASSERT_NE(bag, nullptr);
    ASSERT_TRUE(bag->gameObject()->activeSelf()) << "the equipment tab shows the bag";
    r_equip_use price;  // the ring's kind: tier 1, part 3, rarity 2
    price.tier = 1;
    price.parts = 3;
    price.rare = 2;
    price.get_gold = 100;
    InitGameManager::Ins()->data_r_equip_use_list.push_back(price);
    bag->EnterSellMode();
    const auto& listed = bag->equipList();
    auto listedUid = [&listed](int uid) {
        return std::find_if(listed.begin(), listed.end(),
                            [uid](const p_equip& p) { return p.equip_uid == uid; });
    };
    EXPECT_EQ(listedUid(7001), listed.end())
        << "the weapon the units road put on its unit is worn: not for sale";
    const auto ring = listedUid(7003);
    ASSERT_NE(ring, listed.end());
    bag->OnCellClick(static_cast<int>(ring - listed.begin()));
    EXPECT_EQ(bag->sellTotal(), 100);
    bag->SellTicked();
    auto* check =
        engine::kit::Widget<EquipmentSellCheckPopupCtr>(screen->gameObject(), "Popup/EquipmentSellCheck");
    ASSERT_NE(check, nullptr);
    ASSERT_TRUE(check->gameObject()->activeSelf());
    EXPECT_EQ(check->Pieces().size(), 1u);
    check->OnConfirm();  // a plain piece: no second question
    ASSERT_TRUE(StepUntil([&] { return !messages.empty(); }));
    EXPECT_EQ(messages, std::vector<std::string>{"EQUIP_SALE_SUCCESS"});
    EXPECT_TRUE(bag->sellList().empty()) << "the bag's choice is dropped after the sale";
    EXPECT_TRUE(bag->isSellMode());
    bag->LeaveSellMode();

    // The weapon's attack option, at its base multiplier.
    r_equip_option option;
    option.option_id = 1001;
    option.tier = 1;
    option.rare = 1;
    option.basic_option_lvs.fill(1.0f);
    InitGameManager::Ins()->data_r_equip_option_list.push_back(option);
    UnitDataManager* units = UnitDataManager::Ins();
    ASSERT_TRUE(StepUntil([&] { return units->GetUnitData(5001) != nullptr; }));
    // The player data already has the weapon on the unit, as the units road left it: the unit's
    // attack without any piece is the base the weapon adds to.
    const std::vector<p_equip> nothingWorn;
    const float before = units->statValue(*units->GetUnitData(5001), StatType::ATTACK, true, &nothingWorn);

    int code = 0;
    const p_unit wearer = *units->GetUnitData(5001);
    auto change = units->StartCoroutine(
        units->EquipChange(wearer, *inventory->FindEquip(7001), [&code](int c) { code = c; }));
    ASSERT_TRUE(StepUntil([&] { return change.IsDone(); }));
    EXPECT_EQ(code, 1);
    EXPECT_EQ(inventory->FindEquip(7001)->equip_unit, 5001);
    EXPECT_EQ(units->GetUnitData(5001)->equ_weapon, 7001);
    EXPECT_EQ(units->statValue(*units->GetUnitData(5001), StatType::ATTACK, true), before + 20);

    screen->BackButtonAction(nullptr);
    EXPECT_FALSE(MainInventoryCtr::GetMainInventoryActive());
}

// A sale the server refuses, or whose reply is lost, through the bag's sell mode and its question:
// the player reads the failure text and the piece stays in the bag.
TEST_F(InventoryWiringTest, ARefusedOrLostSaleFromTheBagSaysSoAndKeepsThePiece) {
    boot_test::DevServerProcess refused({"--scenario", "error"});
    csLoadMainPage* page = ReadyLobby();
    ASSERT_NE(page, nullptr);
    page->Click_Inventory(nullptr);
    MainInventoryCtr* screen = engine::GameObject::FindObjectOfType<MainInventoryCtr>(true);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(StepUntil([&] { return screen->CurrentTab() == "EquipButton"; }));
    InvenDataManager* inventory = InvenDataManager::Ins();
    auto* bag = engine::kit::Widget<EquipBagCtr>(screen->gameObject(), "Contents/EquipBag");
    auto* check =
        engine::kit::Widget<EquipmentSellCheckPopupCtr>(screen->gameObject(), "Popup/EquipmentSellCheck");
    ASSERT_NE(bag, nullptr);
    ASSERT_NE(check, nullptr);
    r_equip_use price;
    price.tier = 1;
    price.parts = 3;
    price.rare = 2;
    price.get_gold = 100;
    InitGameManager::Ins()->data_r_equip_use_list.push_back(price);
    const struct {
        const char* road;
        std::string base;
        const char* said;
    } roads[] = {{"refused", refused.base_url(), "POPUP_ERROR"},
                 {"lost", "http://127.0.0.1:1/", "NETWORK_ERROR"}};
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        std::vector<std::string> messages;
        ServerCallHooks::Ins().failure_popup = [&messages](const PopupText& p) {
            messages.push_back(p.text);
        };
        ServerCallHooks::Ins().network_check = nullptr;
        bag->EnterSellMode();
        const auto& listed = bag->equipList();
        const auto ring =
            std::find_if(listed.begin(), listed.end(), [](const p_equip& p) { return p.equip_uid == 7003; });
        ASSERT_NE(ring, listed.end());
        bag->OnCellClick(static_cast<int>(ring - listed.begin()));
        bag->SellTicked();
        ASSERT_TRUE(check->gameObject()->activeSelf());
        Define::Ins().SetWebServerPath(road.base);
        check->OnConfirm();
        ASSERT_TRUE(StepUntil([&] { return !messages.empty(); }));
        EXPECT_EQ(messages, std::vector<std::string>{road.said});
        EXPECT_NE(inventory->FindEquip(7003), nullptr) << "the piece is still held";
        bag->LeaveSellMode();
        Define::Ins().SetWebServerPath(server_.base_url());
    }
}

TEST_F(InventoryWiringTest, ABagPieceIsEnhancedThroughItsSelectPopup) {
    UserDataManager* users = UserDataManager::Ins();
    users->player_uid = 7;
    users->userData.emplace();
    users->userData->luna = 100000;
    std::string error;
    ASSERT_TRUE(engine().scenes().LoadSceneNow("MainScene", &error)) << error;
    csLoadMainPage* page = csLoadMainPage::Ins();
    ASSERT_TRUE(StepUntil([&] { return page->state() == csLoadMainPage::State::Ready; }));
    page->Click_Inventory(nullptr);
    MainInventoryCtr* screen = engine::GameObject::FindObjectOfType<MainInventoryCtr>(true);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(StepUntil([&] { return screen->CurrentTab() == "EquipButton"; }));

    // The sample master data's rarity-1 weapon curve (100 points a level, 5 gold a point) and its
    // 150-point stone, of which the server's player holds five.
    InitGameManager* holder = InitGameManager::Ins();
    r_equip_grow grow;
    grow.tier = 1;
    grow.parts = 1;
    grow.rare = 1;
    for (size_t k = 0; k < grow.enhance_exps.size(); ++k)
        grow.enhance_exps[k] = 100 * static_cast<int>(k + 1);
    grow.enhance_cost = 5;
    holder->data_r_equip_grow_list.push_back(grow);
    r_main_inventory_item material;
    material.item_id = 740502;
    material.reinforce_value = 150;
    holder->RefMainInventoryItem.push_back(material);

    auto* bag = engine::kit::Widget<EquipBagCtr>(screen->gameObject(), "Contents/EquipBag");
    ASSERT_NE(bag, nullptr);
    const auto& listed = bag->equipList();
    const auto weapon =
        std::find_if(listed.begin(), listed.end(), [](const p_equip& p) { return p.equip_uid == 7001; });
    ASSERT_NE(weapon, listed.end());
    bag->OnCellClick(static_cast<int>(weapon - listed.begin()));
    auto* select = engine::kit::Widget<PF_EquipSelectPopup_Ctr>(bag->gameObject(), "EquipSelectPopup");
    ASSERT_TRUE(select && select->gameObject()->activeSelf());
    select->ClickEnhanceBtn();
    auto* enhance = engine::kit::Widget<PF_EquipEnhancePopup_Ctr>(bag->gameObject(), "EquipEnhancePopup");
    ASSERT_TRUE(enhance && enhance->gameObject()->activeSelf());
    // Two of the server's player's 150-point stones: 300 points, level 3 of the sample's rarity-1 curve.
    // The lobby's inventory read has brought the server's stones.
    ASSERT_TRUE(StepUntil([] {
        return engine::HttpClient::Ins().ActiveCount() == 0 &&
               InvenDataManager::Ins()->inventroyItemCount(740502) > 0;
    }));
    enhance->ChangeCount(1, 2);
    enhance->ClickEnhance();
    ASSERT_TRUE(StepUntil([&] { return enhance->targetEquip().enhance_lv == 3; }))
        << "the server's enhanced piece";
    RunSeconds(2.0);
    EXPECT_TRUE(engine::kit::Child(enhance->gameObject(), "CompletePopup")->activeSelf());
}

// While the screen is open the top bar (with its back button), the quick-move bar and the chat panel
// stand in front of it; the help button follows the tab; closing fades the screen out in real time
// and puts the bars back as they were.
TEST_F(InventoryWiringTest, TheScreenBringsTheBarsForwardAndPutsThemBack) {
    csLoadMainPage* page = ReadyLobby();
    ASSERT_NE(page, nullptr);
    SceneManager* scenes = SceneManager::Ins();
    Topinfo_Moonkindle_Ctr* top = Topinfo_Moonkindle_Ctr::Get();
    ASSERT_NE(top, nullptr);
    engine::GameObject* quick = scenes->quickMoveSetPanel.get();
    ASSERT_NE(quick, nullptr);
    auto panel = [](engine::GameObject* go, const char* path = nullptr) {
        if (go && path)
            go = engine::kit::Child(go, path);
        return go ? go->GetComponent<engine::UIPanel>() : nullptr;
    };
    ASSERT_NE(panel(top->gameObject()), nullptr);
    ASSERT_NE(panel(top->gameObject(), "InfoSet/Title_Spr02"), nullptr);
    ASSERT_NE(panel(quick), nullptr);
    ASSERT_NE(panel(scenes->goChatPanel.get()), nullptr);
    panel(top->gameObject())->SetDepth(5);
    panel(top->gameObject(), "InfoSet/Title_Spr02")->SetDepth(6);
    panel(quick)->SetDepth(7);
    panel(scenes->goChatPanel.get())->SetDepth(8);
    engine::GameObject* back = engine::kit::Child(top->gameObject(), "InfoSet/Backbutton");
    ASSERT_NE(back, nullptr);
    // The lobby's start-up popups (the attendance popup once today's reward has come, then the event
    // panel it opens) are closed first, as a player would.
    UserDataManager* users = UserDataManager::Ins();
    ASSERT_TRUE(
        StepUntil([&] { return users->p_attendance_data && users->p_attendance_data->receiveGoods == 1; }));
    RunSeconds(2.0);
    for (int i = 0; i < 4 && !scenes->BackButtonList.empty(); ++i) {
        scenes->BackButtonList.back().run(nullptr);
        Step(30);
    }
    back->SetActive(false);
    const size_t entries = scenes->BackButtonList.size();

    page->Click_Inventory(nullptr);
    MainInventoryCtr* screen = engine::GameObject::FindObjectOfType<MainInventoryCtr>(true);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(panel(top->gameObject())->depth(), 200);
    EXPECT_EQ(panel(top->gameObject(), "InfoSet/Title_Spr02")->depth(), 201);
    EXPECT_EQ(panel(quick)->depth(), 21);
    EXPECT_EQ(panel(scenes->goChatPanel.get())->depth(), 60);
    EXPECT_TRUE(top->gameObject()->activeSelf());
    EXPECT_TRUE(back->activeSelf()) << "the bar's back button closes the screen";
    ASSERT_EQ(scenes->BackButtonList.size(), entries + 1);
    ASSERT_TRUE(StepUntil([&] { return screen->CurrentTab() == "EquipButton"; }));
    Step(30);  // the fade in, 0.3 s
    EXPECT_FLOAT_EQ(screen->GetComponent<engine::UIPanel>()->alpha(), 1.0f);

    auto* help = engine::kit::Widget<Help_Button_Ctr>(screen->gameObject(), "Title/PF_Help_Button");
    ASSERT_NE(help, nullptr);
    for (const MainInventoryCtr::Tab& tab : {MainInventoryCtr::Tabs()[2], MainInventoryCtr::Tabs()[0]}) {
        screen->OnClickTab(
            engine::kit::Child(screen->gameObject(), std::string("TapListPanel/Grid/") + tab.button));
        EXPECT_EQ(help->midle_num, tab.help_page) << tab.button;
    }

    engine::Ref<engine::GameObject> shown(screen->gameObject());
    scenes->BackButtonList.back().run(nullptr);
    EXPECT_FALSE(MainInventoryCtr::GetMainInventoryActive());
    EXPECT_EQ(scenes->BackButtonList.size(), entries);
    EXPECT_EQ(panel(top->gameObject())->depth(), 5);
    EXPECT_EQ(panel(top->gameObject(), "InfoSet/Title_Spr02")->depth(), 6);
    EXPECT_EQ(panel(quick)->depth(), 7);
    EXPECT_EQ(panel(scenes->goChatPanel.get())->depth(), 8);
    if (entries <= 1 && scenes->smstate == SceneLoadState::DONE) {
        EXPECT_FALSE(back->activeSelf()) << "back in the lobby with nothing left to go back to";
    }
    Step(2);
    EXPECT_NE(shown.get(), nullptr) << "the screen fades out before it goes";
    engine::Time::SetTimeScale(0.0f);  // the fade runs in real time
    Step(30);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(shown.get(), nullptr);
}

// The lobby's own equipment information popup: a tap on an equipment icon of the inventory's reward
// popup opens it for that piece, a hold shows the tooltip instead, and the popup's switch keeps it shut.
TEST_F(InventoryWiringTest, ATapOnAnEquipmentRewardInTheLobbyOpensTheLobbysInfoPopup) {
    csLoadMainPage* page = ReadyLobby();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->equipInfo) << "the lobby finds its \"EquipInfo\"";
    EquipInfoCtr* info = EquipInfoCtr::OfLobby();
    ASSERT_NE(info, nullptr) << "the lobby's popup carries its controller";
    page->Click_Inventory(nullptr);
    MainInventoryCtr* screen = engine::GameObject::FindObjectOfType<MainInventoryCtr>(true);
    ASSERT_NE(screen, nullptr);
    InvenDataManager* inventory = InvenDataManager::Ins();
    ASSERT_TRUE(StepUntil([&] { return inventory->FindEquip(7001) != nullptr; }));
    RewardPopupCtr* rewards = screen->rewardPopup();
    ASSERT_NE(rewards, nullptr);
    rewards->gameObject()->SetActive(true);
    rewards->InitPopup({RewardEquipPiece{7001, inventory->FindEquip(7001)->equip_id}}, nullptr);
    Step(120);
    ASSERT_FALSE(rewards->itemWidgets.empty());
    engine::GameObject* icon = rewards->itemWidgets.front().get();
    ASSERT_NE(icon, nullptr);
    auto* press = icon->GetComponent<PF_ItemPopupCtr>();
    ASSERT_NE(press, nullptr) << "the reward icon's template carries the press handler";
    const auto tap = [&](double holdSeconds) {
        engine::UICamera::Notify(icon, [](engine::UIEventHandler& h) { h.OnPress(true); });
        RunSeconds(holdSeconds);
        engine::UICamera::Notify(icon, [](engine::UIEventHandler& h) { h.OnPress(false); });
        Step();
    };
    const auto shown = [&] {
        return info->gameObject()->activeSelf() && info->transform()->localPosition().x == 0;
    };

    tap(0.1);
    EXPECT_TRUE(shown()) << "a quick tap opens the lobby's popup";
    ASSERT_TRUE(info->equip);
    EXPECT_EQ(info->equip->equip_uid, 7001);
    info->ClosePopup(nullptr);
    RunSeconds(1.0);
    EXPECT_FALSE(shown());

    tap(0.7);
    EXPECT_FALSE(shown()) << "a hold showed the tooltip; its release opens nothing";
    EXPECT_FALSE(SceneManager::Ins()->equipToolTip->activeSelf()) << "and hides the tooltip";

    rewards->PopupOnOff(false);
    EXPECT_FALSE(press->popupAble) << "the reward popup's switch reaches the icon's handler";
    tap(0.1);
    EXPECT_FALSE(shown());
    rewards->PopupOnOff(true);
    tap(0.1);
    EXPECT_TRUE(shown());

    // In the lobby its enhance button goes to the inventory's bus: the screen steps aside for the
    // enhancement and the popup waits off screen.
    engine::GameObject* enhance =
        engine::kit::Child(info->gameObject(), "PopupObj/button/Normal/buttonEnhance");
    ASSERT_NE(enhance, nullptr);
    info->ClickEnhanceButton(enhance);
    EXPECT_EQ(engine::kit::Child(screen->gameObject(), "Contents")->transform()->localPosition().x, -4000);
    EXPECT_EQ(info->transform()->localPosition().x, EquipInfoCtr::kHiddenX);
    EXPECT_TRUE(info->gameObject()->activeSelf());
}

}  // namespace

namespace {

// The program's own class registration gives the scene root's shared equipment tooltip its controller.
class InventoryTooltipWiringTest : public engine::testing::EngineFixture {};

TEST_F(InventoryTooltipWiringTest, TheSceneRootsEquipmentTooltipComesWithItsController) {
    client_test::WireClient(engine());
    SceneManager* scenes = SceneManager::Ins();
    ASSERT_NE(scenes, nullptr);
    ASSERT_TRUE(scenes->equipToolTip);
    ToolTipCtr* tip = ToolTipCtr::OfScene();
    ASSERT_NE(tip, nullptr);
    p_equip piece;
    piece.equip_name = "blade";
    piece.parts = 1;
    tip->SetEquipInfo(piece, {0, 0, 0}, 100, 100);
    EXPECT_TRUE(scenes->equipToolTip->activeSelf());
}

// Holding an equipment reward of the area reward list makes the list's own equipment tooltip from
// its template, filled with the piece's master row as a preview; the release takes it away.
TEST_F(InventoryTooltipWiringTest, AHeldEquipmentRewardOfTheAreaListShowsItsFilledTooltip) {
    client_test::WireClient(engine());
    r_equip row;
    row.equip_id = row.origin_id = 1100101;
    row.name = "blade";
    row.tier = 2;
    row.parts = 1;
    InitGameManager::Ins()->data_r_equip_list = {row};
    // The story scene's start-up loads the list's templates.
    PrefabManager::Ins()->LoadMainStoryScenePrefab();
    engine::GameObject* root = engine::GameObject::Find("UI Root");
    if (!root)
        root = engine::GameObject::Create("UI Root");
    engine::GameObject* slotObject = engine::GameObject::Create("1");
    slotObject->transform()->SetParent(root->transform(), false);
    AreaRewardInfoItem* slot = slotObject->AddComponent<AreaRewardInfoItem>();
    slot->itemId = row.origin_id;

    slot->OnPress(true);
    RunSeconds(0.6);
    engine::Ref<engine::GameObject> tip = slot->tooltip;
    ASSERT_TRUE(tip) << "the list's tooltip template";
    ToolTipCtr* ctr = tip->GetComponent<ToolTipCtr>();
    ASSERT_NE(ctr, nullptr);
    EXPECT_TRUE(tip->activeSelf());
    auto* name = engine::kit::Widget<engine::UILabel>(tip.get(), "Name/Label");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), row.name);
    auto* tier = engine::kit::Widget<engine::UILabel>(tip.get(), "Tier/Label");
    ASSERT_NE(tier, nullptr);
    EXPECT_EQ(tier->text(), "T" + std::to_string(row.tier));
    slot->OnPress(false);
    Step();
    EXPECT_FALSE(tip) << "the release destroys the tooltip";
}

// The program's registration gives the item popups' templates their controllers: the item detail popup
// and tooltip that the world map's reward lists make, and the enchant popup's material slots.
TEST_F(InventoryTooltipWiringTest, TheItemPopupTemplatesComeWithTheirControllers) {
    client_test::WireClient(engine());
    const struct {
        const char* entry;
        const char* path;
        bool (*has)(engine::GameObject*);
    } cases[] = {
        {"PF_ItemDetailInfo", "",
         [](engine::GameObject* go) { return go->GetComponent<PF_ItemDetailInfo_Ctr>() != nullptr; }},
        {"PF_ItemDetail_ToolTip", "",
         [](engine::GameObject* go) { return go->GetComponent<PF_ItemDetail_ToolTip_Ctr>() != nullptr; }},
        {"PF_MainInventory", "Contents/EquipBag/EquipEnchantPopup/PopupBG/Materials/Grid/0",
         [](engine::GameObject* go) { return go->GetComponent<PF_MaterialCtr>() != nullptr; }},
    };
    for (const auto& c : cases) {
        PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf(c.entry));
        ASSERT_TRUE(shape) << c.entry;
        engine::GameObject* made = engine::Instantiate(*shape);
        ASSERT_NE(made, nullptr) << c.entry;
        engine::GameObject* part = *c.path ? engine::kit::Child(made, c.path) : made;
        ASSERT_NE(part, nullptr) << c.entry << " " << c.path;
        EXPECT_TRUE(c.has(part)) << c.entry;
        engine::Destroy(made);
    }
}

}  // namespace
