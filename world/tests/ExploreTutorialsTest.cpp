// The exploration contents' introductions in the main-story scene: which one the player's step and
// content flags start, what the scene opens first, and each step's hand-off to the next touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "world/explore/ExploreScene_Manager.h"
#include "world/explore/ExploreTutorials.h"
#include "world/map/MainStorySceneManager.h"
#include "world/map/StationPanelCtr.h"
#include "world/tests/WorldTestSupport.h"

namespace {

using world_test::AreaRow;
using world_test::Json;

class ExploreTutorialsTest : public world_test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        for (int id : {891103, 891106, 891109}) {
            r_tutorial row;
            row.tutorial_id = id;
            InitGameManager::Ins()->RefTutorials.push_back(row);
            r_dialogue line;
            line.dialogue_id = id;
            line.order_number = 1;
            line.dialogue_content = "line";
            InitGameManager::Ins()->data_r_dialogue.push_back(line);
        }
        sm->hooks.dialogueOn = [this](int id, std::function<void()> onEnd) {
            dialogues.push_back(id);
            dialogueEnd = std::move(onEnd);
        };
        sm->hooks.endDialogue = [this] { ++dialogueEnds; };
        MainStorySceneManager::LastPlayContinetID = 310101;
        HandProgress(Json::array({AreaRow(310101, 321101, 32110101, 1), AreaRow(310101, 321107, 32110702, 1),
                                  AreaRow(310301, 323101, 32310101, 0)}));
    }
    void TearDown() override {
        ExploreScene_Manager::instance = nullptr;
        WorldFixture::TearDown();
    }
    void Flags(const std::string& closed) {
        Json row = {{"player_uid", 7}, {"hard", 0}, {"very_hard", 0}, {"continent", 0}};
        for (const char* key : {"character_inhence", "equipment", "equipment_gacha", "supply", "produce", "star_reward",
                                "shelter", "simulator_room", "character_story", "my_room", "explore", "limit_break",
                                "incubate", "lost_library", "skill_level_up", "guild", "guild_explore", "pvp", "dungeon",
                                "soul_link", "tower", "raid", "gacha", "dungeon_new"}) {
            row[key] = key == closed ? 0 : 1;
        }
        Answer(users->GetContentOpenCall({}), {{"p_content_open", Json::array({row})}});
        ASSERT_TRUE(users->ContentOpen().has_value());
    }
    template <class T>
    T* Made(MainStorySceneManager* scene) {
        for (engine::Transform* child : scene->transform()->children())
            if (T* t = child->gameObject()->GetComponent<T>()) return t;
        return nullptr;
    }
    std::vector<int> dialogues;
    std::function<void()> dialogueEnd;
    int dialogueEnds = 0;
};

