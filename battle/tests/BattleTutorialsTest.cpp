// The two in-battle tutorials on a small copy of the tutorial node: the advanced tutorial's lines and
// steps, and the skill-use tutorial's script with its dialogues, markers and taps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/scene/AdvBattleTutorial.h"
#include "battle/scene/BattleSceneServices.h"
#include "battle/tests/UnitMechanicsFixture.h"
#include "battle/turn/SkillUseTutorial.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "data/master/WorldRecords.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

namespace {

// Walks a path of names from root and creates what is missing, returning the last object. For
// "Contents/UnitTouch" the first round takes "Contents" and moves from to 9, the second takes
// "UnitTouch", finds no further slash and stops.
engine::GameObject* MakePath(engine::GameObject* root, const std::string& path) {
    engine::GameObject* at = root;
    size_t from = 0;
    while (from <= path.size()) {
        const size_t slash = path.find('/', from);
        const std::string name =
            path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        // An existing child is reused, so paths with a common beginning share their parents
        // instead of building a second "Contents".
        engine::GameObject* next = engine::kit::Child(at, name);
        if (!next)
            next = engine::GameObject::Create(name, at->transform());
        at = next;
        if (slash == std::string::npos)
            break;
        from = slash + 1;
    }
    return at;
}

class BattleTutorialsTest : public unittest::UnitMechanicsFixture {
  protected:
    void SetUp() override {
        UnitMechanicsFixture::SetUp();
        // The tutorials save their step in the user data, so it must exist before a popup opens.
        UserDataManager::Ins()->userData.emplace();
        auto& dialogues = InitGameManager::Ins()->data_r_dialogue;
        dialogues.clear();
        for (int tutorial : {891000, 891001})
            for (int k = 1; k <= 16; ++k) {
                r_dialogue d;
                d.dialogue_id = tutorial;
                d.order_number = k;
                d.character1_id = k == 6 ? 11206523 : 11206521;
                d.dialogue_content = "line " + std::to_string(k);
                dialogues.push_back(d);
            }
    }
    // The services and the tables are shared objects that outlive a test, so the callbacks and
    // rows are removed before the next one can meet them.
    void TearDown() override {
        BattleSceneServices::Ins().dialogueOn = nullptr;
        BattleSceneServices::Ins().dialogueEnd = nullptr;
        InitGameManager::Ins()->data_r_dialogue.clear();
        UnitMechanicsFixture::TearDown();
    }

