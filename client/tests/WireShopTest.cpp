// The shop's screens reached from elsewhere in the running client: a star reward that is a unit shows
// the story scene's unit completion panel, and the unit shop's buy question asks on the shop's check
// panel whether or not the shop was open.
#include <gtest/gtest.h>

#include <string>

#include "app/scene/SceneManager.h"
#include "boot/Define.h"
#include "boot/tests/DevServerProcess.h"
#include "client/GameWiring.h"
#include "client/tests/WireClient.h"
#include "engine/core/GameObject.h"
#include "engine/media/ParticleSystem.h"
#include "engine/platform/Http.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "features/shop/Buy_Complete_Panel_Ctr.h"
#include "features/shop/ShopPopups.h"
#include "features/shop/ShopSceneManager.h"
#include "units/cardinven/CardInvenServices.h"
#include "world/map/MainStorySceneManager.h"
#include "world/map/StationPanelCtr.h"

namespace {

// Drives the wired client into the shop's panels from outside the shop and reads the outcome off
// the objects and labels on screen. Setup configures Define and a default server address before
// wiring the client. The star reward test needs a scene load, so it starts a server of its own and
// replaces that address first. The buy question test calls a hook directly and keeps the default.
// Both pass the same unit row.
class WireShopTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(std::string(CLIENT_SOURCE_DIR) + "/config/dev.json");
        Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        client_test::WireClient(engine());
    }
    void TearDown() override {
        // Requests are dropped first, then the engine goes down, and Define, which was configured
        // before the wiring, goes last.
        engine::HttpClient::Ins().AbortAll();
        EngineFixture::TearDown();
        Define::shutdown();
    }

    static r_unit Unit() {
        r_unit unit;
        unit.unit_id = 110002;
        unit.origin_id = 110002;
        unit.birth_rare_type = 4;
        return unit;
    }
};

TEST_F(WireShopTest, AStarRewardThatIsAUnitShowsTheUnitCompletionPanel) {
    // The server lives only as long as the test body, so it is gone before TearDown runs. The body
    // therefore ends with its own AbortAll, which drops open requests while the server still
    // stands.
    boot_test::DevServerProcess server(
        {"--fixtures", std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures"});
    ASSERT_GT(server.port(), 0);
    Define::Ins().SetWebServerPath(server.base_url());
    SceneManager::Ins()->LoadScene(SceneManager::S_MAIN_STORY_SCENE);
    // An instance alone is not enough: the panels are read only once the scene also reports that
    // it has started.
    ASSERT_TRUE(StepUntil([] {
        MainStorySceneManager* scene = MainStorySceneManager::Ins();
        return scene && scene->isStarted;
    }));
    MainStorySceneManager* scene = MainStorySceneManager::Ins();
    ASSERT_NE(scene->buyComplete_Panel, nullptr);
    EXPECT_FALSE(scene->buyComplete_Panel->activeSelf()) << "hidden until a unit joins";

    scene->stationPanelCtr->GetStarRewardFinish(Unit());
    EXPECT_TRUE(scene->buyComplete_Panel->activeSelf());
    auto* panel = scene->buyComplete_Panel->GetComponent<Buy_Complete_Panel_Ctr>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->unitData(), nullptr);
    EXPECT_EQ(panel->unitData()->unit_id, 110002);
    auto* name =
        engine::kit::Widget<engine::UILabel>(scene->buyComplete_Panel, "UIPanel/Speech_Spr/Unit_Name");
    ASSERT_NE(name, nullptr);
    // Searching backwards from position 0 can match only at the very start, so 0 means the label
    // begins with the mark, whatever name follows it.
    EXPECT_EQ(name->text().rfind("[SR] ", 0), 0u) << name->text();

    // The decoration behind the rarity mark steps aside and comes back; the mark grows and flips, its
    // sparkle plays as the flip ends, and only then does its ornament grow.
    engine::GameObject* shown = scene->buyComplete_Panel;
    engine::GameObject* deco = engine::kit::Child(shown, "deco_bg");
    engine::GameObject* grade = engine::kit::Child(shown, "UIPanel/Unit_Grade");
    engine::GameObject* ornament = engine::kit::Child(shown, "UIPanel/Unit_Grade/deco");
    engine::GameObject* line = engine::kit::Child(shown, "UIPanel/Unit_Grade/decoLine");
    auto* sparkle = engine::kit::Widget<engine::ParticleSystem>(shown, "UIPanel/Unit_Grade/Effect");
    ASSERT_TRUE(deco && grade && ornament && line && sparkle);
    // The resting place is read before any frame runs after the panel is shown. Both later
    // position checks are measured from it.
    const engine::Vector3 home = deco->transform()->localPosition();
    RunSeconds(0.7);
    EXPECT_NEAR(deco->transform()->localPosition().x, home.x + 500, 0.01f) << "aside";
    // Each -1 means "not seen yet", and the guards keep only the first frame of each event. If the
    // mark's scale is negative on frames 30 to 40, flipped stays 30. The loop runs all 240 frames
    // even when the three events came early, which leaves time for the scales and the decoration
    // to settle before the closing checks.
    int frame = 0, flipped = -1, sparkled = -1, grown = -1;
    for (; frame < 240; ++frame) {
        Step();
        if (flipped < 0 && grade->transform()->localScale().x < 0)
            flipped = frame;
        if (sparkled < 0 && sparkle->isPlaying())
            sparkled = frame;
        if (grown < 0 && ornament->transform()->localScale().x > 0.01f)
            grown = frame;
    }
    EXPECT_GE(flipped, 0) << "the mark flips";
    // A sparkle that never played leaves -1 here and fails, since flipped is at least 0. The
    // ornament may start on the sparkle's own frame, but the sparkle must come later than the
    // first flipped frame.
    EXPECT_GT(sparkled, flipped) << "the sparkle plays as the flip ends";
    EXPECT_GE(grown, sparkled) << "the ornament grows after the flip";
    EXPECT_NEAR(deco->transform()->localPosition().x, home.x, 0.01f) << "back where it rests";
    EXPECT_NEAR(grade->transform()->localScale().x, 1.0f, 0.01f);
    EXPECT_NEAR(ornament->transform()->localScale().x, 1.0f, 0.01f);
    EXPECT_NEAR(line->transform()->localScale().x, 1.0f, 0.01f);
    engine::HttpClient::Ins().AbortAll();
}

TEST_F(WireShopTest, TheUnitShopsBuyQuestionAsksWithoutTheShopOpen) {
    // With no shop instance beforehand, the one found after the call must have come from the call.
    ASSERT_EQ(ShopSceneManager::Ins(), nullptr);
    r_shop good;
    good.shop_id = 774005;
    good.price_type = 1;
    // No frame runs between this call and the lookup below, so the shop and its check panel must
    // exist by the time the hook returns. The panel's visibility and text are read one frame
    // later.
    CardInvenServices::Ins().shopBuyQuestion("buy her?", good, Unit());
    ShopSceneManager* shop = ShopSceneManager::Ins();
    ASSERT_NE(shop, nullptr) << "the shop comes up to sell the unit";
    ASSERT_NE(shop->check_Buy_Panel_Ctr.get(), nullptr);
    engine::GameObject* panel = shop->check_Buy_Panel_Ctr->gameObject();
    Step();
    EXPECT_TRUE(panel->activeSelf());
    auto* message = engine::kit::Widget<engine::UILabel>(panel, "CommonPopUp/lb_common_message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), "buy her?");
    EXPECT_EQ(shop->check_Buy_Panel_Ctr->panelMode(), Check_Buy_Panel_Ctr::PanelMode::Buy);
}

}  // namespace
