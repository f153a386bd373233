// The star-reward box of one step and the area star panel: their looks by the player's rows, and a
// claim that marks the box taken only when the server gave the reward.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "world/story/StarRewardWidgets.h"
#include "world/tests/WorldTestSupport.h"

namespace {

using engine::GameObject;

class StarRewardWidgetsTest : public world_test::WorldFixture {
  protected:
    StarRewardBoxCtr* MakeBox() {
        GameObject* box = GameObject::Create("Box");
        box->AddComponent<engine::UISprite>();
        box->AddComponent<engine::BoxCollider>();
        GameObject* require = GameObject::Create("StarRequire", box->transform());
        GameObject::Create("Label", require->transform())->AddComponent<engine::UILabel>();
        return box->AddComponent<StarRewardBoxCtr>();
    }
    static r_star_reward Step15() {
        r_star_reward r;
        r.continent_id = 310101;
        r.continent_type = 1;
        r.reward_star_count = 15;
        return r;
    }
    static p_star_reward Player(StarRewardState state) {
        p_star_reward p;
        p.continent_id = 310101;
        p.continent_type = 1;
        p.reward_star_count = 15;
        p.state = state;
        return p;
    }
    static bool Grey(StarRewardBoxCtr* box) {
        return box->GetComponent<engine::UISprite>()->color().r < 0.9f;
    }
};

TEST_F(StarRewardWidgetsTest, TheBoxShowsItsStepByThePlayersRow) {
    struct Case {
        const char* name;
        bool hasStep;
        std::optional<StarRewardState> state;
        const char* label;
        bool grey;
    } const cases[] = {
        {"no step", false, std::nullopt, "", true},
        {"no player row", true, std::nullopt, "15", true},
        {"not enough stars", true, StarRewardState::INCOMPLETION, "15", true},
        {"ready", true, StarRewardState::COMPLETION, "15", false},
        {"taken", true, StarRewardState::RECEIVE_REWARD, "COMMON_GET_2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StarRewardBoxCtr* box = MakeBox();
        box->Init(c.hasStep ? std::optional<r_star_reward>(Step15()) : std::nullopt,
                  c.state ? std::optional<p_star_reward>(Player(*c.state)) : std::nullopt);
        EXPECT_EQ(Text(box->gameObject(), "StarRequire/Label"), world_test::Texts(c.label));
        EXPECT_EQ(Grey(box), c.grey);
    }
}

TEST_F(StarRewardWidgetsTest, AClaimMarksTheBoxTakenOnlyWhenTheServerGaveIt) {
    for (const char* scenario : {"error", "star_unreadable", "lost", ""}) {
        SCOPED_TRACE(*scenario ? scenario : "given");
        const bool lost = std::string(scenario) == "lost";
        if (!lost)
            Serve(*scenario ? std::vector<std::string>{scenario} : std::vector<std::string>{});
        int ended = 0;
        ServerCallHooks::Ins().ended = [&ended](const ServerCall& call, const ServerCallResult&) {
            if (call.path == "api/Mission/GetStarRewardEX")
                ++ended;
        };
        StarRewardBoxCtr* box = MakeBox();
        box->Init(Step15(), Player(StarRewardState::COMPLETION));
        // A double tap posts one claim.
        Tap(box->gameObject());
        Tap(box->gameObject());
        ASSERT_TRUE(StepUntil([&] { return ended > 0; }));
        Step(2);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(Text(box->gameObject(), "StarRequire/Label"),
                  world_test::Texts(*scenario ? "15" : "COMMON_GET_2"));
        // A claim that failed can be made again; one that was given cannot.
        Tap(box->gameObject());
        Step(2);
        ASSERT_TRUE(StepUntil([&] { return ended == (*scenario ? 2 : 1); }));
        ServerCallHooks::Ins().ended = {};
        engine::HttpClient::Ins().AbortAll();
        server_.reset();
        // Nobody answers from here on, as on the lost road.
        Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
    }
}

TEST_F(StarRewardWidgetsTest, ThePanelLightsTheEarnedStarsOnly) {
    GameObject* panel = GameObject::Create("StarPanel");
    GameObject::Create("Title", panel->transform())->AddComponent<engine::UILabel>();
    GameObject* grid =
        GameObject::Create("Grid", GameObject::Create("Panel", panel->transform())->transform());
    for (int k = 1; k <= 3; ++k)
        GameObject::Create("StarSlot",
                           GameObject::Create("Mission" + std::to_string(k), grid->transform())->transform())
            ->AddComponent<engine::UISprite>();
    auto* ctr = panel->AddComponent<StarRewardInfoPanelCtr>();
    EXPECT_FALSE(panel->activeSelf());
    r_area area;
    area.area_id = 32110101;
    area.area_name = "1-1";
    auto stars = [&] {
        std::string s;
        for (int k = 1; k <= 3; ++k)
            s += At(panel, "Panel/Grid/Mission" + std::to_string(k) + "/StarSlot")
                             ->GetComponent<engine::UISprite>()
                             ->spriteName() == StarRewardInfoPanelCtr::kStarOn
                     ? '*'
                     : '.';
        return s;
    };
    ctr->Init(area, std::nullopt);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Text(panel, "Title"), "1-1");
    EXPECT_EQ(stars(), "...");
    p_area row;
    row.area_id = area.area_id;
    row.mission2 = 1;
    ctr->Init(area, row);
    EXPECT_EQ(stars(), ".*.");
}

}  // namespace
