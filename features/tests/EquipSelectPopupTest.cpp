// The select popup that a tap on a bag piece opens: what it shows, its set without a borrowed id,
// and the lock on each road of the server.
#include <gtest/gtest.h>

#include "app/prefab/PrefabManager.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/platform/Http.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UILabel.h"
#include "features/inventory/EquipBagCtr.h"
#include "features/inventory/MainInventoryCtr.h"
#include "units/InvenDataManager.h"
#include "units/equip/PF_EquipSelectPopup_Ctr.h"

namespace {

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

class EquipSelectPopupTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        hooks_ = ServerCallHooks::Ins();
        ServerCallHooks::Ins() = ServerCallHooks{};
        ServerCallHooks::Ins().failure_popup = [this](const PopupText& p) { messages.push_back(p.text); };
        InitGameManager* holder = InitGameManager::Ins();
        r_equip_option option;
        option.option_id = 1001;
        option.tier = 1;
        option.rare = 1;
        option.basic_option_lvs.fill(1.0f);
        r_equip_option speed = option;
        speed.option_id = 1004;
        speed.sub_option_value = 4;
        speed.sub_option_enhance = 1;
        holder->data_r_equip_option_list = {option, speed};
        r_equip_set set;
        set.set_id = 113;
        set.set_name = "Gale";
        set.condition = 2;
        set.option_name = "speed up";
        holder->data_r_equip_set_list = {set};
        UserDataManager* users = UserDataManager::Ins();
        users->player_uid = 55;
        users->userData.emplace();
        inventory = InvenDataManager::Ins();
        users->handoff.clear();
        PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_MainInventory"));
        ASSERT_TRUE(shape);
        engine::GameObject* made = engine::Instantiate(*shape, nullptr);
        made->AddComponent<MainInventoryCtr>();
        made->SetActive(true);
        bag = engine::FindChildComponent<EquipBagCtr>(made, "Contents/EquipBag");
        ASSERT_NE(bag, nullptr);
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        ServerCallHooks::Ins() = hooks_;
        Define::shutdown();
        EngineFixture::TearDown();
    }
    std::string Text(const char* path) {
        return engine::FindChildComponent<engine::UILabel>(popup->gameObject(), std::string("PopupBG/SelectedItem/") + path)->text();
    }
    void Open(std::vector<p_equip> pieces) {
        inventory->data_p_equip_list = std::move(pieces);
        bag->MainInventoryInit();
        // The bag wakes with its first showing and makes its select popup then.
        popup = engine::FindChildComponent<PF_EquipSelectPopup_Ctr>(bag->gameObject(), "EquipSelectPopup");
        ASSERT_NE(popup, nullptr);
        bag->OnCellClick(0);
        ASSERT_TRUE(popup->gameObject()->activeSelf());
    }

    ServerCallHooks hooks_;
    InvenDataManager* inventory = nullptr;
    EquipBagCtr* bag = nullptr;
    PF_EquipSelectPopup_Ctr* popup = nullptr;
    std::vector<std::string> messages;
};

TEST_F(EquipSelectPopupTest, ATappedPieceShowsItsStatsAndSet) {
    Open({Piece(1, 113)});
    EXPECT_EQ(Text("Name"), "blade");
    EXPECT_EQ(Text("Equip_Option/MainStat_Txt"), "20");
    EXPECT_EQ(Text("Equip_Option/SubStat_Txt_1"), "[3EDFB0](+5)");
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
    EXPECT_EQ(inventory->FindEquip(1)->set_option, 0) << "no set 111 written into the shared record";
}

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
        {"lost", nullptr, 0, {"error"}},
    };
    for (const auto& road : roads) {
        messages.clear();
        Define::Ins().SetWebServerPath(road.server ? road.server->base_url() : "http://127.0.0.1:1/");
        Open({Piece(1, 113)});
        popup->OnLockClick();
        ASSERT_TRUE(StepUntil([&] { return !messages.empty() || inventory->FindEquip(1)->is_lock == 1; })) << road.road;
        EXPECT_EQ(inventory->FindEquip(1)->is_lock, road.lock) << road.road;
        EXPECT_EQ(messages, road.messages) << road.road;
        EXPECT_TRUE(popup->gameObject()->activeSelf()) << road.road;
    }
}

}  // namespace
