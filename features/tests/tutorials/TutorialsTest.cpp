// The tutorial popups: the typing of a guide line, the deck type tutorial's steps in the lobby and
// on the deck page with its end reported and the step moved on only once accepted, the supply
// introduction, and a start step that names no step closing the popup instead of covering the screen.
#include <gtest/gtest.h>

#include "app/prefab/PrefabManager.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "features/tests/facilities/FacilityTestSupport.h"
#include "features/tutorials/FeatureTutorials.h"
#include "features/tutorials/GachaTutorialCtr.h"
#include "features/tutorials/TypeTutorialCtr.h"
#include "features/tutorials/UnitPageTutorials.h"
#include "units/equip/PF_EquipCtr.h"
#include "world/map/SceneEventBus.h"
#include "world/story/StoryTutorials.h"

namespace {

using world_test::Json;

// Shared fixture for the popup tests. A popup is built from its real prefab, given hooks that log
// into done, and driven by touches and simulated time. What it did is then read back from done,
// from the inherited counters of finished requests (ended) and reported failures (failures), and
// from the user data. The fixtures for gacha, battle path and unit page derive from this one and
// add their own hooks.
class TutorialsTest : public facility_test::FacilityFixture {
  protected:
    void SetUp() override {
        FacilityFixture::SetUp();
        InitGameManager* master = InitGameManager::Ins();
        // The test's own lines in place of the sample's.
        const std::vector<int> spoken = {891002, 891003, 891004, 891005, 891006, 891007,
                                         891008, 891009, 891100, 891107, 891114};
        // Lines with these ids are removed before the new ones go in, so a lookup by id and order
        // cannot meet two rows with the same key.
        std::erase_if(master->data_r_dialogue, [&spoken](const r_dialogue& l) {
            return std::find(spoken.begin(), spoken.end(), l.dialogue_id) != spoken.end();
        });
        for (int id : spoken) {
            for (int order = 1; order <= 5; ++order) {
                r_dialogue line;
                line.dialogue_id = id;
                line.order_number = order;
                line.dialogue_content = "line " + std::to_string(order);
                master->data_r_dialogue.push_back(line);
            }
        }
        // Not "Target": a target of that name is pointed at from above.
        target = engine::GameObject::Create("Button");
        // The position is away from the origin, so a highlight that was never moved to its target
        // cannot pass a position check by standing at zero.
        target->transform()->SetPosition({120, -40, 0});
    }
    // Builds a popup the way a test needs it: the prefab is looked up by its entry name, copied
    // under the UI root, and the controller under test is added to the copy. The controller comes
    // back without Popup having been called, so hooks can still be set on it. A prefab that cannot
    // be loaded is recorded as a failure and gives nullptr.
    template <class T>
    T* Make(const char* entry) {
        PrefabRef tpl = PrefabManager::LoadTemplate(PrefabManager::PathOf(entry));
        EXPECT_NE(tpl, nullptr) << entry;
        if (!tpl)
            return nullptr;
        // The root is looked up first, so a test that builds several popups in a loop puts them
        // all under the same one.
        engine::GameObject* root = engine::GameObject::Find("UI Root");
        if (!root)
            root = engine::GameObject::Create("UI Root");
        made = engine::Instantiate(*tpl, root->transform(), engine::Vector3::zero, engine::Vector3::one);
        return made->AddComponent<T>();
    }
    // Sets nothing but the id. Together with the start step, that is what these tests vary in
    // order to pick a tutorial.
    static r_tutorial Row(int id) {
        r_tutorial row;
        row.tutorial_id = id;
        return row;
    }
    // A touch once the line has typed out.
    void Touch(engine::GameObject* go) {
        RunSeconds(0.5);
        TouchAt(go);
        Step();
    }
    std::string Line(TutorialPopupCtr* t) {
        return t->labelInfomation ? t->labelInfomation->text() : "<none>";
    }
    // The line once it has typed out.
    std::string Typed(TutorialPopupCtr* t) {
        // This also moves the popup's other timers on by half a second, so a check of a shorter
        // delay has to come before the call.
        RunSeconds(0.5);
        return Line(t);
    }
    // The server with these arguments for the rest of the test (none: nothing listens).
    void ServeWith(const std::vector<std::string>& args) {
        // Requests still running are aborted before the old server goes, so that none of them ends
        // during the next road and is counted there.
        engine::HttpClient::Ins().AbortAll();
        server_.reset();
        if (args.empty()) {
            Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
            return;
        }
        // The fixture directory goes in front and the caller's scenario or fault arguments follow
        // it. The new process picks its own port, so the client's server path has to be set again
        // after each start.
        std::vector<std::string> all = {"--fixtures", std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures"};
        all.insert(all.end(), args.begin(), args.end());
        server_ = std::make_unique<boot_test::DevServerProcess>(all);
        ASSERT_GT(server_->port(), 0);
        Define::Ins().SetWebServerPath(server_->base_url());
    }
    // Lookups all answer with the one target, while actions write a word into done. Comparing done
    // with a list therefore checks which actions ran, how often and in what order. The lambdas
    // hold this fixture, so a popup must not call them after the test has ended.
    TypeTutorialCtr::Hooks Hooks() {
        TypeTutorialCtr::Hooks h;
        h.deckButton = [this] { return target->transform(); };
        h.teamButton = [this] { return target->transform(); };
        h.guideUnitCard = [this] { return target->transform(); };
        h.openCardInven = [this] { done.push_back("card inventory"); };
        h.openDeckPage = [this](engine::GameObject*) { done.push_back("deck page"); };
        h.putGuideUnit = [this] { done.push_back("unit put"); };
        h.saveDeck = [this] { done.push_back("deck saved"); };
        return h;
    }

    // Stands in for whatever button or card a highlight should point at.
    engine::GameObject* target = nullptr;
    // Root object of the copy the latest Make built. Another Make overwrites it, so the loops
    // destroy the copy at the end of a round, while it can still be reached through here.
    engine::GameObject* made = nullptr;
    // Log of the hook calls in the order they came. Tests that loop over cases clear it at the
    // start of a round, or expect it to stay empty throughout.
    std::vector<std::string> done;
};

// The marked up line is first stored as order 9, which the fixture's orders 1 to 5 leave free.
// Then the plain order 1 is erased and 9 becomes 1, so exactly one row answers when the popup asks
// for the first line of 891100.
TEST_F(TutorialsTest, AGuideLineTypesACharacterEachStepAndATagOrLineBreakAtOnce) {
    InitGameManager::Ins()->data_r_dialogue.push_back([] {
        r_dialogue line;
        line.dialogue_id = 891100;
        line.order_number = 9;
        line.dialogue_content = "a[FF0000]b\\nc";
        return line;
    }());
    auto* tutorial = Make<SupplyTutorial>("PF_Tutorial_Supply");
    InitGameManager::Ins()->data_r_dialogue.erase(
        std::remove_if(InitGameManager::Ins()->data_r_dialogue.begin(),
                       InitGameManager::Ins()->data_r_dialogue.end(),
                       [](const r_dialogue& l) { return l.dialogue_id == 891100 && l.order_number == 1; }),
        InitGameManager::Ins()->data_r_dialogue.end());
    for (r_dialogue& l : InitGameManager::Ins()->data_r_dialogue)
        if (l.dialogue_id == 891100 && l.order_number == 9)
            l.order_number = 1;
    tutorial->Popup(Row(891100), 1, {});
    // Texts expected after 0, 1, 2, 3 and 4 steps. The eight characters of "[FF0000]" arrive
    // together, since a tag cut in half would show as plain text. The backslash and the n of the
    // stored line arrive together too, as one real line break.
    const char* shown[] = {"a", "a[FF0000]", "a[FF0000]b", "a[FF0000]b\n", "a[FF0000]b\nc"};
    for (size_t i = 0; i < std::size(shown); ++i) {
        EXPECT_EQ(Line(tutorial), shown[i]) << "after " << i << " steps";
        // One round lets 0.02 s pass, which is worth one entry of the table. The first entry is
        // checked before any time has passed, so the first character is there as soon as the popup
        // opens. The last round's wait lets the typing finish before isTyping is read.
        RunSeconds(0.02, 0.005);
    }
    EXPECT_FALSE(tutorial->isTyping());
}

// A tap while a line types only completes it; a tap a moment later already goes on.
TEST_F(TutorialsTest, ATapWhileALineTypesCompletesItAndTheNextTapAMomentLaterGoesOn) {
    auto* tutorial = Make<TypeTutorialCtr>("PF_Tutorial_Type");
    tutorial->Popup(Row(891003), 1, Hooks(), {});
    ASSERT_TRUE(tutorial->isTyping());
    TouchAt(tutorial->goCollider);
    EXPECT_EQ(Line(tutorial), "line 1") << "the whole line at once";
    EXPECT_FALSE(tutorial->branchPopupInfo->activeSelf()) << "the tap did not go on";
    // No time passes between the first tap and this one, so a double tap cannot complete a line
    // and skip it in one go. The 0.03 s that follow are enough for taps to count again.
    TouchAt(tutorial->goCollider);
    EXPECT_FALSE(tutorial->branchPopupInfo->activeSelf()) << "nor does a tap at the same moment";
    RunSeconds(0.03);
    EXPECT_FALSE(tutorial->isTyping());
    TouchAt(tutorial->goCollider);
    EXPECT_TRUE(tutorial->branchPopupInfo->activeSelf()) << "the next tap goes on to the next line";
}

TEST_F(TutorialsTest, TheDeckTypeTutorialExplainsInTheLobbyAndPointsAtTheDeckButton) {
    auto* tutorial = Make<TypeTutorialCtr>("PF_Tutorial_Type");
    tutorial->Popup(Row(891003), 1, Hooks(), {});
    EXPECT_EQ(Typed(tutorial), "line 1");
    Touch(tutorial->goCollider);
    EXPECT_EQ(Typed(tutorial), "line 2");
    EXPECT_TRUE(tutorial->branchPopupInfo->activeSelf());
    Touch(tutorial->goCollider);
    EXPECT_EQ(Typed(tutorial), "line 3");
    EXPECT_FALSE(tutorial->branchPopupInfo->activeSelf());
    EXPECT_TRUE(tutorial->attributePopupInfo->activeSelf());
    // Line 4 belongs to the deck page: the third touch goes on to the deck button.
    Touch(tutorial->goCollider);
    EXPECT_FALSE(tutorial->attributePopupInfo->activeSelf());
    EXPECT_FALSE(tutorial->goCharacter->activeSelf());
    ASSERT_TRUE(tutorial->deckButton->activeSelf());
    Step();
    EXPECT_EQ(tutorial->deckButton->transform()->position(), target->transform()->position());
    // The step reached is kept in tutorial2, apart from the tutorial's own id, which does not
    // change inside a tutorial.
    EXPECT_EQ(users->userData->tutorial2, static_cast<int>(TypeTutorialCtr::Step::CARDINVENSCENE_MOVE));
    // A touch elsewhere does nothing; the highlight moves to the card inventory.
    TouchAt(tutorial->goCollider);
    Step();
    EXPECT_TRUE(done.empty());
    TouchAt(tutorial->deckButton);
    EXPECT_EQ(done, std::vector<std::string>{"card inventory"});
    EXPECT_FALSE(tutorial->deckButton->activeSelf());
    // Leaving the lobby is a step within the tutorial and not its end, so nothing may have been
    // reported to the server yet.
    EXPECT_EQ(ended.count("api/Tutorial/TutorialProgressEX"), 0u);
}

TEST_F(TutorialsTest, OnTheDeckPageTheGuideUnitGoesInAndTheEndMovesTheTutorialOnOnceAccepted) {
    // One way the report can go: after is the tutorial id the user data must hold at the end, and
    // told is the failure key the player gets, or null when nothing is to be said.
    struct Road {
        const char* name;
        const char* scenario;  // null: nothing listens
        int after;
        const char* told;
    };
    const Road roads[] = {{"accepted", "", 891004, nullptr},
                          {"refused", "tutorial_refused", 891003, "key:TUTORIAL_PROGRESS_ERROR"},
                          {"lost", nullptr, 891003, "key:NETWORK_ERROR"}};
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // Null and the empty string mean different things here. The empty string starts the server
        // without a scenario, so the report is accepted and 891003 becomes 891004. Null points the
        // client at a port where nothing answers, so the id stays at 891003 and a network error is
        // told.
        if (road.scenario)
            Serve(*road.scenario ? std::vector<std::string>{road.scenario} : std::vector<std::string>{});
        else
            Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        ended.clear();
        done.clear();
        failures.clear();
        users->userData->tutorial = 891003;
        auto* tutorial = Make<TypeTutorialCtr>("PF_Tutorial_Type");
        bool finished = false;
        // Starts right at the deck setting button, so the lobby half need not be played through
        // again for each road.
        tutorial->Popup(Row(891003), static_cast<int>(TypeTutorialCtr::Step::DECKSETTING_BUTTON), Hooks(),
                        [&finished] { finished = true; });
        ASSERT_TRUE(tutorial->deckSettingButton->activeSelf());
        TouchAt(tutorial->deckSettingButton);
        EXPECT_EQ(done, std::vector<std::string>{"deck page"});
        EXPECT_EQ(Typed(tutorial), "line 4");
        Touch(tutorial->goCollider);
        EXPECT_EQ(Typed(tutorial), "line 5");
        Touch(tutorial->goCollider);
        ASSERT_TRUE(tutorial->unitCard->activeSelf());
        TouchAt(tutorial->unitCard);
        // The order counts: the guide unit has to be in the deck before the deck is saved.
        EXPECT_EQ(done, (std::vector<std::string>{"deck page", "unit put", "deck saved"}));
        EXPECT_FALSE(tutorial->isOpen());
        // The step is the server's to accept: until it answers the tutorial stays where it is, and the
        // end action, which opens the tutorial then due, waits.
        EXPECT_EQ(users->userData->tutorial, 891003);
        EXPECT_FALSE(finished);
        ASSERT_TRUE(StepUntil([&] { return ended.count("api/Tutorial/TutorialProgressEX") > 0; }));
        // A further second after the first report has ended gives a second report, or a second
        // failure message, time to show up in the counts below.
        RunSeconds(1);
        EXPECT_EQ(ended["api/Tutorial/TutorialProgressEX"], 1);
        EXPECT_EQ(users->userData->tutorial, road.after);
        // The end action may run on the accepted road alone, the one where the id has moved to
        // 891004.
        EXPECT_EQ(finished, road.after == 891004);
        EXPECT_EQ(failures, road.told ? std::vector<std::string>{road.told} : std::vector<std::string>{});
        engine::Object::Destroy(made);
        Step();
    }
}

TEST_F(TutorialsTest, AStartStepThatNamesNoStepClosesThePopup) {
    struct Case {
        // The popup is opened through a function, so that it is built inside the loop, under the
        // trace that names the case, and not while the table is filled.
        const char* name;
        std::function<TutorialPopupCtr*()> open;
    };
    const Case cases[] = {
        {"deck type at 0",
         [this] {
             auto* t = Make<TypeTutorialCtr>("PF_Tutorial_Type");
             t->Popup(Row(891003), 0, Hooks(), {});
             return t;
         }},
        {"deck type at 13",
         [this] {
             auto* t = Make<TypeTutorialCtr>("PF_Tutorial_Type");
             t->Popup(Row(891003), 13, Hooks(), {});
             return t;
         }},
        {"supply at 0",
         [this] {
             auto* t = Make<SupplyTutorial>("PF_Tutorial_Supply");
             t->Popup(Row(891100), 0, {});
             return t;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A Ref turns false once its object is destroyed, which a plain pointer could not tell.
        // The popup reads as closed at once, but its object is gone only after frames have run,
        // hence the two steps before the second check.
        engine::Ref<TutorialPopupCtr> tutorial(c.open());
        ASSERT_TRUE(tutorial);
        EXPECT_FALSE(tutorial->isOpen());
        Step(2);
        EXPECT_FALSE(tutorial) << "no cover is left over the screen";
        EXPECT_TRUE(done.empty());
        EXPECT_EQ(ended.count("api/Tutorial/TutorialProgressEX"), 0u);
    }
}

TEST_F(TutorialsTest, TheSupplyIntroductionSaysItsLineAndItsEndMovesTheTutorialOn) {
    Serve();
    users->userData->tutorial = 891100;
    auto* tutorial = Make<SupplyTutorial>("PF_Tutorial_Supply");
    tutorial->Popup(Row(891100), 1, {});
    EXPECT_EQ(Typed(tutorial), "line 1");
    EXPECT_TRUE(engine::kit::Child(made, "Contents/Phase_1/Popup")->activeSelf());
    Touch(tutorial->goCollider);
    EXPECT_FALSE(tutorial->isOpen());
    // The id changes when the server's answer arrives and not when the popup closes, so the test
    // steps until it differs. An accepted 891100 leads to 891101.
    ASSERT_TRUE(StepUntil([&] { return users->userData->tutorial != 891100; }));
    EXPECT_EQ(users->userData->tutorial, 891101);
}

// ---- the gacha tutorial ------------------------------------------------------------------------------

class GachaTutorialTest : public TutorialsTest {
  protected:
    // The hooks are set before Popup because Popup may use them at once: opened at step 6, it asks
    // the question before it returns. With questionOpens false the question is logged but reported
    // as not opened.
    GachaTutorialCtr* Open(int step, bool questionOpens = true) {
        drawButton = engine::GameObject::Create("DrawButton");
        drawButton->transform()->SetPosition({10, 20, 0});
        yesButton = engine::GameObject::Create("yes_button");
        yesButton->transform()->SetPosition({30, 40, 0});
        auto* t = Make<GachaTutorialCtr>("PF_Tutorial_Gacha");
        GachaTutorialCtr::Hooks h;
        h.openGacha = [this] { done.push_back("gacha screen"); };
        h.drawButton = [this] { return drawButton->transform(); };
        h.openQuestion = [this, questionOpens] {
            done.push_back("question");
            asked = questionOpens;
            return questionOpens;
        };
        // There is no yes button until the question has opened, just as on the real screen, so a
        // null here tells the popup that it has nothing to point at.
        h.questionYes = [this]() -> engine::Transform* { return asked ? yesButton->transform() : nullptr; };
        h.closeQuestion = [this] { done.push_back("question closed"); };
        h.draw = [this] {
            done.push_back("draw");
            drawing = true;
        };
        h.drawRunning = [this] { return drawing; };
        t->hooks = h;
        t->Popup(Row(891002), step, [this] { return target->transform(); }, {});
        return t;
    }
    engine::GameObject* drawButton = nullptr;
    engine::GameObject* yesButton = nullptr;
    bool asked = false;
    // Set by the draw hook and cleared by the test itself, which thus decides how long the popup
    // has to wait for the draw to come back.
    bool drawing = false;
};

// Follows one run from step 2 to the end. The progress kept in tutorial2 goes 3, 5, 7: it is 3
// when the popup opens, 5 on the gacha screen and 7 once the question is asked.
TEST_F(GachaTutorialTest, FromTheLobbyItLeadsThroughTheScreenToOneDrawAndThenLeavesNoCover) {
    auto* t = Open(2);
    using S = GachaTutorialCtr::Step;
    // No line: the gacha button's highlight alone takes the touch.
    EXPECT_FALSE(t->goCharacter->activeSelf());
    ASSERT_TRUE(t->gachaButtonHighlight->activeSelf());
    Step();
    EXPECT_EQ(t->gachaButtonHighlight->transform()->position(), target->transform()->position());
    EXPECT_EQ(users->userData->tutorial2, 3);
    TouchAt(t->goCollider);
    Step();
    EXPECT_TRUE(done.empty()) << "a touch elsewhere does nothing";

    TouchAt(t->gachaButtonHighlight);
    EXPECT_EQ(done, std::vector<std::string>{"gacha screen"});
    EXPECT_FALSE(t->gachaButtonHighlight->activeSelf());
    EXPECT_EQ(users->userData->tutorial2, 5);
    // A touch while line 2 types only completes it.
    TouchAt(t->goCollider);
    Step();
    EXPECT_EQ(Line(t), "line 2");
    EXPECT_EQ(t->step(), S::GACHA);
    Touch(t->goCollider);
    EXPECT_EQ(t->step(), S::GACHA_CONFIRM);
    EXPECT_FALSE(t->goCharacter->activeSelf());
    ASSERT_TRUE(t->gachaOnButtonHighlight->activeSelf());
    Step();
    EXPECT_EQ(t->gachaOnButtonHighlight->transform()->position(), drawButton->transform()->position());

    TouchAt(t->gachaOnButtonHighlight);
    EXPECT_EQ(done.back(), "question");
    EXPECT_EQ(users->userData->tutorial2, 7);
    EXPECT_FALSE(t->confirmButtonHighlight->activeSelf()) << "not at once";
    // The two waits close in on the delay of 0.2 s: after 0.15 s the highlight must still be
    // hidden, and after 0.25 s it must be there.
    RunSeconds(0.15);
    EXPECT_FALSE(t->confirmButtonHighlight->activeSelf());
    RunSeconds(0.1);
    ASSERT_TRUE(t->confirmButtonHighlight->activeSelf()) << "0.2 s after the question";
    // Both the highlight already used and the cover behind it are touched while the question is
    // open. Neither may ask again.
    TouchAt(t->gachaOnButtonHighlight);
    TouchAt(t->goCollider);
    Step();
    EXPECT_EQ(std::count(done.begin(), done.end(), "question"), 1) << "the question is asked once";

    TouchAt(t->confirmButtonHighlight);
    Step();
    // The second touch on the confirm highlight comes a frame after the draw has begun. A second
    // "draw" in the log would mean that the tutorial had spent twice.
    TouchAt(t->confirmButtonHighlight);
    TouchAt(t->goCollider);
    Step();
    EXPECT_EQ(std::count(done.begin(), done.end(), "draw"), 1) << "one draw for the tutorial";
    EXPECT_EQ(done, (std::vector<std::string>{"gacha screen", "question", "question closed", "draw"}));
    // The popup has turned transparent but its object is still active, because it has to keep
    // watching drawRunning until that answers false.
    EXPECT_EQ(t->blackBG->alpha(), 0.0f);
    EXPECT_TRUE(made->activeSelf()) << "it waits for the draw";
    drawing = false;
    Step(2);
    EXPECT_FALSE(made->activeSelf()) << "nothing of the popup covers the screen once the draw is back";
    EXPECT_EQ(ended.count("api/Tutorial/TutorialProgressEX"), 0u)
        << "the draw's reply reports it, not the popup";
}

TEST_F(GachaTutorialTest, OverTheBattleResultItOnlySpeaksItsFirstLine) {
    auto* t = Open(1);
    EXPECT_EQ(Typed(t), "line 1");
    EXPECT_EQ(t->goCharacter->transform()->localPosition().y, 530.0f);
    Touch(t->goCollider);
    Touch(t->goCollider);
    // The first touch moves the step on to GACHA_BUTTON, yet the highlight stays hidden, unlike
    // when the popup is opened at step 2 in the lobby. The second touch shows that the popup then
    // simply rests there.
    EXPECT_EQ(t->step(), GachaTutorialCtr::Step::GACHA_BUTTON);
    EXPECT_FALSE(t->gachaButtonHighlight->activeSelf());
    EXPECT_TRUE(done.empty());
}

TEST_F(GachaTutorialTest, WithoutTheDrawsQuestionThePopupGoesAndNothingIsDrawn) {
    // The question is asked while the popup opens and answers that it did not open. With no yes
    // button to wait for, the popup hides itself in the same call.
    auto* t = Open(6, false);
    EXPECT_EQ(done, std::vector<std::string>{"question"});
    EXPECT_FALSE(t->confirmButtonHighlight->activeSelf());
    EXPECT_FALSE(made->activeSelf()) << "no cover is left over the gacha screen";
}

// ---- the battle path tutorials ------------------------------------------------------------------------

class BattlePathTest : public TutorialsTest {
  public:
    // The hooks go in before Popup, since several start steps act at once: step 9 opens the
    // station list and the third tutorial's step 4 runs a back action before Popup returns.
    template <class T>
    T* Open(const char* entry, int id, int step) {
        auto* t = Make<T>(entry);
        BattlePathTutorialBase::Hooks h;
        auto here = [this] { return target->transform(); };
        h.fillGuideCard = [this](engine::GameObject*) {
            done.push_back("card filled");
            return true;
        };
        h.guideCardOnDeck = h.homeButton = h.campaignButton = h.firstContinentTag = h.station =
            h.battleStart = h.backButton = h.menuButton = h.storyButtonInMenu = here;
        // Unlike the other lookups, this one is logged. The index it was asked for is the proof
        // that a tutorial points at its own area.
        h.areaItem = [this](int index) {
            done.push_back("area item " + std::to_string(index));
            return target->transform();
        };
        h.pressCampaign = [this](engine::GameObject*) { done.push_back("campaign"); };
        h.openMenu = [this](engine::GameObject*) { done.push_back("menu"); };
        h.openFirstContinent = [this] { done.push_back("stations"); };
        h.openStationAreas = [this] { done.push_back("areas"); };
        h.pressBattleStart = [this] { done.push_back("battle start"); };
        h.closeEnhanceResult = [this] { done.push_back("result closed"); };
        h.closeEquipEnhance = [this] { done.push_back("enhance popup closed"); };
        h.runNewestBack = [this] { done.push_back("back"); };
        // Always says that a back action is waiting, so runNewestBack is the hook to expect
        // whenever a tutorial goes back.
        h.backActionsWaiting = [] { return true; };
        h.selectArea = [this](int index) { done.push_back("ready " + std::to_string(index)); };
        h.loadScene = [this](const std::string& scene) { done.push_back("load " + scene); };
        t->hooks = h;
        t->Popup(Row(id), step, {});
        return t;
    }
};

TEST_F(BattlePathTest, OnTheStationMapEachLeadsToItsAreaAndPressesTheStartOnce) {
    // What differs between the three on the station map: the index of the area they lead to, how
    // long the area's highlight takes to appear, and whether the popup hides itself after the
    // start is pressed.
    struct Case {
        const char* name;
        std::function<BattlePathTutorialBase*(BattlePathTest&)> open;
        int area;
        float areaDelay;
        bool hidesItself;
    };
    const Case cases[] = {
        {"first",
         [](BattlePathTest& f) { return f.Open<BattlePathTutorial>("PF_Tutorial_BattlePath", 891004, 9); }, 0,
         0.1f, false},
        {"second",
         [](BattlePathTest& f) { return f.Open<BattlePath2Tutorial>("PF_Tutorial_BattlePath2", 891006, 9); },
         1, 0.2f, false},
        {"third",
         [](BattlePathTest& f) { return f.Open<BattlePath3Tutorial>("PF_Tutorial_BattlePath3", 891009, 9); },
         2, 0.3f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        done.clear();
        BattlePathTutorialBase* t = c.open(*this);
        EXPECT_EQ(done, std::vector<std::string>{"stations"});
        EXPECT_EQ(t->blackBG->alpha(), 0.0f) << "undimmed until the area step";
        EXPECT_FALSE(t->stationHighlight->activeSelf());
        RunSeconds(0.25);
        ASSERT_TRUE(t->stationHighlight->activeSelf()) << "0.2 s after the copy opens";
        TouchAt(t->stationHighlight);
        Step();
        EXPECT_EQ(t->blackBG->alpha(), 0.5f);
        EXPECT_FALSE(t->stationHighlight->activeSelf());
        EXPECT_FALSE(t->areaHighlight->activeSelf());
        // The delay is closed in from both sides by 0.05 s. For the third tutorial the highlight
        // must be hidden after 0.25 s and shown after 0.35 s, around its 0.3 s.
        RunSeconds(c.areaDelay - 0.05f);
        EXPECT_FALSE(t->areaHighlight->activeSelf());
        RunSeconds(0.1);
        ASSERT_TRUE(t->areaHighlight->activeSelf());
        TouchAt(t->areaHighlight);
        Step();
        ASSERT_TRUE(t->battleStartHighlight->activeSelf());
        TouchAt(t->battleStartHighlight);
        Step();
        TouchAt(t->battleStartHighlight);
        Step();
        const std::string area = std::to_string(c.area);
        EXPECT_EQ(done, (std::vector<std::string>{"stations", "areas", "area item " + area, "ready " + area,
                                                  "battle start"}))
            << "the start is pressed once, however often the highlight is touched";
        // The third hides its popup when the battle starts, while the first two leave theirs
        // active.
        EXPECT_EQ(made->activeSelf(), !c.hidesItself);
        EXPECT_EQ(ended.count("api/Tutorial/TutorialProgressEX"), 0u) << "the battle's result reports it";
        engine::Object::Destroy(made);
        Step();
    }
}

TEST_F(BattlePathTest, TheFirstShowsTheGuideUnitOnTheDeckPageAndGoesHomeOnce) {
    auto* t = Open<BattlePathTutorial>("PF_Tutorial_BattlePath", 891004, 1);
    EXPECT_EQ(Typed(t), "line 1");
    Touch(t->goCollider);
    EXPECT_EQ(Typed(t), "line 2");
    ASSERT_TRUE(t->unitCard->activeSelf());
    EXPECT_EQ(t->unitCard->transform()->localScale(), (engine::Vector3{1.425f, 1.425f, 1.425f}));
    Touch(t->goCollider);
    EXPECT_EQ(Typed(t), "line 3");
    EXPECT_FALSE(t->unitCard->activeSelf());
    Touch(t->goCollider);
    EXPECT_FALSE(t->goCharacter->activeSelf());
    ASSERT_TRUE(t->homeButtonHighlight->activeSelf());
    // A touch on the cover must not load anything, and two touches on the highlight in the same
    // frame must load the lobby once. A second load would appear in the log as a second "load
    // MainScene".
    TouchAt(t->goCollider);
    TouchAt(t->homeButtonHighlight);
    TouchAt(t->homeButtonHighlight);
    Step();
    EXPECT_EQ(done, (std::vector<std::string>{"card filled", "load MainScene"}));
}

TEST_F(BattlePathTest, InTheLobbyTheCampaignAndTheFirstContinentLeadIntoTheStoryScene) {
    struct Case {
        const char* name;
        std::function<BattlePathTutorialBase*(BattlePathTest&)> open;
    };
    const Case cases[] = {
        {"first",
         [](BattlePathTest& f) { return f.Open<BattlePathTutorial>("PF_Tutorial_BattlePath", 891004, 6); }},
        {"second",
         [](BattlePathTest& f) { return f.Open<BattlePath2Tutorial>("PF_Tutorial_BattlePath2", 891006, 6); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        done.clear();
        BattlePathTutorialBase* t = c.open(*this);
        // Checks at 0.65 s and 0.75 s enclose the delay of 0.7 s before the campaign highlight.
        // The continent highlight below has a delay of its own, which starts with the touch on the
        // campaign and is over after 0.55 s.
        RunSeconds(0.65);
        EXPECT_FALSE(t->campaignButtonHighlight->activeSelf());
        RunSeconds(0.1);
        ASSERT_TRUE(t->campaignButtonHighlight->activeSelf()) << "0.7 s after the copy opens";
        TouchAt(t->campaignButtonHighlight);
        Step();
        EXPECT_EQ(t->blackBG->alpha(), 0.0f);
        EXPECT_FALSE(t->continentHighlight->activeSelf());
        RunSeconds(0.55);
        ASSERT_TRUE(t->continentHighlight->activeSelf());
        TouchAt(t->continentHighlight);
        TouchAt(t->continentHighlight);
        Step();
        EXPECT_EQ(done, (std::vector<std::string>{"campaign", "load MainStoryScene"}));
        engine::Object::Destroy(made);
        Step();
    }
}

TEST_F(BattlePathTest, TheSecondGoesBackTwiceFromTheEnhancementBeforeTheHomeButton) {
    auto* t = Open<BattlePath2Tutorial>("PF_Tutorial_BattlePath2", 891006, 1);
    EXPECT_EQ(Typed(t), "line 1");
    Touch(t->goCollider);
    ASSERT_TRUE(t->backButtonHighlight->activeSelf());
    EXPECT_FALSE(t->goCharacter->activeSelf());
    // The same highlight serves for two touches. The first closes the enhancement result and runs
    // one back action, and the second runs just another back action before the home button takes
    // over.
    TouchAt(t->backButtonHighlight);
    Step();
    EXPECT_EQ(done, (std::vector<std::string>{"result closed", "back"}));
    EXPECT_TRUE(t->backButtonHighlight->activeSelf()) << "the highlight stays for the second touch";
    TouchAt(t->backButtonHighlight);
    Step();
    EXPECT_EQ(done, (std::vector<std::string>{"result closed", "back", "back"}));
    EXPECT_FALSE(t->backButtonHighlight->activeSelf());
    ASSERT_TRUE(t->homeButtonHighlight->activeSelf());
    TouchAt(t->homeButtonHighlight);
    EXPECT_EQ(done.back(), "load MainScene");
}

TEST_F(BattlePathTest, TheThirdGoesThroughTheMainMenuIntoTheStoryScene) {
    auto* t = Open<BattlePath3Tutorial>("PF_Tutorial_BattlePath3", 891009, 4);
    EXPECT_EQ(done, std::vector<std::string>{"back"}) << "the newest back action runs first";
    EXPECT_EQ(Typed(t), "line 2");
    Touch(t->goCollider);
    ASSERT_TRUE(t->menuButtonHighlight->activeSelf());
    TouchAt(t->menuButtonHighlight);
    Step();
    EXPECT_FALSE(t->menuButtonHighlight->activeSelf());
    ASSERT_TRUE(t->storyButtonHighlight->activeSelf());
    TouchAt(t->storyButtonHighlight);
    TouchAt(t->storyButtonHighlight);
    EXPECT_EQ(done, (std::vector<std::string>{"back", "menu", "load MainStoryScene"}));
}

TEST_F(BattlePathTest, AStepOrRowNotItsOwnClosesThePopup) {
    struct Case {
        const char* name;
        int id;
        int step;
    };
    // One thing is wrong in each case. Step 9 is good with the tutorial's own row 891009, as the
    // station map test shows, so the first case fails by its row alone. The other two have the
    // right row and fail by their step.
    const Case cases[] = {{"another tutorial's row", 891005, 9},
                          {"step 0", 891009, 0},
                          {"a step it never performs", 891009, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Ref<BattlePath3Tutorial> t(
            Open<BattlePath3Tutorial>("PF_Tutorial_BattlePath3", c.id, c.step));
        Step(2);
        EXPECT_FALSE(t) << "no cover is left over the screen";
    }
    // A rejected start has to be noticed before anything is done: opening at step 9 would
    // otherwise have logged "stations".
    EXPECT_TRUE(done.empty());
}

// ---- the unit page tutorials ---------------------------------------------------------------------------

class UnitPageTutorialTest : public TutorialsTest {
  protected:
    UnitPageTutorialHooks Hooks(int owned) {
        UnitPageTutorialHooks h;
        auto here = [this] { return target->transform(); };
        h.itemCount = [owned](int) { return owned; };
        h.questionYes = [this]() -> engine::Transform* { return asked ? target->transform() : nullptr; };
        h.closeQuestion = [this] { done.push_back("question closed"); };
        h.materialSlot = h.enhanceButton = h.equipButton = h.selectPopupIcon = h.selectEnhanceButton =
            h.firstMaterial = h.enhancePopupButton = here;
        h.optionList = [this] { return option->transform(); };
        h.selectMaterial = [this] { done.push_back("material"); };
        h.pressEnhance = [this] { done.push_back("enhance button"); };
        h.enhance = [this] { done.push_back("enhance"); };
        h.tutorialEquip = h.weaponSlot = [this] { return cell; };
        h.openSelectPopup = [this](const p_equip& piece) {
            done.push_back("select popup " + std::to_string(piece.origin_id));
        };
        h.wear = [this] { done.push_back("wear"); };
        h.pressSelectEnhance = [this] { done.push_back("enhance popup"); };
        h.addMaterial = [this] { done.push_back("material added"); };
        // The log tells whether a highlight was passed along with the press or null was, since the
        // two cases are written differently.
        h.pressEnhancePopup = [this](engine::GameObject* by) {
            done.push_back(by ? "enhanced by the highlight" : "enhanced");
        };
        return h;
    }
    // The equipment cell is a real one with its own touch callback, which logs "slot touched".
    // That separates a touch handed on to the cell from a popup opened through the openSelectPopup
    // hook, which logs the piece's id.
    template <class T>
    T* Open(const char* entry, int id, int step, int owned) {
        cell = engine::GameObject::Create("Cell")->AddComponent<PF_EquipCtr>();
        p_equip piece;
        piece.origin_id = 5301110;
        piece.rare = 2;
        cell->init(&piece, [this](const p_equip&) { done.push_back("slot touched"); });
        // The name matters, because the highlight tracker treats a target called "Equip_Option"
        // specially. The position is far from the place where the box is expected, so a box that
        // followed its target would be caught.
        option = engine::GameObject::Create("Equip_Option");
        option->transform()->SetPosition({300, 300, 0});
        auto* t = Make<T>(entry);
        t->hooks = Hooks(owned);
        t->Popup(Row(id), step, {});
        return t;
    }
    static std::string Count(engine::GameObject* highlight) {
        auto* label = engine::kit::Widget<engine::UILabel>(highlight, "Count/Label");
        return label ? label->text() : "<none>";
    }
    PF_EquipCtr* cell = nullptr;
    engine::GameObject* option = nullptr;
    bool asked = false;
};

TEST_F(UnitPageTutorialTest, TheEnhancementPutsOneMaterialInWaitsForTheQuestionAndEnhancesOnce) {
    auto* t = Open<CharacterEnhanceTutorialCtr>("PF_Tutorial_CharacterEnhance", 891005, 2, 7);
    EXPECT_EQ(Typed(t), "line 2");
    EXPECT_TRUE(t->characterEnhanceInfo->activeSelf());
    EXPECT_EQ(Count(t->materialHighlight), "0/7");
    Touch(t->goCollider);
    ASSERT_TRUE(t->materialHighlight->activeSelf());
    TouchAt(t->goCollider);
    TouchAt(t->materialHighlight);
    Step();
    EXPECT_EQ(Count(t->materialHighlight), "1/7");
    ASSERT_TRUE(t->enhanceButtonHighlight->activeSelf());
    TouchAt(t->enhanceButtonHighlight);
    Step();
    // Further touches and frames must not push the step past CONFIRM. It waits for questionYes to
    // answer with a button, which happens once asked is set.
    TouchAt(t->enhanceButtonHighlight);
    Step(3);
    EXPECT_EQ(t->step(), CharacterEnhanceTutorialCtr::Step::CONFIRM) << "until the question shows";
    asked = true;
    Step();
    EXPECT_EQ(t->step(), CharacterEnhanceTutorialCtr::Step::ENHANCE_ON);
    EXPECT_FALSE(t->confirmHighlight->activeSelf());
    RunSeconds(0.25);
    ASSERT_TRUE(t->confirmHighlight->activeSelf());
    TouchAt(t->confirmHighlight);
    TouchAt(t->confirmHighlight);
    Step();
    // Here the enhancement runs before the question is closed, the other way round from the gacha
    // popup, which closes its question first and then draws. The double touch above must leave a
    // single "enhance" in the log.
    EXPECT_EQ(done, (std::vector<std::string>{"material", "enhance button", "enhance", "question closed"}));
    EXPECT_FALSE(made->activeSelf()) << "a refused enhancement leaves no cover over the page";
}

TEST_F(UnitPageTutorialTest, TheWearTakesTouchesOnlyOnceItsHighlightsAreBoundAndWearsOnce) {
    auto* t = Open<EquipmentWearTutorial>("PF_Tutorial_Equipment_Wear", 891007, 2, 0);
    EXPECT_FALSE(t->goCharacter->activeSelf()) << "no line on the unit page";
    // The copy of the equipment takes touches from 0.1 s on. This touch comes at 0.05 s and must
    // be lost, and the next one, after 0.15 s in all, must count.
    RunSeconds(0.05);
    TouchAt(t->equipCopy);
    Step();
    EXPECT_TRUE(done.empty()) << "before 0.1 s";
    RunSeconds(0.1);
    ASSERT_TRUE(t->equipCopy->activeSelf());
    TouchAt(t->equipCopy);
    Step();
    EXPECT_EQ(done, std::vector<std::string>{"select popup 5301110"});
    // The same again for the wear button with its 0.2 s: a touch after 0.1 s does nothing, and
    // after 0.25 s it wears. The second of the two quick touches must not wear again.
    RunSeconds(0.1);
    TouchAt(t->equipButtonHighlight);
    Step();
    EXPECT_EQ(done.size(), 1u) << "before 0.2 s";
    RunSeconds(0.15);
    TouchAt(t->equipButtonHighlight);
    TouchAt(t->equipButtonHighlight);
    Step();
    EXPECT_EQ(done, (std::vector<std::string>{"select popup 5301110", "wear"}));
    EXPECT_FALSE(made->activeSelf());
}

TEST_F(UnitPageTutorialTest, TheEquipmentEnhancementExplainsTheWeaponAndEnhancesItOnce) {
    auto* t = Open<EquipmentEnhanceTutorial>("PF_Tutorial_Equipment_Enhance", 891008, 1, 5);
    EXPECT_EQ(Typed(t), "line 1");
    Touch(t->goCollider);
    ASSERT_TRUE(t->equipWearCopy->activeSelf());
    TouchAt(t->equipWearCopy);
    Step();
    // The log shows the cell's own callback and not "select popup", so the highlight hands the
    // touch to the slot itself.
    EXPECT_EQ(done, std::vector<std::string>{"slot touched"})
        << "the weapon slot's own touch opens its popup";
    EXPECT_FALSE(t->equipExplainCopy->activeSelf());
    RunSeconds(0.25);
    EXPECT_TRUE(t->equipExplainCopy->activeSelf());
    EXPECT_EQ(Typed(t), "line 2");
    EXPECT_EQ(t->goCharacter->transform()->localPosition().y, 580.0f);
    Touch(t->goCollider);
    EXPECT_EQ(Typed(t), "line 3");
    EXPECT_EQ(t->goCharacter->transform()->localPosition().y, 430.0f);
    Step();
    EXPECT_EQ(t->equipOptionExplain->transform()->localPosition(), (engine::Vector3{-120, -150, 0}))
        << "the option box stands in its place whatever the list's position";
    Touch(t->goCollider);
    EXPECT_EQ(Typed(t), "line 4");
    Touch(t->goCollider);
    ASSERT_TRUE(t->enhanceButtonHighlight->activeSelf());
    TouchAt(t->enhanceButtonHighlight);
    Step();
    EXPECT_EQ(Count(t->materialHighlight), "0/5");
    // The highlights of the enhancement popup are given time to start taking touches, as in the
    // wear tutorial.
    RunSeconds(0.25);
    TouchAt(t->materialHighlight);
    Step();
    EXPECT_EQ(Count(t->materialHighlight), "0/5") << "set once";
    TouchAt(t->enhanceConfirmHighlight);
    TouchAt(t->enhanceConfirmHighlight);
    Step();
    // "enhanced by the highlight" shows that the press hands over the object that was touched and
    // not null. Two quick touches on the confirm highlight must leave it in the log once.
    EXPECT_EQ(done, (std::vector<std::string>{"slot touched", "enhance popup", "material added",
                                              "enhanced by the highlight"}));
    RunSeconds(0.3);
    EXPECT_FALSE(made->activeSelf());
}

TEST_F(TutorialsTest, TheStoryScenesEnhancementPhaseLeadsToTheAreaAndStartsItsBattleOnce) {
    Serve();
    users->userData->tutorial = 891005;
    std::vector<int> posted;
    MainStoryEventManager* bus = MainStoryEventManager::Ins();
    // Listens to the five kinds of event and stores their numbers in the order they are posted, so
    // the popup's talk with the story scene can be checked without the scene.
    for (MainStoryEventType kind :
         {MainStoryEventType::OPEN_STATION_TUTORIAL, MainStoryEventType::OPEN_AREALIST,
          MainStoryEventType::READY_TO_BATTLE, MainStoryEventType::TUTO_STATION_SPINE_DEPTH_UP,
          MainStoryEventType::TUTO_STATION_SPINE_DEPTH_DOWN})
        bus->AddListener(kind, [&posted](MainStoryEventType k, engine::Component*, const auto&) {
            posted.push_back(static_cast<int>(k));
        });
    auto* t = Make<CharacterEnhanceTutorialCtr_Phase2>("PF_Tutorial_CharacterEnhance");
    // The popup destroys itself at its end, so the Ref is what can still be asked afterwards. The
    // plain pointer is used up to that point and not beyond it.
    engine::Ref<CharacterEnhanceTutorialCtr_Phase2> alive(t);
    t->station = t->stationScale = t->areaListItem =
        t->battleStartButton = [this] { return target->transform(); };
    // Step 7 is passed, yet the check below expects STATION_HIGHLIGHT: this phase has one place to
    // begin, whatever it is given.
    t->Popup(Row(891005), 7, [this] { done.push_back("battle start"); });
    using E = MainStoryEventType;
    EXPECT_EQ(t->step(), CharacterEnhanceTutorialCtr_Phase2::Step::STATION_HIGHLIGHT)
        << "whatever the start step";
    EXPECT_EQ(posted, (std::vector<int>{static_cast<int>(E::OPEN_STATION_TUTORIAL),
                                        static_cast<int>(E::TUTO_STATION_SPINE_DEPTH_UP)}));
    ASSERT_TRUE(t->stationHighlight->activeSelf());
    TouchAt(t->stationHighlight);
    Step();
    // Opening posted two events and the touch adds two more, the last of them opening the area
    // list.
    EXPECT_EQ(posted.size(), 4u);
    EXPECT_EQ(posted.back(), static_cast<int>(E::OPEN_AREALIST));
    EXPECT_EQ(t->panel->alpha(), 0.0f) << "invisible until the area list is up";
    // After 0.45 s the area highlight is still hidden and after 0.55 s it is there, with the panel
    // visible again, which puts the delay at about half a second.
    RunSeconds(0.45);
    EXPECT_FALSE(t->areaHighlight->activeSelf());
    RunSeconds(0.1);
    ASSERT_TRUE(t->areaHighlight->activeSelf());
    EXPECT_EQ(t->panel->alpha(), 1.0f);
    TouchAt(t->areaHighlight);
    Step();
    EXPECT_EQ(posted.back(), static_cast<int>(E::READY_TO_BATTLE));
    ASSERT_TRUE(t->battleStartHighlight->activeSelf());
    TouchAt(t->battleStartHighlight);
    TouchAt(t->battleStartHighlight);
    Step();
    EXPECT_EQ(done, std::vector<std::string>{"battle start"});
    EXPECT_FALSE(alive) << "the phase goes with its end";
    ASSERT_TRUE(StepUntil([&] { return ended.count("api/Tutorial/TutorialProgressEX") > 0; }));
    // Two touches on the start highlight, one report. The phase reports although the tutorial id
    // stays at 891005.
    EXPECT_EQ(ended["api/Tutorial/TutorialProgressEX"], 1);
    EXPECT_EQ(users->userData->tutorial, 891005) << "the battle's result moves it on";
}

// ---- the limit break and link introductions, and the end's four roads ----------------------------------

TEST_F(TutorialsTest, TheLimitBreakAndLinkIntroductionsSpeakTheirLinesOverTheirPanels) {
    // Both popups are played through their common base class. They differ in the number of lines,
    // and the link introduction alone has a second panel, which replaces the first.
    struct Case {
        const char* name;
        std::function<PagedFeatureTutorial*()> open;
        int lines;
        bool secondPanel;
    };
    const Case cases[] = {
        {"limit break",
         [this] {
             return static_cast<PagedFeatureTutorial*>(Make<LimitBreakTutorial>("PF_Tutorial_LimitBreak"));
         },
         2, false},
        {"link",
         [this] { return static_cast<PagedFeatureTutorial*>(Make<LinkTutorial>("PF_Tutorial_Link")); }, 3,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PagedFeatureTutorial* t = c.open();
        const int id = c.secondPanel ? 891114 : 891107;
        users->userData->tutorial = id;
        t->Popup(Row(id), 1, {});
        EXPECT_TRUE(t->infoPopup->activeSelf());
        // The last line is left untouched inside the loop, so that panels and open state can be
        // checked while it shows. The touch after the loop is then the one that ends the
        // introduction.
        for (int line = 1; line <= c.lines; ++line) {
            EXPECT_EQ(Typed(t), "line " + std::to_string(line));
            if (line < c.lines)
                Touch(t->goCollider);
        }
        if (c.secondPanel) {
            EXPECT_FALSE(t->infoPopup->activeSelf());
            EXPECT_TRUE(t->infoPopup2->activeSelf());
        }
        EXPECT_TRUE(t->isOpen());
        Touch(t->goCollider);
        EXPECT_FALSE(t->isOpen());
        EXPECT_FALSE(made->activeSelf());
        engine::Object::Destroy(made);
        Step();
    }
}

TEST_F(TutorialsTest, AnEndOnEveryRoadOfItsReportPostsOnceLeavesNoCoverAndGoesOnFromWhatTheServerHolds) {
    // One way for the report to end. rereads counts the requests for the player data that must
    // follow: none when the server's reply settles the matter, one when the reply is lost or
    // unreadable, two when that request fails as well.
    struct Road {
        const char* name;
        std::vector<std::string> server;  // empty: nothing listens
        int after;
        const char* told;
        int rereads;  // the player data read again
    };
    const std::vector<std::string> at = {"--scenario", "tutorial_limit_break"};
    // Puts a road's own arguments in front of the limit break scenario that the served roads have
    // in common. The list is taken by value, so it can be extended and returned.
    auto with = [&at](std::vector<std::string> more) {
        more.insert(more.end(), at.begin(), at.end());
        return more;
    };
    const Road roads[] = {
        {"accepted", at, 891108, nullptr, 0},
        {"refused", with({"--scenario", "tutorial_refused"}), 891107, "key:TUTORIAL_PROGRESS_ERROR", 0},
        // A report sent again: the server holds the step as passed already, and the tutorial goes on.
        {"passed before", with({"--scenario", "tutorial_passed"}), 891108, nullptr, 0},
        {"unreadable", with({"--scenario", "tutorial_unreadable"}), 891107, "key:NETWORK_ERROR", 1},
        // The reply was lost: the player data read again says whether the server took the step.
        {"lost, taken", with({"--fault", "lose:api/Tutorial/TutorialProgressEX"}), 891108,
         "key:NETWORK_ERROR", 1},
        // A refused report whose reply was lost.
        {"lost, not taken",
         with({"--scenario", "tutorial_refused", "--fault", "lose:api/Tutorial/TutorialProgressEX"}), 891107,
         "key:NETWORK_ERROR", 1},
        // Nothing answers the read either: it is sent once more, without a second word.
        {"unreachable", {}, 891107, "key:NETWORK_ERROR", 2}};
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // Each road starts from a new server process, cleared counters and the id set back to
        // 891107, so nothing one road did can count for the next.
        ServeWith(road.server);
        ended.clear();
        failures.clear();
        users->userData->tutorial = 891107;
        auto* t = Make<LimitBreakTutorial>("PF_Tutorial_LimitBreak");
        t->Popup(Row(891107), 1, {});
        Touch(t->goCollider);
        Touch(t->goCollider);
        EXPECT_FALSE(made->activeInHierarchy()) << "the popup is gone at once: nothing waits on the screen";
        // A touch that still reached the popup would end it a second time.
        TouchAt(t->goCollider);
        // Calls the end handler directly, since a touch may no longer reach a hidden popup. The
        // end must still be reported once.
        t->OnClickEnd(nullptr);
        ASSERT_TRUE(StepUntil([&] { return ended.count("api/Tutorial/TutorialProgressEX") > 0; }));
        // For a road with no rereads this holds at once, as a missing entry reads as 0. The second
        // that follows is what would reveal a request too many.
        ASSERT_TRUE(StepUntil([&] { return ended["api/Common/getUserDataNeoEX"] == road.rereads; }));
        RunSeconds(1);
        EXPECT_EQ(ended["api/Tutorial/TutorialProgressEX"], 1) << "posted once";
        EXPECT_EQ(ended["api/Common/getUserDataNeoEX"], road.rereads);
        EXPECT_EQ(users->userData->tutorial, road.after);
        EXPECT_EQ(failures, road.told ? std::vector<std::string>{road.told} : std::vector<std::string>{});
        engine::Object::Destroy(made);
        Step();
    }
}

TEST_F(TutorialsTest, AStepOnItsWayIsNotReportedAgain) {
    ServeWith({"--scenario", "tutorial_limit_break"});
    users->userData->tutorial = 891107;
    // Two calls with no frame between them: the first report is still on its way, so the second
    // must not post. Only an answer opens the way for another, which is then tried below.
    users->TutorialProgress();
    users->TutorialProgress();
    ASSERT_TRUE(StepUntil([&] { return ended.count("api/Tutorial/TutorialProgressEX") > 0; }));
    RunSeconds(1);
    EXPECT_EQ(ended["api/Tutorial/TutorialProgressEX"], 1);
    // Answered: the next report is a step of its own.
    users->TutorialProgress();
    ASSERT_TRUE(StepUntil([&] { return ended["api/Tutorial/TutorialProgressEX"] == 2; }));
}

// ---- the highlight tracker -------------------------------------------------------------------------------

TEST_F(TutorialsTest, AHighlightFollowsItsTargetWithTheOffsetsItsNamesGive) {
    struct Case {
        const char* target;
        const char* highlight;
        engine::Vector3 local;  // at the target (10, 20) and again after it moved to (15, 20)
        engine::Vector3 moved;
    };
    // Offsets come from either name. A plain pair stands on its target at (10, 20). "Target" lifts
    // the highlight by 50 to y 70, "ExplorButtonHighlight" lowers it by 20 to 0, and "SKILL_USE_5"
    // lifts it by 130 to 150. "Equip_Option" ignores the target and stays at (-120, -150).
    const Case cases[] = {
        {"Button", "Highlight", {10, 20, 0}, {15, 20, 0}},
        {"Target", "Highlight", {10, 70, 0}, {15, 70, 0}},
        {"Equip_Option", "Highlight", {-120, -150, 0}, {-120, -150, 0}},
        {"Button", "ExplorButtonHighlight", {10, 0, 0}, {15, 0, 0}},
        {"Button", "SKILL_USE_5", {10, 150, 0}, {15, 150, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " / " + c.highlight);
        engine::GameObject* to = engine::GameObject::Create(c.target);
        to->transform()->SetPosition({10, 20, 0});
        engine::GameObject* highlight = engine::GameObject::Create(c.highlight);
        auto* tracker = highlight->AddComponent<ObjectPosTraker>();
        tracker->Init(to->transform());
        // Init places the highlight itself, without waiting for a frame. Three frames later it
        // must still be there: an offset added to the highlight's own last position, and not to
        // the target's, would carry "Target" from 70 to 120 and further.
        EXPECT_EQ(highlight->transform()->localPosition(), c.local);
        Step(3);
        EXPECT_EQ(highlight->transform()->localPosition(), c.local) << "the offsets do not add up";
        to->transform()->SetPosition({15, 20, 0});
        Step();
        EXPECT_EQ(highlight->transform()->localPosition(), c.moved);
        // Both objects go before the next case, as the names repeat from case to case.
        engine::Object::Destroy(to);
        engine::Object::Destroy(highlight);
        Step();
    }
}

}  // namespace
