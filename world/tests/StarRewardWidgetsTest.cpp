// The star-reward box of one step and the area star panel: their looks by the player's rows, and a
// claim that marks the box taken only when the server gave the reward.
#include <gtest/gtest.h>

#include "boot/RowList.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"
#include "units/tests/UnitTestSupport.h"
#include "world/story/StarRewardWidgets.h"
#include "world/tests/WorldTestSupport.h"

namespace {

using engine::GameObject;

// Fixture that builds the star widgets from bare objects, without a scene. Step15 and Player give
// the two sides of one step, the game's row and the player's row, and the tests vary the player's
// state between them.
class StarRewardWidgetsTest : public world_test::WorldFixture {
  protected:
    // The controller is added last, when the sprite, the collider and the label under StarRequire
    // are already there for it to find. The collider is what lets TouchAt reach the box.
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
    // Continent, type and star count repeat those of Step15, so that the row belongs to the same
    // step. Only the state differs from case to case.
    static p_star_reward Player(StarRewardState state) {
        p_star_reward p;
        p.continent_id = 310101;
        p.continent_type = 1;
        p.reward_star_count = 15;
        p.state = state;
        return p;
    }
    // An untinted sprite has a red value of 1, so anything clearly below it counts as greyed. The
    // margin keeps the test free of the exact shade.
    static bool Grey(StarRewardBoxCtr* box) {
        return box->GetComponent<engine::UISprite>()->color().r < 0.9f;
    }
};

TEST_F(StarRewardWidgetsTest, TheBoxShowsItsStepByThePlayersRow) {
    // An empty state means that the player has no row for the step, which must look the same as
    // not having enough stars. A taken box keeps its full colour and tells itself apart from a
    // ready one by its label alone.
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
        // Each case gets a new box, so no look can be left over from the case before.
        StarRewardBoxCtr* box = MakeBox();
        box->Init(c.hasStep ? std::optional<r_star_reward>(Step15()) : std::nullopt,
                  c.state ? std::optional<p_star_reward>(Player(*c.state)) : std::nullopt);
        // The expected label goes through the text table because the taken box shows a text and
        // not its star count.
        EXPECT_EQ(TextAt(box->gameObject(), "StarRequire/Label"), world_test::Texts(c.label));
        EXPECT_EQ(Grey(box), c.grey);
    }
}