TEST_F(ExploreTutorialsTest, TheStepAndItsContentFlagChooseTheIntroduction) {
    struct Case {
        const char* name;
        int tutorial;
        std::string closed;  // the one content flag at 0
        const char* made;    // "simulator", "explore", "library" or ""
        std::vector<int> dialogues;
    };
    const Case cases[] = {
        {"simulator room after its dialogue", 891103, "", "simulator", {4401103}},
        {"simulator room closed", 891103, "simulator_room", "", {}},
        {"exploration at the mode button, no dialogue", 891106, "", "explore", {}},
        {"exploration closed", 891106, "explore", "", {}},
        {"lost library after its dialogue", 891109, "", "library", {4401109}},
        {"character story starts nothing here", 891104, "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogues.clear();
        dialogueEnd = nullptr;
        dialogueEnds = 0;
        Flags(c.closed);
        users->userData->tutorial = c.tutorial;
        MainStorySceneManager* scene = OpenMainStoryScene();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(dialogues, c.dialogues);
        if (dialogueEnd) {
            // The popup comes when the dialogue ends, with the top bar.
            EXPECT_EQ(Made<SimulatorRoomTutorial>(scene), nullptr);
            EXPECT_EQ(Made<LostLibraryTutorial>(scene), nullptr);
            sm->topInfo_Moonkindle->SetActive(false);
            dialogueEnd();
            EXPECT_EQ(dialogueEnds, 1);
            EXPECT_TRUE(sm->topInfo_Moonkindle->activeSelf());
        }
        const std::string made = c.made;
        auto* simulator = Made<SimulatorRoomTutorial>(scene);
        auto* explore = Made<ExploreTutorial>(scene);
        auto* library = Made<LostLibraryTutorial>(scene);
        EXPECT_EQ(simulator != nullptr, made == "simulator");
        EXPECT_EQ(explore != nullptr, made == "explore");
        EXPECT_EQ(library != nullptr, made == "library");
        if (simulator) {
            EXPECT_TRUE(simulator->isOpen());
            EXPECT_EQ(simulator->popupStep(), 1);
            ASSERT_NE(ExploreScene_Manager::instance, nullptr) << "the simulator room's page is open under it";
            EXPECT_EQ(ExploreScene_Manager::instance->eState, ExplorePageKind::SimulatorRoom);
            EXPECT_EQ(scene->state, MainStorySceneState::STATION);
        }
        if (explore) {
            EXPECT_EQ(scene->state, MainStorySceneState::STATION);
            EXPECT_EQ(explore->step(), ExploreTutorial::Step::MODE_CHANGE) << "a sub-step of 0 starts at the beginning";
        }
        if (ExploreScene_Manager* page = ExploreScene_Manager::instance) page->Click_Back_Button(nullptr);
        RunSeconds(0.5);
    }
}

TEST_F(ExploreTutorialsTest, TheExplorationTutorialHandsTheHighlightTouchToTheModeSwitch) {
    Flags("");
    users->userData->tutorial = 891106;
    users->userData->tutorial2 = 1;
    MainStorySceneManager* scene = OpenMainStoryScene();
    ASSERT_NE(scene, nullptr);
    auto* tutorial = Made<ExploreTutorial>(scene);
    ASSERT_NE(tutorial, nullptr);
    // START: the highlight follows the mode button and waits for its touch.
    EXPECT_EQ(tutorial->step(), ExploreTutorial::Step::MODE_CHANGE);
    engine::GameObject* highlight = tutorial->exploreButtonHighlight();
    ASSERT_NE(highlight, nullptr);
    EXPECT_TRUE(highlight->activeSelf());
    auto* tracker = highlight->GetComponent<ObjectPosTraker>();
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->target(), scene->stationPanelCtr->ModeChangeButton()->transform());
    EXPECT_FALSE(tutorial->infoPopup()->activeSelf());
    EXPECT_FALSE(scene->stationPanelCtr->GetSearchState());

    // The highlight's touch: the switch to the search map runs under the line.
    Tap(highlight);
    Step();
    EXPECT_FALSE(highlight->activeSelf());
    EXPECT_TRUE(tutorial->infoPopup()->activeSelf());
    EXPECT_FALSE(tutorial->isOpen());
    EXPECT_TRUE(scene->stationPanelCtr->GetSearchState());
    EXPECT_EQ(scene->state, MainStorySceneState::SEARCH_MODE);
    ASSERT_NE(tutorial->blackBG, nullptr);
    EXPECT_FLOAT_EQ(tutorial->blackBG->alpha(), 0.5f);

    // The first touch on the screen completes the typing, the next ends the tutorial.
    engine::GameObject* collider = tutorial->goCollider;
    ASSERT_NE(collider, nullptr);
    if (tutorial->isTyping()) {
        Tap(collider);
        Step();
        EXPECT_TRUE(tutorial->gameObject()->activeSelf());
        RunSeconds(0.5);
    }
    Tap(collider);
    Step();
    EXPECT_FALSE(tutorial->gameObject()->activeSelf());
    EXPECT_EQ(users->userData->tutorial, 891107);
}

TEST_F(ExploreTutorialsTest, TheLostLibrarySaysItsLineAndTheEndTouchRaisesTheStep) {
    Flags("");
    users->userData->tutorial = 891109;
    MainStorySceneManager* scene = OpenMainStoryScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(dialogueEnd);
    dialogueEnd();
    auto* tutorial = Made<LostLibraryTutorial>(scene);
    ASSERT_NE(tutorial, nullptr);
    ASSERT_NE(tutorial->goCharacter, nullptr);
    EXPECT_TRUE(tutorial->goCharacter->activeSelf());
    EXPECT_FLOAT_EQ(tutorial->goCharacter->transform()->localPosition().y, 580.0f);
    RunSeconds(1.0);
    EXPECT_EQ(tutorial->labelInfomation->text(), "line");
    EXPECT_TRUE(tutorial->isOpen());
    Tap(tutorial->goCollider);
    Step();
    EXPECT_FALSE(tutorial->gameObject()->activeSelf());
    EXPECT_FALSE(tutorial->isOpen());
    EXPECT_EQ(users->userData->tutorial, 891110);
}

}  // namespace
