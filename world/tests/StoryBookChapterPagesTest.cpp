// The story book's chapter pages as its scene file builds them: the main story's chapter tabs and
// pages of replay buttons, and the sub story's tabs, pages, episode buttons, reward claim and battle
// start, on the sample master data and against the development server where a call is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/prep/PrepServices.h"
#include "battle/prep/ReadyToBattleCtr.h"
#include "engine/core/Scenes.h"
#include "engine/core/Template.h"
#include "engine/media/AudioPlayLog.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UISprite.h"
#include "units/UnitDataManager.h"
#include "world/dialogue/DialogueManager.h"
#include "world/story/Main_Story_Page_Ctr.h"
#include "world/story/StoryBookEventManager.h"
#include "world/story/StoryBookPageClasses.h"
#include "world/story/StoryBookScene_Manager.h"
#include "world/story/StoryBook_MainStory_Page_Ctr.h"
#include "world/story/StoryClasses.h"
#include "world/story/StorySceneClasses.h"
#include "world/story/SubStoryChapterPages.h"
#include "world/story/Sub_Story_Index_Page_Ctr.h"
#include "world/story/Sub_Story_Page_Ctr.h"
#include "world/story/pf_Main_Story_Reward_Button_Ctr.h"
#include "world/story/pf_Sub_Story_Reward_Button_Ctr.h"
#include "world/tests/WorldTestSupport.h"

namespace {

using engine::GameObject;
using world_test::AreaRow;
using world_test::Json;
using StoryType = BattleDataManager::StoryType;

constexpr const char* kPreviousWork = "api/Battle/PreviousWork_inBattleEX";
constexpr const char* kSubStoryClaim = "api/StoryBook/Check_sub_story_rewardEx";

// The second id handed to AreaRow is the area id without its last two digits, so 32110102 gives
// 321101. The reward flag, 0 or 1, is stored as text.
Json SubStoryAreaRow(int area, int star, int taken) {
    Json row = AreaRow(310101, area / 100, area, star);
    row["sub_story_reward"] = std::to_string(taken);
    return row;
}

// Shared ground for the story book's tests: it registers the classes the scene and prefabs need,
// counts the server calls that end, and gives the player one unit. The helpers below read pages
// and buttons through their public state, so a test can compare whole pages by number.
class StoryBookPagesTest : public world_test::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        RegisterStoryClasses();
        RegisterStorySceneClasses();
        RegisterStoryBookPageClasses();
        StoryBookEventManager::Ins().Clear();
        // Runs when a call has ended, whatever its result, so refused and lost calls count too. A
        // call that is still under way is not in the map yet.
        ServerCallHooks::Ins().ended = [this](const ServerCall& call, const ServerCallResult&) {
            ++calls[call.path];
        };
        // The one unit owned. Decks name units by unit_uid, so 501 in a slot is a unit of the
        // player and 777 is not.
        p_unit owned;
        owned.unit_uid = 501;
        owned.unit_id = 110001;
        UnitDataManager::Ins()->p_Unit_List = {owned};
        BattleDataManager::Ins()->s_Type = StoryType::NONE;
    }
    void TearDown() override {
        // The event manager outlives the test, so listeners that captured a test's locals are
        // dropped here.
        StoryBookEventManager::Ins().Clear();
        WorldFixture::TearDown();
    }

    // Loads the scene and steps until its manager reports that it has started, then three frames
    // more to let the pages settle. The expectations do not stop the helper, which is why the wait
    // tests the pointer again; a caller may get null.
    StoryBookScene_Manager* OpenScene() {
        std::string error;
        EXPECT_TRUE(engine().scenes().LoadSceneNow("StoryBookScene", &error)) << error;
        Step();
        StoryBookScene_Manager* scene = StoryBookScene_Manager::Ins();
        EXPECT_NE(scene, nullptr);
        EXPECT_TRUE(StepUntil([&] { return scene && scene->isStarted; }));
        Step(3);
        return scene;
    }
    static int Buttons(SubStoryChapterPage* page) {
        // A missing page gives -1, so it cannot pass for an empty page, which gives 0.
        return page ? static_cast<int>(page->buttons.size()) : -1;
    }
    static int Buttons(StoryBook_MainStory_Page_Ctr* page) { return page ? page->GetStoryCount() : -1; }
    static std::vector<int> StoryIds(StoryBook_MainStory_Page_Ctr* page) {
        std::vector<int> ids;
        for (auto& b : page->buttons)
            if (auto* c = b->GetComponent<pf_Main_Story_Reward_Button_Ctr>())
                ids.push_back(c->storyRow.story_id);
        return ids;
    }
    // Returns a copy, so a test can change the area and add it under another id without touching
    // the master row it came from. An unknown id is reported as a failure and gives an empty area.
    static r_area MasterArea(int area_id) {
        for (const r_area& a : InitGameManager::Ins()->data_r_area_list)
            if (a.area_id == area_id)
                return a;
        ADD_FAILURE() << "no area " << area_id;
        return {};
    }
    // A battle_area_id of 0 makes an episode that is only replayed; another value makes it one
    // with a battle.
    static r_sub_story SubRow(int story_id, int area_id, int battle_area_id = 0) {
        r_sub_story r;
        r.story_id = story_id;
        r.continent_id = 310101;
        r.story_name = "SUB";
        r.area_id = area_id;
        r.battle_area_id = battle_area_id;
        return r;
    }
    pf_Sub_Story_Reward_Button_Ctr* MakeSubButton() {
        PrefabRef shape = PrefabManager::LoadTemplate(SubStoryChapterPage::kButtonTemplate);
        EXPECT_TRUE(shape);
        if (!shape)
            return nullptr;
        GameObject* made = engine::Instantiate(*shape, GameObject::Create("Holder")->transform());
        return made ? made->GetComponent<pf_Sub_Story_Reward_Button_Ctr>() : nullptr;
    }
    bool Waiting() { return sm->connectionWait && sm->connectionWait->activeSelf(); }
    // The log keeps growing over a test, so callers compare the count before and after a touch.
    static int ClickSounds() { return static_cast<int>(engine::AudioPlayLog::Ins().OfClip("922001").size()); }
    static std::string ContinentName(int id) {
        for (const r_continent& c : InitGameManager::Ins()->data_r_continent_list)
            if (c.continent_id == id)
                return c.continent_name;
        return "<none>";
    }
    // The name of the first main-story episode of an area, which opens its sub stories.
    static std::string Opener(int area_id) {
        // Takes the first matching row, so the order of the master data decides. Area 0 matches an
        // episode that has no area; an area without an episode gives an empty text.
        for (const r_main_story& m : InitGameManager::Ins()->data_r_main_story)
            if (m.area_id == area_id)
                return m.story_name + " STORYBOOK_OPEN_CONDITION";
        return "";
    }
    // Ended calls by path. Reading with [] adds a 0 entry for a path not yet seen, so checks for
    // an empty map or a missing path use empty() or count().
    std::map<std::string, int> calls;
};

