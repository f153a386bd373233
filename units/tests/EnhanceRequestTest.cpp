// The growth tabs' requests against the development server, each a table of the ways it ends:
// success, the refusals, an unknown code, a refused request time, a lost request and an unreadable
// reply; after each, the tab's unit, the popup shown, the result screen and the screen's busy flag.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "engine/media/AudioClip.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Http.h"
#include "units/InvenDataManager.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/detail/UnitInfoPageCtr.h"
#include "units/detail/UnitInfoPageEnhanceCtr.h"
#include "units/detail/UnitInfoPageLimitBreakCtr.h"
#include "units/detail/UnitInfoPageLinkCtr.h"
#include "units/detail/UnitInfoPagePieceCtr.h"
#include "units/tests/CardInvenTestSupport.h"
#include "units/tests/UnitServerSupport.h"

namespace {

// How a row's request travels: to a running server, to an address where nothing answers, or to a
// server that refuses its time because the client's clock is ahead. Prepare turns the value into
// that set-up.
enum class Road { Served, Lost, TimeRefused };

// Runs the growth tabs in an open scene against a real development server process. Each test loops
// over its table inside that one scene, so a row has to put back what it changed before the next
// one starts.
class EnhanceRequestTest : public cardinven_test::CardInvenFixture {
  protected:
    void SetUp() override {
        CardInvenFixture::SetUp();
        // Copied before Connect and restored in TearDown, so hooks that a test installs, some of
        // which hold references to its locals, don't outlast it.
        hooks_ = ServerCallHooks::Ins();
        unit_server::Connect(engine());
        // Fifteen rows, five levels for each of three stats: level 1 needs 1 exp and adds 0.1,
        // level 5 needs 5 and adds 0.5, and the drink cost is 10 throughout.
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
        // Plenty of luna and five attack drinks, so that choosing one drink is within the player's
        // means and the outcome rests on the server's reply.
        UserDataManager::Ins()->userData->luna = 10000;
        p_main_inventory_item drink;
        drink.item_id = kDrinkItemIds[0];
        drink.amound = 5;
        InvenDataManager::Ins()->ReplaceItems({drink});
        // Opened last, when the tables, the player and the items are already filled in.
        OpenScene();
    }
    void TearDown() override {
        // Outstanding requests are dropped first, before the hooks, the clock and the scene's
        // fixture are put back.
        engine::HttpClient::Ins().AbortAll();
        ServerCallHooks::Ins() = hooks_;
        engine::DateTime::SetClock(nullptr);
        CardInvenFixture::TearDown();
    }
    // A scenario "lose:PATH" or "garble:PATH" arms that reply fault instead.
    std::unique_ptr<boot_test::DevServerProcess> Prepare(Road road, const char* scenario) {
        // The returned handle owns the server process, so the caller must keep it in a variable
        // for the whole row. A fault is looked at before the road, and such a row runs with an
        // empty scenario.
        const std::string named = scenario;
        if (named.starts_with("lose:") || named.starts_with("garble:"))
            return unit_server::Serve("", {"--fault", named});
        if (road == Road::Lost) {
            unit_server::ServeNothing();
            // Null is the expected result here: there is no process to own, and the callers only
            // hold the handle.
            return nullptr;
        }
        if (road == Road::TimeRefused) {
            // The client's clock an hour ahead of the server's.
            const std::int64_t base =
                engine::DateTime::UtcNow().Ticks() + engine::TimeSpan::FromHours(1).Ticks();
            // The lambda returns a number worked out beforehand, so the client's clock stands
            // still at that moment and doesn't ask itself for the time. It stays in force until
            // SetClock(nullptr).
            engine::DateTime::SetClock([base] { return base; });
            return unit_server::Serve(scenario, {"--time-tolerance", "60"});
        }
        return unit_server::Serve(scenario);
    }
    // The unit's page open on its enhancement tab with one attack drink chosen; null, with the
    // reason failed, when the page or its tab is missing.
    UnitInfoPageCtr* OpenEnhanceWithOneAttackDrink(p_unit& unit) {
        auto* page = CardInvenSceneManager::Ins()->unitInfoPageCtr()->GetComponent<UnitInfoPageCtr>();
        if (!page) {
            ADD_FAILURE() << "no unit page";
            return nullptr;
        }
        // The fixture's tables are handed over before Init, so the page works from the rows the
        // test has filled in.
        page->tables = &tables;
        page->Init(unit, {&unit});
        page->UnitEnhanceShow(nullptr);
        UnitInfoPageEnhanceCtr* tab = page->enhanceTab();
        if (!tab) {
            ADD_FAILURE() << "no enhancement tab";
            return nullptr;
        }
        // A press and then its release; the pair chooses exactly one drink, which the tests
        // confirm through chosen() before they send anything.
        tab->OnPressSlot(DrinkKind::Attack, true, true);
        tab->OnPressSlot(DrinkKind::Attack, true, false);
        return page;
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
        bool readAgain = false;  // the unit read again from the server, which takes a fresh choice
    } cases[] = {
        {"success", Road::Served, "", true, "", false},
        {"refused -1", Road::Served, "error", false, "CARDINVEN_ENHANCE_ERROR_1", false},
        {"refused -2", Road::Served, "enhance_refused_2", false, "CARDINVEN_ENHANCE_ERROR_2", false},
        {"refused -3", Road::Served, "enhance_refused_3", false, "CARDINVEN_ENHANCE_ERROR_3", false},
        {"an unknown code is a failure", Road::Served, "enhance_unknown_code", false, "POPUP_ERROR", false},
        {"unreadable record", Road::Served, "enhance_unreadable", false, "NETWORK_ERROR", false, true},
        {"lost", Road::Lost, "", false, "NETWORK_ERROR", false},
        {"request time refused", Road::TimeRefused, "", false, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto server = Prepare(c.road, c.scenario);
        // Clearing the list ends the previous row's unit, so the reference, the page and the tab
        // are all taken anew below.
        units->p_Unit_List.clear();
        p_unit& unit = Own(1);
        // The uid of the development server's first unit, so that the request names a unit the
        // server holds.
        unit.unit_uid = 5001;
        UnitInfoPageCtr* page = OpenEnhanceWithOneAttackDrink(unit);
        ASSERT_NE(page, nullptr);
        UnitInfoPageEnhanceCtr* tab = page->enhanceTab();
        ASSERT_EQ(tab->chosen()[DrinkKind::Attack], 1);

        tab->Enhance();
        EXPECT_TRUE(sm->loadingCheck) << "busy while the request is out";
        // Held off by the busy flag that the first call has just raised.
        tab->Enhance();  // a second Yes while it is out sends nothing more
        engine::GameObject* complete = PartAt(page->gameObject(), "UnitInfo/Bottom/Enhance/CompletePopup");
        if (c.enhanced) {
            // Success can't be awaited through the busy flag, because it stays up while the result
            // popup is open; the popup itself is the sign.
            ASSERT_TRUE(StepUntil([&] { return complete->activeSelf(); }));
            EXPECT_TRUE(sm->loadingCheck) << "until the result popup closes";
            EXPECT_EQ(tab->unit()->enhance_attack, 1) << "the server's record";
            EXPECT_EQ(page->currentUnit()->enhance_attack, 1) << "handed to the page";
            // A success uses up the choice, while a refusal keeps it.
            EXPECT_EQ(tab->chosen().Total(), 0);
            // Closing the result is what lowers the busy flag on this branch, as the check after
            // the branches expects.
            tab->CompleteOff();
            EXPECT_FALSE(complete->activeSelf());
        } else {
            ASSERT_TRUE(StepUntil([&] { return !sm->loadingCheck; }));
            // A successful result shows about 2 s after the sound, so three more seconds would
            // bring out a result popup wrongly started by a failure.
            RunSeconds(3);
            EXPECT_FALSE(complete->activeSelf());
            EXPECT_EQ(tab->unit()->enhance_attack, 0);
            EXPECT_EQ(tab->chosen()[DrinkKind::Attack], c.readAgain ? 0 : 1)
                << "the choice stays for another try, unless the unit was read again";
        }
        EXPECT_FALSE(sm->loadingCheck) << "the page takes presses again";
        EXPECT_EQ(PopupMessage(), c.popup);
        // A refused request time is told through the second popup object, so that row expects an
        // empty message in the first one and an object here.
        EXPECT_EQ(static_cast<bool>(pm->popupObject2), c.networkPopup) << "the network popup";
        ClosePopup();
        // The network popup is taken down by hand, object, reference and open flag together, so
        // the next row doesn't find it still open.
        if (pm->popupObject2) {
            engine::Destroy(pm->popupObject2.get());
            pm->popupObject2 = nullptr;
        }
        sm->popups().networkPopupOpen = false;
        // Only the refused-time row moves the clock, but resetting it after each row keeps the
        // table independent of its order.
        engine::DateTime::SetClock(nullptr);
    }
}

// The completion sound of an enhancement is heard from 2.4 s into its clip, and once the result popup
// shows (2 s after the sound) its object goes a second later.
TEST_F(EnhanceRequestTest, TheCompletionSoundStartsAtTwoPointFourAndEndsASecondAfterTheResult) {
    // Long enough for the whole check: heard from 2.4 s, the sound stands at 4.4 s when the result
    // shows and at 5.4 s a second later. It is still short of the 6 s end, so the clip running out
    // isn't what removes the object.
    engine::ClipLengths::Ins().Set("Sound/922019", 6.0);
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    // Notes the id and also plays the sound through SoundManager, so that there is a real object
    // with a SoundSource to look at.
    sm->hooks.playSfx = [this, sound](int id, float) {
        sounds.push_back(id);
        sound->PlaySFX2(id);
    };
    auto server = Prepare(Road::Served, "");
    units->p_Unit_List.clear();
    p_unit& unit = Own(1);
    unit.unit_uid = 5001;
    UnitInfoPageCtr* page = OpenEnhanceWithOneAttackDrink(unit);
    ASSERT_NE(page, nullptr);
    page->enhanceTab()->Enhance();
    ASSERT_TRUE(StepUntil([] { return engine::GameObject::Find("COMPLETE_LINK_AND_MAKE") != nullptr; }));
    engine::GameObject* played = engine::GameObject::Find("COMPLETE_LINK_AND_MAKE");
    auto* source = played->GetComponent<SoundSource>();
    ASSERT_NE(source, nullptr);
    // The tolerance covers the frames that may pass between the start of the sound and the step
    // that finds its object.
    EXPECT_NEAR(source->time(), 2.4f, 0.05f);
    // Turns false once the object is destroyed, which the raw pointer could not tell. The source
    // pointer is not used again after that point.
    engine::Ref<engine::GameObject> held(played);
    engine::GameObject* complete = PartAt(page->gameObject(), "UnitInfo/Bottom/Enhance/CompletePopup");
    ASSERT_TRUE(StepUntil([&] { return complete->activeSelf(); }));
    EXPECT_NEAR(source->time(), 4.4f, 0.1f) << "2 s on, the result shows";
    // 0.9 s and then 0.2 s more bracket the one-second wait: still there at 0.9 s, gone by 1.1 s.
    RunSeconds(0.9);
    EXPECT_TRUE(held) << "kept for a second after the result";
    RunSeconds(0.2);
    EXPECT_FALSE(held) << "gone a second after the result";
    page->enhanceTab()->CompleteOff();
}

// The enhancement's roads through the page's button and its question: a refusal says why in its own
// text; a reply that was lost or cannot be read says so, the units, the player and the items are read
// again, and the tab shows the unit as the server holds it, ready for another try.
TEST_F(EnhanceRequestTest, EachRoadThroughTheEnhanceButton) {
    const struct {
        const char* name;
        std::vector<std::string> server;  // none: nothing listens
        const char* popup;
        bool readAgain;
        // The default suits the refusals, where the local unit must stay as it was; the rows that
        // read again name the server's figure.
        int attackExp = 3;  // the unit's attack drinks after the road: the server's when read again
    } cases[] = {
        {"refused -1", {"--scenario", "error"}, "CARDINVEN_ENHANCE_ERROR_1", false},
        {"refused -2", {"--scenario", "enhance_refused_2"}, "CARDINVEN_ENHANCE_ERROR_2", false},
        {"unreadable record", {"--scenario", "enhance_unreadable"}, "NETWORK_ERROR", true, 9},
        {"unreadable after the server took it",
         {"--fault", "garble:api/Unit/UnitEnhanceExcuteEX"},
         "NETWORK_ERROR",
         true,
         10},
        {"lost after the server took it",
         {"--fault", "lose:api/Unit/UnitEnhanceExcuteEX"},
         "NETWORK_ERROR",
         true,
         10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto server = unit_server::Serve("", c.server);
        // Declared inside the loop and held by reference in the hook, so the hook must be cleared
        // before the row ends.
        std::vector<std::string> paths;
        ServerCallHooks::Ins().ended = [&paths](const ServerCall& call, const ServerCallResult&) {
            paths.push_back(call.path);
        };
        units->p_Unit_List.clear();
        // The development server's first unit, as its unit list holds it.
        p_unit& unit = Own(5001);
        unit.unit_id = 111001;
        unit.enhance_attack_exp = 3;  // the server's list says 9 (10 once it took the drink)
        UnitInfoPageCtr* page = OpenEnhanceWithOneAttackDrink(unit);
        ASSERT_NE(page, nullptr);
        UnitInfoPageEnhanceCtr* tab = page->enhanceTab();
        ASSERT_EQ(tab->chosen()[DrinkKind::Attack], 1);
        // Goes through the button and its question, unlike the test above that calls Enhance
        // directly; nothing is sent before Yes is touched.
        TouchAt(tab->gameObject(), "Button/ButtonEnhance");
        ASSERT_NE(pm->popupObject, nullptr) << "the question";
        TouchAt(pm->popupObject.get(), "CommonPopUp/yes_button");
        // The flag alone could read false before the request is out, so the wait also asks for the
        // message that ends this road.
        ASSERT_TRUE(StepUntil([&] { return !sm->loadingCheck && PopupMessage() == c.popup; }));
        RunSeconds(1);
        // A lost or garbled reply must not cause a second sending: the server may already have
        // taken the drink, and a repeat would spend another.
        EXPECT_EQ(std::count(paths.begin(), paths.end(), "api/Unit/UnitEnhanceExcuteEX"), 1) << "sent once";
        // Both sides are bools: whether the unit list was read exactly once, against whether this
        // road calls for it.
        EXPECT_EQ(std::count(paths.begin(), paths.end(), "api/Unit/Get_p_unit_ListEX") == 1, c.readAgain);
        // A 3 can come only from the local unit. The server starts at 9, so 9 means it did not
        // apply the drink, and 10 means it did although the client never got a readable reply.
        EXPECT_EQ(tab->unit()->enhance_attack_exp, c.attackExp) << "the unit as the server holds it";
        EXPECT_EQ(tab->chosen()[DrinkKind::Attack], c.readAgain ? 0 : 1)
            << "a unit read again takes a fresh choice; a refused one keeps it for another try";
        EXPECT_FALSE(sm->loadingCheck) << "the page takes presses again";
        // Unhooked before the abort below, so nothing more is written to this row's paths.
        ServerCallHooks::Ins().ended = nullptr;
        ClearPopups();
        engine::HttpClient::Ins().AbortAll();
    }
}

// At the unit enhancement tutorial's step the enhancement reports the step once; the account moves
// on only when the server takes it.
TEST_F(EnhanceRequestTest, TheTutorialsEnhancementReportsItsStepOnceAndMovesOnOnlyWhenAccepted) {
    const struct {
        const char* name;
        const char* scenario;
        // The tutorial value expected at the end: 891005 means the account stayed at its step,
        // 891006 that it moved on.
        int after;
        int rereads;  // the player data read again: the server's player stands at the tutorial
        bool lose = false;
    } cases[] = {{"accepted", "tutorial_enhance", 891006, 0},
                 {"refused", "tutorial_refused,tutorial_enhance", 891005, 0},
                 {"unreadable", "tutorial_unreadable,tutorial_enhance", 891005, 1},
                 // The reply was lost: the read again says whether the server took the step.
                 {"lost, taken", "tutorial_enhance", 891006, 1, true},
                 // A refused report whose reply was lost.
                 {"lost, not taken", "tutorial_refused,tutorial_enhance", 891005, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A lost row needs a scenario and a fault together. Prepare serves a fault with an empty
        // scenario, so these rows call Serve directly.
        auto server =
            c.lose ? unit_server::Serve(c.scenario, {"--fault", "lose:api/Tutorial/TutorialProgressEX"})
                   : Prepare(Road::Served, c.scenario);
        int reports = 0;
        int rereads = 0;
        // Counts calls as they end, whether the reply arrived or was lost, so a lost report is
        // counted as well.
        ServerCallHooks::Ins().ended = [&reports, &rereads](const ServerCall& call, const ServerCallResult&) {
            if (call.path == "api/Tutorial/TutorialProgressEX")
                ++reports;
            if (call.path == "api/Common/getUserDataNeoEX")
                ++rereads;
        };
        // Put back for each row, since an accepted report leaves the account at 891006.
        UserDataManager::Ins()->userData->tutorial = 891005;
        units->p_Unit_List.clear();
        p_unit& unit = Own(1);
        unit.unit_uid = 5001;
        UnitInfoPageCtr* page = OpenEnhanceWithOneAttackDrink(unit);
        ASSERT_NE(page, nullptr);
        UnitInfoPageEnhanceCtr* tab = page->enhanceTab();
        tab->Enhance();
        ASSERT_TRUE(StepUntil([&reports] { return reports > 0; }));
        // Met at once by the rows that expect no reread; the others wait here until the player
        // data has been asked for again.
        ASSERT_TRUE(StepUntil([&] { return rereads == c.rereads; }));
        // Leaves time for a second report to go out and be counted, which the check for exactly
        // one would then catch.
        RunSeconds(2);
        EXPECT_EQ(reports, 1);
        // In the lost row that was taken, 891006 can't have come from the report's own reply; it
        // comes from the player data read again.
        EXPECT_EQ(UserDataManager::Ins()->userData->tutorial, c.after);
        // The enhancement itself succeeds in these rows, so its result has to be closed to free
        // the screen for the next one.
        tab->CompleteOff();
        ServerCallHooks::Ins().ended = nullptr;
        ClosePopup();
    }
}

TEST_F(EnhanceRequestTest, EachWayALimitBreakEnds) {
    // Rarity 3 to 4 takes 5 of the unit's pieces (item 900001); the player holds 6.
    for (int rare : {3, 4}) {
        r_unit_limitbreak row;
        row.rare = rare;
        row.need_piece1_count = 5;
        // 30 for rarity 3 and 40 for rarity 4; the 40 looked for on the result screen is the
        // second row's.
        row.maxlv = 10 * rare;
        tables.data_r_unit_limitbreak_list.push_back(row);
    }
    r_piece piece;
    piece.piece_id = 900001;
    // Ties item 900001 to unit 111001, the unit_id each row gives its unit, so the tab can find
    // which pieces count for it.
    piece.unit_id = 111001;
    tables.RefPiece = {piece};
    p_main_inventory_item pieces;
    pieces.item_id = 900001;
    pieces.amound = 6;
    InvenDataManager::Ins()->ReplaceItems({pieces});
    const struct {
        const char* name;
        Road road;
        const char* scenario;
        bool broken;
        std::string popup;
    } cases[] = {
        // The server's player holds the pieces of the next rarity.
        {"success", Road::Served, "unit_growth", true, ""},
        {"refused", Road::Served, "error", false, "CARDINVEN_LINK_ERROR_1"},
        {"an unknown code is a failure", Road::Served, "limitbreak_unknown_code", false, "POPUP_ERROR"},
        {"unreadable", Road::Served, "garble:api/Unit/UnitLimitBreakExcuteEX", false, "NETWORK_ERROR"},
        {"lost", Road::Lost, "", false, "NETWORK_ERROR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto server = Prepare(c.road, c.scenario);
        units->p_Unit_List.clear();
        p_unit& unit = Own(1);
        unit.unit_uid = 5001;
        unit.unit_id = 111001;
        unit.rare_type = 3;
        auto* page = CardInvenSceneManager::Ins()->unitInfoPageCtr()->GetComponent<UnitInfoPageCtr>();
        page->tables = &tables;
        page->Init(unit, {&unit});
        // Lowered by hand so that the presses below start from an idle screen.
        sm->loadingCheck = false;
        UnitInfoPageLimitBreakCtr* tab = page->limitBreakTab();
        tab->Init(&unit);
        // Checked first, because a tab that found the break impossible would make the refusals
        // below say nothing about the server's reply.
        ASSERT_TRUE(tab->CanLimitBreak());
        // Six held against five needed. The items are filled once before the loop, so the same 6
        // is expected in each row, after the successful one too.
        EXPECT_EQ(TextAt(tab->gameObject(), "LimitBreak/Piece/Label"), "[45BEFF]6[FFFFFF]/5");
        // The button, its question's Yes, and a second Yes while it is out, which sends nothing more.
        TouchAt(tab->gameObject(), "LimitBreak/ButtonLimitBreak");
        ASSERT_NE(pm->popupObject, nullptr) << "the question";
        TouchAt(pm->popupObject.get(), "CommonPopUp/yes_button");
        tab->ConfirmLimitBreak();
        EXPECT_TRUE(sm->loadingCheck);
        engine::GameObject* result = PartAt(page->gameObject(), "UnitInfo/LimitBreakResult");
        if (c.broken) {
            ASSERT_TRUE(StepUntil([&] { return result->activeSelf(); }));
            // The unit was set to rarity 3 above, so 4 shows that the record from the reply has
            // reached the page.
            EXPECT_EQ(page->currentUnit()->rare_type, 4) << "the header shows the new rarity";
            // The page's bottom part is hidden while the result is up, and comes back when the
            // result is closed.
            EXPECT_FALSE(PartAt(page->gameObject(), "UnitInfo/Bottom")->activeSelf());
            EXPECT_EQ(TextAt(result, "Bottom/Info/Stat/MaxLv/Label2"), "40");
            EXPECT_TRUE(sm->loadingCheck) << "until the screen can be closed";
            // Here the flag falls while the result is still open, unlike the enhancement's; only
            // then is the back entry run to close it.
            ASSERT_TRUE(StepUntil([&] { return !sm->loadingCheck; }));
            sm->BackButtonList.back().run(nullptr);
            EXPECT_FALSE(result->activeSelf());
            EXPECT_TRUE(PartAt(page->gameObject(), "UnitInfo/Bottom")->activeSelf());
        } else {
            ASSERT_TRUE(StepUntil([&] { return !sm->loadingCheck; }));
            // Gives a result screen that was started by mistake time to appear before the check
            // that it didn't.
            RunSeconds(1);
            EXPECT_FALSE(result->activeSelf());
            EXPECT_EQ(page->currentUnit()->rare_type, 3);
        }
        EXPECT_FALSE(sm->loadingCheck) << "the page takes presses again";
        EXPECT_EQ(PopupMessage(), c.popup);
        ClosePopup();
    }
}

TEST_F(EnhanceRequestTest, EachWayALinkEnds) {
    // Two materials and affinity level 5.
    r_link link;
    link.unit_id = 111001;
    link.cost_1_id = 730001;
    link.cost_1_count = 2;
    link.cost_2_id = 730002;
    link.cost_2_count = 1;
    // The third stat is the zero value with an amount of 0, so the link has two stats and the
    // result screen has one stat part to hide.
    link.link_stats = {StatType::ATTACK_P, StatType::HP, StatType{}};
    link.link_stat_values = {10, 100, 0};
    tables.data_r_link_list = {link};
    for (int level = 1; level <= 5; ++level) {
        r_unit_affinity row;
        row.affinity_level = level;
        // Level 5 asks for 500, exactly the affinity each row gives its unit, so the link's
        // condition is just met.
        row.affinity_exp = 100 * level;
        tables.r_unit_affinity_list.push_back(row);
    }
    // Exactly the link's cost, two of the first material and one of the second, with nothing to
    // spare.
    p_main_inventory_item first, second;
    first.item_id = 730001;
    first.amound = 2;
    second.item_id = 730002;
    second.amound = 1;
    InvenDataManager::Ins()->ReplaceItems({first, second});
    const struct {
        const char* name;
        Road road;
        const char* scenario;
        bool linked;
        std::string popup;
    } cases[] = {
        // The server's player holds the link stones, with the affinity level 5 takes.
        {"success", Road::Served, "unit_growth", true, ""},
        {"refused", Road::Served, "error", false, "CARDINVEN_LINK_ERROR_1"},
        {"an unknown code is a failure", Road::Served, "link_unknown_code", false, "POPUP_ERROR"},
        {"a record that came back unlinked", Road::Served, "link_unlinked", false, ""},
        {"unreadable", Road::Served, "garble:api/Unit/UnitLinkExcuteEX", false, "NETWORK_ERROR"},
        {"lost", Road::Lost, "", false, "NETWORK_ERROR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto server = Prepare(c.road, c.scenario);
        units->p_Unit_List.clear();
        p_unit& unit = Own(1);
        unit.unit_uid = 5001;
        unit.unit_id = 111001;
        unit.affinity = 500;
        auto* page = CardInvenSceneManager::Ins()->unitInfoPageCtr()->GetComponent<UnitInfoPageCtr>();
        page->tables = &tables;
        page->Init(unit, {&unit});
        sm->loadingCheck = false;
        UnitInfoPageLinkCtr* tab = page->linkTab();
        tab->Init(&unit);
        // Materials and affinity must already satisfy the tab, so that what differs between the
        // rows is the reply alone.
        ASSERT_TRUE(tab->CanLink());
        EXPECT_EQ(TextAt(tab->gameObject(), "Link/Material/Material1/Count/Label"), "[ffffff]2[ffffff]/2");
        // The button, its question's Yes, and a second Yes while it is out, which sends nothing more.
        tab->OnClickLink(PartAt(tab->gameObject(), "Link/ButtonLink"));
        ASSERT_NE(pm->popupObject, nullptr) << "the question";
        TouchAt(pm->popupObject.get(), "CommonPopUp/yes_button");
        tab->ConfirmLink();
        EXPECT_TRUE(sm->loadingCheck);
        engine::GameObject* result = PartAt(page->gameObject(), "UnitInfo/LinkResult");
        if (c.linked) {
            ASSERT_TRUE(StepUntil([&] { return result->activeSelf(); }));
            EXPECT_FALSE(PartAt(result, "Bottom/Info/Stat/Grid/Defence")->activeSelf())
                << "no third link stat";
            ASSERT_TRUE(StepUntil([&] { return !sm->loadingCheck; }));
            // Checked after the flag has fallen, when the result has run its course but is still
            // open.
            EXPECT_EQ(page->currentUnit()->link, 1) << "the header shows the linked unit";
            sm->BackButtonList.back().run(nullptr);
            EXPECT_FALSE(result->activeSelf());
            // Once the result is closed, the tab itself shows its linked part.
            EXPECT_TRUE(PartAt(tab->gameObject(), "Linked")->activeSelf());
        } else {
            // Also the road of the record that came back unlinked: the request ends without a
            // popup and without a result screen.
            ASSERT_TRUE(StepUntil([&] { return !sm->loadingCheck; }));
            RunSeconds(1);
            EXPECT_FALSE(result->activeSelf());
        }
        EXPECT_FALSE(sm->loadingCheck) << "the page takes presses again";
        EXPECT_EQ(PopupMessage(), c.popup);
        ClosePopup();
    }
    // A stat of the _P kind is shown under its plain stat, so DEFENCE_P gives DEFENCE, while a
    // plain one such as CRITICAL comes back unchanged.
    EXPECT_EQ(PF_LinkResult_Ctr::statUnit(StatType::DEFENCE_P), StatType::DEFENCE);
    EXPECT_EQ(PF_LinkResult_Ctr::statUnit(StatType::CRITICAL), StatType::CRITICAL);
}

TEST_F(EnhanceRequestTest, EachWayAnAssemblyEnds) {
    // 루시 (110005) from her sixty pieces, as the sample world's piece row has it.
    r_piece piece;
    piece.piece_id = 40005;
    piece.unit_id = 110005;
    // The need equals the sixty held, so the assembly is just possible and the label reads 60/60.
    piece.need_piece = 60;
    tables.RefPiece = {piece};
    p_main_inventory_item pieces;
    pieces.item_id = 40005;
    pieces.amound = 60;
    InvenDataManager::Ins()->ReplaceItems({pieces});
    // The page opens on a master record here, not on an owned unit; the list stays empty until an
    // assembly or a reread fills it.
    r_unit master;
    master.unit_id = 110005;
    master.origin_id = 110005;
    int sent = 0, readAgain = 0;
    // The hook already in place is copied and called after the counting, so whatever it does goes
    // on working under the test's own hook.
    auto ended = ServerCallHooks::Ins().ended;
    ServerCallHooks::Ins().ended = [&sent, &readAgain, ended](const ServerCall& call,
                                                              const ServerCallResult& result) {
        if (call.path == "api/Unit/SetUnitPieceEX")
            ++sent;
        if (call.path == "api/Unit/Get_p_unit_ListEX")
            ++readAgain;
        if (ended)
            ended(call, result);
    };
    std::vector<std::string> failures;
    // Failures are collected as text, in order, so a row can check that exactly one was told and
    // not just which one shows last.
    ServerCallHooks::Ins().failure_popup = [&failures](const PopupText& p) { failures.push_back(p.text); };
    const struct {
        const char* name;
        Road road;
        const char* scenario;
        bool assembled;
        std::vector<std::string> popups;
    } cases[] = {
        // The server's player holds the sixty pieces.
        {"success", Road::Served, "unit_growth", true, {}},
        {"refused", Road::Served, "error", false, {"POPUP_ERROR"}},
        // The server may have made the unit: told, and the units read again.
        {"unreadable", Road::Served, "piece_unreadable", false, {"NETWORK_ERROR"}},
        {"lost", Road::Lost, "", false, {"NETWORK_ERROR"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto server = Prepare(c.road, c.scenario);
        // The counters and the failure list live outside the loop because the hooks hold
        // references to them, so each row empties them itself.
        units->p_Unit_List.clear();
        failures.clear();
        sent = 0;
        readAgain = 0;
        auto* page = CardInvenSceneManager::Ins()->unitInfoPageCtr()->GetComponent<UnitInfoPageCtr>();
        page->tables = &tables;
        page->Init(master, {&master}, {});
        page->UnitPieceShow(nullptr);
        UnitInfoPagePieceCtr* tab = page->pieceTab();
        EXPECT_EQ(TextAt(tab->gameObject(), "Piece/Label"), "[45BEFF]60[FFFFFF]/60");
        tab->OnClickAssemble(nullptr);
        tab->OnClickAssemble(nullptr);  // one request per press: the second tap waits for the first
        // This tab's own flag tells when the request has ended; the screen's busy flag is not
        // consulted in this test.
        ASSERT_TRUE(StepUntil([&] { return !tab->assembling(); }));
        EXPECT_EQ(sent, 1) << "one request for two taps";
        EXPECT_EQ(failures, c.popups);
        // One reread for the unreadable and lost rows, none for success or refusal. With nothing
        // listening the reread fails too, but it is still counted, and the failure list shows that
        // it adds no second popup.
        EXPECT_EQ(readAgain, c.popups == std::vector<std::string>{"NETWORK_ERROR"} ? 1 : 0)
            << "the units read again after a reply the server may have acted on";
        engine::GameObject* result = PartAt(tab->gameObject(), "PieceResult");
        EXPECT_EQ(result->activeSelf(), c.assembled);
        if (c.assembled) {
            // Confirming the result takes the page from the piece tab to the new unit's info.
            TouchAt(result, "UI/Bottom/buttonConfirm");
            EXPECT_EQ(page->mode(), UnitInfoPageMode::INFO) << "the page shows the new unit";
            ASSERT_TRUE(page->currentUnit());
            EXPECT_EQ(page->currentUnit()->unit_id, 110005) << "the unit its pieces make";
        } else {
            // A failure leaves the page on the piece tab, where the assembly was started.
            EXPECT_EQ(page->mode(), UnitInfoPageMode::PIECE);
            // Nothing of the reply is added: the list is empty, or the server's own once read again.
            EXPECT_TRUE(std::none_of(units->p_Unit_List.begin(), units->p_Unit_List.end(),
                                     [](const p_unit& u) { return u.unit_id == 110005; }))
                << "no unit half added";
        }
    }
}

}  // namespace

namespace {

// Each request answered before the next frame: the reply lands while the question that sent it still
// folds away, as it does on a quick connection.
void AnswerPending() {
    // Waits for the network and then delivers replies, without running a frame in between. A
    // hundred waits of up to 50 ms bound it to about 5 s, after which it returns even if a request
    // is still open.
    for (int wait = 0; wait < 100 && engine::HttpClient::Ins().ActiveCount() > 0; ++wait) {
        engine::HttpClient::Ins().Wait(std::chrono::milliseconds(50));
        engine::HttpClient::Ins().Poll();
    }
}

TEST_F(EnhanceRequestTest, ARefusalAnsweringTheQuestionIsShown) {
    const struct {
        const char* scenario;
        std::string popup;
    } cases[] = {
        {"error", "CARDINVEN_ENHANCE_ERROR_1"},
        {"enhance_unknown_code", "POPUP_ERROR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        auto server = unit_server::Serve(c.scenario);
        units->p_Unit_List.clear();
        p_unit& unit = Own(1);
        unit.unit_uid = 5001;
        auto* page = CardInvenSceneManager::Ins()->unitInfoPageCtr()->GetComponent<UnitInfoPageCtr>();
        ASSERT_NE(page, nullptr);
        page->tables = &tables;
        page->Init(unit, {&unit});
        page->UnitEnhanceShow(nullptr);
        // The drink is chosen by touching its slot, so this test goes through the page's own
        // controls from the choice to the question.
        TouchAt(page->gameObject(), "UnitInfo/Bottom/Enhance/Material/Attack");
        TouchAt(page->gameObject(), "UnitInfo/Bottom/Enhance/Button/ButtonEnhance");
        ASSERT_TRUE(pm->popupObject);
        engine::GameObject* question = pm->popupObject.get();
        // Makes sure the popup is the enhancement's question; otherwise the Yes below could answer
        // something else.
        ASSERT_EQ(TextAt(question, "CommonPopUp/lb_common_message"), "CARDINVEN_ENHANCE_CONFIRM");
        TouchAt(question, "CommonPopUp/yes_button");
        // The request may leave in any of the first few frames as the question closes. Answering
        // after each of six steps makes the reply land while the question is still folding away.
        for (int frame = 0; frame < 6; ++frame) {
            Step();
            AnswerPending();
        }
        ASSERT_TRUE(StepUntil([&] { return !sm->loadingCheck; }));
        // Lets the question finish closing before the message is read, so a refusal that was swept
        // away with it would be noticed.
        Settle();
        EXPECT_EQ(PopupMessage(), c.popup) << "the refusal is not lost behind the closing question";
        EXPECT_EQ(page->enhanceTab()->unit()->enhance_attack, 0);
        ClosePopup();
    }
}

}  // namespace
