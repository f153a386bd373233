// The cavalier pledge window of the unit detail page (its button's conditions, the ring count, the
// stories, the certificate), the pledge request each way it ends against the development server, and
// the presentation's taps (held until the star, then the dialogue, the title and stats, the close).
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "engine/platform/Http.h"
#include "engine/ui/UIProgressBar.h"
#include "units/InvenDataManager.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/cardinven/CardInvenServices.h"
#include "units/detail/UnitInfoPageCavalierCtr.h"
#include "units/detail/UnitInfoPageCtr.h"
#include "units/tests/CardInvenTestSupport.h"
#include "units/tests/UnitServerSupport.h"

namespace {

// Puts the unit page on this test's own tables and stories, so a case picks affinity, rings and
// story rows freely. ServerCallHooks is a singleton: SetUp keeps a copy and TearDown puts it back,
// or one test's hooks would carry into the next.
class CavalierPledgeTest : public cardinven_test::CardInvenFixture {
  protected:
    void SetUp() override {
        CardInvenFixture::SetUp();
        hooks_ = ServerCallHooks::Ins();
        // Affinity levels 1..11, a hundred points apart: level 10 from 900 on.
        for (int level = 1; level <= 11; ++level) {
            r_unit_affinity row;
            row.affinity_level = level;
            row.affinity_exp = (level - 1) * 100;
            tables.r_unit_affinity_list.push_back(row);
        }
        r_cavalier cavalier;
        cavalier.unit_id = 111001;
        cavalier.hp_grow = cavalier.attack_grow = cavalier.defence_grow = 0.1f;
        tables.data_r_cavalier_list.push_back(cavalier);
        // Returns a reference to the member, so a test can assign new rows to stories after SetUp
        // and the next opening of the window sees them. The lambda holds this, so it is valid only
        // while the fixture lives.
        CardInvenServices::Ins().characterStories = [this]() -> const std::vector<p_character_story>& {
            return stories;
        };
        Rings(0);
        OpenScene();
        page = CardInvenSceneManager::Ins()->unitInfoPageCtr()->GetComponent<UnitInfoPageCtr>();
        ASSERT_NE(page, nullptr);
        // The page is found through the loaded scene, so this must come after OpenScene, and the
        // assert above ends SetUp before a null page is used.
        page->tables = &tables;
    }
    void TearDown() override {
        // Requests still out are dropped first, while the scene and the hooks they may report to
        // are still in place.
        engine::HttpClient::Ins().AbortAll();
        ServerCallHooks::Ins() = hooks_;
        CardInvenFixture::TearDown();
    }
    void Rings(int count) {
        p_main_inventory_item ring;
        ring.item_id = UnitInfoPageCavalierCtr::kRingItem;
        ring.amound = count;
        InvenDataManager::Ins()->ReplaceItems({ring});
    }
    // Leaves one owned unit and opens the page on it, with the fields set before Init. A test that
    // changes the unit afterwards calls Init again, as the certificate test does. The list is
    // cleared on each call, so don't keep a reference from one call past the next.
    p_unit& Hero(int affinity, int cavalier = 0) {
        units->p_Unit_List.clear();
        p_unit& unit = Own(1);
        unit.unit_uid = 5001;
        unit.affinity = affinity;
        unit.cavalier = cavalier;
        page->Init(unit, {&unit});
        return unit;
    }
    UnitInfoPageCavalierCtr* Window() { return page->cavalierWindow(); }
    engine::GameObject* Root() { return Window()->gameObject(); }
    // Asks for the whole chain of parents to be active, so a panel under a closed window counts as
    // hidden even if its own flag is on. A path that finds nothing gives false too.
    bool Shown(std::string_view path) {
        engine::GameObject* go = PartAt(Root(), path);
        return go && go->activeInHierarchy();
    }
    PF_CavalierResult_Ctr* Presentation() {
        return PartAt(Root(), "PF_CavalierResult")->GetComponent<PF_CavalierResult_Ctr>();
    }

