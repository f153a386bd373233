// The two dungeon scenes from their scene files: the battle-start listener each registers, the deck
// check before the entry call, and the day-of-week page's weekday locks.
#include <cmath>
#include <string>
#include <vector>

#include "battle/prep/DungeonDays.h"
#include "battle/prep/DungeonSceneManager.h"
#include "battle/prep/Dungeon_Page_Ctr.h"
#include "battle/prep/RealDungeonSceneManager.h"
#include "battle/tests/prep/PrepFixture.h"
#include "boot/Define.h"
#include "engine/input/Input.h"
#include "engine/media/MeshRenderer.h"

namespace {

using AreaType = r_area::AreaType;

// Both scenes hand a battle to the same entry hook, so one fake hook serves them both. It counts
// its calls in entries and replies with enterAnswer half a second later.
class DungeonScenesTest : public preptest::PrepFixture {
  protected:
    // The base fixture comes first, then the one unit the tests own, uid 11. A deck slot of 11
    // therefore counts as owned, while 99 does not.
    void SetUp() override {
        PrepFixture::SetUp();
        AddMasterUnit(110001, 100, 50, 1000, 120);
        OwnUnit(110001, 11);
        prep_entry::Calls::Ins().inBattle = [this](prep_entry::Entered entered) -> engine::Routine {
            // Counted when the call is made, not when it is answered, so a second call shows up
            // even while the first still waits. enterAnswer is also read here; changing it later
            // does not alter an answer already on its way.
            ++entries;
            return Answer(std::move(entered), enterAnswer);
        };
    }
    // The parameters are taken by value because a coroutine keeps copies of them in its frame. A
    // reference to the caller's callback could dangle by the time the wait is over.
    static engine::Routine Answer(prep_entry::Entered entered, bool answer) {
        // The gap keeps an entry under way for a while. Tests that need the answer run a full
        // second; those that look at the state before it check at once.
        co_await engine::WaitForSeconds{0.5f};
        if (entered)
            entered(answer);
    }
    // The listeners read their arguments by position: the stage first, then the deck. The array
    // gives the unit uid in each of the five slots, and 0 leaves a slot empty.
    void PostBattleStart(std::array<int, 5> slots) {
        r_area stage;
        stage.area_id = 3001;
        stage.area_type = AreaType::DUNGEON;
        p_deck deck;
        deck.slot = slots;
        DungeonEventManager::Ins()->PostNotification(DungeonEventType::BATTLE_START, nullptr, {stage, deck});
    }
    // Three day-of-week quests; flags Monday to Sunday.
    void AddQuest(int questId, std::array<int, 7> days) {
        r_quest q;
        q.quest_id = questId;
        q.station_id = 322103;
        q.mon = days[0], q.tue = days[1], q.wed = days[2], q.thu = days[3];
        q.fri = days[4], q.sat = days[5], q.sun = days[6];
        tables().data_r_quest_list.push_back(q);
    }

