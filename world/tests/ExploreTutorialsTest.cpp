// The exploration contents' introductions: each step's hand-off to the next touch, the exploration
// tutorial's touch on its highlight running the station panel's switch to the search map.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/prefab/PrefabManager.h"
#include "data/tests/player/PlayerTestSupport.h"
#include "engine/core/Template.h"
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
        // The test's own rows and lines in place of the sample's.
        auto ours = [](int id) { return id == 891103 || id == 891106 || id == 891109; };
        std::erase_if(InitGameManager::Ins()->RefTutorials,
                      [&](const r_tutorial& r) { return ours(r.tutorial_id); });
        std::erase_if(InitGameManager::Ins()->data_r_dialogue,
                      [&](const r_dialogue& l) { return ours(l.dialogue_id); });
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
        MainStorySceneManager::LastPlayContinetID = 310101;
        HandProgress(Json::array({AreaRow(310101, 321101, 32110101, 1), AreaRow(310101, 321107, 32110702, 1),
                                  AreaRow(310301, 323101, 32310101, 0)}));
    }
    void TearDown() override {
        ExploreScene_Manager::instance = nullptr;
        WorldFixture::TearDown();
    }
    void Flags(const std::string& closed) {
        const Json row = playertest::ContentOpenRowClosing(7, {closed});
        Answer(users->GetContentOpenCall({}), {{"p_content_open", Json::array({row})}});
        ASSERT_TRUE(users->ContentOpen().has_value());
    }
    template <class T>
    T* Made(MainStorySceneManager* scene) {
        for (engine::Transform* child : scene->transform()->children())
            if (T* t = child->gameObject()->GetComponent<T>())
                return t;
        return nullptr;
    }
};

TEST_F(ExploreTutorialsTest, TheExplorationTutorialHandsTheHighlightTouchToTheModeSwitch) {
    Serve();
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
    TouchAt(highlight);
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
        TouchAt(collider);
        Step();
        EXPECT_TRUE(tutorial->gameObject()->activeSelf());
        RunSeconds(0.5);
    }
    TouchAt(collider);
    Step();
    EXPECT_FALSE(tutorial->gameObject()->activeSelf());
    EXPECT_TRUE(StepUntil([&] { return users->userData->tutorial == 891107; }));
}

// The end touch posts the step; the account's step moves on only when the server accepted it.
TEST_F(ExploreTutorialsTest, TheOneLineIntroductionsSayTheirLineAndTheEndTouchRaisesTheStep) {
    struct Road {
        const char* name;
        const char* scenario;  // null: nothing listens
        bool advances;
    };
    // The server's player stands at the tutorial, so the player data read after a reply that cannot
    // be read keeps it there.
    const Road roads[] = {{"accepted", "", true},
                          {"refused", "tutorial_refused", false},
                          {"lost", nullptr, false},
                          {"unreadable", "tutorial_unreadable", false}};
    int posts = 0;
    int rereads = 0;
    ServerCallHooks::Ins().ended = [&posts, &rereads](const ServerCall& call, const ServerCallResult&) {
        posts += call.path == "api/Tutorial/TutorialProgressEX";
        rereads += call.path == "api/Common/getUserDataNeoEX";
    };
    struct Case {
        const char* name;
        const char* entry;
        std::function<TutorialPopupCtr*(engine::GameObject*)> add;
        int tutorial;
        const char* infoPopup;  // shown with the line; none without one
        const char* scenario;   // the server's player at the tutorial
    };
    const Case cases[] = {
        {"simulator room", "PF_Tutorial_SimulatorRoom",
         [](engine::GameObject* go) { return go->AddComponent<SimulatorRoomTutorial>(); }, 891103,
         "Contents/Phase_1/DrinkInfo", "tutorial_simulator_room"},
        {"lost library", "PF_Tutorial_LostLibrary",
         [](engine::GameObject* go) { return go->AddComponent<LostLibraryTutorial>(); }, 891109, nullptr,
         "tutorial_lost_library"},
    };
    for (const Road& road : roads)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + road.name);
            if (road.scenario) {
                std::vector<std::string> scenarios = {c.scenario};
                if (*road.scenario)
                    scenarios.insert(scenarios.begin(), road.scenario);
                Serve(scenarios);
            } else {
                Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
            }
            posts = 0;
            rereads = 0;
            users->userData->tutorial = c.tutorial;
            PrefabRef tpl = PrefabManager::LoadTemplate(PrefabManager::PathOf(c.entry));
            ASSERT_NE(tpl, nullptr);
            engine::GameObject* root = engine::GameObject::Create("UI Root");
            engine::GameObject* made =
                engine::Instantiate(*tpl, root->transform(), engine::Vector3::zero, engine::Vector3::one);
            TutorialPopupCtr* tutorial = c.add(made);
            r_tutorial row;
            row.tutorial_id = c.tutorial;
            tutorial->Popup(row, 1, {});
            ASSERT_NE(tutorial->goCharacter, nullptr);
            EXPECT_TRUE(tutorial->goCharacter->activeSelf());
            EXPECT_FLOAT_EQ(tutorial->goCharacter->transform()->localPosition().y, 580.0f);
            if (c.infoPopup) {
                EXPECT_TRUE(PartAt(made, c.infoPopup)->activeSelf());
            }
            // A touch while the line types only completes it.
            ASSERT_TRUE(tutorial->isTyping());
            TouchAt(tutorial->goCollider);
            Step();
            EXPECT_EQ(tutorial->labelInfomation->text(), "line");
            EXPECT_TRUE(tutorial->isOpen());
            RunSeconds(0.5);
            TouchAt(tutorial->goCollider);
            Step();
            EXPECT_FALSE(made->activeSelf());
            EXPECT_FALSE(tutorial->isOpen());
            ASSERT_TRUE(StepUntil([&] { return posts == 1; }));
            // What the server holds is read again after a reply that was lost or could not be read.
            const bool lost = !road.scenario || std::string(road.scenario) == "tutorial_unreadable";
            ASSERT_TRUE(StepUntil([&] { return rereads == (lost ? 1 : 0); }));
            Step();
            EXPECT_EQ(users->userData->tutorial, road.advances ? c.tutorial + 1 : c.tutorial);
            engine::Object::Destroy(root);
            Step();
        }
}

}  // namespace