    std::vector<p_character_story> stories;
    UnitInfoPageCtr* page = nullptr;
    ServerCallHooks hooks_;
};

TEST_F(CavalierPledgeTest, ThePledgeButtonNeedsLevelTenAndARing) {
    // With the fixture's rows, 899 points is still level 9 and 900 is level 10. The popup that
    // leads to the shop belongs to the case where only the ring is missing; below level 10 the tap
    // does nothing visible, even with three rings.
    const struct {
        const char* name;
        int affinity, rings;
        const char* sprite;
        bool confirms;
        std::string popup;
    } cases[] = {
        {"level 10 without a ring", 900, 0, "cavalier_btn_b", false, "POPUP_MOVE_CAVALIER_SHOP"},
        {"level 9 with rings", 899, 3, "cavalier_btn_b", false, ""},
        {"level 10 with one ring", 900, 1, "cavalier_btn", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rings(c.rings);
        Hero(c.affinity);
        page->UnitInfoPageCavalierOpen();
        ASSERT_TRUE(Root()->activeSelf());
        EXPECT_TRUE(Shown("Cavalier"));
        EXPECT_EQ(SpriteName(Root(), "Cavalier/buttonCavalier"), c.sprite);
        // The handler is called directly, so the cases with the greyed sprite also run its
        // conditions instead of depending on the button taking a touch.
        Window()->OnClickPledge(nullptr);
        EXPECT_EQ(Shown("Cavalier_Panel"), c.confirms);
        // Any message at all is mapped to the key, so this compares whether a popup came up, not
        // its wording.
        EXPECT_EQ(PopupMessage().empty() ? std::string() : std::string("POPUP_MOVE_CAVALIER_SHOP"), c.popup);
        if (c.confirms) {
            EXPECT_EQ(TextAt(Root(), "Cavalier_Panel/Cavalier_Ring_Num_Label"), "1");
            EXPECT_EQ(TextAt(Root(), "Cavalier_Panel/Cavalier_Ring_Num_Label2"), "0");
        }
        // The confirmation's counts, whatever is held: never below none (it read "-1" with no ring,
        // as after a pledge whose reply was lost).
        EXPECT_EQ(TextAt(Root(), "Cavalier_Panel/Cavalier_Ring_Num_Label2"),
                  std::to_string(std::max(c.rings - 1, 0)));
        ClosePopup();
        Window()->OnClickClose(nullptr);
        Settle();
        EXPECT_FALSE(Root()->activeSelf());
    }
}

TEST_F(CavalierPledgeTest, TheMainPanelShowsTheAffinityAndTheUnitsStories) {
    // Level 11 starts at (11 - 1) * 100 = 1000 and has no row after it, so there is no next level
    // to measure against: the label reads "Max" and the bar is full.
    Hero(1000);  // the top level
    page->UnitInfoPageCavalierOpen();
    EXPECT_EQ(TextAt(Root(), "Cavalier/AffinityExp/Label"), "Max");
    EXPECT_EQ(TextAt(Root(), "Cavalier/Affinity/LabelLv"), "11");
    EXPECT_FLOAT_EQ(PartAt(Root(), "Cavalier/AffinityExp")->GetComponent<engine::UIProgressBar>()->value(),
                    1.0f);
    EXPECT_TRUE(Shown("Cavalier/NotStory")) << "no story";
    EXPECT_FALSE(Shown("Cavalier/Story"));

    auto story = [](int unit, int affinity, int isreward) {
        p_character_story s;
        s.unit_id = unit;
        s.condition_unit_affinity = affinity;
        s.isreward = isreward;
        return s;
    };
    // The unit has 1000 points, so conditions of 5000 and 6000 stay closed and 100 is open. The
    // row of 111002 has its condition met but belongs to another unit, so the first case reads 0
    // of 2, not 1 of 3. The badge needs an open story whose isreward is still 0.
    const struct {
        const char* name;
        std::vector<p_character_story> rows;
        std::string label;
        bool badge;
    } cases[] = {
        {"none open",
         {story(111001, 5000, 0), story(111001, 6000, 0), story(111002, 0, 0)},
         "[c9aaff]0[d1d1e1]/2",
         false},
        {"one open and new", {story(111001, 100, 0), story(111001, 6000, 0)}, "[c9aaff]1[d1d1e1]/2", true},
        {"one open and read", {story(111001, 100, 1)}, "[c9aaff]1[d1d1e1]/1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stories = c.rows;
        page->UnitInfoPageCavalierOpen();
        EXPECT_TRUE(Shown("Cavalier/Story"));
        EXPECT_FALSE(Shown("Cavalier/NotStory"));
        EXPECT_EQ(TextAt(Root(), "Cavalier/Story/OpenStory/Label"), c.label);
        EXPECT_EQ(Shown("Cavalier/Story/OpenStory/Label/Sprite"), c.badge);
    }
}

TEST_F(CavalierPledgeTest, TheCertificateShowsAPledgedUnitOnlyAndItsDate) {
    p_unit& unit = Hero(1000);
    // Reads each panel's own flag, in a fixed order, so one comparison of two snapshots shows that
    // nothing was switched on or off.
    auto panels = [&] {
        std::vector<bool> shown;
        for (const char* panel : {"Cavalier", "Cavalier_Panel", "PF_CavalierResult", "Cavalier_Pledge"})
            shown.push_back(PartAt(Root(), panel)->activeSelf());
        return shown;
    };
    const std::vector<bool> before = panels();
    page->UnitInfoPagePledgeOpen();
    EXPECT_EQ(panels(), before) << "an unpledged unit changes no panel";
    EXPECT_TRUE(Root()->activeSelf());
    unit.cavalier = 1;
    unit.rare_type = 4;
    unit.cavalier_date = engine::DateTime(2026, 3, 7);
    UserDataManager::Ins()->userData->player_nickName = "Lord";
    // The page gets the unit again after its fields changed; the certificate then opens, with
    // month 3 and day 7 printed without a leading zero.
    page->Init(unit, {&unit});
    page->UnitInfoPagePledgeOpen();
    EXPECT_TRUE(Shown("Cavalier_Pledge"));
    EXPECT_EQ(TextAt(Root(), "Cavalier_Pledge/TextBg/UserName"), "Lord");
    EXPECT_EQ(SpriteName(Root(), "Cavalier_Pledge/TextBg/CharName/Rare"), "Rare4");
    EXPECT_EQ(TextAt(Root(), "Cavalier_Pledge/TextBg/Date"),
              "CAVALIER_DATE 2026COMMON_YEAR 3COMMON_MONTH 7COMMON_DAY");
}

TEST_F(CavalierPledgeTest, EachWayThePledgeEnds) {
    unit_server::Connect(engine());
    // pledged means that the reply arrived and the presentation plays. pledgedAsReadAgain means
    // that the reply was lost but the server had pledged: the record changes, yet the player sees
    // the network error and no presentation.
    const struct {
        const char* name;
        bool lost;
        const char* scenario;
        bool pledged;
        std::string popup;
        std::vector<std::string> fault = {};
        bool pledgedAsReadAgain = false;  // lost, and the units read again show the pledge
    } cases[] = {
        // The server's player holds a ring, its unit at affinity level 10.
        {"success", false, "unit_growth", true, ""},
        {"refused", false, "error", false, "POPUP_ERROR"},
        {"lost", true, "", false, "NETWORK_ERROR"},
        {"lost after the server pledged",
         false,
         "cavalier_taken",
         false,
         "NETWORK_ERROR",
         {"--fault", "lose:api/Unit/Unit_CavalierEX"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The variable keeps the server for this iteration only, so each case starts against its
        // own scenario and fault.
        auto server = c.lost ? unit_server::ServeOrLose(true, "") : unit_server::Serve(c.scenario, c.fault);
        Rings(2);
        Hero(900);
        page->UnitInfoPageCavalierOpen();
        Window()->OnClickPledge(nullptr);
        ASSERT_TRUE(Shown("Cavalier_Panel"));
        Window()->OnClickOk(nullptr);
        Window()->OnClickOk(nullptr);  // a second tap while it is out sends nothing more
        ASSERT_TRUE(StepUntil([&] { return !Window()->requesting(); }));
        Step(2);
        EXPECT_FALSE(Shown("Cavalier_Panel"));
        const bool held = c.pledged || c.pledgedAsReadAgain;
        // Both the owned list and the page's current unit are checked, because a page left on an
        // old record would offer the pledge again.
        EXPECT_EQ(units->p_Unit_List.front().cavalier, held ? 1 : 0);
        EXPECT_EQ(page->currentUnit()->cavalier, held ? 1 : 0) << "the page moves to the server's record";
        EXPECT_EQ(Shown("PF_CavalierResult"), c.pledged);
        EXPECT_EQ(PopupMessage(), c.popup);
        ClearPopups();
        if (c.pledgedAsReadAgain) {
            // No second pledge is offered: the window says the unit is pledged.
            EXPECT_EQ(TextAt(Root(), "Cavalier/Label"), "CAVALIER_COMPLETED_TEXT");
            EXPECT_EQ(TextAt(Root(), "Cavalier/buttonCavalier/Label"), "CAVALIER_PLEDGE");
        }
        if (!c.pledged) {
            EXPECT_TRUE(Shown("Cavalier")) << "back on the main panel";
            Window()->OnClickClose(nullptr);
            Settle();
            continue;
        }
        // The presentation: taps wait for the star, the first then closes the dialogue and shows the
        // title and the stats, the second ends it and closes the window.
        PF_CavalierResult_Ctr* show = Presentation();
        // Five seconds in, the star is still not out, so the tap that follows must leave the
        // dialogue as it is.
        RunSeconds(5);
        show->OnClickResult(nullptr);
        EXPECT_TRUE(Shown("PF_CavalierResult/UIPanel/Bottom/Dialogue")) << "held before the star";
        ASSERT_TRUE(StepUntil([&] { return Shown("PF_CavalierResult/UIPanel/star"); }));
        EXPECT_FALSE(show->busy());
        show->OnClickResult(nullptr);
        RunSeconds(1);
        EXPECT_FALSE(Shown("PF_CavalierResult/UIPanel/Bottom/Dialogue"));
        EXPECT_TRUE(Shown("PF_CavalierResult/UIPanel/beam"));
        EXPECT_FLOAT_EQ(PartAt(Root(), "PF_CavalierResult/UIPanel/Bottom/Stat")->transform()->localScale().y,
                        1.0f);
        EXPECT_TRUE(Root()->activeSelf());
        show->OnClickResult(nullptr);
        EXPECT_FALSE(Root()->activeSelf());

        // The certificate's replay: the first tap after the star closes, with no title or stats.
        page->UnitInfoPagePledgeOpen();
        ASSERT_TRUE(Shown("Cavalier_Pledge"));
        Window()->OnClickReplay(nullptr);
        EXPECT_TRUE(show->replay());
        ASSERT_TRUE(StepUntil([&] { return Shown("PF_CavalierResult/UIPanel/star"); }));
        show->OnClickResult(nullptr);
        EXPECT_FALSE(Root()->activeSelf());
        EXPECT_FALSE(Shown("PF_CavalierResult/UIPanel/beam"));
    }
}

TEST_F(CavalierPledgeTest, TypingAddsACharacterAStepAndALineBreakInOne) {
    engine::GameObject* go = engine::GameObject::Create("label");
    auto* label = go->AddComponent<engine::UILabel>();
    engine::Ref<engine::GameObject> ref(go);
    sm->StartCoroutine(PF_CavalierResult_Ctr::TypeText(ref, "ab\\ncd"));
    // The literal holds a backslash and an n as two characters, which the label shows as one line
    // break in one step. The first sample is taken before any time passes and is already "a", so
    // the coroutine runs up to its first wait when started. Five samples reach "ab\ncd"; the sixth
    // shows that the text then stays.
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        seen.push_back(label->text());
        RunSeconds(0.05);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "ab", "ab\n", "ab\nc", "ab\ncd", "ab\ncd"}));
}

}  // namespace
