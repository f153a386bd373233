// The character gacha: its draw call on every road, the rates of a line, and the result screen's
// review of new units, its chat notice and its draw again through the buttons the player presses.
#include <algorithm>
#include <string>
#include <vector>

#include "data/TextTranslator.h"
#include "data/master/TextDictionary.h"
#include "engine/media/Camera.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/TextMarkup.h"
#include "engine/ui/UIPanel.h"
#include "features/shop/GachaCtr.h"
#include "features/shop/GachaDataManager.h"
#include "features/shop/GachaRatioCtr.h"
#include "features/shop/GachaResultCtr.h"
#include "features/shop/ProduceScene_Manager.h"
#include "features/tests/shop/ShopFixture.h"
#include "units/InvenDataManager.h"
#include "units/book/Dictionary_UnitInfo_Ctr.h"

namespace {

using engine::GameObject;

// Runs the gacha's draw calls and screens against a DevServerProcess whose arguments choose the
// reply, then checks what the player is told, shown and left holding. The fixture fills the shared
// tables and records failure popups and chat notices in plain vectors. Call tests start a
// coroutine on GachaDataManager and step until it ends, while screen tests open the overlay prefab
// and tap its buttons. The managers are singletons whose state carries over, so the loops over
// draws clear the call counts before each case.
r_unit Unit(int id, int rare, int birth) {
    r_unit u;
    u.unit_id = id;
    u.origin_id = id;
    u.rare_type = rare;
    u.birth_rare_type = birth;
    u.name = "unit" + std::to_string(id);
    return u;
}

// The rates add up to 100 (60 + 35 + 5), and the SR value of 5 is what the rate tests see divided
// among units. Type 2 is the draw of ten; other types give one unit. The wide open and close dates
// keep the line open whatever day the tests run.
r_cgacha Line(int origin, int id, int type, int price) {
    r_cgacha g;
    g.gacha_origin_id = origin;
    g.gacha_id = id;
    g.gacha_type = type;
    g.price = price;
    g.gacha_count = type == 2 ? 10 : 1;
    g.N = 60;
    g.R = 35;
    g.SR = 5;
    g.open_time = engine::DateTime(2024, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc);
    g.close_time = engine::DateTime(2099, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc);
    return g;
}

// Holds the tables, recorders and helpers the gacha tests share. The hooks capture this fixture,
// so the recorders they write to must live as long as the hooks can be called.
class GachaTest : public shop_test::ShopFixture {
  protected:
    void SetUp() override {
        ShopFixture::SetUp();
        InitGameManager* holder = InitGameManager::Ins();
        // The ids run without a gap because the skip test builds its units as 110001 + i % 6.
        // Units 110003 and 110006 have rare type 3, which the chat test relies on for its two
        // notices; 110006 also serves as the pickup unit.
        holder->data_r_unit_list = {Unit(110001, 1, 1), Unit(110002, 2, 2), Unit(110003, 3, 3),
                                    Unit(110004, 1, 1), Unit(110005, 2, 2), Unit(110006, 3, 4)};
        // Tests pick these rows by index, not by id: 0 is the daily draw at 100, 1 the single at
        // 300, 2 the ten at 3000. Reordering them would change what those tests draw.
        holder->data_r_cgacha_list = {Line(1, 12, 0, 100), Line(1, 10, 1, 300), Line(1, 11, 2, 3000)};
        gachas = GachaDataManager::Ins();
        gachas->data_p_cgacha_list.clear();
        ServerCallHooks::Ins().failure_popup = [this](const PopupText& p) { failures.push_back(p.text); };
        chat.clear();
        // The channel goes in front of the text, so a recorded notice is more than the bare
        // message; tests search inside it instead of comparing the whole.
        GachaServices::Ins().systemMessage = [this](int channel, const std::string& text) {
            chat.push_back(std::to_string(channel) + ":" + text);
        };
    }
    void TearDown() override {
        // The services object is a singleton and outlives the fixture. Assigning a fresh one drops
        // the lambda that captured this, before the members it writes to are gone.
        GachaServices::Ins() = {};
        ShopFixture::TearDown();
    }
    // Returns null when the prefab can't be loaded, so callers assert on it first. Two frames pass
    // before the component is handed out, since callers go straight on to its child controllers. A
    // test that opens the overlay again in a loop has to call DestroyGacha and step before the
    // next pass.
    ProduceScene_Manager* OpenOverlay() {
        PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_GachaManager"));
        if (!shape)
            return nullptr;
        GameObject* made = engine::Instantiate(*shape, nullptr);
        Step(2);
        return made->GetComponent<ProduceScene_Manager>();
    }
    GachaResultCtr* Result(ProduceScene_Manager* overlay) { return overlay->gachaCtr->gachaResultCtr.get(); }
    // Gives an empty string both when no shared popup is open and when it has no message label.
    // The draw-again test uses that to tell a question asked inside the result screen from one
    // asked in the shared popup.
    std::string Question() const {
        auto* label = pm->popupObject ? engine::kit::Widget<engine::UILabel>(pm->popupObject.get(),
                                                                             "CommonPopUp/lb_common_message")
                                      : nullptr;
        return label ? label->text() : std::string();
    }
    // Replaces the whole item list with one ticket row, so nothing is left from an earlier case. A
    // count of 0 still leaves a row, with amount 0.
    void Tickets(int count) {
        p_main_inventory_item ticket;
        ticket.item_id = GachaCtr::kTicket;
        ticket.amound = count;
        InvenDataManager::Ins()->data_p_main_inventory_item_list = {ticket};
    }