    int entries = 0;
    bool enterAnswer = true;
};

// The bus the dungeon, main-story and exploration scenes share: order, a listener added or a list
// dropped during a post, and empty entries.
TEST_F(DungeonScenesTest, TheSceneBusCallsInOrderSkipsEmptyEntriesAndSurvivesChangesDuringAPost) {
    DungeonEventManager* bus = DungeonEventManager::Ins();
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(DungeonEventManager::Ins(), bus) << "one bus per scene";
    std::vector<std::string> calls;
    bus->AddListener(DungeonEventType::READY_TO_BATTLE,
                     [&](DungeonEventType, engine::Component*, const DungeonEventArgs& a) {
                         // EventArg gives a pointer that is null for a missing or differently
                         // typed argument, so -1 in the text would show that the 7 did not arrive.
                         const int* n = EventArg<int>(a, 0);
                         calls.push_back("first " + std::to_string(n ? *n : -1));
                         // This grows the very list the post is walking. The new entry is expected
                         // to run within the same post, so the walk has to notice the added entry
                         // and survive the list moving in memory.
                         bus->AddListener(DungeonEventType::READY_TO_BATTLE,
                                          [&](DungeonEventType, engine::Component*, const DungeonEventArgs&) {
                                              calls.push_back("late");
                                          });
                     });
    // The empty entry sits between the first listener and the late one, so the post has to step
    // over it to reach the late one.
    bus->AddListener(DungeonEventType::READY_TO_BATTLE, nullptr);
    bus->PostNotification(DungeonEventType::READY_TO_BATTLE, nullptr, {7});
    EXPECT_EQ(calls, (std::vector<std::string>{"first 7", "late"})) << "the empty entry is skipped";
    EXPECT_EQ(EventArg<std::string>(DungeonEventArgs{7}, 0), nullptr) << "another type reads as missing";
    EXPECT_EQ(EventArg<int>(DungeonEventArgs{}, 0), nullptr);

    // The count includes empty entries: the first listener, the empty one and the late one make 3,
    // and RemoveRedundancies brings that down to 2.
    EXPECT_EQ(bus->ListenerCount(DungeonEventType::READY_TO_BATTLE), 3u);
    bus->RemoveRedundancies();
    EXPECT_EQ(bus->ListenerCount(DungeonEventType::READY_TO_BATTLE), 2u) << "only the empty entry goes";

    calls.clear();
    bus->AddListener(DungeonEventType::BATTLE_START,
                     [&](DungeonEventType type, engine::Component*, const DungeonEventArgs&) {
                         calls.push_back("drop");
                         // The listener removes its own list while it is being called. The post
                         // must not touch that list again, which is why the listener registered
                         // after it stays silent.
                         bus->RemoveEvent(type);
                     });
    bus->AddListener(
        DungeonEventType::BATTLE_START,
        [&](DungeonEventType, engine::Component*, const DungeonEventArgs&) { calls.push_back("after"); });
    bus->PostNotification(DungeonEventType::BATTLE_START, nullptr, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"drop"})) << "a dropped list calls no more";
    EXPECT_EQ(bus->ListenerCount(DungeonEventType::BATTLE_START), 0u);
}

