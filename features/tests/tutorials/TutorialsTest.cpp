// The tutorial popups: the typing of a guide line, the deck type tutorial's steps in the lobby and
// on the deck page with its end reported and the step moved on only once accepted, the supply
// introduction, and a start step that names no step closing the popup instead of covering the screen.
#include <gtest/gtest.h>

#include "app/prefab/PrefabManager.h"
#include "engine/core/Template.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "features/tests/facilities/FacilityTestSupport.h"
#include "features/tutorials/FeatureTutorials.h"
#include "features/tutorials/TypeTutorialCtr.h"

namespace {

using world_test::Json;

class TutorialsTest : public facility_test::FacilityFixture {
protected:
    void SetUp() override {
        FacilityFixture::SetUp();
        InitGameManager* master = InitGameManager::Ins();
        // The test's own lines in place of the sample's.
        std::erase_if(master->data_r_dialogue, [](const r_dialogue& l) { return l.dialogue_id == 891003 || l.dialogue_id == 891100; });
        for (int id : {891003, 891100}) {
            for (int order = 1; order <= 5; ++order) {
                r_dialogue line;
                line.dialogue_id = id;
                line.order_number = order;
                line.dialogue_content = "line " + std::to_string(order);
                master->data_r_dialogue.push_back(line);
            }
        }
        target = engine::GameObject::Create("Target");
        target->transform()->SetPosition({120, -40, 0});
    }
    template <class T>
    T* Make(const char* entry) {
        PrefabRef tpl = PrefabManager::LoadTemplate(PrefabManager::PathOf(entry));
        EXPECT_NE(tpl, nullptr) << entry;
        if (!tpl) return nullptr;
        engine::GameObject* root = engine::GameObject::Find("UI Root");
        if (!root) root = engine::GameObject::Create("UI Root");
        made = engine::Instantiate(*tpl, root->transform(), engine::Vector3::zero, engine::Vector3::one);
        return made->AddComponent<T>();
    }
    static r_tutorial Row(int id) {
        r_tutorial row;
        row.tutorial_id = id;
        return row;
    }
    // A touch once the line has typed out.
    void Touch(engine::GameObject* go) {
        RunSeconds(0.5);
        Tap(go);
        Step();
    }
    std::string Line(TutorialPopupCtr* t) { return t->labelInfomation ? t->labelInfomation->text() : "<none>"; }
    // The line once it has typed out.
    std::string Typed(TutorialPopupCtr* t) {
        RunSeconds(0.5);
        return Line(t);
    }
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

    engine::GameObject* target = nullptr;
    engine::GameObject* made = nullptr;
    std::vector<std::string> done;
};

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
        std::remove_if(InitGameManager::Ins()->data_r_dialogue.begin(), InitGameManager::Ins()->data_r_dialogue.end(),
                       [](const r_dialogue& l) { return l.dialogue_id == 891100 && l.order_number == 1; }),
        InitGameManager::Ins()->data_r_dialogue.end());
    for (r_dialogue& l : InitGameManager::Ins()->data_r_dialogue)
        if (l.dialogue_id == 891100 && l.order_number == 9) l.order_number = 1;
    tutorial->Popup(Row(891100), 1, {});
    const char* shown[] = {"a", "a[FF0000]", "a[FF0000]b", "a[FF0000]b\n", "a[FF0000]b\nc"};
    for (size_t i = 0; i < std::size(shown); ++i) {
        EXPECT_EQ(Line(tutorial), shown[i]) << "after " << i << " steps";
        RunSeconds(0.02, 0.005);
    }
    EXPECT_FALSE(tutorial->isTyping());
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
    EXPECT_EQ(users->userData->tutorial2, static_cast<int>(TypeTutorialCtr::Step::CARDINVENSCENE_MOVE));
    // A touch elsewhere does nothing; the highlight moves to the card inventory.
    Tap(tutorial->goCollider);
    Step();
    EXPECT_TRUE(done.empty());
    Tap(tutorial->deckButton);
    EXPECT_EQ(done, std::vector<std::string>{"card inventory"});
    EXPECT_FALSE(tutorial->deckButton->activeSelf());
    EXPECT_EQ(ended.count("api/Tutorial/TutorialProgressEX"), 0u);
}

TEST_F(TutorialsTest, OnTheDeckPageTheGuideUnitGoesInAndTheEndMovesTheTutorialOnOnceAccepted) {
    struct Road {
        const char* name;
        const char* scenario;  // null: nothing listens
        int after;
    };
    const Road roads[] = {{"accepted", "", 891004}, {"refused", "tutorial_refused", 891003}, {"lost", nullptr, 891003}};
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        if (road.scenario) Serve(*road.scenario ? std::vector<std::string>{road.scenario} : std::vector<std::string>{});
        else Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        ended.clear();
        done.clear();
        users->userData->tutorial = 891003;
        auto* tutorial = Make<TypeTutorialCtr>("PF_Tutorial_Type");
        bool finished = false;
        tutorial->Popup(Row(891003), static_cast<int>(TypeTutorialCtr::Step::DECKSETTING_BUTTON), Hooks(),
                        [&finished] { finished = true; });
        ASSERT_TRUE(tutorial->deckSettingButton->activeSelf());
        Tap(tutorial->deckSettingButton);
        EXPECT_EQ(done, std::vector<std::string>{"deck page"});
        EXPECT_EQ(Typed(tutorial), "line 4");
        Touch(tutorial->goCollider);
        EXPECT_EQ(Typed(tutorial), "line 5");
        Touch(tutorial->goCollider);
        ASSERT_TRUE(tutorial->unitCard->activeSelf());
        Tap(tutorial->unitCard);
        EXPECT_EQ(done, (std::vector<std::string>{"deck page", "unit put", "deck saved"}));
        EXPECT_TRUE(finished);
        EXPECT_FALSE(tutorial->isOpen());
        // The step is the server's to accept: until it answers the tutorial stays where it is.
        EXPECT_EQ(users->userData->tutorial, 891003);
        ASSERT_TRUE(StepUntil([&] { return ended.count("api/Tutorial/TutorialProgressEX") > 0; }, 10));
        EXPECT_EQ(ended["api/Tutorial/TutorialProgressEX"], 1);
        EXPECT_EQ(users->userData->tutorial, road.after);
        engine::Object::Destroy(made);
        Step();
    }
}

TEST_F(TutorialsTest, AStartStepThatNamesNoStepClosesThePopup) {
    struct Case {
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
    EXPECT_TRUE(engine::FindChild(made, "Contents/Phase_1/Popup")->activeSelf());
    Touch(tutorial->goCollider);
    EXPECT_FALSE(tutorial->isOpen());
    ASSERT_TRUE(StepUntil([&] { return users->userData->tutorial != 891100; }, 10));
    EXPECT_EQ(users->userData->tutorial, 891101);
}

}  // namespace