// ---- the main story ------------------------------------------------------------------------------------

TEST_F(StoryBookPagesTest, TheMainStoryOpensOnChapterOneAndItsTabsSwitchThePages) {
    StoryBookScene_Manager* scene = OpenScene();
    ASSERT_NE(scene->main_Story_Page_Ctr, nullptr);
    TouchAt(scene->storyBookMain_Page_Ctr->mainStoryButton);
    Step();
    Main_Story_Index_Page_Ctr* index = scene->main_Story_Index_Page_Ctr;
    ASSERT_NE(index, nullptr);
    ASSERT_EQ(index->chapterCount, 8);
    EXPECT_EQ(index->bState, Main_Story_Index_Page_Ctr::ChapterState::Chapter01);
    // Chapter 1's episodes in story id order; the row without an area is left out.
    EXPECT_EQ(StoryIds(index->PageCtr(0)), (std::vector<int>{301100, 301101, 301102, 301103, 301104}));
    EXPECT_EQ(TextAt(index->chapterButtons[1].get(), "Label"), ContinentName(310102));
    EXPECT_EQ(index->chapterButtonBacks[0]->GetComponent<engine::UISprite>()->spriteName(), "story_tab");
    EXPECT_EQ(index->chapterButtonBacks[1]->GetComponent<engine::UISprite>()->spriteName(), "story_tab_b");
    EXPECT_EQ(sm->BackButtonList.back().name, Main_Story_Page_Ctr::kBackName);

    // The tab is 0-based, so tab 4 is chapter 5. The rows run in order on one open scene: each
    // leaves the page of the row before it, and the last returns to where the test began.
    struct Case {
        const char* name;
        int tab;
        int buttonsOnTab;
        bool message;
    } const cases[] = {
        {"a chapter with one episode", 1, 1, false},
        {"a chapter without episodes shows the message", 4, 0, true},
        {"back to chapter 1", 0, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = ClickSounds();
        TouchAt(index->chapterButtons[static_cast<size_t>(c.tab)].get());
        Step();
        EXPECT_EQ(static_cast<int>(index->bState), c.tab);
        EXPECT_EQ(ClickSounds(), before + 1);
        // Looks at all eight pages, since a switch must also empty and hide the page that was
        // left, not just fill the chosen one.
        for (int a = 0; a < 8; ++a) {
            EXPECT_EQ(Buttons(index->PageCtr(a)), a == c.tab ? c.buttonsOnTab : 0) << "page " << a;
            EXPECT_EQ(index->chapterPages[static_cast<size_t>(a)]->activeSelf(), a == c.tab) << "page " << a;
        }
        EXPECT_EQ(index->messageLabel->activeSelf(), c.message);
        EXPECT_EQ(index->chapterButtonBacks[static_cast<size_t>(c.tab)]
                      ->GetComponent<engine::UISprite>()
                      ->spriteName(),
                  "story_tab");
    }
    // The selected tab again does nothing, not even the sound.
    const int before = ClickSounds();
    TouchAt(index->chapterButtons[0].get());
    Step();
    EXPECT_EQ(ClickSounds(), before);
    EXPECT_EQ(Buttons(index->PageCtr(0)), 5);
}

TEST_F(StoryBookPagesTest, LeavingTheMainStoryEmptiesEveryPageAndTheNextOpeningStartsAtChapterOne) {
    StoryBookScene_Manager* scene = OpenScene();
    TouchAt(scene->storyBookMain_Page_Ctr->mainStoryButton);
    Step();
    Main_Story_Index_Page_Ctr* index = scene->main_Story_Index_Page_Ctr;
    // Chapter 2 is chosen first, so that a return to chapter 1 later cannot be mistaken for a page
    // that never changed.
    TouchAt(index->chapterButtons[1].get());
    Step();
    ASSERT_EQ(Buttons(index->PageCtr(1)), 1);
    sm->BackButtonList.back().run(nullptr);
    Step();
    EXPECT_FALSE(scene->main_Story_Page->activeSelf());
    for (int a = 0; a < 8; ++a)
        EXPECT_EQ(Buttons(index->PageCtr(a)), 0) << "page " << a;
    EXPECT_EQ(TextAt(scene->stationName, "Label"), world_test::Texts("MENU_BUTTON_STORY_BOOK"));
    EXPECT_EQ(sm->BackButtonList.back().name, "StoryBookScene_Manager.Click_Back_Button");

    // The page is opened a second time in the same scene, so index still points to the live object
    // and would show any state kept from the first visit.
    TouchAt(scene->storyBookMain_Page_Ctr->mainStoryButton);
    Step();
    EXPECT_EQ(index->bState, Main_Story_Index_Page_Ctr::ChapterState::Chapter01);
    EXPECT_TRUE(index->chapterPages[0]->activeSelf());
    EXPECT_FALSE(index->chapterPages[1]->activeSelf());
    EXPECT_EQ(Buttons(index->PageCtr(0)), 5);
    EXPECT_EQ(Buttons(index->PageCtr(1)), 0);
    // Chapter 2 again, although it was the tab chosen last before leaving.
    TouchAt(index->chapterButtons[1].get());
    Step();
    EXPECT_EQ(Buttons(index->PageCtr(1)), 1);
}

// ---- the main-story replay ----------------------------------------------------------------------------

TEST_F(StoryBookPagesTest, AMainStoryReplayChainsItsDialoguesAndALockedOnePlaysNothing) {
    GameObject* topBar = GameObject::Create("TopInfo");
    GameObject* quickMove = GameObject::Create("QuickMove");
    sm->topInfo_Moonkindle = topBar;
    sm->quickMoveSetPanel = quickMove;
    r_area area = MasterArea(32110101);
    area.area_id = 99000002;
    area.start_dialogue = 41010100;
    // The new row must be the last one in the list, since the loop changes it through back().
    InitGameManager::Ins()->data_r_area_list.push_back(area);
    // One star opens the first area; the second is reached but has none, which keeps it locked.
    HandProgress(Json::array({SubStoryAreaRow(99000002, 1, 0), SubStoryAreaRow(32110102, 0, 0)}));
    struct Case {
        const char* name;
        int area_id, boss, end;
        std::vector<int> played;
    } const cases[] = {
        {"all three dialogues", 99000002, 41010301, 41010200, {41010100, 41010301, 41010200}},
        {"no boss dialogue: the replay ends after the start", 99000002, 0, 41010200, {41010100}},
        {"a locked episode", 32110102, 41010301, 41010200, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialogue ids go into the added area in every case. For the locked episode they are
        // without effect, as its row points to 32110102.
        InitGameManager::Ins()->data_r_area_list.back().boss_dialogue = c.boss;
        InitGameManager::Ins()->data_r_area_list.back().end_dialogue = c.end;
        // Both bars start hidden, so finding them shown at the end proves that they were turned on
        // during the case, for the locked episode too.
        topBar->SetActive(false);
        quickMove->SetActive(false);
        PrefabRef shape = PrefabManager::LoadTemplate("Prefab/P_StoryBook/pf_Main_Story_Reward_Button");
        ASSERT_TRUE(shape);
        GameObject* made = engine::Instantiate(*shape, GameObject::Create("Holder")->transform());
        auto* button = made->GetComponent<pf_Main_Story_Reward_Button_Ctr>();
        ASSERT_NE(button, nullptr);
        r_main_story row;
        row.story_id = 301105;
        row.continent_id = 310101;
        row.area_id = c.area_id;
        button->Init_PF_Main_Story_Reward_Button(row);
        DialogueManager* dialogues = DialogueManager::Ins();
        dialogues->dialogueId = 0;
        TouchAt(made);
        std::vector<int> played;
        // A fixed number of frames and not a wait for the last dialogue: one dialogue too many has
        // to have time to appear, and the locked episode has nothing to wait for.
        for (int frame = 0; frame < 900; ++frame) {
            // An id stays while its dialogue plays, so it is noted only when it differs from the
            // last one noted. Skip is pressed in each frame after the id has been read, or a
            // dialogue could be gone before it is seen.
            if (dialogues->dialogueId != 0 && (played.empty() || played.back() != dialogues->dialogueId))
                played.push_back(dialogues->dialogueId);
            dialogues->Click_SkipButton(nullptr);
            Step();
        }
        EXPECT_EQ(played, c.played);
        EXPECT_TRUE(topBar->activeSelf());
        EXPECT_TRUE(quickMove->activeSelf());
    }
}

// ---- the sub-story buttons ------------------------------------------------------------------------------

TEST_F(StoryBookPagesTest, ASubStoryButtonShowsItsEpisodeRewardsAndLockFromItsRows) {
    // Three states side by side: a star with the reward open, no star, and a star with the reward
    // taken. 32110202 has no row here and is the area never reached.
    HandProgress(Json::array(
        {SubStoryAreaRow(32110101, 1, 0), SubStoryAreaRow(32110102, 0, 0), SubStoryAreaRow(32110201, 1, 1)}));
    struct Case {
        const char* name;
        r_sub_story row;
        // The number shown comes from the last digit of the story id: 3101015 gives 5. A 0 depends
        // on the area: 3101010 with area 32110201 reads 10, while 3101020 without an area reads 0.
        const char* number;
        bool locked, marks, battle;
        int slots;
        std::string lockLabel;
    } const cases[] = {
        // Area 32110101 drops three rewards ("data17": gold, a small drink, a harbour sword).
        {"a cleared area, reward not taken", SubRow(3101015, 32110101), "5", false, false, false, 3,
         Opener(32110101)},
        {"an area reached without a star stays locked", SubRow(3101011, 32110102, 32110102), "1", true, false,
         true, 2, Opener(32110102)},
        {"a last digit 0 with an area is the tenth, reward taken", SubRow(3101010, 32110201), "10", false,
         true, false, 2, Opener(32110201)},
        {"an area never reached stays locked", SubRow(3101013, 32110202), "3", true, false, false, 2, ""},
        {"a last digit 0 without an area is episode 0, no rewards", SubRow(3101020, 0), "0", true, false,
         false, 0, Opener(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pf_Sub_Story_Reward_Button_Ctr* button = MakeSubButton();
        ASSERT_NE(button, nullptr);
        button->Init_PF_Sub_Story_Reward_Button(c.row);
        GameObject* root = button->gameObject();
        EXPECT_EQ(TextAt(root, "Story_Name_Spr/Story_Num_Label"),
                  world_test::Texts(std::string("[d5d5d5]COMMON_THE [2effc6]") + c.number +
                                    "[d5d5d5]COMMON_EPISODE"));
        EXPECT_EQ(TextAt(root, "Story_Name_Spr/Chapter_Label"), "CHAPTER 01");
        EXPECT_EQ(TextAt(root, "Story_Name_Spr/Story_Name_Label"), "SUB");
        EXPECT_EQ(button->Locked(), c.locked);
        EXPECT_EQ(button->RewardMarksShown(), c.marks);
        EXPECT_EQ(PartAt(root, "Battle_Icon_Spr")->activeSelf(), c.battle);
        int slots = 0;
        for (int j = 1; j <= 4; ++j)
            slots += PartAt(root, "Rewards/Reward0" + std::to_string(j) + "_Back_Spr")->activeSelf();
        EXPECT_EQ(slots, c.slots);
        EXPECT_EQ(TextAt(root, "Close_Panel_Spr/Close_Info_Back_Spr/Label"), world_test::Texts(c.lockLabel));
    }
}

TEST_F(StoryBookPagesTest, OnlyTheAreasRewardSlotsWithAnIdShow) {
    r_area area = MasterArea(32110101);
    area.area_id = 99000001;
    area.reward1_id = 10001, area.reward1_amount = 300;
    area.reward2_id = 0;
    area.reward3_id = 20002, area.reward3_amount = 4;
    area.reward4_id = 0;
    // Added before the button is filled, because Init reads the rewards from this list.
    InitGameManager::Ins()->data_r_area_list.push_back(area);
    pf_Sub_Story_Reward_Button_Ctr* button = MakeSubButton();
    button->Init_PF_Sub_Story_Reward_Button(SubRow(3101011, 99000001));
    GameObject* root = button->gameObject();
    // Slots keep their places: reward 3 stays in the third slot although the second is empty, and
    // nothing moves up.
    const bool shown[] = {true, false, true, false};
    for (int j = 1; j <= 4; ++j)
        EXPECT_EQ(PartAt(root, "Rewards/Reward0" + std::to_string(j) + "_Back_Spr")->activeSelf(),
                  shown[j - 1])
            << j;
    EXPECT_EQ(
        PartAt(root, "Rewards/Reward03_Back_Spr/Sprite")->GetComponent<engine::UISprite>()->spriteName(),
        "20002");
    EXPECT_EQ(TextAt(root, "Rewards/Reward03_Back_Spr/Label"), "4");
}

TEST_F(StoryBookPagesTest, AClickPlaysNothingWhileLockedAndAskForTheReadyScreenForABattle) {
    HandProgress(Json::array({SubStoryAreaRow(32110101, 1, 0), SubStoryAreaRow(32110102, 0, 0)}));
    // Notes the area asked for and, if the second argument really holds a p_area, the progress row
    // sent with it. The pointer form of any_cast gives null on another type, which is stored as
    // nullopt, so a wrong argument shows up as a failed check and not as an exception.
    std::vector<std::pair<int, std::optional<p_area>>> asked;
    StoryBookEventManager::Ins().AddListener(
        StoryBookEventType::READY_TO_BATTLE,
        [&](StoryBookEventType, GameObject*, const StoryBookEventManager::Args& args) {
            ASSERT_EQ(args.size(), 2u);
            const p_area* row = std::any_cast<p_area>(&args[1]);
            asked.emplace_back(std::any_cast<r_area>(args[0]).area_id,
                               row ? std::optional<p_area>(*row) : std::nullopt);
        });
    struct Case {
        const char* name;
        r_sub_story row;
        int readyArea;  // 0: no request
    } const cases[] = {
        {"no progress row", SubRow(3101013, 32110202, 32110202), 0},
        {"a progress row without a star", SubRow(3101011, 32110102, 32110102), 0},
        {"an open battle episode", SubRow(3101012, 32110101, 32110102), 32110102},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        pf_Sub_Story_Reward_Button_Ctr* button = MakeSubButton();
        button->Init_PF_Sub_Story_Reward_Button(c.row);
        TouchAt(button->gameObject());
        RunSeconds(1.0);
        if (c.readyArea == 0) {
            EXPECT_TRUE(asked.empty());
            continue;
        }
        ASSERT_EQ(asked.size(), 1u);
        // Two areas are involved: the fight takes place in battle_area_id, 32110102, while the
        // progress row belongs to the episode's own area, 32110101.
        EXPECT_EQ(asked[0].first, c.readyArea);
        ASSERT_TRUE(asked[0].second.has_value());
        EXPECT_EQ(asked[0].second->area_id, 32110101);
    }
    EXPECT_TRUE(calls.empty()) << "no claim without a replay";
}

// The replay of an open episode without a battle ends in its reward claim: the marks follow the
// server's rows after a granted claim and stay as they were after a refused or unanswered one.
TEST_F(StoryBookPagesTest, AReplayClaimsTheRewardAndTheMarksFollowOnlyAGrantedClaim) {
    struct Case {
        const char* name;
        std::vector<std::string> scenarios;  // empty with serve = false: nobody answers
        bool serve;
        bool marks;
        const char* failure;  // the popup's text, empty for none
    } const cases[] = {
        {"granted", {"sub_story_taken"}, true, true, ""},
        {"refused", {"error"}, true, false, "key:POPUP_ERROR"},
        {"refused as taken before", {"reward_taken", "sub_story_taken"}, true, false, "key:POPUP_ERROR"},
        // The server may have paid: the player is told, and the progress read again shows it.
        {"unreadable", {"sub_story_unreadable"}, true, false, "key:NETWORK_ERROR"},
        {"no answer", {}, false, false, "SERVER_STATUS_PROBLEM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.serve)
            Serve(c.scenarios);
        failures.clear();
        calls.clear();
        // Handed in anew for each case, since a granted claim brings rows in which the reward is
        // taken.
        HandProgress(Json::array({SubStoryAreaRow(32110101, 1, 0)}));
        pf_Sub_Story_Reward_Button_Ctr* button = MakeSubButton();
        button->Init_PF_Sub_Story_Reward_Button(SubRow(3101011, 32110101));
        ASSERT_FALSE(button->Locked());
        ASSERT_FALSE(button->RewardMarksShown());
        TouchAt(button->gameObject());
        // Waits for the claim to end and for the waiting panel to close, in whatever order they
        // come. count() is used so that the wait does not itself create the entry.
        ASSERT_TRUE(StepUntil([&] { return calls.count(kSubStoryClaim) && !Waiting(); }));
        Step(3);
        EXPECT_EQ(calls[kSubStoryClaim], 1);
        EXPECT_EQ(button->RewardMarksShown(), c.marks);
        // Three kinds of check: an empty text wants no failure at all, one beginning with "text:"
        // or "key:" must be among the failures told, and another, such as SERVER_STATUS_PROBLEM,
        // only asks that a popup is open, not what it says.
        if (std::string(c.failure).empty()) {
            EXPECT_TRUE(failures.empty());
        } else if (std::string(c.failure).rfind("text:", 0) == 0 ||
                   std::string(c.failure).rfind("key:", 0) == 0) {
            EXPECT_NE(std::find(failures.begin(), failures.end(), c.failure), failures.end());
        } else {
            ASSERT_TRUE(pm->popupObject);
        }
        engine::HttpClient::Ins().AbortAll();
        server_.reset();
        // Points the client at an address where nobody answers. The last case starts no server and
        // relies on it.
        Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
    }
}

TEST_F(StoryBookPagesTest, AReplayOfAnEpisodeWhoseRewardWasTakenSendsNoClaim) {
    HandProgress(Json::array({SubStoryAreaRow(32110201, 1, 1)}));
    pf_Sub_Story_Reward_Button_Ctr* button = MakeSubButton();
    button->Init_PF_Sub_Story_Reward_Button(SubRow(3101010, 32110201));
    TouchAt(button->gameObject());
    // There is no call to wait for, so the test gives the replay three seconds and then looks for
    // a claim that must not have been sent.
    RunSeconds(3.0);
    EXPECT_EQ(calls.count(kSubStoryClaim), 0u);
    EXPECT_TRUE(button->RewardMarksShown());
    EXPECT_FALSE(Waiting());
}

// ---- the sub-story chapter pages and tabs ---------------------------------------------------------------

class SubStoryPageTest : public StoryBookPagesTest {
  protected:
    // Opens the scene and touches the sub story button. The first page is then filled, but its
    // buttons are still sliding in, so a test that needs them at rest has to let time run first.
    Sub_Story_Page_Ctr* OpenSubStory() {
        StoryBookScene_Manager* scene = OpenScene();
        EXPECT_NE(scene->sub_Story_Page_Ctr, nullptr);
        TouchAt(scene->storyBookMain_Page_Ctr->subStoryButton);
        Step();
        return scene->sub_Story_Page_Ctr;
    }
};

TEST_F(SubStoryPageTest, APageListsOnlyItsChapterAndSlidesTheButtonsInOneAfterAnother) {
    Sub_Story_Page_Ctr* page = OpenSubStory();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->gameObject()->activeSelf());
    EXPECT_TRUE(page->Listening());
    SubStoryChapterPage* first = page->chapterPages[0].get();
    ASSERT_EQ(Buttons(first), 3);
    // Lets the slide that came with the opening finish. The page is then emptied and filled again,
    // so the times measured below start from a known moment.
    RunSeconds(1.0);
    first->DestroyPrefabs();
    first->FillPage();
    ASSERT_EQ(Buttons(first), 3);
    for (auto& b : first->buttons)
        EXPECT_EQ(b->GetComponent<pf_Sub_Story_Reward_Button_Ctr>()->subStoryRow.continent_id, 310101);
    // Made at the right; the first starts at once, each next one 0.1 s later, each taking 0.3 s.
    auto x = [&](size_t i) { return first->buttons[i]->transform()->localPosition().x; };
    EXPECT_FLOAT_EQ(x(2), 800.0f);
    // At 0.15 s the first button has been moving since 0 and the second since 0.1; the third is
    // due at 0.2.
    RunSeconds(0.15);
    EXPECT_LT(x(0), 800.0f);
    EXPECT_LT(x(1), 800.0f);
    EXPECT_FLOAT_EQ(x(2), 800.0f) << "the third waits for its turn";
    // 0.75 s have passed after this. The third button started at 0.2 and took 0.3, so it came to
    // rest at about 0.5.
    RunSeconds(0.6);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(x(i), -1.5f) << i;
    for (int k = 1; k < 8; ++k)
        EXPECT_EQ(Buttons(page->chapterPages[static_cast<size_t>(k)].get()), 0) << k;
    EXPECT_EQ(sm->BackButtonList.back().name, Sub_Story_Page_Ctr::kBackName);
}

TEST_F(SubStoryPageTest, EmptyingAPageWhileItsButtonsSlideEndsTheSlideAndAnEmptyChapterStaysEmpty) {
    Sub_Story_Page_Ctr* page = OpenSubStory();
    SubStoryChapterPage* first = page->chapterPages[0].get();
    ASSERT_EQ(Buttons(first), 3);
    // The slide lasts about 0.5 s, so the page is emptied while buttons are still on their way.
    // The second that follows gives a slide left running the time to reach for buttons that are
    // gone.
    RunSeconds(0.05);
    first->DestroyPrefabs();
    RunSeconds(1.0);
    EXPECT_EQ(Buttons(first), 0);
    SubStoryChapterPage* empty = page->chapterPages[4].get();
    empty->FillPage();
    RunSeconds(0.5);
    EXPECT_EQ(Buttons(empty), 0);
}

TEST_F(SubStoryPageTest, TheTabsSlideFromTheShownChapterToTheChosenOne) {
    Sub_Story_Page_Ctr* page = OpenSubStory();
    Sub_Story_Index_Page_Ctr* index = page->indexPage.get();
    ASSERT_NE(index, nullptr);
    // A tab is as wide as its label and 41 more, and so is its touch area.
    for (size_t k = 0; k < 8; ++k) {
        auto* label = index->chapterButtonLabels[k]->GetComponent<engine::UILabel>();
        auto* back = index->chapterButtonBacks[k]->GetComponent<engine::UISprite>();
        EXPECT_EQ(back->width(), label->width() + 41) << k;
        EXPECT_FLOAT_EQ(index->chapterButtons[k]->GetComponent<engine::BoxCollider>()->size.x,
                        static_cast<float>(back->width()));
    }
    EXPECT_EQ(TextAt(index->chapterButtons[0].get(), "Label"), ContinentName(310101));
    // A longer chapter name widens its tab and its touch area.
    const int narrow = index->chapterButtonBacks[2]->GetComponent<engine::UISprite>()->width();
    for (r_continent& c : InitGameManager::Ins()->data_r_continent_list)
        if (c.continent_id == 310103)
            c.continent_name += " and a much longer name";
    index->InitButtonInfo();
    const int wide = index->chapterButtonBacks[2]->GetComponent<engine::UISprite>()->width();
    EXPECT_GT(wide, narrow);
    EXPECT_FLOAT_EQ(index->chapterButtons[2]->GetComponent<engine::BoxCollider>()->size.x,
                    static_cast<float>(wide));
    index->InitButtonState();

    int before = ClickSounds();
    TouchAt(index->chapterButtons[0].get());
    Step();
    EXPECT_EQ(ClickSounds(), before) << "the selected tab does nothing";
    EXPECT_EQ(Buttons(page->chapterPages[0].get()), 3);

    TouchAt(index->chapterButtons[2].get());
    // Lets the first slide end, so chapter 3 stands at 0 when it becomes the page that leaves.
    RunSeconds(1.0);
    TouchAt(index->chapterButtons[1].get());  // chapter 2: one episode
    Step();
    EXPECT_EQ(index->bState, Sub_Story_Index_Page_Ctr::ChapterState::SChapter02);
    // Two touches changed the chapter since the count was taken; the one on the selected tab added
    // nothing.
    EXPECT_EQ(ClickSounds(), before + 2);
    GameObject* leaving = index->chapterPages[2].get();
    GameObject* coming = index->chapterPages[1].get();
    // 0.05 s is inside the 0.1 s by which the two slides are set apart: the leaving page has moved
    // off 0, while the coming one still waits at 1500, where a page stands when it is not chosen.
    RunSeconds(0.05);
    EXPECT_GT(leaving->transform()->localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(coming->transform()->localPosition().x, 1500.0f) << "the chosen page starts 0.1 s later";
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(leaving->transform()->localPosition().x, 1500.0f);
    EXPECT_FLOAT_EQ(coming->transform()->localPosition().x, 0.0f);
    for (size_t k = 0; k < 8; ++k)
        EXPECT_EQ(Buttons(page->chapterPages[k].get()), k == 1 ? 1 : 0) << k;
    // Here the back of a tab is shown only when its chapter is chosen, unlike the main story,
    // where both states have a back and its sprite name changes.
    EXPECT_TRUE(index->chapterButtonBacks[1]->activeSelf());
    EXPECT_FALSE(index->chapterButtonBacks[0]->activeSelf());

    // Leaving and coming back slides from chapter 2 to chapter 1.
    sm->BackButtonList.back().run(nullptr);
    Step();
    EXPECT_FALSE(page->gameObject()->activeSelf());
    EXPECT_FALSE(page->Listening());
    for (size_t k = 0; k < 8; ++k)
        EXPECT_EQ(Buttons(page->chapterPages[k].get()), 0) << k;
    // index and page are still those of the first visit, so this also shows that the chapter
    // chosen last is not kept.
    TouchAt(StoryBookScene_Manager::Ins()->storyBookMain_Page_Ctr->subStoryButton);
    RunSeconds(1.0);
    EXPECT_EQ(index->bState, Sub_Story_Index_Page_Ctr::ChapterState::SChapter01);
    EXPECT_FLOAT_EQ(index->chapterPages[0]->transform()->localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(index->chapterPages[1]->transform()->localPosition().x, 1500.0f);
    EXPECT_EQ(Buttons(page->chapterPages[0].get()), 3);
}

// ---- the sub-story battle -------------------------------------------------------------------------------

class SubStoryBattleTest : public SubStoryPageTest {
  protected:
    // Slots hold unit_uid values, with 0 for an empty place.
    static p_deck Deck(std::array<int, 5> slots) {
        p_deck d;
        d.deck_no = 2;
        d.slot = slots;
        return d;
    }
    // Posts the request that a battle episode's button sends, with the area first and the progress
    // row second, so a test needs no such button. Listeners read the arguments by position and
    // type.
    void AskForReady(Sub_Story_Page_Ctr* page, const r_area& area) {
        p_area row;
        row.area_id = 32110101;
        row.mission1 = 1;
        StoryBookEventManager::Ins().PostNotification(StoryBookEventType::READY_TO_BATTLE, nullptr,
                                                      {area, row});
        Step();
        ASSERT_TRUE(page->readyToBattle->activeSelf());
    }
    // The ready screen's start button as the player presses it.
    void PressStart(Sub_Story_Page_Ctr* page, const p_deck& deck) {
        sm->s_currentScene = SceneManager::S_STORYBOOK_SCENE;
        auto* ready = page->readyToBattle->GetComponent<ReadyToBattleCtr>();
        ASSERT_NE(ready, nullptr);
        ready->selectedDeck = deck;
        ready->ClickBattleStartButton(nullptr);
    }
    void SetUp() override {
        SubStoryPageTest::SetUp();
        // What the client's wiring hands the story book's ready screen.
        PrepServices::Ins().storyBookBattleStart = [](const r_area& area, const p_deck& deck) {
            StoryBookEventManager::Ins().PostNotification(StoryBookEventType::BATTLE_START, nullptr,
                                                          {area, deck});
        };
    }
    void TearDown() override {
        // The hook lives in a singleton, so it is emptied before the rest is torn down and no
        // later test starts a battle through it.
        PrepServices::Ins().storyBookBattleStart = {};
        SubStoryPageTest::TearDown();
    }
    // Common to the two start tests; 0 means an area without a start dialogue, and another id adds
    // the checks made while that dialogue plays.
    void StartToTheBattleScene(int startDialogue);
};

TEST_F(SubStoryBattleTest, TheReadyScreenTakesTheBackKeyUntilItCloses) {
    Sub_Story_Page_Ctr* page = OpenSubStory();
    AskForReady(page, MasterArea(32110102));
    EXPECT_EQ(page->playerArea->area_id, 32110101);
    EXPECT_EQ(sm->BackButtonList.back().name, Sub_Story_Page_Ctr::kCloseReadyName);
    SubStoryChapterPage* first = page->chapterPages[0].get();
    // Turns the touch areas of the episode buttons off; closing the ready screen has to turn them
    // on again, or the list behind it would stay dead.
    page->Off_Sub_Button_Box_Collider();
    ASSERT_FALSE(first->buttons.empty());
    EXPECT_FALSE(first->buttons[0]->GetComponent<engine::BoxCollider>()->enabled());
    sm->BackButtonList.back().run(nullptr);
    Step();
    EXPECT_FALSE(page->readyToBattle->activeSelf());
    EXPECT_TRUE(page->gameObject()->activeSelf()) << "only the ready screen closed";
    EXPECT_TRUE(first->buttons[0]->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(sm->BackButtonList.back().name, Sub_Story_Page_Ctr::kBackName);
    // Closing must uncover the page's old entry and not add a second one, which would make the
    // player press back twice.
    EXPECT_EQ(std::count_if(sm->BackButtonList.begin(), sm->BackButtonList.end(),
                            [](const BackAction& a) { return a.name == Sub_Story_Page_Ctr::kBackName; }),
              1);
}

TEST_F(SubStoryBattleTest, ADeckWithoutAnOwnedUnitKeepsTheReadyScreenAndSendsNothing) {
    Sub_Story_Page_Ctr* page = OpenSubStory();
    AskForReady(page, MasterArea(32110102));
    // Two ways to have no usable unit: five empty slots, and a slot with uid 777, which the player
    // does not own.
    for (const p_deck& deck : {Deck({0, 0, 0, 0, 0}), Deck({777, 0, 0, 0, 0})}) {
        calls.clear();
        PressStart(page, deck);
        RunSeconds(1.0);
        EXPECT_TRUE(calls.empty());
        ASSERT_TRUE(pm->popupObject);
        EXPECT_NE(TextAt(pm->popupObject.get(), "common_popup/lb_message")
                      .find(world_test::Texts("POPUP_UNIT_IN_NOT_DECK")),
                  std::string::npos)
            << TextAt(pm->popupObject.get(), "common_popup/lb_message");
        EXPECT_TRUE(page->readyToBattle->activeSelf());
        EXPECT_EQ(BattleDataManager::Ins()->s_Type, StoryType::SUB);
        // Closes the popup, so the next deck cannot pass on the one left open.
        TouchAt(pm->popupObject.get());
        Settle();
    }
}

// A start runs to the battle scene with one announcement; the battle scene then replaces the book.
void SubStoryBattleTest::StartToTheBattleScene(int startDialogue) {
    Serve();
    Sub_Story_Page_Ctr* page = OpenSubStory();
    ASSERT_NE(page, nullptr);
    r_area area = MasterArea(32110102);
    area.start_dialogue = startDialogue;
    AskForReady(page, area);
    // The unit is in the second slot: one owned unit anywhere in the deck is enough.
    PressStart(page, Deck({0, 501, 0, 0, 0}));
    // With a dialogue the book leaves first: within two frames the ready screen closes and the
    // background stands at 1500. The server must not hear of the battle yet.
    if (startDialogue != 0) {
        Step(2);
        EXPECT_FALSE(page->readyToBattle->activeSelf());
        EXPECT_FLOAT_EQ(StoryBookScene_Manager::Ins()->BG->transform()->localPosition().x, 1500.0f);
        EXPECT_EQ(calls.count(kPreviousWork), 0u) << "the battle is announced after the dialogue";
    }
    // Skips in each frame, which carries the start through the dialogue; without one there is
    // nothing to skip. The wait ends when the battle scene is asked for.
    ASSERT_TRUE(StepUntil([&] {
        if (DialogueManager* d = DialogueManager::Ins())
            d->Click_SkipButton(nullptr);
        return sm->requestedScene == "BattleScene";
    }));
    EXPECT_EQ(calls[kPreviousWork], 1);
    EXPECT_EQ(BattleDataManager::Ins()->s_Type, StoryType::SUB);
    ASSERT_TRUE(BattleDataManager::Ins()->battleArea.has_value());
    EXPECT_EQ(BattleDataManager::Ins()->battleArea->area_id, 32110102);
    // Two seconds more, in which a second announcement would show in the count.
    RunSeconds(2.0);
    EXPECT_EQ(calls[kPreviousWork], 1);
}

// The ready screen as the scene file lays it out: the start button is there to be pressed.
TEST_F(SubStoryBattleTest, TheReadyScreensStartButtonStartsTheBattle) {
    Serve();
    calls.clear();
    users->userData->power_capsule = 60;
    Sub_Story_Page_Ctr* page = OpenSubStory();
    ASSERT_NE(page, nullptr);
    AskForReady(page, MasterArea(32110102));
    GameObject* start = PartAt(page->readyToBattle.get(), "BattleStartButton_l");
    ASSERT_NE(start, nullptr);
    // Asks for the button and all its parents to be active, since a shown button under a hidden
    // panel could not be pressed.
    EXPECT_TRUE(start->activeInHierarchy());
    sm->s_currentScene = SceneManager::S_STORYBOOK_SCENE;
    // The deck is set directly, but the touch goes to the button itself, so this covers the wiring
    // that PressStart passes over.
    page->readyToBattle->GetComponent<ReadyToBattleCtr>()->selectedDeck = Deck({501, 0, 0, 0, 0});
    TouchAt(start);
    EXPECT_TRUE(StepUntil([&] { return calls.count(kPreviousWork) > 0; }));
}

TEST_F(SubStoryBattleTest, AStartWithoutAStartDialogueAnnouncesTheBattleOnceAndLoadsTheBattleScene) {
    StartToTheBattleScene(0);
}

TEST_F(SubStoryBattleTest, AStartDialogueMovesTheBookAsideAndTheBattleIsAnnouncedOnceAfterIt) {
    StartToTheBattleScene(41010100);
}

// An entry that does not start the battle puts the ready screen and the book back; one whose replies
// could not be read is given up on and the player read again, so the capsules show what the server
// charged (it holds 60; the area costs 6); a lost one is sent again with its key and charged once.
TEST_F(SubStoryBattleTest, ARefusedAnnouncementPutsTheReadyScreenAndTheBackgroundBack) {
    // Each road gives the scenario, the fault, the touches on the network popup, the text told,
    // whether the battle starts, and the capsules left. One announcement goes out before the first
    // touch and one after each, so 2 touches make 3 calls. Where the server charged, 60 - 6 leaves
    // 54, however often the call was repeated.
    const world_test::EntryRoad roads[] = {
        {"refused", "entry_refused", "", 0, "POPUP_ERROR", false, 60},
        {"unreadable after the server charged", "", "garble:api/Battle/PreviousWork_inBattleEX:3", 2,
         "NETWORK_ERROR", false, 54},
        // Last: it leaves for the battle scene. The repeat is answered with the battle first opened.
        {"lost, then answered", "", "lose:api/Battle/PreviousWork_inBattleEX", 1, "", true, 54},
    };
    for (const world_test::EntryRoad& road : roads) {
        SCOPED_TRACE(road.name);
        ServeRoad(road);
        calls.clear();
        failures.clear();
        users->userData->power_capsule = 60;
        sm->requestedScene.clear();
        // A reading of the player replaces the units with the server's.
        p_unit owned;
        owned.unit_uid = 501;
        owned.unit_id = 110001;
        UnitDataManager::Ins()->p_Unit_List = {owned};
        Sub_Story_Page_Ctr* page = OpenSubStory();
        r_area area = MasterArea(32110102);
        area.start_dialogue = 41010100;
        AskForReady(page, area);
        PressStart(page, Deck({501, 0, 0, 0, 0}));
        ASSERT_TRUE(StepUntil([&] {
            if (DialogueManager* d = DialogueManager::Ins())
                d->Click_SkipButton(nullptr);
            return calls.count(kPreviousWork) > 0 || pm->popupObject2.get() != nullptr;
        }));
        ASSERT_NO_FATAL_FAILURE(TouchTheNetworkPopup(road.touches));
        // Waits for the repeats to end and for no request to be open, so the second that follows
        // can only add calls nobody asked for.
        ASSERT_TRUE(StepUntil([&] {
            return calls[kPreviousWork] == road.touches + 1 && engine::HttpClient::Ins().ActiveCount() == 0;
        }));
        RunSeconds(1.0);
        EXPECT_EQ(calls[kPreviousWork], road.touches + 1);
        ExpectTold(road.told);
        EXPECT_EQ(sm->requestedScene == "BattleScene", road.starts);
        EXPECT_EQ(pm->popupObject2.get(), nullptr);
        if (road.starts) {
            // The capsules compared below are the client's copy, so the player is read from the
            // server first; a repeat charged twice would leave 48.
            ASSERT_NO_FATAL_FAILURE(ReadThePlayer());  // the server charged once
        } else {
            EXPECT_TRUE(page->readyToBattle->activeSelf());
            EXPECT_FLOAT_EQ(StoryBookScene_Manager::Ins()->BG->transform()->localPosition().x, 0.0f);
            EXPECT_FALSE(Waiting());
        }
        EXPECT_EQ(users->userData->power_capsule, road.capsules);
        engine::HttpClient::Ins().AbortAll();
        server_.reset();
    }
}

}  // namespace
