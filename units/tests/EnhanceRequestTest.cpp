// The enhancement tab's request against the development server, one table of the ways it ends:
// success, each refusal, an unknown code, a refused request time, a lost request and an unreadable
// reply; after each, the tab's unit and choice, the popup shown and the screen's busy flag.
#include <chrono>
#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "boot/Define.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Http.h"
#include "units/InvenDataManager.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/detail/UnitInfoPageCtr.h"
#include "units/detail/UnitInfoPageEnhanceCtr.h"
#include "units/tests/CardInvenTestSupport.h"

namespace {

enum class Road { Served, Lost, TimeRefused };

class EnhanceRequestTest : public cardinven_test::CardInvenFixture {
  protected:
    void SetUp() override {
        CardInvenFixture::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        hooks_ = ServerCallHooks::Ins();
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        UserDataManager::Ins()->player_uid = 1042;
        for (int stat : {1, 2, 4}) {
            for (int level = 1; level <= 5; ++level) {
                r_unit_enhance row;
                row.stat_type = stat;
                row.enhance_lv = level;
                row.need_exp = level;
                row.stat_up = 0.1f * static_cast<float>(level);
                row.basic_drink_cost = 10;
                tables.data_r_unit_enhance.push_back(row);
            }
        }
        UserDataManager::Ins()->userData->luna = 10000;
        p_main_inventory_item drink;
        drink.item_id = kDrinkItemIds[0];
        drink.amound = 5;
        InvenDataManager::Ins()->ReplaceItems({drink});
        OpenScene();
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        ServerCallHooks::Ins() = hooks_;
        engine::DateTime::SetClock(nullptr);
        CardInvenFixture::TearDown();
    }
    std::unique_ptr<boot_test::DevServerProcess> Prepare(Road road, const char* scenario) {
        std::vector<std::string> args = {"--fixtures", std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures"};
        if (scenario[0] != '\0') args.insert(args.end(), {"--scenario", scenario});
        if (road == Road::Lost) {
            ServerCallHooks::Ins().network_check = nullptr;
            Define::Ins().SetWebServerPath("http://127.0.0.1:9/");
            return nullptr;
        }
        if (road == Road::TimeRefused) {
            args.insert(args.end(), {"--time-tolerance", "60"});
            // The client's clock an hour ahead of the server's.
            const std::int64_t base = engine::DateTime::UtcNow().Ticks() + engine::TimeSpan::FromHours(1).Ticks();
            engine::DateTime::SetClock([base] { return base; });
        }
        auto server = std::make_unique<boot_test::DevServerProcess>(args);
        EXPECT_GT(server->port(), 0);
        Define::Ins().SetWebServerPath(server->base_url());
        return server;
    }
    ServerCallHooks hooks_;
};

TEST_F(EnhanceRequestTest, EachWayTheRequestEnds) {
    const struct {
        const char* name;
        Road road;
        const char* scenario;
        bool enhanced;
        std::string popup;  // the touch popup's text key; empty: none
        bool networkPopup;
    } cases[] = {
        {"success", Road::Served, "", true, "", false},
        {"refused -1", Road::Served, "error", false, "CARDINVEN_ENHANCE_ERROR_1", false},
        {"refused -2", Road::Served, "enhance_refused_2", false, "CARDINVEN_ENHANCE_ERROR_2", false},
        {"refused -3", Road::Served, "enhance_refused_3", false, "CARDINVEN_ENHANCE_ERROR_3", false},
        {"an unknown code is a failure", Road::Served, "enhance_unknown_code", false, "POPUP_ERROR", false},
        {"unreadable record", Road::Served, "enhance_unreadable", false, "", false},
        {"lost", Road::Lost, "", false, "", false},
        {"request time refused", Road::TimeRefused, "", false, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto server = Prepare(c.road, c.scenario);
        units->p_Unit_List.clear();
        p_unit& unit = Own(1);
        unit.unit_uid = 5001;
        auto* page = CardInvenSceneManager::Ins()->unitInfoPageCtr()->GetComponent<UnitInfoPageCtr>();
        ASSERT_NE(page, nullptr);
        page->tables = &tables;
        page->Init(unit, {&unit});
        page->UnitEnhanceShow(nullptr);
        UnitInfoPageEnhanceCtr* tab = page->enhanceTab();
        ASSERT_NE(tab, nullptr);
        tab->OnPressSlot(DrinkKind::Attack, true, true);
        tab->OnPressSlot(DrinkKind::Attack, true, false);
        ASSERT_EQ(tab->chosen()[DrinkKind::Attack], 1);

        tab->Enhance();
        EXPECT_TRUE(sm->loadingCheck) << "busy while the request is out";
        tab->Enhance();  // a second Yes while it is out sends nothing more
        engine::GameObject* complete = At(page->gameObject(), "UnitInfo/Bottom/Enhance/CompletePopup");
        if (c.enhanced) {
            ASSERT_TRUE(StepUntil([&] { return complete->activeSelf(); }));
            EXPECT_TRUE(sm->loadingCheck) << "until the result popup closes";
            EXPECT_EQ(tab->unit()->enhance_attack, 1) << "the server's record";
            EXPECT_EQ(page->currentUnit()->enhance_attack, 1) << "handed to the page";
            EXPECT_EQ(tab->chosen().Total(), 0);
            tab->CompleteOff();
            EXPECT_FALSE(complete->activeSelf());
        } else {
            ASSERT_TRUE(StepUntil([&] { return !sm->loadingCheck; }));
            RunSeconds(3);
            EXPECT_FALSE(complete->activeSelf());
            EXPECT_EQ(tab->unit()->enhance_attack, 0);
            EXPECT_EQ(tab->chosen()[DrinkKind::Attack], 1) << "the choice stays for another try";
        }
        EXPECT_FALSE(sm->loadingCheck) << "the page takes presses again";
        EXPECT_EQ(PopupMessage(), c.popup);
        EXPECT_EQ(static_cast<bool>(pm->popupObject2), c.networkPopup) << "the network popup";
        ClosePopup();
        if (pm->popupObject2) {
            engine::Destroy(pm->popupObject2.get());
            pm->popupObject2 = nullptr;
        }
        sm->popups().networkPopupOpen = false;
        engine::DateTime::SetClock(nullptr);
    }
}

}  // namespace