    GachaDataManager* gachas = nullptr;
    std::vector<std::string> failures;
    std::vector<std::string> chat;
};

TEST_F(GachaTest, EveryRoadOfACharacterDraw) {
    struct Case {
        const char* name;
        std::vector<std::string> scenario;
        // With lost set, Use gets a null server, so neither the draw nor the account read is
        // answered.
        bool lost;
        // False means the completion must not run at all; code and drawn are then left unchecked.
        bool completed;
        int code;
        size_t drawn;
        std::vector<std::string> told;  // the failure popups' texts
        int accountReads;               // the player data read after the draw
    };
    const std::vector<std::string> network = {"NETWORK_ERROR"};
    // For a character draw 0 is the success code and 1 a failure, the reverse of what the
    // equipment draw below expects of 1. The popup key follows the code: -1 gives CGACHA_ERROR_1,
    // -9 gives CGACHA_ERROR_9, and 1 gives the plain CGACHA_ERROR.
    const std::vector<Case> cases = {
        {"drawn (code 0)", {}, false, true, 0, 1, {}, 1},
        {"code 1 is a failure", {"--scenario", "gacha_one"}, false, true, 1, 0, {"CGACHA_ERROR"}, 0},
        {"refused", {"--scenario", "error"}, false, true, -1, 0, {"CGACHA_ERROR_1"}, 0},
        {"not open", {"--scenario", "gacha_closed"}, false, true, -9, 0, {"CGACHA_ERROR_9"}, 0},
        // No readable answer: the server may have drawn and charged; the account is read again.
        {"unreadable", {"--scenario", "gacha_unreadable"}, false, false, 0, 0, network, 1},
        {"drawn, its rows unreadable", {"--scenario", "gacha_bad_rows"}, false, false, 0, 0, network, 1},
        // Nothing answers the read either: it is sent once more, without a second word.
        {"lost", {}, true, false, 0, 0, network, 2},
        {"lost after the server drew",
         {"--fault", "lose:" + std::string(GachaDataManager::kCGachaPath)},
         false,
         false,
         0,
         0,
         network,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boot_test::DevServerProcess server(c.scenario);
        Use(c.lost ? nullptr : &server);
        failures.clear();
        calls.clear();
        // No case expects -99, so a completion that failed to pass on its answer would show up in
        // the comparison.
        int completions = 0, code = -99;
        size_t drawn = 0;
        bool ended = false;
        // The coroutine works through references to this pass's locals, so the loop has to wait
        // for it before going on. The lambda needs a name: a coroutine started from a temporary
        // lambda would lose its captures at the first suspension.
        auto run = [&]() -> engine::Routine {
            co_await gachas->CGacha(10, [&](int answer, const std::vector<cgacha_result>& units) {
                ++completions;
                code = answer;
                drawn = units.size();
            });
            // Set after the call returns and not in the completion, because on the unreadable and
            // lost roads the completion doesn't run and waiting for it would time out.
            ended = true;
        };
        gachas->StartCoroutine(run());
        ASSERT_TRUE(StepUntil([&] { return ended; }));
        // One request on each road, the lost one included. The account read may be repeated, but a
        // repeated draw could charge the player twice.
        EXPECT_EQ(calls[GachaDataManager::kCGachaPath], 1);
        EXPECT_EQ(completions, c.completed ? 1 : 0);
        if (c.completed) {
            EXPECT_EQ(code, c.code);
            EXPECT_EQ(drawn, c.drawn);
        }
        EXPECT_EQ(failures, c.told);
        EXPECT_EQ(calls["api/Common/getUserDataNeoEX"], c.accountReads)
            << "the player data after a draw, or after a reply that never came readable";
        // The draw's CGachaBlock entry must be gone from the back list on failed roads too, or the
        // back key would stay blocked after an error.
        const auto& back = SceneManager::Ins()->BackButtonList;
        EXPECT_TRUE(std::none_of(back.begin(), back.end(), [](const BackAction& a) {
            return a.name == "CGachaBlock";
        })) << "the back key works again";
    }
}

// The equipment draw and the equipment exchange on every road: what the completion gets, what the
// player is told, whether the account is read again, and the bag holding each drawn piece once.
TEST_F(GachaTest, EveryRoadOfAnEquipmentDrawOrExchange) {
    struct Case {
        const char* name;
        // Chooses Exchange(502) over Gacha(21), and with it the path whose calls are counted. The
        // checks that follow are the same for both.
        bool exchange;
        std::vector<std::string> scenario;
        bool lost;
        bool completed;
        int code;
        size_t drawn;
        std::vector<std::string> told;
        int accountReads;
        int drawnUid;  // a piece the bag then holds once (0: none)
    };
    const std::vector<std::string> network = {"NETWORK_ERROR"};
    // Here 1 means success. An exchange may also answer 2, which completes with no pieces and no
    // popup but still has the account read once. Both refusals answer -1 and differ only in the
    // text told.
    const std::vector<Case> cases = {
        // The sample's draw 21 makes one piece of its list, numbered above the player's pieces.
        {"drawn from its list", false, {}, false, true, 1, 1, {}, 1, 9001},
        {"drawn, a new piece", false, {"--scenario", "equip_drawn"}, false, true, 1, 1, {}, 1, 7101},
        // The server's account already holds what it drew: the refresh brings it, the draw adds nothing.
        {"drawn, the piece the refresh holds",
         false,
         {"--scenario", "equip_held"},
         false,
         true,
         1,
         1,
         {},
         1,
         7001},
        {"refused", false, {"--scenario", "error"}, false, true, -1, 0, {"EGACHA_ERROR"}, 0, 0},
        // Drawn and charged, its rows unreadable: told as lost, and the account read again.
        {"drawn, its rows unreadable",
         false,
         {"--scenario", "equip_bad_rows"},
         false,
         false,
         0,
         0,
         network,
         1,
         0},
        // Nothing answers the read either: it is sent once more, without a second word.
        {"lost", false, {}, true, false, 0, 0, network, 2, 0},
        // The sample's exchange 502 gives its sword.
        {"exchanged", true, {}, false, true, 1, 1, {}, 1, 9001},
        {"exchange that only refreshes",
         true,
         {"--scenario", "exchange_refresh"},
         false,
         true,
         2,
         0,
         {},
         1,
         0},
        {"exchange refused",
         true,
         {"--scenario", "error"},
         false,
         true,
         -1,
         0,
         {"EGACHA_EXCHANGE_ERROR"},
         0,
         0},
    };
    InvenDataManager* inventory = InvenDataManager::Ins();
    // Ties the inventory to the account data, so that an account read can refill the bag. The
    // held-piece case depends on it: 7001 arrives once through the refresh and once in the draw's
    // reply.
    inventory->RegisterHandoffs(*users);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boot_test::DevServerProcess server(c.scenario);
        Use(c.lost ? nullptr : &server);
        failures.clear();
        calls.clear();
        // Two cases draw piece 9001. Without an empty bag, the one left by the first draw would
        // spoil the count for the exchange.
        inventory->data_p_equip_list.clear();
        int completions = 0, code = -99;
        size_t drawn = 0;
        bool ended = false;
        auto done = [&](int answer, const std::vector<p_equip>& pieces) {
            ++completions;
            code = answer;
            drawn = pieces.size();
        };
        auto run = [&]() -> engine::Routine {
            if (c.exchange)
                co_await gachas->Exchange(502, done);
            else
                co_await gachas->Gacha(21, done);
            ended = true;
        };
        gachas->StartCoroutine(run());
        ASSERT_TRUE(StepUntil([&] { return ended; }));
        EXPECT_EQ(calls[c.exchange ? GachaDataManager::kExchangePath : GachaDataManager::kGachaPath], 1);
        EXPECT_EQ(completions, c.completed ? 1 : 0);
        if (c.completed) {
            EXPECT_EQ(code, c.code);
            EXPECT_EQ(drawn, c.drawn);
        }
        EXPECT_EQ(failures, c.told);
        EXPECT_EQ(calls["api/Common/getUserDataNeoEX"], c.accountReads);
        if (c.drawnUid != 0) {
            const auto& bag = inventory->data_p_equip_list;
            // Counting instead of searching catches both faults: 0 means the piece was not added,
            // 2 means the draw added one the refresh had already brought.
            EXPECT_EQ(std::count_if(bag.begin(), bag.end(),
                                    [&](const p_equip& p) { return p.equip_uid == c.drawnUid; }),
                      1)
                << "the drawn piece stands in the bag once";
        }
    }
    // Empties the whole handoff list, not just what the inventory registered, so it stands after
    // the last case.
    users->handoff.clear();
}

// A draw answered yes to on the gacha screen whose reply is lost after the server drew: the player is
// told, no result is shown for a reply never read, the account is read again and shows what the server
// holds, and the screen can draw again.
TEST_F(GachaTest, ADrawLostAfterTheServerDrewIsToldAndTheAccountReadAgain) {
    // The fault applies to the draw path alone. The server carries out the draw and only its reply
    // is lost, so the account read afterwards still works.
    boot_test::DevServerProcess server({"--fault", "lose:" + std::string(GachaDataManager::kCGachaPath)});
    Use(&server);
    calls.clear();
    // The 5000 is set only on the client and covers the price of 300, so the draw's own question
    // comes up. It also makes the later check telling: a local deduction would leave 4700, and
    // only the server's account can give 100.
    users->userData->lon = 5000;
    users->userData->cash_lon = 0;
    ProduceScene_Manager* overlay = OpenOverlay();
    ASSERT_NE(overlay, nullptr);
    GachaCtr* screen = overlay->gachaCtr.get();
    ASSERT_NE(screen, nullptr);
    const r_cgacha single = InitGameManager::Ins()->data_r_cgacha_list[1];
    screen->PopupGachaYesOrNo(single);
    EXPECT_EQ(Question(), TextTranslator::GetText("1DRAW_EXPLAIN"));
    engine::UICamera::Tap(engine::kit::Child(pm->popupObject.get(), "CommonPopUp/yes_button"));
    // Both conditions are needed, as isGacha could still be false before the request has gone out.
    // The three further frames give a wrongly repeated draw or a second popup time to appear
    // before the counts are checked.
    ASSERT_TRUE(StepUntil([&] { return calls[GachaDataManager::kCGachaPath] == 1 && !screen->isGacha; }));
    Step(3);
    EXPECT_EQ(calls[GachaDataManager::kCGachaPath], 1);
    EXPECT_EQ(failures, std::vector<std::string>{"NETWORK_ERROR"});
    EXPECT_EQ(calls["api/Common/getUserDataNeoEX"], 1);
    EXPECT_EQ(users->userData->lon, 100) << "the diamonds the server holds after taking the draw's 200";
    EXPECT_FALSE(Result(overlay)->gameObject()->activeInHierarchy()) << "no result for a reply never read";
    if (pm->popupObject)
        pm->DestroyPopup();
    overlay->DestroyGacha();
    Step(2);
}

// The tutorial's draw reports the gacha tutorial done only when it came back drawn, and the player's
// tutorial moves on only once the server has taken that step.
TEST_F(GachaTest, TheTutorialDrawMovesTheTutorialOnOnlyWhenDrawnAndAccepted) {
    struct Case {
        const char* name;
        const char* scenario;
        // How many tutorial steps must reach the server. A failed draw expects 0; a drawn one
        // expects 1 even when the server then refuses the step.
        int progressPosted;
        int tutorialAfter;
    };
    // A comma joins scenarios, so one server can let the draw through and refuse the step after
    // it. 891002 is the step the player starts on and 891003 the one after it.
    const Case cases[] = {
        {"drawn, step accepted", "tutorial", 1, 891003},
        {"drawn, step refused", "tutorial,tutorial_refused", 1, 891002},
        {"drawn, step unreadable", "tutorial,tutorial_unreadable", 1, 891002},
        {"draw refused", "tutorial,error", 0, 891002},
        {"draw unreadable", "tutorial,gacha_unreadable", 0, 891002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boot_test::DevServerProcess server({"--scenario", c.scenario});
        Use(&server);
        calls.clear();
        // Set again for each case because the first one moves the player on to 891003.
        users->userData->tutorial = GachaDataManager::kTutorialDraw;
        bool ended = false;
        auto run = [&]() -> engine::Routine {
            // No completion is passed, so CGacha has to do the tutorial's work by itself and cope
            // with an empty callback.
            co_await gachas->CGacha(900, {});
            ended = true;
        };
        gachas->StartCoroutine(run());
        ASSERT_TRUE(StepUntil([&] { return ended; }));
        // Where 0 is expected this holds at once, so the ten frames that follow are the real test
        // that no step is sent late. Where 1 is expected, they leave time for the step's reply to
        // change the tutorial value.
        ASSERT_TRUE(StepUntil([&] { return calls["api/Tutorial/TutorialProgressEX"] == c.progressPosted; }));
        Step(10);
        EXPECT_EQ(calls["api/Tutorial/TutorialProgressEX"], c.progressPosted);
        EXPECT_EQ(users->userData->tutorial, c.tutorialAfter);
    }
}

// Rows are filtered first by line and opening time, then the SR rate is split evenly among those
// left, with the pickup unit taking its own rate outside the split. The expected rates are exact
// in binary, so comparing floats directly works.
TEST_F(GachaTest, TheRatesOfALineCountOnlyItsOwnOpenUnits) {
    auto Pool = [](int unit, int rarity, int origin, bool closed = false) {
        r_cgacha_list row;
        row.unit_id = unit;
        row.unit_rarity = rarity;
        row.gacha_origin_id = origin;
        row.open_time = engine::DateTime(2024, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc);
        row.close_time = closed ? engine::DateTime(2024, 6, 1, 0, 0, 0, engine::DateTimeKind::Utc)
                                : engine::DateTime(2099, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc);
        return row;
    };
    // A fixed clock keeps the result the same on any day: it lies after the closed row's end in
    // June 2024 and before the open rows' end in 2099.
    const engine::DateTime now(2025, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc);
    r_cgacha pickup = Line(2, 20, 1, 300);
    // The pickup's 1.5 comes on top of the SR rate of 3 and is not taken from it.
    pickup.SR = 3;
    pickup.ev_appear = 1.5f;
    pickup.ev_unit = 110006;
    struct Case {
        const char* name;
        r_cgacha gacha;
        std::vector<r_cgacha_list> pool;
        std::vector<float> rates;
    };
    // With the pickup, 3 is split over the three other units, giving 1 each. Without it, 5 over
    // four units gives 1.25. Dropping two foreign rows leaves 5 / 2 = 2.5, and dropping the closed
    // one leaves 5 / 1. A pool of only the pickup has nobody to share the 3, and an empty pool
    // gives an empty list.
    const std::vector<Case> cases = {
        {"four with the pickup",
         pickup,
         {Pool(110003, 3, 2), Pool(110006, 3, 2), Pool(110005, 3, 2), Pool(110002, 3, 2)},
         {1, 1.5f, 1, 1}},
        {"four without it",
         Line(2, 21, 1, 300),
         {Pool(110003, 3, 2), Pool(110005, 3, 2), Pool(110002, 3, 2), Pool(110001, 3, 2)},
         {1.25f, 1.25f, 1.25f, 1.25f}},
        {"another line's units are not its own",
         Line(2, 21, 1, 300),
         {Pool(110003, 3, 2), Pool(110005, 3, 1), Pool(110002, 3, 9000), Pool(110001, 3, 2)},
         {2.5f, 2.5f}},
        {"a closed row is left out",
         Line(2, 21, 1, 300),
         {Pool(110003, 3, 2), Pool(110005, 3, 2, true)},
         {5}},
        {"only the pickup", pickup, {Pool(110006, 3, 2)}, {1.5f}},
        {"an empty pool", pickup, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> rates;
        for (const gacha_rates::UnitRate& r : gacha_rates::UnitRates(c.gacha, c.pool, 3, now))
            rates.push_back(r.rate);
        EXPECT_EQ(rates, c.rates);
    }
    // The total comes from the line alone, 3 + 1.5 = 4.5, whatever the pool holds. The second
    // argument of Shown is the number of decimals, and trailing zeros are kept: 0.75 at four
    // places prints 0.7500%.
    EXPECT_EQ(gacha_rates::Shown(gacha_rates::Total(pickup, 3), 1), "4.5%");
    EXPECT_EQ(gacha_rates::Shown(0.75f, 4), "0.7500%");
}

// The rates of another line, opened after the list was scrolled, show only that line's rows and start
// at the top of the list.
TEST_F(GachaTest, TheRatesOfAnotherLineReplaceTheRowsAndStartAtTheTop) {
    auto Pool = [](int unit, int origin) {
        r_cgacha_list row;
        row.unit_id = unit;
        row.unit_rarity = 3;
        row.gacha_origin_id = origin;
        row.open_time = engine::DateTime(2024, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc);
        row.close_time = engine::DateTime(2099, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc);
        return row;
    };
    InitGameManager::Ins()->data_r_cgacha_list_list = {Pool(110003, 1), Pool(110006, 1), Pool(110005, 1),
                                                       Pool(110002, 2)};
    ProduceScene_Manager* overlay = OpenOverlay();
    ASSERT_NE(overlay, nullptr);
    GachaRatioCtr* rates = overlay->gachaCtr->ratioCtr.get();
    ASSERT_NE(rates, nullptr);
    GameObject* grid = engine::kit::Child(rates->gameObject(), "HitRatioByRare/Scrollview/Grid");
    auto* scroll = engine::kit::Widget<engine::UIPanel>(rates->gameObject(), "HitRatioByRare/Scrollview");
    ASSERT_TRUE(grid && scroll);

    rates->init(Line(1, 10, 1, 300));
    Step();
    const int first = grid->transform()->childCount();  // three headers and the three SR rows
    ASSERT_EQ(first, 6);
    // The first row's place before any scrolling, kept as the measure for where the second line's
    // rows must begin.
    const engine::Vector3 top = grid->transform()->GetChild(0)->localPosition();
    // Scrolling shifts the clip offset and the panel's transform in opposite directions, so both
    // are moved here and both must be back at 0 after the next init.
    scroll->SetClipOffset({0, -300});
    scroll->transform()->SetLocalPosition({0, 300, 0});

    // No frame is stepped before the check. Old rows that were only marked for destruction and
    // still hung under the grid would make 10 children here, and the layout would place the new
    // ones below them.
    rates->init(Line(2, 20, 1, 300));
    EXPECT_EQ(grid->transform()->childCount(), 4) << "only the other line's rows, at once";
    EXPECT_EQ(grid->transform()->GetChild(0)->localPosition(), top) << "laid out from the grid's start";
    EXPECT_EQ(scroll->clipOffset().y, 0.0f);
    EXPECT_EQ(scroll->transform()->localPosition().y, 0.0f) << "the list starts at the top";
    Step();
    EXPECT_EQ(grid->transform()->childCount(), 4);
    overlay->DestroyGacha();
    Step(2);
}

TEST_F(GachaTest, ASkipReviewsEveryNewUnitNotSeenYet) {
    std::vector<cgacha_result> ten;
    // Entries 1, 5 and 8 are new, which makes them units 110002, 110006 and 110003. The second
    // argument of UnseenNewUnits is the first index still unshown: from 1 all three remain, from 9
    // only the last entry is looked at and it isn't new.
    for (int i = 0; i < 10; ++i)
        ten.push_back({110001 + i % 6, i == 1 || i == 5 || i == 8 ? 1 : 0});
    // The first page is shown: the next unshown page is 1, a new unit.
    const std::vector<cgacha_result> unseen = gacha_result::UnseenNewUnits(ten, 1);
    ASSERT_EQ(unseen.size(), 3u);
    EXPECT_EQ(unseen[0].unit_id, ten[1].unit_id);
    EXPECT_TRUE(gacha_result::UnseenNewUnits(ten, 9).empty());

    ProduceScene_Manager* overlay = OpenOverlay();
    ASSERT_NE(overlay, nullptr);
    GachaResultCtr* result = Result(overlay);
    ASSERT_NE(result, nullptr);
    result->GachaResult(ten, InitGameManager::Ins()->data_r_cgacha_list[2], false);
    ASSERT_TRUE(RunUntil([&] { return !result->drawEffectRunning(); }, 10));
    ASSERT_EQ(result->shownUnits().size(), 1u) << "the first page after the draw effect";
    engine::UICamera::Tap(engine::kit::Child(result->gameObject(), "PF_UnitInfo_Result/UI/buttonSkip"));
    // Five taps are more than the remaining pages need, so this also checks that surplus taps add
    // no page and don't bring an old unit back.
    for (int i = 0; i < 5; ++i)
        engine::UICamera::Tap(engine::kit::Child(result->gameObject(), "PF_UnitInfo_Result/UI/buttonNext"));
    const std::vector<int> expected = {ten[0].unit_id, ten[1].unit_id, ten[5].unit_id, ten[8].unit_id};
    EXPECT_EQ(result->shownUnits(), expected);
    EXPECT_TRUE(engine::kit::Child(result->gameObject(), "UIPanel")->activeSelf()) << "then the card row";
}

TEST_F(GachaTest, ThePlayersNameIsShownAsTypedInTheChatNotice) {
    // The name holds a colour tag, its closing tag and an unclosed bold tag, which would restyle
    // the notice if they were read as mark-up.
    users->userData->player_nickName = "[ff0000]Bob[-][b]";
    TextDictionary texts;
    r_translation notice;
    notice.keyword = "GACHA_SSR_GET";
    notice.kr = "#1 joined #3";
    texts.emplace("GACHA_SSR_GET", notice);
    // Declared after texts, so it is destroyed before the dictionary it was given. It has to be in
    // scope while the notices are composed.
    TextTranslator::ThreadDictionary dictionary(texts);
    ProduceScene_Manager* overlay = OpenOverlay();
    ASSERT_NE(overlay, nullptr);
    Result(overlay)->GachaResult({{110006, 1}, {110001, 0}, {110003, 1}},
                                 InitGameManager::Ins()->data_r_cgacha_list[2], false);
    // Checked without stepping a frame, so the notices must go out within GachaResult and not wait
    // for the draw effect. Unit 110001, of rare type 1, gets none.
    ASSERT_EQ(chat.size(), 2u) << "one notice for each rare unit";
    const std::string escaped = gacha_result::EscapeMarkup(users->userData->player_nickName);
    // A tag can begin at any character, so the parser is tried at each position; testing only the
    // start would miss the closing and bold tags further in.
    for (size_t i = 0; i < escaped.size(); ++i) {
        engine::MarkupSymbol symbol;
        EXPECT_FALSE(engine::TextMarkup::ParseSymbol(escaped, i, symbol)) << "no tag at " << i;
    }
    EXPECT_NE(chat[0].find(escaped), std::string::npos) << chat[0];
    EXPECT_EQ(engine::TextMarkup::Strip(chat[0]), chat[0]) << "nothing in the notice reads as mark-up";
    // Guards against an escape that passes the checks above by simply throwing the name away.
    EXPECT_NE(escaped.find("Bob"), std::string::npos);
}

TEST_F(GachaTest, ADrawAgainPaysAsItsDrawDoesAndStartsOneDrawForOnePress) {
    struct Case {
        const char* name;
        int gacha;  // index in the table: 0 daily, 1 single, 2 ten
        int lon, cash, tickets;
        bool used;
        std::string question;  // the shop question; empty: the draw's own
        bool draws;
    };
    // The daily draw takes bought diamonds only: 5000 free and 50 bought don't pay its 100, while
    // 100 bought do. The draw of ten adds both kinds: 1499 + 1500 = 2999 falls one short of 3000
    // and three tickets don't help, while 1500 + 1500 just pays. A single ticket pays a single
    // draw without diamonds.
    const std::vector<Case> cases = {
        {"daily, free diamonds only", 0, 5000, 50, 0, false, "PAY_DIA_TO_LACK_BUY_QUESTION", false},
        {"daily, bought diamonds", 0, 0, 100, 0, false, "1DAY_1DRAW_EXPLAIN", true},
        {"daily, used today", 0, 0, 100, 0, true, "", false},
        {"single, a ticket", 1, 0, 0, 1, false, "1DRAW_EXPLAIN", true},
        {"ten, short", 2, 1499, 1500, 3, false, "SB_NOT_ENOUGH_GEM", false},
        {"ten, in the screen's own question", 2, 1500, 1500, 0, false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boot_test::DevServerProcess server;
        Use(&server);
        calls.clear();
        users->userData->lon = c.lon;
        users->userData->cash_lon = c.cash;
        Tickets(c.tickets);
        const r_cgacha gacha = InitGameManager::Ins()->data_r_cgacha_list[c.gacha];
        gachas->data_p_cgacha_list.clear();
        // A player row with the line's id is what marks the daily draw as used. The button then
        // neither asks nor draws.
        if (c.used)
            gachas->data_p_cgacha_list.push_back(p_cgacha{});
        if (c.used)
            gachas->data_p_cgacha_list.back().gacha_id = gacha.gacha_id;
        ProduceScene_Manager* overlay = OpenOverlay();
        ASSERT_NE(overlay, nullptr);
        GachaResultCtr* result = Result(overlay);
        // Neither unit is new, but both still get a page after a normal draw. The first tap on
        // next shows the second unit and the second tap brings up the card row with its draw-again
        // button.
        result->GachaResult({{110001, 0}, {110002, 0}}, gacha, false);
        ASSERT_TRUE(RunUntil([&] { return !result->drawEffectRunning(); }, 10));
        engine::UICamera::Tap(engine::kit::Child(result->gameObject(), "PF_UnitInfo_Result/UI/buttonNext"));
        engine::UICamera::Tap(engine::kit::Child(result->gameObject(), "PF_UnitInfo_Result/UI/buttonNext"));
        Step(2);
        engine::UICamera::Tap(engine::kit::Child(result->gameObject(), "UIPanel/ButtonRoot/buttonReBuy"));
        EXPECT_EQ(Question(), c.question);
        if (c.draws) {
            // An empty question in a case that draws means the result screen asked through its own
            // popup, so the yes button lies under that screen and not under the shared popup.
            GameObject* yes =
                c.question.empty()
                    ? engine::kit::Child(result->gameObject(), "ReGachaPopup/CommonPopUp/yes_button")
                    : engine::kit::Child(pm->popupObject.get(), "CommonPopUp/yes_button");
            ASSERT_NE(yes, nullptr);
            engine::UICamera::Tap(yes);
            // Presses made while the first draw is still on its way. The count of 1 checked below
            // shows that they start no further draw.
            if (c.question.empty())
                result->ClickRegachaYes();  // the in-screen yes again
            result->ClickBuy();             // and the draw-again button while the draw is on its way
            ASSERT_TRUE(
                StepUntil([&] { return !result->isDrawing && calls[GachaDataManager::kCGachaPath] == 1; }));
        } else {
            // Nothing should happen in these cases, so there is no event to wait for; the frames
            // give a wrongly sent draw time to be counted.
            Step(5);
        }
        EXPECT_EQ(calls[GachaDataManager::kCGachaPath], c.draws ? 1 : 0);
        // A popup left open would be read by Question in the next case and pass for that case's
        // answer.
        if (pm->popupObject)
            pm->DestroyPopup();
        overlay->DestroyGacha();
        Step(2);
    }
}

// The payback popup and the pickup unit's page open by their buttons and close by their own
// controls or the back key, each with one back entry, leaving the gacha open.
TEST_F(GachaTest, ThePaybackPopupAndThePickupUnitPageOpenAndCloseByButtonAndBackKey) {
    r_cgacha pickup = Line(2, 20, 1, 300);
    pickup.ev_unit = 110006;
    pickup.gacha_cap = 100;
    // With this as the only line in the table, the screen has no other to open on. It carries the
    // pickup unit and the cap that the two buttons under test are about.
    InitGameManager::Ins()->data_r_cgacha_list = {pickup};
    ProduceScene_Manager* overlay = OpenOverlay();
    ASSERT_NE(overlay, nullptr);
    GameObject* screen = overlay->gachaCtr->gameObject();
    SceneManager* sm = SceneManager::Ins();
    auto backEntries = [sm](const char* name) {
        int n = 0;
        for (const BackAction& a : sm->BackButtonList)
            n += a.name == name;
        return n;
    };
    // Copies the entry before running it, because closing removes it from the list and a reference
    // would dangle in the middle of the call. The list must not be empty.
    auto backKey = [sm] {
        const BackAction last = sm->BackButtonList.back();
        last.run(nullptr);
    };
    const struct {
        const char* button;
        const char* shown;
        const char* close;  // a control of its own that closes it; none: the back key only
        const char* entry;
    } cases[] = {
        {"Gacha/UI/ConfirmationGachaInfoButton", "ConfirmationGachaInfoPopup",
         "ConfirmationGachaInfoPopup/LockSprite", "ClosePaybackPopup"},
        {"Gacha/UI/ConfirmationGachaInfoButton", "ConfirmationGachaInfoPopup",
         "ConfirmationGachaInfoPopup/ConfirmButton", "ClosePaybackPopup"},
        {"Gacha/UI/Bottom/PickUp/UnitInfoButton", "UnitInfoPage", nullptr, "ClosePickUpUnitInfo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.close ? c.close : c.shown);
        GameObject* shown = engine::kit::Child(screen, c.shown);
        ASSERT_NE(shown, nullptr);
        ASSERT_FALSE(shown->activeSelf());
        engine::UICamera::Tap(engine::kit::Child(screen, c.button));
        // The second tap must neither close what the first one opened nor add a second back entry;
        // a spare entry would cost the player an extra press of the back key.
        engine::UICamera::Tap(engine::kit::Child(screen, c.button));
        EXPECT_TRUE(shown->activeSelf());
        EXPECT_EQ(backEntries(c.entry), 1);
        // After closing by its own control the page is opened again, so the back key below has
        // something to close. This also shows that closing leaves it able to reopen.
        if (c.close) {
            engine::UICamera::Tap(engine::kit::Child(screen, c.close));
            EXPECT_FALSE(shown->activeSelf());
            EXPECT_EQ(backEntries(c.entry), 0);
            engine::UICamera::Tap(engine::kit::Child(screen, c.button));
        }
        backKey();
        EXPECT_FALSE(shown->activeSelf());
        EXPECT_EQ(backEntries(c.entry), 0);
        EXPECT_EQ(ProduceScene_Manager::Ins(), overlay) << "the gacha stays open";
    }
    auto* info = engine::kit::Child(screen, "UnitInfoPage")->GetComponent<Dictionary_UnitInfo_Ctr>();
    ASSERT_NE(info, nullptr) << "the pickup unit's page shows her";
}

// The draw effect zooms the top camera in and shakes it, and leaves it at rest, at size 1 and the
// origin, when the first unit page comes up.
TEST_F(GachaTest, TheDrawEffectZoomsAndShakesTheTopCameraAndLeavesItAtRest) {
    SceneManager* sm = SceneManager::Ins();
    // A camera is made only when the scene has none, so an existing one is used as it is and then
    // set to the resting size and place below.
    if (!sm->CAMERA_TOP_GUI) {
        GameObject* made = GameObject::Create("Camera_TopGUI");
        made->AddComponent<engine::Camera>();
        sm->CAMERA_TOP_GUI = made;
    }
    engine::Camera* camera = sm->CAMERA_TOP_GUI->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    camera->orthographicSize = 1;
    camera->transform()->SetLocalPosition({0, 0, 0});
    ProduceScene_Manager* overlay = OpenOverlay();
    ASSERT_NE(overlay, nullptr);
    GachaResultCtr* result = Result(overlay);
    const std::vector<cgacha_result> one = {{110006, 1}};
    result->GachaResult(one, InitGameManager::Ins()->data_r_cgacha_list[1], false);
    float smallest = 1;
    bool moved = false;
    // The predicate doubles as a sampler: it runs on each step and keeps the smallest size and
    // whether the camera ever left the origin. The camera ends at rest, so looking only afterwards
    // would miss both.
    ASSERT_TRUE(RunUntil(
        [&] {
            smallest = std::min(smallest, camera->orthographicSize);
            const engine::Vector3 at = camera->transform()->localPosition();
            moved = moved || at.x != 0 || at.y != 0;
            return !result->drawEffectRunning();
        },
        10));
    EXPECT_LT(smallest, 0.9f) << "zoomed in";
    EXPECT_TRUE(moved) << "shaken";
    // A predicate that is never true lets the full half second pass. The effect reports its end
    // while its routine still has 0.3 s to go, so checking at once could find the camera still on
    // its way back.
    RunUntil([] { return false; }, 0.5);  // the routine's last 0.3 s
    // Exact comparison is meant: the routine has to finish on the resting values themselves and
    // not merely come close, or small errors would be left after each draw.
    EXPECT_EQ(camera->orthographicSize, 1.0f);
    EXPECT_EQ(camera->transform()->localPosition().x, 0.0f);
    EXPECT_EQ(camera->transform()->localPosition().y, 0.0f);
}

}  // namespace