    // The tutorial node as the battle scene carries it, with the objects both popups look up.
    engine::GameObject* MakeNode() {
        engine::GameObject* node = engine::GameObject::Create("BattleTutorial");
        node->AddComponent<engine::UIPanel>();
        MakePath(node, "BlackBG")->AddComponent<engine::UISprite>();
        MakePath(node, "Collider")->AddComponent<engine::UISprite>();
        MakePath(node, "AnchorBottom/Character/Infomation/InfomationText/Label")
            ->AddComponent<engine::UILabel>();
        // The guide needs a skeleton with the animations the tutorials play, otherwise the face
        // check would have nothing to read.
        auto* guide =
            MakePath(node, "AnchorBottom/Character/Unit")->AddComponent<engine::SkeletonAnimation>();
        nlohmann::json doc = {{"bones", nlohmann::json::array({{{"name", "root"}}})},
                              {"animations", nlohmann::json::array()}};
        doc["animations"].push_back({{"name", "Idle"}, {"duration", 1.0}});
        // Each face comes as a pair, such as "Talk" and "Talk_Idle".
        for (const std::string face : {"Talk", "Smile", "Impudent", "Active"}) {
            doc["animations"].push_back({{"name", face}, {"duration", 1.0}});
            doc["animations"].push_back({{"name", face + "_Idle"}, {"duration", 1.0}});
        }
        std::string error;
        guide->SetSkeletonData(engine::SkeletonData::Parse(doc.dump(), "guide", &error));
        for (const char* p :
             {"Contents/AdvBattle/TargetPopupInfo", "Contents/AdvBattle/AttributePopupInto1",
              "Contents/AdvBattle/AttributePopupInto2", "Contents/AdvBattle/AttributePopupInto3",
              "Contents/AdvBattle/AttributeHighlight", "Contents/AdvBattle/TurnLineHighlight",
              "Contents/AdvBattle/TargetHighlight", "Contents/AdvBattle/AutoButton",
              "Contents/AdvBattle/SpeedUpButton", "Contents/ContentsOpen/ButtonHighlight/Buttons/Move/Label",
              "Contents/SkillUse/SKILL_USE_4/Skill1", "Contents/SkillUse/SKILL_USE_5",
              "Contents/SkillUse/SKILL_USE_7/Skill3", "Contents/SkillUse/SKILL_USE_8",
              "Contents/SkillUse/SKILL_USE_11/Skill2", "Contents/SkillUse/SKILL_USE_12",
              "Contents/SkillUse/BossExplain", "Contents/UnitTouch"})
            MakePath(node, p)->AddComponent<engine::UISprite>();
        // Hidden from the start, so that finding one active later proves that the tutorial showed
        // it.
        for (const char* p :
             {"Contents/AdvBattle/TargetPopupInfo", "Contents/AdvBattle/AttributePopupInto1",
              "Contents/AdvBattle/AttributePopupInto2", "Contents/AdvBattle/AttributePopupInto3",
              "Contents/AdvBattle/AttributeHighlight", "Contents/AdvBattle/TurnLineHighlight",
              "Contents/AdvBattle/TargetHighlight", "Contents/AdvBattle/AutoButton",
              "Contents/AdvBattle/SpeedUpButton"})
            engine::kit::Child(node, p)->SetActive(false);
        return node;
    }
    // Only the id is filled in; it selects the dialogue lines.
    static r_tutorial Row(int id) {
        r_tutorial row;
        row.tutorial_id = id;
        return row;
    }
    // Reads the object's own flag, not its parents', and gives false when the path does not exist.
    static bool Active(engine::GameObject* node, const char* path) {
        engine::GameObject* go = engine::kit::Child(node, path);
        return go && go->activeSelf();
    }
    static std::string Text(engine::GameObject* node) {
        return TextAt(node, "AnchorBottom/Character/Infomation/InfomationText/Label");
    }
    // The step after the tap lets the effects of the click take place before a test checks them.
    void Click(engine::GameObject* go) {
        engine::UICamera::Tap(go);
        Step();
    }
    // Lets the typing end, then taps the full-screen collider.
    void Next(engine::GameObject* node) {
        // Without this wait the tap would just complete the text and the line would not change.
        RunSeconds(1.0);
        Click(engine::kit::Child(node, "Collider"));
    }
    static int Tutorial2() { return UserDataManager::Ins()->userData->tutorial2; }
};

TEST_F(BattleTutorialsTest, TheAdvancedTutorialTellsItsFourteenLinesAndWritesEachStep) {
    engine::GameObject* node = MakeNode();
    // Adding the component already hides the node; Popup shows it again.
    auto* tutorial = node->AddComponent<AdvBattleTutorial>();
    ASSERT_FALSE(node->activeSelf()) << "hidden until it opens";
    // The name matters: an object called "Target" gets its highlight 50 above its position.
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition({300, 120, 0});
    tutorial->Popup(
        Row(891001), 1, nullptr, nullptr, [target] { return target->transform(); }, nullptr);
    ASSERT_TRUE(node->activeSelf());
    EXPECT_EQ(tutorial->shownLine, 1);
    EXPECT_EQ(Tutorial2(), 1);

    // (line shown after the click, tutorial2 written)
    const std::vector<std::pair<int, int>> expected = {{2, 2},   {3, 3},   {4, 4},  {5, 5},   {6, 6},
                                                       {7, 7},   {8, 8},   {9, 9},  {10, 10}, {11, 11},
                                                       {12, 12}, {13, 14}, {14, 14}};
    for (const auto& [line, step] : expected) {
        Next(node);
        // A second wait, because the click has just started typing the new line and the label is
        // compared with the full text.
        RunSeconds(1.0);
        EXPECT_EQ(tutorial->shownLine, line);
        EXPECT_EQ(Tutorial2(), step) << "line " << line;
        EXPECT_EQ(Text(node), "line " + std::to_string(line)) << "the whole line once typed";
        if (line == 3) {
            EXPECT_TRUE(Active(node, "Contents/AdvBattle/TargetHighlight"));
            // A target named "Target" is pointed at from 50 above.
            const engine::Vector3 above = target->transform()->position() + engine::Vector3{0, 50, 0};
            EXPECT_EQ(tutorial->goTargetHighlight->transform()->position(), above);
            EXPECT_EQ(tutorial->blackBG->alpha(), 0);
        }
        if (line == 4) {
            EXPECT_FALSE(Active(node, "Contents/AdvBattle/TargetHighlight"));
            EXPECT_TRUE(Active(node, "Contents/AdvBattle/TargetPopupInfo"));
            EXPECT_EQ(tutorial->blackBG->alpha(), 0.5f);
        }
        if (line == 7) {
            // The face is read from track 1 of the guide's animation.
            const engine::TrackEntry* face = tutorial->guideUnit->state()->GetCurrent(1);
            ASSERT_NE(face, nullptr);
            // Five letters are compared, so both "Smile" and "Smile_Idle" pass, whichever is
            // playing by now.
            EXPECT_EQ(face->Name().substr(0, 5), "Smile") << "line 7 keeps line 6's face";
            EXPECT_TRUE(Active(node, "Contents/AdvBattle/AttributePopupInto2"));
        }
        if (line == 13) {
            EXPECT_TRUE(Active(node, "Contents/AdvBattle/TurnLineHighlight"));
        }
    }
    Next(node);
    EXPECT_FALSE(node->activeSelf()) << "the end click hides the tutorial";
    EXPECT_EQ(tutorial->panel->alpha(), 0);
    EXPECT_EQ(tutorial->step, AdvBattleTutorialStep::MOVE_TO_CONTENTS);
    EXPECT_EQ(Tutorial2(), 14);
}

TEST_F(BattleTutorialsTest, TheAdvancedTutorialResumesAtItsStepAndATapWhileTypingOnlyCompletesTheLine) {
    engine::GameObject* node = MakeNode();
    auto* tutorial = node->AddComponent<AdvBattleTutorial>();
    tutorial->Popup(Row(891001), 7, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(tutorial->shownLine, 8) << "step 7 opens at line 8";
    ASSERT_TRUE(tutorial->isTyping());
    // No time has passed since the popup opened, so the text is still being typed when this tap
    // arrives.
    Click(engine::kit::Child(node, "Collider"));
    EXPECT_EQ(tutorial->shownLine, 8) << "the tap completed the text and did not advance";
    EXPECT_EQ(Text(node), "line 8");
    // This one waits for a second first, and so it moves on.
    Next(node);
    EXPECT_EQ(tutorial->shownLine, 9);

    // The second field's part: the auto button, then the speed button, then the end.
    engine::GameObject* second = MakeNode();
    auto* part2 = second->AddComponent<AdvBattleTutorial>();
    part2->Popup(Row(891001), 15, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(part2->shownLine, 15);
    EXPECT_TRUE(Active(second, "Contents/AdvBattle/AutoButton"));
    // The two buttons take turns: showing the speed highlight has to put the auto highlight away.
    Next(second);
    EXPECT_EQ(part2->shownLine, 16);
    EXPECT_FALSE(Active(second, "Contents/AdvBattle/AutoButton"));
    EXPECT_TRUE(Active(second, "Contents/AdvBattle/SpeedUpButton"));
    Next(second);
    EXPECT_FALSE(second->activeSelf());
}

TEST_F(BattleTutorialsTest, ThePurchaseTutorialsPopupsGoAwayWithTheirEndClick) {
    // make adds the popup type under test to a node; destroyed says whether its end click removes
    // the node or leaves it in place.
    struct Case {
        const char* name;
        std::function<TutorialPopupCtr*(engine::GameObject*)> make;
        bool destroyed;
    };
    const Case cases[] = {
        {"purchase phase 3",
         [](engine::GameObject* go) { return go->AddComponent<CharacterBuyTutorialCtr_Phase3>(); }, true},
        {"purchase phase 4",
         [](engine::GameObject* go) { return go->AddComponent<CharacterBuyTutorialCtr_Phase4>(); }, false},
        {"advanced phase 1",
         [](engine::GameObject* go) { return go->AddComponent<AdvBattleTutorial_Phase1>(); }, true},
        {"advanced phase 2",
         [](engine::GameObject* go) { return go->AddComponent<AdvBattleTutorial_Phase2>(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* node = MakeNode();
        TutorialPopupCtr* popup = c.make(node);
        int ended = 0;
        popup->Popup(Row(891002), 1, [&] { ++ended; });
        ASSERT_TRUE(popup->isOpen());
        // Called directly rather than through a tap, since these popups are tested just for how
        // they end.
        popup->OnClickEnd(nullptr);
        EXPECT_EQ(ended, 1) << "the end action runs once";
        EXPECT_FALSE(popup->isOpen());
        if (c.destroyed) {
            // Read before the next step, while the node can still be reached.
            EXPECT_EQ(popup->panel->alpha(), 0);
        }
        // The handle turns null when the node is destroyed, so it can be asked after the step,
        // when the plain pointer may no longer be used.
        engine::Ref<engine::GameObject> alive(node);
        Step();
        EXPECT_EQ(alive.get() == nullptr, c.destroyed);
    }
}

// Runs the tutorial's script without a battle scene: two heroes, two enemies and three buttons
// stand in, and the callbacks write down what the script asks for. A dialogue stays open until the
// test calls EndDialogue.
class SkillUseTutorialTest : public BattleTutorialsTest {
  protected:
    void SetUp() override {
        BattleTutorialsTest::SetUp();
        for (int i = 0; i < 2; ++i) {
            heroes.push_back(MakeUnit("Hero" + std::to_string(i), UnitSide::PLAYER));
            enemies.push_back(MakeUnit("Enemy" + std::to_string(i), UnitSide::NPC));
        }
        // Taps are recorded by unit name, so a test sees which unit a marker passed its tap to.
        for (BattleUnitCtr* u : heroes)
            u->tapHandler = [this, u] { taps.push_back(u->gameObject()->name()); };
        for (BattleUnitCtr* u : enemies)
            u->tapHandler = [this, u] { taps.push_back(u->gameObject()->name()); };
        for (int i = 0; i < 3; ++i)
            buttons.push_back(engine::GameObject::Create("Button" + std::to_string(i)));
        node = MakeNode();
        tutorial = node->AddComponent<SkillUseTutorial>();
        // The story's dialogues, which the scene hands the tutorial it opens.
        tutorial->dialogueOn = [this](int id, std::function<void()> onEnd) {
            dialogues.push_back(id);
            pending = std::move(onEnd);
        };
        tutorial->dialogueEnd = [this] { ++dialogueEnds; };
    }
    // Sets the saved step and opens the popup at the same step, as the two belong together. The
    // callbacks give it the buttons by index and the units by side, count presses of the third
    // slot and record the requests to raise or lower the boss panel.
    void Open(int step) {
        UserDataManager::Ins()->userData->tutorial2 = step;
        tutorial->Popup(
            Row(891000), step, [this](int i) { return buttons[static_cast<size_t>(i)]->transform(); },
            [this](UnitSide side) { return side == UnitSide::PLAYER ? heroes : enemies; },
            [this] { ++slot3; }, [] {}, [this](bool raise) { depth.push_back(raise); }, nullptr);
    }
    void EndDialogue() {
        // The callback is moved out and pending emptied before it runs, because it may open the
        // next dialogue at once, which stores a new callback. Emptying pending afterwards would
        // lose that one.
        auto end = std::move(pending);
        pending = nullptr;
        // Fails when no dialogue is open, so a test cannot end one that never started.
        ASSERT_TRUE(end);
        end();
        Step();
    }
    // Returns the direct children of a layer, in order.
    std::vector<engine::GameObject*> Markers(const char* layer) {
        std::vector<engine::GameObject*> found;
        engine::GameObject* l = engine::kit::Child(node, layer);
        for (int i = 0; i < l->transform()->childCount(); ++i)
            found.push_back(l->transform()->GetChild(i)->gameObject());
        return found;
    }

    engine::GameObject* node = nullptr;
    SkillUseTutorial* tutorial = nullptr;
    std::vector<BattleUnitCtr*> heroes, enemies;
    std::vector<engine::GameObject*> buttons;
    std::vector<int> dialogues;
    std::vector<std::string> taps;
    // True for a request to raise the panel, false for putting it back, in the order they came.
    std::vector<bool> depth;
    // The end of the dialogue now open; empty when none is waiting.
    BattleSceneServices::Done pending;
    int dialogueEnds = 0;
    int slot3 = 0;
};

TEST_F(SkillUseTutorialTest, StepOneTalksThenPointsAtTheSecondEnemyWhoseTapClosesThePopup) {
    Open(1);
    EXPECT_EQ(dialogues, std::vector<int>{41910104}) << "step 1 starts at the dialogue, not at row 2";
    EXPECT_TRUE(tutorial->isNotVoice);
    // Ending the dialogue goes straight from step 1 to step 5, with no tap in between.
    EndDialogue();
    EXPECT_EQ(dialogueEnds, 1);
    EXPECT_EQ(Tutorial2(), 5);
    EXPECT_TRUE(Active(node, "Contents/SkillUse/SKILL_USE_5"));
    // This highlight stands 130 above the enemy it points at.
    const engine::Vector3 above = enemies[1]->transform()->position() + engine::Vector3{0, 130, 0};
    EXPECT_EQ(tutorial->goSkillUse5->transform()->position(), above);
    EXPECT_FALSE(Active(node, "Collider")) << "taps elsewhere are blocked";
    // The marker is what gets tapped, but the tap arrives at the second enemy's own handler and
    // closes the popup.
    Click(tutorial->goSkillUse5);
    EXPECT_EQ(taps, std::vector<std::string>{"Enemy1"});
    EXPECT_FALSE(tutorial->isOpen());
}

// A marker's wait given up (the unit chose on auto): the marker goes, the enemies take taps again, and
// the script opens at the step it saved.
TEST_F(SkillUseTutorialTest, AWaitGivenUpPutsTheMarkerAwayAndTheScriptGoesOnFromItsStep) {
    // The colliders are added here because this test watches them being switched off and on.
    for (BattleUnitCtr* u : enemies)
        u->gameObject()->AddComponent<engine::BoxCollider>();
    Open(1);
    EXPECT_FALSE(tutorial->WaitsForATap()) << "the dialogue plays";
    EndDialogue();
    ASSERT_TRUE(tutorial->WaitsForATap());
    // While the marker waits, a tap must not reach an enemy directly.
    for (BattleUnitCtr* u : enemies)
        EXPECT_FALSE(u->gameObject()->GetComponent<engine::BoxCollider>()->enabled());
    // Gives up the wait without running a tap handler, so taps stays empty while the colliders
    // come back.
    tutorial->EndWithoutTheTap();
    EXPECT_FALSE(tutorial->isOpen());
    EXPECT_FALSE(tutorial->WaitsForATap());
    EXPECT_FALSE(Active(node, "Contents/SkillUse/SKILL_USE_5"));
    for (BattleUnitCtr* u : enemies)
        EXPECT_TRUE(u->gameObject()->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_TRUE(taps.empty()) << "nobody was tapped";
    // The saved step is still 5, so the next opening plays that step's dialogue and saves 6.
    Open(Tutorial2());
    EXPECT_EQ(dialogues.back(), 41910105);
    EXPECT_EQ(Tutorial2(), 6);
}

TEST_F(SkillUseTutorialTest, StepFiveChoosesTheThirdSlotAndMarksEveryEnemy) {
    Open(5);
    EXPECT_EQ(dialogues, std::vector<int>{41910105});
    // The step is saved as 6 as soon as the dialogue opens and as 7 when it ends.
    EXPECT_EQ(Tutorial2(), 6);
    EndDialogue();
    EXPECT_FALSE(tutorial->isNotVoice);
    EXPECT_EQ(Tutorial2(), 7);
    EXPECT_TRUE(Active(node, "Contents/SkillUse/SKILL_USE_7"));
    // One tap does three things: it presses the third slot, saves step 8 and opens the next
    // dialogue.
    Click(tutorial->goSkillUse7Skill3);
    EXPECT_EQ(slot3, 1);
    EXPECT_EQ(Tutorial2(), 8);
    EXPECT_EQ(dialogues.back(), 41910106);
    // Asking the script to go on must change nothing here, so the count of dialogues stays at two.
    tutorial->Advance(nullptr);
    EXPECT_EQ(dialogues.size(), 2u) << "step 8 waits for the next opening";
    EndDialogue();
    std::vector<engine::GameObject*> markers = Markers("Contents/SkillUse/SKILL_USE_8");
    // One marker for each enemy, placed at the enemy's own position and not 130 above it as in
    // step 5.
    ASSERT_EQ(markers.size(), enemies.size());
    EXPECT_EQ(markers[0]->transform()->position(), enemies[0]->transform()->position());
    Click(markers[0]);
    EXPECT_EQ(taps, std::vector<std::string>{"Enemy0"});
    EXPECT_FALSE(tutorial->isOpen());
}

TEST_F(SkillUseTutorialTest, TheThirdWaveExplainsTheBossPanelAboveTheDimAndPutsItBack) {
    Open(12);
    EXPECT_EQ(dialogues, std::vector<int>{41910108});
    EXPECT_TRUE(tutorial->isNotVoice);
    // The end of the first dialogue opens the second at once, so pending is already filled again
    // when this returns.
    EndDialogue();
    EXPECT_EQ(dialogues.back(), 41910109);
    EXPECT_EQ(Tutorial2(), 14);
    // The panel is raised for the second dialogue, not for the first.
    EXPECT_EQ(depth, std::vector<bool>{true});
    EXPECT_TRUE(Active(node, "Contents/SkillUse/BossExplain"));
    EndDialogue();
    // Exactly one raise and one return, so the panel is back in its place when the popup closes.
    EXPECT_EQ(depth, (std::vector<bool>{true, false}));
    EXPECT_FALSE(tutorial->isOpen());
}

}  // namespace
