// The main-story scene's entry past its first panel: the jumps other screens ask for (moveState and
// the search-map request), the world-map tutorials handed over at their steps, and a continent's
// opening dialogue, told once.
#include <gtest/gtest.h>

#include <optional>

#include "app/scene/SceneManager.h"
#include "data/tests/player/PlayerTestSupport.h"
#include "engine/core/Scenes.h"
#include "engine/platform/PlayerPrefs.h"
#include "world/dialogue/DialogueManager.h"
#include "world/explore/ExploreScene_Manager.h"
#include "world/map/ContinentPanelCtr.h"
#include "world/map/MainStorySceneManager.h"
#include "world/map/SceneEventBus.h"
#include "world/map/StationPanelCtr.h"
#include "world/story/MainStoryEntryRules.h"
#include "world/story/StorySceneClasses.h"
#include "world/story/StoryTutorials.h"
#include "world/tests/WorldTestSupport.h"

namespace {

using world_test::AreaRow;
using world_test::Json;
using Type = r_area::AreaType;

// Fills just the four fields the search-map rule needs and leaves the rest of the row at its
// defaults. The continent defaults to 310101, so only a row meant for another continent has to
// name one.
r_area Area(int area_id, int station_id, Type type, int continent_id = 310101) {
    r_area a;
    a.area_id = area_id;
    a.station_id = station_id;
    a.continent_id = continent_id;
    a.area_type = type;
    return a;
}

// Two filters and then an order decide the area. In continent 310101, 32110801 has the highest
// normal id but sits on station 321108, and 32110751 is on station 321107 but is hard. That leaves
// 32110701 and 32110702, and the higher id wins. The SEARCH row on station 321701 must not count
// either, although its id is higher than all of them.
TEST(SearchModeJump, TheDecidingAreaIsOnAStationEndingInSevenThenTheHighest) {
    const std::vector<r_area> areas = {
        Area(32110801, 321108, Type::STORY_NORMAL), Area(32110701, 321107, Type::STORY_NORMAL),
        Area(32110702, 321107, Type::STORY_NORMAL), Area(32110751, 321107, Type::STORY_HARD),
        Area(32170101, 321701, Type::SEARCH),       Area(32210701, 322107, Type::STORY_NORMAL, 310102),
    };
    // The result is optional: a continent with no matching area gives an empty value, as 310103
    // does below, so it is asserted before it is dereferenced.
    const auto deciding = world::SearchModeDecidingArea(310101, areas);
    ASSERT_TRUE(deciding.has_value());
    EXPECT_EQ(deciding->area_id, 32110702)
        << "station 7 comes before a higher station; hard areas never count";
    EXPECT_EQ(world::SearchModeDecidingArea(310102, areas)->area_id, 32210701);
    EXPECT_FALSE(world::SearchModeDecidingArea(310103, areas).has_value());

    // Builds a progress row for the fixed continent 310101. The cases vary only the area reached
    // and its mission1, where 1 stands for cleared and 0 for opened but not cleared.
    auto row = [](int area_id, int mission1) {
        p_area p;
        p.continent_id = 310101;
        p.area_id = area_id;
        p.mission1 = mission1;
        return p;
    };
    // The first case meets every condition and each later one breaks a single condition, so a
    // failure points at the rule that changed. The area list is the same throughout, which keeps
    // 32110702 the deciding area: a cleared 32110801 therefore opens nothing.
    struct Case {
        const char* name;
        int explore;
        std::vector<p_area> progress;
        bool opens;
    } const cases[] = {
        {"cleared, exploration open", 1, {row(32110702, 1)}, true},
        {"exploration still closed", 0, {row(32110702, 1)}, false},
        {"opened but not cleared", 1, {row(32110702, 0)}, false},
        {"a higher station cleared does not stand in", 1, {row(32110801, 1)}, false},
        {"no rows", 1, {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(world::SearchModeJumpOpens(310101, c.explore, areas, c.progress), c.opens) << c.name;
}

// A dialogue is several rows sharing one id, and its type stands on one of them: 502 has type 1 at
// order 1 and type 0 at order 2. Among the type 1 rows of 310101, 501 has order 2 and 502 has
// order 1, so the lower order number wins over both the lower id and the place in the list. Row
// 500 also has order 1, but its type 0 rules it out.
TEST(ContinentOpening, IsTheContinentsFirstTitledLineUntilSeen) {
    auto line = [](int id, int continent, int type, int order) {
        r_dialogue d;
        d.dialogue_id = id;
        d.continent_id = continent;
        d.type = type;
        d.order_number = order;
        return d;
    };
    const std::vector<r_dialogue> lines = {line(500, 310101, 0, 1), line(501, 310101, 1, 2),
                                           line(502, 310101, 1, 1), line(502, 310101, 0, 2),
                                           line(600, 310102, 1, 1)};
    EXPECT_EQ(world::ContinentOpeningDialogue(310101, lines, {}), 502);
    EXPECT_EQ(world::ContinentOpeningDialogue(310102, lines, {}), 600);
    EXPECT_FALSE(world::ContinentOpeningDialogue(310103, lines, {}).has_value());
    p_dialogue seen;
    seen.dialogue_id = 502;
    // With 502 seen the answer is empty, not 501. The first titled line is chosen before the seen
    // list is applied, so a seen opening never promotes the next titled dialogue.
    EXPECT_FALSE(world::ContinentOpeningDialogue(310101, lines, {seen}).has_value()) << "told once";
}

TEST(LastPlayContinent, IsTheFurthestStoryContinentReached) {
    // Derives an area id that differs for each continent: 310103 % 1000 is 103, times 100000 plus
    // 101 gives 10300101. The expectations depend on continent_id alone.
    auto row = [](int continent_id) {
        p_area p;
        p.continent_id = continent_id;
        p.area_id = continent_id % 1000 * 100000 + 101;
        return p;
    };
    // The highest continent stands in the middle of the first list, so taking the last row would
    // fail. 310301 is numerically above 310101, so a plain maximum would fail the second case:
    // search continents have to be dropped before comparing. When nothing is left the result is
    // empty, not zero.
    struct Case {
        const char* name;
        std::vector<p_area> progress;
        std::optional<int> furthest;
    } const cases[] = {
        {"the highest continent", {row(310101), row(310103), row(310102)}, 310103},
        {"search continents are not story continents", {row(310101), row(310301)}, 310101},
        {"only a search continent", {row(310302)}, std::nullopt},
        {"no rows", {}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(world::FurthestStoryContinent(c.progress), c.furthest) << c.name;
}

// Tests here share one order of calls: fill the reference tables, hand over progress and open
// flags, set the jump or request fields, and only then call OpenScene, because the entry decides
// what to show while the scene starts.
class MainStoryEntryTest : public world_test::WorldFixture {
  protected:
    // Clearing the dialogues leaves each test with just the rows it scripts. The
    // ExploreScene_Manager pointer is static and outlives a test, so it is reset here; otherwise a
    // value from an earlier test could satisfy the simulator room check.
    void SetUp() override {
        WorldFixture::SetUp();
        RegisterStorySceneClasses();
        // Several tests wait for a dialogue to close by stepping frames, without ever touching it,
        // so automatic dialogue is switched on before a scene is loaded.
        engine::PlayerPrefs::SetInt("AutoDialogue", 1);
        InitGameManager::Ins()->data_r_dialogue.clear();
        ExploreScene_Manager::instance = nullptr;
    }
    // Everything open but `closed`.
    void OpenFlags(std::vector<std::string> closed) {
        // The flags arrive as the answer to the content-open call, the way the game receives them,
        // not by writing to the user data directly. An empty `closed` list opens everything.
        const Json row = playertest::ContentOpenRowClosing(7, closed);
        Answer(users->GetContentOpenCall({}), {{"p_content_open", Json::array({row})}});
    }
    // The back key's last action leaves for the lobby; the list is emptied for the next case.
    void ExpectBackLeadsToTheLobby() {
        // A fatal assertion in a helper returns from the helper only, so the calling test goes on
        // with its next case after a failure here.
        ASSERT_FALSE(sm->BackButtonList.empty());
        EXPECT_EQ(sm->BackButtonList.back().name, "MainStorySceneManager.BackToLobby");
        // Runs the stored action directly, in place of a key press. The requested scene is cleared
        // after the check, since a name left over from one case would let the next one pass
        // without its back key doing anything.
        sm->BackButtonList.back().run(nullptr);
        EXPECT_EQ(sm->requestedScene, SceneManager::S_MAIN_SCENE);
        sm->requestedScene.clear();
        sm->BackButtonList.clear();
    }
    // Loads the scene, steps a frame and then waits until the scene reports itself started; state
    // read before that may not be the entry's result. The checks are EXPECT because a fatal
    // assertion cannot be used in a function that returns a value. The result can therefore be
    // null after a failed load.
    MainStorySceneManager* OpenScene() {
        std::string error;
        EXPECT_TRUE(engine().scenes().LoadSceneNow("MainStoryScene", &error)) << error;
        Step();
        MainStorySceneManager* scene = MainStorySceneManager::Ins();
        EXPECT_NE(scene, nullptr);
        // The pointer is tested inside the condition so that a failed load ends as a failed wait
        // and not as a null dereference.
        EXPECT_TRUE(StepUntil([&] { return scene && scene->isStarted; }));
        return scene;
    }
    // Appends one dialogue of `lines` rows, ordered from 1. Only the first row carries the type:
    // Script(7100, 2, 310101, 1) adds order 1 with type 1 and order 2 with type 0, the shape the
    // continent opening is looked up by. With the defaults the dialogue belongs to no continent.
    // Calling it twice with one id would duplicate the rows.
    static void Script(int id, int lines, int continent = 0, int type = 0) {
        for (int i = 1; i <= lines; ++i) {
            r_dialogue row;
            row.dialogue_id = id;
            row.continent_id = continent;
            row.type = i == 1 ? type : 0;
            row.title = "제목";
            row.order_number = i;
            row.teller = "세레나";
            row.dialogue_content = "가";
            InitGameManager::Ins()->data_r_dialogue.push_back(row);
        }
    }
    // Uses the id as the kind too, so the two always agree. It appends, so a loop over several
    // tutorials has to clear the table before each case.
    static void Tutorial(int id) {
        r_tutorial row;
        row.tutorial_id = id;
        row.tutorial_kind = static_cast<r_tutorial::TutorialKind>(id);
        InitGameManager::Ins()->RefTutorials.push_back(row);
    }
    // Tells whether a dialogue is on screen. No manager, or a manager without its panel, counts as
    // no dialogue.
    static bool Panel() {
        DialogueManager* d = DialogueManager::Ins();
        return d && d->PF_Dialogue && d->PF_Dialogue->activeSelf();
    }
    // Progress of continent 310101 with its deciding area for the search map (7-2) at `mission1`.
    Json Progress(int decidingMission1) {
        // The uncleared row of 310102 matters: being reached is enough to make that continent the
        // furthest one, so a scene with no other choice opens on 310102 and not on 310101.
        return Json::array({AreaRow(310101, 321101, 32110101, 1, 1, 1), AreaRow(310101, 321101, 32110151, 1),
                            AreaRow(310101, 321107, 32110702, decidingMission1),
                            AreaRow(310102, 321201, 32120101, 0)});
    }
};

// Both story continents get an opening dialogue, so the check that no panel shows has something to
// catch whichever continent a case lands on.
TEST_F(MainStoryEntryTest, FromAnotherScreenTheSceneOpensOnTheLastContinentsStationMapWithoutItsOpening) {
    Script(7100, 2, 310101, 1);
    Script(7200, 2, 310102, 1);
    struct Case {
        const char* name;
        Json progress;
        int chosen;  // set by the lobby's continent popup; 0 when nothing chose
        int shown;
    } const cases[] = {
        {"the furthest continent reached", Progress(1), 0, 310102},
        {"only the first continent reached", Json::array({AreaRow(310101, 321101, 32110101, 0)}), 0, 310101},
        {"a search continent is not a story continent",
         Json::array({AreaRow(310101, 321101, 32110101, 1), AreaRow(310301, 323101, 32310101, 1)}), 0,
         310101},
        {"the continent the lobby chose", Progress(1), 310101, 310101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This static outlives the scene, so every case sets it before loading. Zero lets the
        // entry work the continent out from progress; any other value wins. In the last case
        // Progress(1) alone would give 310102, but the chosen 310101 is shown.
        MainStorySceneManager::LastPlayContinetID = c.chosen;
        HandProgress(c.progress);
        MainStorySceneManager* scene = OpenScene();
        EXPECT_EQ(scene->state, MainStorySceneState::STATION);
        ASSERT_TRUE(scene->stationPanelCtr->Continent().has_value());
        EXPECT_EQ(scene->stationPanelCtr->Continent()->continent_id, c.shown);
        EXPECT_FALSE(scene->continentPanelCtr->gameObject()->activeSelf());
        EXPECT_FALSE(Panel()) << "no continent opening on entry";
        EXPECT_EQ(MainStorySceneManager::LastPlayContinetID, c.shown);
        // The value stays once settled, whatever progress arrives later.
        HandProgress(Json::array({AreaRow(310101, 321101, 32110101, 0)}));
        // The late progress alone would lead to 310101. The first case, settled on 310102, is the
        // one that would show a recalculation.
        EXPECT_EQ(MainStorySceneManager::LastPlayContinetID, c.shown);
        // The station map's back key leaves for the lobby.
        ExpectBackLeadsToTheLobby();
    }
}

// A stored last play that names a continent the master data does not have used to leave the scene
// on its continent tags with no back key at all.
TEST_F(MainStoryEntryTest, AnUnknownStoredContinentLeavesTheBackKeyLeadingOut) {
    struct Case {
        const char* name;
        int continent;    // the continent played last
        bool fromBattle;  // back from a battle of an area of that continent
    } const cases[] = {
        {"a continent chosen before", 999901, false},
        {"the last battle's area", 999901, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandProgress(Progress(1));
        MainStorySceneManager::LastPlayContinetID = c.continent;
        // A return from battle is recognised by two things together: the previous scene's name and
        // the area last played. The area is built by hand because its continent and station are
        // not in the master data.
        if (c.fromBattle) {
            r_area area;
            area.area_id = 99990101;
            area.continent_id = c.continent;
            area.station_id = 999901;
            area.area_type = r_area::AreaType::STORY_NORMAL;
            missions->LastPlayedMainStoryAreaInfo = area;
            sm->s_beforeScene = "BattleScene";
        }
        MainStorySceneManager* scene = OpenScene();
        ASSERT_NE(scene, nullptr);
        ExpectBackLeadsToTheLobby();
        // Both fields live outside the scene, so they are put back; otherwise a following case
        // would also look like a return from battle.
        sm->s_beforeScene.clear();
        missions->LastPlayedMainStoryAreaInfo.reset();
    }
}

// The order of the cases is part of the test. The case without a jump has to come first, because
// any jump stores 310101 as the last continent and every later entry would then open there.
TEST_F(MainStoryEntryTest, EachMoveStateOpensTheRememberedContinentOnce) {
    // Without a jump the scene opens on the last continent: the furthest reached (310102) until the
    // first jump chooses the one stored as "Continent" (310101).
    struct Case {
        int moveState;
        int continent;
        Type mode;
        bool starRewards;
        // The jump value expected once the scene is open. Values 1 to 4 are used up and go back to
        // 0, while 5 is still 5 after the entry and opens the normal station map.
        int after;
    } const cases[] = {
        {0, 310102, Type::STORY_NORMAL, false, 0}, {1, 310101, Type::STORY_NORMAL, false, 0},
        {2, 310101, Type::STORY_HARD, false, 0},   {3, 310101, Type::STORY_VERY_HARD, false, 0},
        {4, 310101, Type::STORY_NORMAL, true, 0},  {5, 310101, Type::STORY_NORMAL, false, 5},
    };
    HandProgress(Progress(1), Json::array({world_test::StarRow(310101, 1, 3, 0)}));
    engine::PlayerPrefs::SetInt("Continent", 310101);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moveState);
        sm->moveState = c.moveState;
        MainStorySceneManager* scene = OpenScene();
        EXPECT_EQ(scene->state, MainStorySceneState::STATION);
        EXPECT_EQ(sm->moveState, c.after) << "a jump is used once";
        ASSERT_TRUE(scene->stationPanelCtr->Continent().has_value());
        EXPECT_EQ(scene->stationPanelCtr->Continent()->continent_id, c.continent);
        EXPECT_EQ(scene->stationPanelCtr->GetDifficult(), c.mode);
        EXPECT_EQ(MainStorySceneManager::LastPlayContinetID, c.continent);
        engine::GameObject* stars = PartAt(scene->stationPanelCtr->gameObject(), "StarRewardPanel");
        ASSERT_NE(stars, nullptr);
        // Asks for the state in the hierarchy, which also takes the parents into account: a panel
        // that is switched on under a closed parent counts as hidden.
        EXPECT_EQ(stars->activeInHierarchy(), c.starRewards);
    }
}

TEST_F(MainStoryEntryTest, TheSearchMapRequestOpensOnlyWhenItsAreaIsClearedAndIsUsedOnce) {
    struct Case {
        const char* name;
        bool request;
        int decidingMission1;
        std::vector<std::string> closed;
        bool search;
    } const cases[] = {
        {"cleared and exploration open", true, 1, {}, true},
        {"the deciding area not cleared", true, 0, {}, false},
        {"exploration closed", true, 1, {"explore"}, false},
        {"no request", false, 1, {}, false},
    };
    // Fixes the entry on 310101, whose deciding area the cases vary. Without it the progress rows
    // would make 310102 the entry continent, and its own deciding area would be asked for instead.
    MainStorySceneManager::LastPlayContinetID = 310101;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandProgress(Progress(c.decidingMission1));
        OpenFlags(c.closed);
        sm->isStoryOpenSearchMode = c.request;
        MainStorySceneManager* scene = OpenScene();
        Step();
        // A refused request is dropped as well, so it cannot take effect on a later entry when the
        // conditions happen to be met.
        EXPECT_FALSE(sm->isStoryOpenSearchMode) << "the request is cleared in every case";
        EXPECT_EQ(scene->stationPanelCtr->GetSearchState(), c.search);
        EXPECT_EQ(scene->state == MainStorySceneState::SEARCH_MODE, c.search);
    }
}

TEST_F(MainStoryEntryTest, AContinentsOpeningDialogueIsToldOnceBeforeItsStationMap) {
    Serve();
    Script(7100, 2, 310101, 1);
    users->userData->tutorial = 891100;  // past the start: the seen report is sent
    HandProgress(Progress(1));
    MainStorySceneManager* scene = OpenScene();
    EXPECT_FALSE(Panel()) << "the entry's station map tells no opening";
    scene->OpenContinentPanel(nullptr);
    Settle();
    ContinentCtr* tag = scene->continentPanelCtr->getContinent(310101);
    ASSERT_NE(tag, nullptr);
    auto* title = scene->stationOpenAnimation->continentLabel;
    ASSERT_NE(title, nullptr);
    // The emptied label serves as a marker. The station map's opening writes the continent's title
    // into it, so empty text means the opening has not played yet and any text means it has.
    title->SetText("");
    TouchAt(tag->tag);
    Step();
    EXPECT_EQ(scene->state, MainStorySceneState::STATION);
    EXPECT_TRUE(Panel());
    EXPECT_EQ(DialogueManager::Ins()->dialogueId, 7100);
    EXPECT_EQ(title->text(), "") << "the station map's opening waits for the dialogue";
    ASSERT_TRUE(StepUntil([&] { return !Panel(); }));
    EXPECT_NE(title->text(), "") << "then the station map plays its opening";
    // The seen state is waited for before the second visit, because that is what keeps the opening
    // from being told again.
    ASSERT_TRUE(StepUntil([&] { return DialogueManager::Ins()->Seen(7100); })) << "reported as seen";

    scene->OpenContinentPanel(nullptr);
    Settle();
    // Zeroed so that any other id found after the touch could only come from this second visit.
    DialogueManager::Ins()->dialogueId = 0;
    title->SetText("");
    TouchAt(tag->tag);
    Step();
    EXPECT_FALSE(Panel()) << "a second visit tells nothing";
    EXPECT_EQ(DialogueManager::Ins()->dialogueId, 0);
    EXPECT_NE(title->text(), "") << "only the station map's opening plays";
}

TEST_F(MainStoryEntryTest, TheSampleDataTellsTheFirstContinentsOpeningWhenItIsChosenFromTheTags) {
    LoadSampleMasterData();  // the fixture empties the dialogues; this test reads the sample's own
    HandProgress(Progress(1));
    MainStorySceneManager* scene = OpenScene();
    EXPECT_FALSE(Panel()) << "not on entry";
    // The two continents show that the opening depends on the data: choosing 310102 tells nothing,
    // choosing 310101 afterwards plays 41910102.
    struct Case {
        int continent;
        int opening;  // 0: none
    } const cases[] = {{310102, 0}, {310101, 41910102}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.continent);
        scene->OpenContinentPanel(nullptr);
        Settle();
        // The next touch goes to a continent tag, so the scene must really be back on the tags, or
        // the touch would test something else.
        ASSERT_EQ(scene->state, MainStorySceneState::CONTINENT);
        DialogueManager::Ins()->dialogueId = 0;
        TouchAt(scene->continentPanelCtr->getContinent(c.continent)->tag);
        Step();
        EXPECT_EQ(scene->state, MainStorySceneState::STATION);
        EXPECT_EQ(Panel(), c.opening != 0);
        EXPECT_EQ(DialogueManager::Ins()->dialogueId, c.opening);
        // Ends the sample's dialogue at once instead of waiting through its lines, so that the
        // panel is gone before the next case or the end of the test.
        if (Panel())
            DialogueManager::Ins()->DialogueEnd();
        Settle();
    }
}

TEST_F(MainStoryEntryTest, TheWorldMapTutorialsAreHandedOverAtTheirSteps) {
    // The popup is looked up through a function because it does not exist until the scene has run,
    // and each tutorial has its own class behind the common base. A step of -1 means that no popup
    // may appear.
    struct Case {
        const char* name;
        int tutorial;
        std::vector<std::string> closed;
        int dialogue;  // played first, 0 for none
        std::function<TutorialPopupCtr*()> popup;
        int step;
        bool simulatorRoom;
    } const cases[] = {
        {"battle path",
         891004,
         {},
         0,
         [] { return engine::GameObject::FindObjectOfType<BattlePathTutorial>(true); },
         9,
         false},
        {"battle path 3",
         891009,
         {},
         0,
         [] { return engine::GameObject::FindObjectOfType<BattlePath3Tutorial>(true); },
         9,
         false},
        {"simulator room after its dialogue",
         891103,
         {},
         4401103,
         [] { return engine::GameObject::FindObjectOfType<SimulatorRoomTutorial>(true); },
         1,
         true},
        {"lost library after its dialogue",
         891109,
         {},
         4401109,
         [] { return engine::GameObject::FindObjectOfType<LostLibraryTutorial>(true); },
         1,
         false},
        {"exploration at the player's second step",
         891106,
         {},
         0,
         [] { return engine::GameObject::FindObjectOfType<ExploreTutorial>(true); },
         3,
         false},
        {"lost library still closed",
         891109,
         {"lost_library"},
         0,
         [] { return engine::GameObject::FindObjectOfType<LostLibraryTutorial>(true); },
         -1,
         false},
        {"simulator room still closed",
         891103,
         {"simulator_room"},
         0,
         [] { return engine::GameObject::FindObjectOfType<SimulatorRoomTutorial>(true); },
         -1,
         false},
    };
    // Scripted once, outside the loop, because the rows are appended. They are present in the
    // closed cases too, so the silence there comes from the closed content and not from an absent
    // dialogue.
    Script(4401103, 1);
    Script(4401109, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InitGameManager::Ins()->RefTutorials.clear();
        Tutorial(c.tutorial);
        users->userData->tutorial = c.tutorial;
        // Given to every case, but it shows in the exploration one alone, whose popup opens at
        // step 3. The others open at their own 9 or 1 regardless of it.
        users->userData->tutorial2 = 3;
        HandProgress(Progress(1));
        OpenFlags(c.closed);
        // Hidden beforehand, so that finding it active after the dialogue proves it was switched
        // on again.
        if (sm->topInfo_Moonkindle)
            sm->topInfo_Moonkindle->SetActive(false);
        DialogueManager::Ins()->dialogueId = 0;
        MainStorySceneManager* scene = OpenScene();
        if (c.dialogue != 0) {
            EXPECT_EQ(DialogueManager::Ins()->dialogueId, c.dialogue);
            EXPECT_EQ(c.popup(), nullptr) << "the popup waits for the dialogue";
            ASSERT_TRUE(StepUntil([&] { return c.popup() != nullptr; }));
            EXPECT_FALSE(Panel()) << "the dialogue is put away";
            if (sm->topInfo_Moonkindle) {
                EXPECT_TRUE(sm->topInfo_Moonkindle->activeSelf()) << "the top bar comes back";
            }
        }
        Step();
        TutorialPopupCtr* popup = c.popup();
        // In a closed case nothing was created, so the loop goes on without the clean-up at its
        // end.
        if (c.step < 0) {
            EXPECT_EQ(popup, nullptr);
            EXPECT_EQ(DialogueManager::Ins()->dialogueId, 0) << "no dialogue either";
            continue;
        }
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->isOpen());
        EXPECT_EQ(popup->popupStep(), c.step);
        EXPECT_EQ(popup->tutorialRow().tutorial_id, c.tutorial);
        EXPECT_EQ(popup->transform()->parent(), scene->gameObject()->transform())
            << "under the scene's ui root";
        if (c.simulatorRoom) {
            ASSERT_NE(ExploreScene_Manager::instance, nullptr);
            EXPECT_EQ(ExploreScene_Manager::instance->eState, ExplorePageKind::SimulatorRoom);
            EXPECT_EQ(sm->popupState, ScenePopupState::EXPLORE);
        }
        if (c.tutorial == 891106) {
            // The cast holds because the lookup for tutorial 891106 returns an ExploreTutorial.
            // Its target must be the very button that switches the station map to the search map.
            auto* explore = static_cast<ExploreTutorial*>(popup);
            EXPECT_EQ(explore->target,
                      PartAt(scene->stationPanelCtr->gameObject(), "ModeChange/ModeChangeBtn"));
        }
        if (c.tutorial == 891004 || c.tutorial == 891009) {
            EXPECT_EQ(scene->state, MainStorySceneState::STATION);
        }
        // Popups are found by type, and the simulator room and lost library types come up again in
        // the closed cases. One left alive here would be found there and break the expectation of
        // none.
        engine::Object::Destroy(popup->gameObject());
        Settle();
    }
}

TEST_F(MainStoryEntryTest, TheSearchStripShowsOnTheSearchMapsReadyScreenWithTheCountLeftAfterAPurchase) {
    HandProgress(Progress(1));
    MainStorySceneManager* scene = OpenScene();
    r_area search;
    r_area story;
    for (const r_area& a : InitGameManager::Ins()->data_r_area_list) {
        if (a.area_id == 32310101)
            search = a;
        if (a.area_id == 32110101)
            story = a;
    }
    ASSERT_EQ(search.area_id, 32310101);
    engine::GameObject* strip = PartAt(scene->readyToBattle, "Count_BG");
    ASSERT_NE(strip, nullptr);

    // The station panel is put in search mode before the search area's ready screen is opened, and
    // reset before the story area's, so that mode and area match in both halves.
    scene->stationPanelCtr->SetSearchState(StationPanelCtr::StationPanelMode::SEARCH);
    scene->OpenReadyToBattle(search);
    EXPECT_TRUE(strip->activeSelf()) << "the search map's ready screen keeps the strip";
    scene->BackOpenArea(nullptr, true);
    scene->stationPanelCtr->ResetState();
    scene->OpenReadyToBattle(story);
    EXPECT_FALSE(strip->activeSelf()) << "a story area's ready screen hides it";
    scene->BackOpenArea(nullptr);

    p_search_mode left;
    left.area_id = 32310101;
    left.count = 4;
    left.reset_count = 1;
    // Stores the new count directly under the area's id, as if a purchase had just been answered.
    // The selected area has to be the search area again, since the last one opened was a story
    // area; the 4 in the expected text is this count.
    users->p_search_mode_list[32310101] = left;
    scene->selectedArea = search;
    scene->ShowSearchCountBought();
    EXPECT_EQ(TextAt(scene->readyToBattle, "Ticket/Count_Txt"),
              world_test::Texts("[a453ff]COMMON_ENTRY[848dac] 4REMAINING_LABEL"));
}

TEST_F(MainStoryEntryTest, AModeChangeFromTheStationMapShowsTheWaitForHalfASecond) {
    HandProgress(Progress(1));
    OpenFlags({});
    MainStorySceneManager* scene = OpenScene();
    scene->OpenContinentPanel(nullptr);
    Settle();
    TouchAt(scene->continentPanelCtr->getContinent(310101)->tag);
    Step();
    ASSERT_EQ(scene->state, MainStorySceneState::STATION);
    // A wait overlay that was never created counts as not showing.
    auto waiting = [&] { return sm->connectionWait && sm->connectionWait->activeSelf(); };
    ASSERT_FALSE(waiting());
    TouchAt(PartAt(scene->stationPanelCtr->gameObject(), "ModeChange/ModeChangeBtn"));
    Step();
    ASSERT_EQ(scene->state, MainStorySceneState::SEARCH_MODE);
    EXPECT_TRUE(waiting());
    // After 0.4 seconds the wait must still stand; the further 0.2 brings the total to 0.6, past
    // the half second. Checking on both sides catches a wait that is too short as well as one that
    // is too long.
    RunSeconds(0.4);
    EXPECT_TRUE(waiting());
    RunSeconds(0.2);
    EXPECT_FALSE(waiting());
    // Back to the story map: no wait.
    TouchAt(PartAt(scene->stationPanelCtr->gameObject(), "ModeChange/ModeChangeBtn"));
    // A single frame is enough here: a wait started by this touch would last half a second and
    // would still be visible.
    Step();
    EXPECT_EQ(scene->state, MainStorySceneState::STATION);
    EXPECT_FALSE(waiting());
}

TEST_F(MainStoryEntryTest, TheTutorialsBusEventsOpenTheirPanelsAndRaiseTheReadyScreensThirdSlot) {
    HandProgress(Progress(1));
    MainStorySceneManager* scene = OpenScene();
    MainStoryEventManager* bus = MainStoryEventManager::Ins();
    r_continent second;
    for (const r_continent& c : InitGameManager::Ins()->data_r_continent_list)
        if (c.continent_id == 310102)
            second = c;
    // The event carries the continent first and its progress rows second, in that order, so the
    // panel is opened with what it is handed.
    const std::vector<p_area> handed = MainStorySceneManager::ContinentProgress(310102);
    bus->PostNotification(MainStoryEventType::OPEN_STATION_TUTORIAL, nullptr, {second, handed});
    Step();
    EXPECT_EQ(scene->state, MainStorySceneState::STATION);
    ASSERT_TRUE(scene->stationPanelCtr->Continent().has_value());
    EXPECT_EQ(scene->stationPanelCtr->Continent()->continent_id, 310102);
    EXPECT_FALSE(scene->continentPanelCtr->gameObject()->activeSelf());
    bus->PostNotification(MainStoryEventType::OPEN_CONTINENT, nullptr, {});
    Step();
    EXPECT_EQ(scene->state, MainStorySceneState::CONTINENT);

    r_area area;
    for (const r_area& a : InitGameManager::Ins()->data_r_area_list)
        if (a.area_id == 32110101)
            area = a;
    scene->OpenReadyToBattle(area);
    Step();
    // The slot belongs to the ready screen, so an area is opened on it first.
    engine::GameObject* slot = PartAt(scene->readyToBattle, "DeckPanel/UnitSlot/Slot3");
    ASSERT_NE(slot, nullptr);
    bus->PostNotification(MainStoryEventType::TUTO_REDAY_TO_BATTLE_SPINE_DEPTH_UP, nullptr, {});
    // No frame is stepped between posting and checking: the bus must run its listeners within the
    // call. The second event has to bring the slot back down from 14 to 12.
    EXPECT_EQ(slot->layer(), 14);
    bus->PostNotification(MainStoryEventType::TUTO_REDAY_TO_BATTLE_SPINE_DEPTH_DOWN, nullptr, {});
    EXPECT_EQ(slot->layer(), 12);
}

}  // namespace
