// Incubation: what a recipe costs and whether it can be paid, the tier range from the server, and
// the creation request, whose waiting cover and back-key handler go away on every road.
#include <gtest/gtest.h>

#include "engine/ui/ScreenKit.h"
#include "features/facilities/incubation/Incubate_Page_Ctr.h"
#include "features/tests/facilities/FacilityTestSupport.h"
#include "units/UnitDataManager.h"

namespace {

// The amounts in the case table follow from these: one try takes 2000 gold, five of item 20005 and
// two of item 20001. Materials 2, 4 and 5 keep their defaults and must come out as not short.
r_incubate Recipe() {
    r_incubate r;
    r.incubate_id = 110002;  // a unit's recipe
    r.cost_amount = 2000;
    r.material1_id = 20005;
    r.material1_amount = 5;
    r.material3_id = 20001;
    r.material3_amount = 2;
    r.material6_id = 20002;  // never shown, never tested
    r.material6_amount = 99;
    return r;
}

TEST(IncubationRules, ARecipeCanBeMadeWhenEveryShownMaterialAndTheGoldSuffice) {
    struct Case {
        const char* name;
        int tries, luna, stones, drinks;
        bool can, goldShort;
        // Index 0 is material 1 and index 2 is material 3; the sixth material has no entry. An
        // empty initializer leaves all five false, so nothing is short.
        std::array<bool, 5> shortSlots;
        int gold;
    };
    // The limits are inclusive: 2000 gold passes and 1999 does not. In the last row 5 stones stand
    // against 2 x 5 and 2 drinks against 2 x 2, so slots 0 and 2 are short while the 4000 gold is
    // just enough.
    const Case cases[] = {
        {"all there", 1, 2000, 5, 2, true, false, {}, 2000},
        {"a stone short", 1, 9000, 4, 2, false, false, {true, false, false, false, false}, 2000},
        {"gold short by one", 1, 1999, 5, 2, false, true, {}, 2000},
        {"two tries double everything", 2, 4000, 10, 4, true, false, {}, 4000},
        {"two tries, one try's materials",
         2,
         4000,
         5,
         2,
         false,
         false,
         {true, false, true, false, false},
         4000},
    };
    for (const Case& c : cases) {
        // Ids other than the two shown count as 0 held, so the first case would fail if the 99 of
        // material 6 were checked.
        auto held = [&c](int id) { return id == 20005 ? c.stones : id == 20001 ? c.drinks : 0; };
        const auto check = Incubate_Page_Ctr::CheckRecipe(Recipe(), c.tries, c.luna, held);
        EXPECT_EQ(check.canCreate, c.can) << c.name;
        EXPECT_EQ(check.goldShort, c.goldShort) << c.name;
        EXPECT_EQ(check.slotShort, c.shortSlots) << c.name;
        EXPECT_EQ(check.gold, c.gold) << c.name;
    }
    for (auto [code, text, key] : {std::tuple{-1, "INCUBATE_ERROR_1", true},
                                   {-2, "POPUP_TO_LACK_GOLD", true},
                                   {-3, "CARDINVEN_LINK_ERROR_3", true},
                                   {-4, "INCUBATE_ERROR_4", true},
                                   {-5, "POPUP_ERROR", true}})
        EXPECT_EQ(Incubate_Page_Ctr::RefusalText(code), std::make_pair(std::string(text), key)) << code;
}

class IncubationTest : public facility_test::FacilityFixture {
  protected:
    // The button is in place before the component is added, so the page can find it from its first
    // step on, and Covered can look it up.
    Incubate_Page_Ctr* MakePage() {
        engine::GameObject* go = engine::GameObject::Create("Incubate_Page");
        engine::GameObject::Create("Create_Button", go->transform());
        auto* page = go->AddComponent<Incubate_Page_Ctr>();
        page->currentRecipe = Recipe();
        return page;
    }
    // True while one of three traces of a request remains: the waiting cover, this page's back
    // handler or a hidden create button. EXPECT_FALSE therefore proves all three gone, while
    // EXPECT_TRUE proves that at least one is there.
    bool Covered(Incubate_Page_Ctr* page) const {
        const bool waiting = sm->connectionWait && sm->connectionWait->activeSelf();
        const bool swallowing = std::any_of(
            sm->BackButtonList.begin(), sm->BackButtonList.end(),
            [page](const BackAction& a) { return a.owner == page && a.name == "IncubateRequest"; });
        return waiting || swallowing ||
               !engine::kit::Child(page->gameObject(), "Create_Button")->activeSelf();
    }
    std::string Message() {
        return pm->popupObject ? TextAt(pm->popupObject, "common_popup/lb_message") : "<no popup>";
    }
};

TEST_F(IncubationTest, EveryRoadOfACreationTakesTheCoverDown) {
    struct Case {
        const char* scenario;  // null: nothing listens
        int code;
        std::string message;
        size_t units;
    };
    // The supply scenario's player holds the stones the recipe takes.
    const Case cases[] = {{"supply", 1, "<no popup>", 1},
                          {"error", -2, "POPUP_TO_LACK_GOLD", 0},
                          {nullptr, 0, "<no popup>", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario ? c.scenario : "lost");
        if (c.scenario)
            Serve(*c.scenario ? std::vector<std::string>{c.scenario} : std::vector<std::string>{});
        else {
            // With the server dropped and the path aimed at port 1, the request ends without an
            // answer, and the page still has to uncover itself.
            server_.reset();
            Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        }
        // The list belongs to a manager shared by the cases, so a unit made in one would be
        // counted in the next.
        UnitDataManager::Ins()->p_Unit_List.clear();
        ended.clear();
        Incubate_Page_Ctr* page = MakePage();
        engine::Coroutine first = page->StartCoroutine(page->CoCreate());
        // Read with no step in between: the cover has to be up by the time StartCoroutine returns.
        EXPECT_TRUE(Covered(page));
        // A second press while the first is on its way sends nothing.
        engine::Coroutine second = page->StartCoroutine(page->CoCreate());
        ASSERT_TRUE(StepUntil([&] { return first.IsDone() && second.IsDone(); }));
        // A lost request counts as ended too, so each case expects exactly one.
        EXPECT_EQ(ended["api/Unit/Create_IncubateEX"], 1);
        EXPECT_FALSE(Covered(page)) << "the cover, the back handler and the hidden create button are gone";
        EXPECT_EQ(page->lastCode, c.code);
        EXPECT_EQ(UnitDataManager::Ins()->p_Unit_List.size(), c.units);
        EXPECT_EQ(Message(), c.message == "<no popup>" ? c.message : TextTranslator::GetText(c.message));
        if (pm->popupObject) {
            TouchAt(pm->popupObject);
            Settle();
        }
        engine::Object::Destroy(page->gameObject());
        Step();
    }
}

TEST_F(IncubationTest, ThePageDestroyedMidRequestLeavesNoCover) {
    Serve();
    Incubate_Page_Ctr* page = MakePage();
    page->StartCoroutine(page->CoCreate());
    // Shows that the request is under way; without this, the checks below would also pass for a
    // cover that had not come up.
    ASSERT_TRUE(sm->connectionWait && sm->connectionWait->activeSelf());
    engine::Object::Destroy(page->gameObject());
    Step(2);
    EXPECT_FALSE(sm->connectionWait && sm->connectionWait->activeSelf());
    // Searched by name alone, not by owner as in Covered, because the page is destroyed by now.
    EXPECT_TRUE(std::none_of(sm->BackButtonList.begin(), sm->BackButtonList.end(),
                             [](const BackAction& a) { return a.name == "IncubateRequest"; }));
}

TEST_F(IncubationTest, TheTierRangeComesFromTheServer) {
    Serve({"tier_up"});
    Incubate_Page_Ctr* page = MakePage();
    // The page asks for the range itself when it starts; that request ends first.
    ASSERT_TRUE(StepUntil([page] { return page->isProduceLoaded; }));
    // Emptied after the page's own request, so that the values below can come only from the call
    // that follows.
    page->produce.reset();
    ASSERT_TRUE(RunToEnd(page->Get_p_produce()));
    ASSERT_TRUE(page->produce);
    EXPECT_EQ(page->produce->tier_min, 1);
    EXPECT_EQ(page->produce->tier_max, 3);
    EXPECT_EQ(page->produce->produce_result, 1);
    server_.reset();
    Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
    // The first answer is dropped before the failing call, so an empty result means that this call
    // filled nothing in.
    page->produce.reset();
    ASSERT_TRUE(RunToEnd(page->Get_p_produce()));
    EXPECT_FALSE(page->produce);
}

}  // namespace