TEST_F(DungeonScenesTest, EachSceneHasOneBattleStartListenerAndRefusesADeckWithoutOwnedUnits) {
    // DungeonScene is loaded twice running, so a listener left over from the first load would make
    // the count 2 on the second.
    for (const std::string scene : {"RealDungeonScene", "DungeonScene", "DungeonScene"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(engine().scenes().LoadSceneNow(scene));
        // The scene is loaded directly through the engine, so the test sets the scene manager's
        // current name itself.
        SceneManager::Ins()->s_currentScene = scene;
        RunSeconds(0.2);
        EXPECT_EQ(DungeonEventManager::Ins()->ListenerCount(DungeonEventType::BATTLE_START), 1u);

        PostBattleStart({0, 99, 0, 0, 0});  // 99 is not owned
        RunSeconds(1);
        EXPECT_EQ(PopupMessage(), "POPUP_UNIT_IN_NOT_DECK");
        EXPECT_EQ(entries, 0) << "no server call";
        // Touching the popup closes it, so the next round starts without the old message on
        // screen.
        TouchAt(PopUpManager::Instance()->popupObject.get());
        RunSeconds(0.5);
    }
}

TEST_F(DungeonScenesTest, AStationBattleRecordsTheDeckEntersAndKeepsTheStationForTheWayBack) {
    ASSERT_TRUE(engine().scenes().LoadSceneNow("RealDungeonScene"));
    SceneManager* sm = SceneManager::Ins();
    sm->s_currentScene = "RealDungeonScene";
    RunSeconds(0.2);
    RealDungeonSceneManager* scene = RealDungeonSceneManager::instance();
    ASSERT_NE(scene, nullptr);
    // The station lives on the scene object. It is copied to the scene manager only when an entry
    // succeeds, and that copy outlasts the change of scene.
    scene->station_id = 321109;

    // A refused entry leaves the player in the scene.
    enterAnswer = false;
    PostBattleStart({0, 0, 11, 0, 0});
    RunSeconds(1);
    EXPECT_EQ(entries, 1);
    // The deck is recorded even though the entry was refused; only the station and the scene
    // request wait for a positive answer.
    EXPECT_EQ(battleData().battleMainDeck->slot, (std::array<int, 5>{0, 0, 11, 0, 0}));
    EXPECT_NE(sm->requestedScene, SceneManager::S_BATTLE_SCENE);
    EXPECT_EQ(sm->saveDungeonStationId, 0);

    enterAnswer = true;
    PostBattleStart({0, 0, 11, 0, 0});
    // No frame has run since the post, so the half-second answer cannot have arrived yet.
    EXPECT_EQ(sm->saveDungeonStationId, 0) << "kept only once the entry has answered";
    RunSeconds(1);
    // The second call also shows that the refused attempt did not leave the scene blocked.
    EXPECT_EQ(entries, 2);
    EXPECT_EQ(battleData().battleArea->area_id, 3001);
    EXPECT_EQ(sm->saveDungeonStationId, 321109);
    EXPECT_EQ(sm->requestedScene, SceneManager::S_BATTLE_SCENE);
}

// A second start press while the entry is under way used to make a second entry call.
TEST_F(DungeonScenesTest, TwoStartPressesMakeOneEntryInEitherScene) {
    for (const char* scene : {"DungeonScene", "RealDungeonScene"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(engine().scenes().LoadSceneNow(scene));
        SceneManager::Ins()->s_currentScene = scene;
        RunSeconds(0.2);
        // The counter belongs to the fixture and carries over from the previous scene in this
        // loop, so it is set back to 0.
        entries = 0;
        // A refusal keeps the player in the scene, which lets the third press below be tried at
        // all.
        enterAnswer = false;
        PostBattleStart({0, 11, 0, 0, 0});
        // Posted with no frame in between, while the first entry still waits for its answer. Only
        // the first may reach the hook.
        PostBattleStart({0, 11, 0, 0, 0});
        RunSeconds(1);
        EXPECT_EQ(entries, 1);
        // Once refused, the page is the player's again.
        PostBattleStart({0, 11, 0, 0, 0});
        RunSeconds(1);
        EXPECT_EQ(entries, 2);
    }
}

TEST_F(DungeonScenesTest, ContinentsOpenOnTheirQuestsDaysAndLockOnTheOthers) {
    const engine::DateTime monday(2027, 1, 4, 10, 0, 0);
    ASSERT_EQ(monday.DayOfWeek(), engine::DayOfWeek::Monday);
    AddQuest(322203, {2, 0, 0, 0, 0, 0, 1});  // listed later than 322201 whatever the row order
    AddQuest(322201, {1, 0, 1, 0, 0, 0, 0});
    AddQuest(322202, {0, 1, 0, 0, 0, 0, 0});
    // The clock is set before the scene loads, so that the locks are worked out for this Monday
    // from the start.
    SceneManager::Ins()->server_Time = monday;
    ASSERT_TRUE(engine().scenes().LoadSceneNow("DungeonScene"));
    SceneManager::Ins()->s_currentScene = "DungeonScene";
    RunSeconds(0.5);
    Dungeon_Page_Ctr* page = DungeonSceneManager::Ins()->dungeon_Page_Ctr();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->questList().size(), 3u);
    // The list is ordered by quest id, not by table row: index 0 is 322201, 1 is 322202 and 2 is
    // 322203. Object names count from 1, so index 0 is Continent_1.
    EXPECT_EQ(page->questList()[0].quest_id, 322201);

    // The Monday flags in list order are 1, 0 and 2. Any of the non-zero ones opens the day, so
    // only index 1 is locked.
    EXPECT_EQ((std::vector<bool>{page->Locked(0), page->Locked(1), page->Locked(2)}),
              (std::vector<bool>{false, true, false}))
        << "a flag of 2 opens the day too";
    engine::GameObject* panel = Find("UI Root/Dungeon_Page/ContinentSprite/ContinentPanel");
    // The label lists only days whose flag is 1. Two days are each followed by a slash, a single
    // day by a space, and the trailing character is part of the expected text.
    EXPECT_EQ(TextAt(panel, "Continent_1/Tag/ConditionSpr/FirstTxt"), "MONDAY/WEDNESDAY/");
    EXPECT_EQ(TextAt(panel, "Continent_3/Tag/ConditionSpr/FirstTxt"), "SUNDAY ")
        << "the 2 of Monday is not listed";
    EXPECT_EQ(SpriteName(panel, "Continent_1/Tag/Icon"), "explore_icon2");
    EXPECT_EQ(SpriteName(panel, "Continent_2/Tag/Icon"), "explore_icon1_b");
    EXPECT_EQ(SpriteName(panel, "Continent_3"), "2");

    // A locked continent only says so; an open one opens its area page.
    std::vector<std::pair<int, int>> opened;
    // The hook stands in for the real area page and notes which continent index and quest it was
    // asked to open.
    PrepServices::Ins().openAreaPage = [&](engine::GameObject*, int continent, const r_quest& q) {
        opened.emplace_back(continent, q.quest_id);
    };
    TouchAt(panel, "Continent_2/Tag");
    EXPECT_EQ(PopupMessage(), "POPUP_NOT_TODAY_IN");
    EXPECT_TRUE(opened.empty());
    // The popup has to go before the next touch, which is meant for the panel beneath it.
    TouchAt(PopUpManager::Instance()->popupObject.get());
    RunSeconds(0.5);
    TouchAt(panel, "Continent_1/Tag");
    EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{0, 322201}}));
    EXPECT_TRUE(Shown(Find("UI Root/Dungeon_Page"), "DeepForest_Page"));

    // The way back from a battle opens the fought continent even on a locked day.
    DungeonSceneManager::Ins()->Turn_On_Dungeon_Page(322202);
    EXPECT_EQ(opened.back(), (std::pair<int, int>{1, 322202}));
    EXPECT_FALSE(DungeonSceneManager::Ins()->playOpenEffect());

    // On Tuesday the locks swap.
    SceneManager::Ins()->server_Time = monday.AddDays(1);
    // Moving the clock alone is not enough here; the locks are worked out again by this call. The
    // Tuesday flags are 0, 1 and 0, so only index 1 is open.
    page->Update_Continent_State();
    EXPECT_EQ((std::vector<bool>{page->Locked(0), page->Locked(1), page->Locked(2)}),
              (std::vector<bool>{true, false, true}));
}