// Each road of a claim through the box: given, refused (the reason said), and lost or unreadable (said,
// then the progress read again: its fixture holds the step as taken, so the box shows it taken).
TEST_F(StarRewardWidgetsTest, AClaimMarksTheBoxTakenOnlyWhenTheServerSaysSo) {
    struct Case {
        const char* name;
        std::vector<std::string> scenarios;
        std::vector<std::string> faults;
        bool nobody;  // nothing listens: neither the claim nor the reading again is answered
        const char* label;
        std::vector<std::string> said;
    } const cases[] = {
        // The server's player has earned the fifteen stars ("stars_earned").
        {"given", {"stars_earned"}, {}, false, "COMMON_GET_2", {}},
        {"refused", {"error"}, {}, false, "15", {"key:POPUP_ERROR"}},
        {"unreadable", {"stars_earned", "star_unreadable"}, {}, false, "COMMON_GET_2", {"key:NETWORK_ERROR"}},
        {"lost after the server gave it",
         {"stars_earned"},
         {"--fault", "lose:api/Mission/GetStarRewardEX"},
         false,
         "COMMON_GET_2",
         {"key:NETWORK_ERROR"}},
        {"nobody answers", {}, {}, true, "15", {"key:NETWORK_ERROR"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        failures.clear();
        // The missions object is shared by the cases, so a step recorded as taken in one of them
        // must not decide the label of the next.
        missions->GetPlayerStarRewardList().clear();
        if (!c.nobody)
            Serve(c.scenarios, c.faults);
        int ended = 0;
        // Counts the ends of the claim and of the progress reading and ignores other calls. It is
        // set after Serve, and it refers to the local counter, so it must be removed before the
        // round ends.
        ServerCallHooks::Ins().ended = [&ended](const ServerCall& call, const ServerCallResult&) {
            if (call.path == "api/Mission/GetStarRewardEX" || call.path == MissionDataManager::kProgressPath)
                ++ended;
        };
        StarRewardBoxCtr* box = MakeBox();
        box->Init(Step15(), Player(StarRewardState::COMPLETION));
        // A double tap posts one claim.
        TouchAt(box->gameObject());
        // Sent with no step after the first tap, while the claim is still open. If it posted a
        // second claim, the count below would be one too high.
        TouchAt(box->gameObject());
        // A network error is what sets off the second reading, so the expected count follows from
        // the message: "given" and "refused" end one call, the other cases two.
        const bool reread = !c.said.empty() && c.said[0] == "key:NETWORK_ERROR";
        ASSERT_TRUE(StepUntil([&] { return ended >= (reread ? 2 : 1); }));
        // The wait stops as soon as enough calls have ended. These steps leave room for a surplus
        // one to show before the exact count is checked.
        Step(2);
        EXPECT_EQ(ended, reread ? 2 : 1) << "one claim, and the reading again after a loss";
        EXPECT_EQ(TextAt(box->gameObject(), "StarRequire/Label"), world_test::Texts(c.label));
        EXPECT_EQ(failures, c.said);
        ServerCallHooks::Ins().ended = {};
        // Open requests are dropped before the server goes, so none of them can end in the next
        // case.
        engine::HttpClient::Ins().AbortAll();
        server_.reset();
        // Points the client at a port where nothing listens. The last case starts no server and
        // depends on this to stay unanswered.
        Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        PopUpManager::Instance()->DestroyPopup();
        Step(2);
    }
}

// A step that grants a piece of equipment puts it into the bag, in place of a held copy of its uid.
TEST_F(StarRewardWidgetsTest, AGrantedPieceJoinsTheEquipmentBag) {
    InvenDataManager* bag = InvenDataManager::Ins();
    // The held piece shares its uid, 7101, with the one the server grants but has another
    // equip_id, which tells the two apart afterwards. The second piece shows that the rest of the
    // bag is left alone.
    p_equip old;
    old.equip_uid = 7101;
    old.equip_id = 1;
    p_equip other;
    other.equip_uid = 7001;
    bag->data_p_equip_list = {old, other};
    Serve({"star_equip"});
    bool given = false;
    missions->GetStarReward(Player(StarRewardState::COMPLETION), [&] { given = true; });
    // The callback is the sign that the reward was given and the bag filled, so the list is read
    // only after it.
    ASSERT_TRUE(StepUntil([&] { return given; }));
    ASSERT_EQ(bag->data_p_equip_list.size(), 2u);
    // The old copy is removed and the new one added at the end, so 7101, 7001 becomes 7001, 7101.
    EXPECT_EQ(bag->data_p_equip_list[0].equip_uid, 7001);
    EXPECT_EQ(bag->data_p_equip_list[1].equip_uid, 7101);
    EXPECT_EQ(bag->data_p_equip_list[1].equip_id, 5005) << "the reply's piece";
}

// The same rule for units, tried without a server: a reply written by hand goes straight into
// CopyStarReward.
TEST_F(StarRewardWidgetsTest, AGrantedUnitTakesThePlaceOfItsUidAtTheEndOfTheList) {
    UnitDataManager* units = UnitDataManager::Ins();
    p_unit held;
    held.unit_uid = 501;
    held.unit_level = 1;
    p_unit other;
    other.unit_uid = 502;
    units->p_Unit_List = {held, other};
    nlohmann::json granted = unittest::UnitRow(501, 110001);
    // The level is the mark that tells the granted unit from the held one, which has the same uid
    // and level 1.
    granted["unit_level"] = 30;
    const nlohmann::json reply = {{"p_star_reward", nlohmann::json::array()},
                                  {"p_unit", nlohmann::json::array({granted})}};
    missions->CopyStarReward(rows::Tables(reply));
    ASSERT_EQ(units->p_Unit_List.size(), 2u);
    EXPECT_EQ(units->p_Unit_List[0].unit_uid, 502);
    EXPECT_EQ(units->p_Unit_List[1].unit_uid, 501);
    EXPECT_EQ(units->p_Unit_List[1].unit_level, 30) << "the reply's unit";
}

TEST_F(StarRewardWidgetsTest, ThePanelLightsTheEarnedStarsOnly) {
    GameObject* panel = GameObject::Create("StarPanel");
    GameObject::Create("Title", panel->transform())->AddComponent<engine::UILabel>();
    // The nesting gives the path Panel/Grid/Mission1/StarSlot, and so on to Mission3. The whole
    // tree stands before the controller is added.
    GameObject* grid =
        GameObject::Create("Grid", GameObject::Create("Panel", panel->transform())->transform());
    for (int k = 1; k <= 3; ++k)
        GameObject::Create("StarSlot",
                           GameObject::Create("Mission" + std::to_string(k), grid->transform())->transform())
            ->AddComponent<engine::UISprite>();
    auto* ctr = panel->AddComponent<StarRewardInfoPanelCtr>();
    // The controller hides the panel as it is added, so nothing shows until Init gives it an area.
    EXPECT_FALSE(panel->activeSelf());
    r_area area;
    area.area_id = 32110101;
    area.area_name = "1-1";
    // Writes the three stars as one text, "*" for lit and "." for dark, so a mismatch shows at
    // once which star is wrong.
    auto stars = [&] {
        std::string s;
        for (int k = 1; k <= 3; ++k)
            s += PartAt(panel, "Panel/Grid/Mission" + std::to_string(k) + "/StarSlot")
                             ->GetComponent<engine::UISprite>()
                             ->spriteName() == StarRewardInfoPanelCtr::kStarOn
                     ? '*'
                     : '.';
        return s;
    };
    // Without a player row the panel still opens under the area's name, with all its stars dark.
    ctr->Init(area, std::nullopt);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(TextAt(panel, "Title"), "1-1");
    EXPECT_EQ(stars(), "...");
    p_area row;
    row.area_id = area.area_id;
    // Only the middle mission is earned. A panel that merely counted the stars would light the
    // first one and give "*..", not ".*.".
    row.mission2 = 1;
    ctr->Init(area, row);
    EXPECT_EQ(stars(), ".*.");
}

}  // namespace