TEST_F(DungeonScenesTest, TheDateChangeKeyWorksOnlyInADevelopmentBuild) {
    ASSERT_TRUE(engine().scenes().LoadSceneNow("DungeonScene"));
    RunSeconds(0.5);
    Dungeon_Page_Ctr* page = DungeonSceneManager::Ins()->dungeon_Page_Ctr();
    ASSERT_NE(page, nullptr);
    // The development row comes last because the message checked after the loop is the one its
    // popup leaves behind.
    for (auto [type, popups] :
         {std::pair{GameServerType::LIVE, 0}, std::pair{GameServerType::DEVELOPMENT, 1}}) {
        Define::Ins().gameServerType = type;
        // The page's counter keeps running across both rows, so each row compares the difference:
        // 0 for live, 1 for development.
        const int before = page->reloadPopups();
        engine::Input::PressKey(engine::KeyCode::A);
        RunSeconds(0.2);
        EXPECT_EQ(page->reloadPopups() - before, popups) << static_cast<int>(type);
    }
    EXPECT_EQ(PopupMessage(), "CHANGE_DATE_TXT");
    // The server type was changed on the shared Define, so it is shut down here to keep the change
    // from later tests.
    Define::shutdown();
}

// The station scene's back action leads where the scene was opened from: the story map, or the lobby
// with its dungeon popup opened once the lobby has loaded.
TEST_F(DungeonScenesTest, TheStationScenesBackActionReturnsToTheSceneItCameFrom) {
    struct Row {
        const char* what;
        const char* beforeDungeonScene;
        std::string scene;
        int popups;
    };
    // Only "1" leads back to the story map. Both "0" and a value that was never set lead to the
    // lobby, where the popup is due once.
    const Row rows[] = {
        {"from the story map", "1", SceneManager::S_MAIN_STORY_SCENE, 0},
        {"from the lobby", "0", SceneManager::S_MAIN_SCENE, 1},
        {"never set", "", SceneManager::S_MAIN_SCENE, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        int popups = 0;
        PrepServices::Ins().openLobbyDungeonPopup = [&] { ++popups; };
        ASSERT_TRUE(engine().scenes().LoadSceneNow("RealDungeonScene"));
        SceneManager* sm = SceneManager::Ins();
        sm->s_currentScene = "RealDungeonScene";
        sm->beforeDungeonScene = row.beforeDungeonScene;
        RunSeconds(0.2);
        ASSERT_EQ(sm->BackButtonList.size(), 1u) << "the scene's own back action, alone";
        // The action is copied out of the list before it runs. Running it empties the list, which
        // would otherwise destroy the function while it is still executing.
        auto back = sm->BackButtonList.back().run;
        back(nullptr);
        EXPECT_TRUE(sm->BackButtonList.empty());
        EXPECT_EQ(sm->requestedScene, row.scene);
        EXPECT_EQ(popups, 0) << "nothing before the next scene has loaded";
        // Stands for the moment the next scene has finished loading. The popup request waits for
        // this call, so the count moves from 0 to 1 here for the lobby rows.
        sm->CompleteToLoadScene();
        EXPECT_EQ(popups, row.popups);
        // The hook refers to a counter that ends with this loop turn, so it is cleared before the
        // counter goes.
        PrepServices::Ins().openLobbyDungeonPopup = nullptr;
    }
}

// The map's effects scroll their textures for ever: entries 0 and 1 to (0, 5) every 2 s, entry 4 to
// (10, 5) every 20 s, linearly; 2 and 3 stand still.
TEST_F(DungeonScenesTest, TheMapEffectsScrollTheirTexturesInEndlessLoops) {
    ASSERT_TRUE(engine().scenes().LoadSceneNow("DungeonScene"));
    // Reading the effects makes sense only once the manager exists and has started, so the test
    // waits for that instead of a fixed time.
    ASSERT_TRUE(RunUntil([] { return DungeonSceneManager::Ins() && DungeonSceneManager::Ins()->started(); }));
    engine::GameObject* effects = PartAt(DungeonSceneManager::Ins()->gameObject(), "MapEffect");
    ASSERT_NE(effects, nullptr);
    // Reads an entry's current texture offset. A missing mesh or material gives (-1, -1), which
    // fails the comparisons without a null pointer being followed.
    auto offset = [&](int entry) {
        auto* mesh =
            effects->transform()->GetChild(entry)->gameObject()->GetComponentInChildren<engine::MeshRenderer>(
                true);
        EXPECT_NE(mesh, nullptr) << entry;
        if (!mesh || !mesh->sharedMaterial())
            return engine::Vector2{-1, -1};
        engine::TextureTransform t =
            mesh->sharedMaterial()->GetTextureTransform(engine::Material::kMainTexture);
        return engine::Vector2{t.offsetX, t.offsetY};
    };
    // The waits add up: about 0.7, 2.3, 5.6 and 17.7 seconds. All stay under the 20 seconds of the
    // slow loop, so its x still gives the time without ambiguity.
    for (double seconds : {0.7, 1.6, 3.3, 12.1}) {
        RunSeconds(seconds);
        // The slow scroll has not looped yet: its x tells how long the scroll has run.
        const engine::Vector2 slow = offset(4);
        // The slow scroll serves as the clock, which spares the test from knowing the exact start
        // frame. An x of 8.85 means 17.7 seconds.
        const float ran = slow.x / 10.0f * 20.0f;
        ASSERT_LT(ran, 20.0f);
        EXPECT_NEAR(slow.y, 5.0f * ran / 20.0f, 1e-3) << "a straight line";
        // The fast loop's share of its 2 seconds: after 17.7 seconds the remainder is 1.7, the
        // phase 0.85 and the expected y 4.25.
        const float phase = std::fmod(ran, 2.0f) / 2.0f;
        for (int entry : {0, 1}) {
            const engine::Vector2 fast = offset(entry);
            EXPECT_NEAR(fast.x, 0.0f, 1e-6) << entry;
            // Near a loop's end the next frame may already have restarted it.
            const float expected = 5.0f * phase;
            // A difference above 4.9 is a match across the restart: an expected 4.98 against a
            // measured 0.01 differs by 4.97 although both lie at the loop's edge.
            EXPECT_TRUE(std::abs(fast.y - expected) < 0.05f || std::abs(fast.y - expected) > 4.9f)
                << entry << ": " << fast.y << " after " << ran << " s";
        }
        for (int entry : {2, 3}) {
            EXPECT_EQ(offset(entry).x, 0.0f);
            EXPECT_EQ(offset(entry).y, 0.0f);
        }
    }
    EXPECT_GT(offset(4).x, 8.0f) << "some 17 s of scrolling";
}

}  // namespace
