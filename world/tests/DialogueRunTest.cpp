// The dialogue engine's run of a script: the line state machine with taps, the typewriter, auto
// mode with and without a voice, the hands-free scripts, skip, and the title card.
#include <gtest/gtest.h>

#include <vector>

#include "engine/media/Camera.h"
#include "engine/media/VideoPlayer.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "world/dialogue/DialogueCharacterCtr.h"
#include "world/tests/DialogueFixture.h"

namespace {

using dialogue_test::DialogueFixture;
using State = DialogueLineState;

class DialogueRunTest : public DialogueFixture {};

TEST_F(DialogueRunTest, TapsMoveALineThroughItsStates) {
    Script({Line(100, 1, "첫째\\n줄"), Line(100, 2, "")});
    Play(100);
    ASSERT_GT(TimeWhen([&] { return dm_->lineState == State::WRITING_CONTENT; }), 0);
    EXPECT_NE(Content(), "첫째\n줄") << "typing has only begun";

    Tap();  // while typing: the whole text at once, with its line break
    RunSeconds(0.1);
    EXPECT_EQ(dm_->lineState, State::WAIT);
    EXPECT_EQ(Content(), "첫째\n줄");
    EXPECT_TRUE(PanelPart("MessageBox/NextLabel")->activeSelf());
    RunSeconds(5);
    EXPECT_EQ(dm_->currentRow.order_number, 1) << "a complete line waits for a tap";

    Tap();  // the complete line ends; the next, empty, line needs no tap
    ASSERT_GT(TimeWhen([&] { return ended_ == 1; }, 5), 0);
    EXPECT_EQ(dm_->currentRow.order_number, 2);
    EXPECT_TRUE(dm_->PF_Dialogue->activeSelf()) << "the caller hides the panel";
    dm_->DialogueEnd();
    EXPECT_FALSE(dm_->PF_Dialogue->activeSelf());
}

TEST_F(DialogueRunTest, TheTypewriterShowsOneUnitPerStep) {
    Script({Line(101, 1, "가[ff0000]나\\n다")});
    Play(101);
    std::vector<std::string> shown;
    RunUntil([&] {
        if (shown.empty() || shown.back() != Content())
            shown.push_back(Content());
        return dm_->lineState == State::WAIT;
    });
    // The colour code and the line-break marker each arrive whole, in one step.
    const std::vector<std::string> expected = {
        "", "가", "가[ff0000]", "가[ff0000]나", "가[ff0000]나\n", "가[ff0000]나\n다"};
    EXPECT_EQ(shown, expected);
}

TEST_F(DialogueRunTest, TapsThatDoNothing) {
    struct Case {
        const char* name;
        int type;     // 1: a title card first
        State tapIn;  // the state the tap is made in
    };
    for (const Case& c : {Case{"while the title card shows", 1, State::NONE},
                          Case{"while a line's effects and figures play", 0, State::NONE},
                          Case{"after a skip", 0, State::SKIP}}) {
        SCOPED_TRACE(c.name);
        master_->data_r_dialogue.clear();
        r_dialogue line = Line(102, 1, "글", c.type);
        line.title = "제목";
        line.effect_id1 = 460005;  // a screen effect: the line stays in NONE for a few frames
        Script({line});
        Play(102);
        Step();
        if (c.tapIn == State::SKIP)
            dm_->Click_SkipButton(nullptr);
        ASSERT_EQ(dm_->lineState, c.tapIn);
        Tap();
        EXPECT_EQ(dm_->lineState, c.tapIn);
        RunUntil([&] { return ended_ == 1; }, 10);
        if (c.tapIn == State::SKIP) {
            EXPECT_EQ(ended_, 1);
        }
        Tap();
        dm_->Click_SkipButton(nullptr);
        RunUntil([&] { return ended_ == 1; }, 10);
        Step(20);
    }
}

TEST_F(DialogueRunTest, AutoModeEndsALineASecondAfterItsTextOrItsVoice) {
    struct Case {
        const char* name;
        bool autoOn;
        double voiceSeconds;  // a voice that plays from the moment the text is complete
        double endsAfter;     // seconds after the text is complete; < 0: waits for a tap
    };
    const Case cases[] = {
        {"auto off waits for a tap", false, 0, -1},
        {"auto on, no voice", true, 0, 1.0},
        {"auto on, a voice of two seconds", true, 2.0, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        master_->data_r_dialogue.clear();
        Script({Line(103, 1, "목소리")});
        engine::PlayerPrefs::SetInt("AutoDialogue", c.autoOn ? 1 : 0);
        Play(103);
        const double complete = TimeWhen([&] { return dm_->lineState == State::WAIT; });
        ASSERT_GT(complete, 0);
        engine::GameObject* voice = nullptr;
        if (c.voiceSeconds > 0)
            voice = engine::GameObject::Create("voice", SoundManager::Instance()->goVoice()->transform());
        if (voice) {
            RunSeconds(c.voiceSeconds);
            voice->transform()->SetParent(nullptr);
            engine::Object::Destroy(voice);
        }
        const double ended = TimeWhen([&] { return ended_ == 1; }, 6);
        if (c.endsAfter < 0) {
            EXPECT_LT(ended, 0);
            Tap();
            EXPECT_GT(TimeWhen([&] { return ended_ == 1; }, 2), 0);
        } else {
            ASSERT_GT(ended, 0);
            EXPECT_NEAR(ended - complete, c.endsAfter, 0.1);
        }
        Step(20);
    }
}

TEST_F(DialogueRunTest, SwitchingAutoOnEndsAWaitingLineAndOffLeavesItWaiting) {
    Script({Line(104, 1, "하나"), Line(104, 2, "둘")});
    Play(104);
    ASSERT_GT(TimeWhen([&] { return dm_->lineState == State::WAIT; }), 0);
    dm_->Click_AutoButton(nullptr);  // on: the waiting line ends at once
    EXPECT_EQ(engine::PlayerPrefs::GetInt("AutoDialogue", 0), 1);
    ASSERT_GT(TimeWhen([&] { return dm_->currentRow.order_number == 2 && dm_->lineState == State::WAIT; }),
              0);
    dm_->Click_AutoButton(nullptr);  // off before the second's auto second has passed
    EXPECT_EQ(engine::PlayerPrefs::GetInt("AutoDialogue", 1), 0);
    RunSeconds(3);
    EXPECT_EQ(ended_, 0) << "the line waits for a tap again";
    Tap();
    EXPECT_GT(TimeWhen([&] { return ended_ == 1; }, 2), 0);
}

TEST_F(DialogueRunTest, AHandsFreeScriptSwitchesAutoOnAndItStaysOnForTheNextScript) {
    // Either hands-free line type makes the script run by itself, and stores auto mode on.
    for (int handsFree : {8, 9}) {
        SCOPED_TRACE(handsFree);
        engine::PlayerPrefs::SetInt("AutoDialogue", 0);
        master_->data_r_dialogue.clear();
        Script({Line(105, 1, "스스로", 0), Line(105, 2, "흘러간다", handsFree)});
        Play(105);
        Step();
        EXPECT_FALSE(PanelPart("Next_Button")->activeSelf());
        EXPECT_FALSE(PanelPart("Button_Panel/Button_Root/Skip_Button")->activeSelf());
        ASSERT_GT(TimeWhen([&] { return dm_->lineState == State::WRITING_CONTENT; }), 0);
        EXPECT_TRUE(PanelPart("Button_Panel/Button_Root/Skip_Button")->activeSelf())
            << "Skip and Auto come back once the first line's effects are done";
        EXPECT_GT(TimeWhen([&] { return ended_ == 1; }, 10), 0) << "no tap needed";
        EXPECT_EQ(engine::PlayerPrefs::GetInt("AutoDialogue", -1), 1);
        RunSeconds(0.5);
    }

    // The next, ordinary, script plays on auto as well, its mark shown from its start.
    master_->data_r_dialogue.clear();
    Script({Line(106, 1, "보통")});
    Play(106);
    Step();
    EXPECT_TRUE(PanelPart("Button_Panel/Button_Root/Auto_Button")
                    ->transform()
                    ->GetChild(0)
                    ->gameObject()
                    ->activeSelf());
    EXPECT_GT(TimeWhen([&] { return ended_ == 1; }, 10), 0) << "no tap needed";

    // Switched off by the player, auto stays off for the script after.
    master_->data_r_dialogue.clear();
    Script({Line(108, 1, "끄기"), Line(112, 1, "다음")});
    Play(108);
    ASSERT_GT(TimeWhen([&] { return dm_->lineState == State::WRITING_CONTENT; }), 0);
    dm_->Click_AutoButton(PanelPart("Button_Panel/Button_Root/Auto_Button"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("AutoDialogue", -1), 0);
    ASSERT_GT(TimeWhen([&] { return dm_->lineState == State::WAIT; }), 0);
    Tap();
    ASSERT_GT(TimeWhen([&] { return ended_ == 1; }, 5), 0);
    RunSeconds(0.5);
    Play(112);
    ASSERT_GT(TimeWhen([&] { return dm_->lineState == State::WAIT; }), 0);
    RunSeconds(3);
    EXPECT_EQ(ended_, 0) << "it waits for a tap";
}

TEST_F(DialogueRunTest, AScriptsAutoMarkShowsItsOwnModeBeforeItsFirstLine) {
    engine::PlayerPrefs::SetInt("AutoDialogue", 1);
    // The next script opens with a title card, which stands before its first line.
    r_dialogue titled = Line(114, 1, "수동", 1);
    titled.title = "제목";
    Script({Line(113, 1, "자동"), titled});
    Play(113);
    ASSERT_GT(TimeWhen([&] { return ended_ == 1; }, 10), 0);
    engine::GameObject* mark =
        PanelPart("Button_Panel/Button_Root/Auto_Button")->transform()->GetChild(0)->gameObject();
    ASSERT_TRUE(mark->activeSelf()) << "the last script ran on auto";
    RunSeconds(0.5);
    // The stored choice is off by the time the next script starts (the player's choice elsewhere).
    engine::PlayerPrefs::SetInt("AutoDialogue", 0);
    Play(114);
    Step(10);
    ASSERT_GT(PanelPart("TitlePanel")->GetComponent<engine::UIPanel>()->alpha(), 0.0f)
        << "the title card shows";
    EXPECT_FALSE(mark->activeSelf());
}

TEST_F(DialogueRunTest, SkipEndsTheScriptFromTheRunningStep) {
    struct Case {
        const char* name;
        State skipIn;
    };
    for (const Case& c : {Case{"while typing", State::WRITING_CONTENT}, Case{"while waiting", State::WAIT},
                          Case{"between lines", State::NONE}}) {
        SCOPED_TRACE(c.name);
        master_->data_r_dialogue.clear();
        r_dialogue first = Line(107, 1, "건너뛸 수 있는 긴 대사입니다");
        first.effect_id1 = 460013;  // a barrier, left up
        Script({first, Line(107, 2, "보이지 않는 줄")});
        Play(107);
        ASSERT_GT(TimeWhen([&] { return dm_->lineState == c.skipIn; }), 0);
        dm_->Click_SkipButton(nullptr);
        ASSERT_GT(TimeWhen([&] { return ended_ == 1; }, 2), 0);
        EXPECT_EQ(dm_->currentRow.order_number, 1) << "no later line plays";
        EXPECT_FALSE(dm_->currentEffect && dm_->currentEffect->activeSelf()) << "effect objects are hidden";
        Step(20);
    }
}

TEST_F(DialogueRunTest, TheControlsOfAnEndedScriptNeitherShowNorAct) {
    const char* controls[] = {"Button_Panel/Button_Root/Skip_Button", "Button_Panel/Button_Root/Auto_Button",
                              "Next_Button"};
    for (bool skipped : {false, true}) {
        SCOPED_TRACE(skipped ? "skipped" : "tapped to its end");
        engine::PlayerPrefs::SetInt("AutoDialogue", 0);
        master_->data_r_dialogue.clear();
        Script({Line(109, 1, "끝나는 대사")});
        Play(109);
        ASSERT_GT(TimeWhen([&] { return dm_->lineState == State::WAIT; }), 0);
        skipped ? dm_->Click_SkipButton(nullptr) : Tap();
        ASSERT_GT(TimeWhen([&] { return ended_ == 1; }, 2), 0);
        ASSERT_TRUE(dm_->PF_Dialogue->activeSelf()) << "the panel stays up for the caller";
        const State after = dm_->lineState;
        for (const char* path : controls) {
            SCOPED_TRACE(path);
            engine::GameObject* control = PanelPart(path);
            ASSERT_NE(control, nullptr);
            EXPECT_FALSE(control->activeSelf());
            // Even a press that reaches the handlers leaves the ended script and the setting alone.
            engine::EventDelegate::Execute(control->GetComponent<engine::UIButton>()->onClick, control);
            EXPECT_EQ(dm_->lineState, after);
            EXPECT_EQ(engine::PlayerPrefs::GetInt("AutoDialogue", -1), 0);
        }
        dm_->Click_SkipButton(nullptr);  // the back key
        EXPECT_EQ(dm_->lineState, after);
        Step(20);
    }

    // A script chained from the completion action gets its controls back and they act again.
    master_->data_r_dialogue.clear();
    Script({Line(110, 1, "첫 대사"), Line(111, 1, "이어지는 대사")});
    ended_ = 0;
    dm_->Play(110, [this] { dm_->Play(111, [this] { ++ended_; }); });
    ASSERT_GT(TimeWhen([&] { return dm_->lineState == State::WAIT; }), 0);
    Tap();
    ASSERT_GT(TimeWhen([&] { return dm_->currentRow.dialogue_id == 111 && dm_->lineState == State::WAIT; }),
              0);
    for (const char* path : controls)
        EXPECT_TRUE(PanelPart(path)->activeSelf()) << path;
    engine::GameObject* skip = PanelPart(controls[0]);
    engine::EventDelegate::Execute(skip->GetComponent<engine::UIButton>()->onClick, skip);
    EXPECT_GT(TimeWhen([&] { return ended_ == 1; }, 2), 0);
}

// Two scripts asked for at once used to play over each other, and the first one's completion was
// never called; the second now waits for the first to end, and a script the first one's completion
// chains goes before it.
TEST_F(DialogueRunTest, OneScriptPlaysAtATime) {
    Script({Line(120, 1, "첫 대본"), Line(121, 1, "둘째 대본"), Line(122, 1, "이어지는 대본")});
    std::vector<int> ended;
    dm_->Play(120, [&] {
        ended.push_back(120);
        dm_->Play(122, [&] { ended.push_back(122); });
    });
    dm_->Play(121, [&] { ended.push_back(121); });
    ASSERT_GT(TimeWhen([&] { return dm_->lineState == State::WAIT; }), 0);
    EXPECT_EQ(dm_->dialogueId, 120) << "the second waits";
    for (int script : {120, 122, 121}) {
        SCOPED_TRACE(script);
        ASSERT_GT(
            TimeWhen([&] { return dm_->currentRow.dialogue_id == script && dm_->lineState == State::WAIT; }),
            0);
        EXPECT_EQ(Content(), dm_->currentRow.dialogue_content);
        Tap();
        RunSeconds(0.5);
    }
    EXPECT_EQ(ended, (std::vector<int>{120, 122, 121}));
}

// A script whose routine was stopped holds nothing up.
TEST_F(DialogueRunTest, AStoppedScriptLetsTheNextOnePlay) {
    Script({Line(123, 1, "멈춘 대본"), Line(124, 1, "다음 대본")});
    engine::GameObject* owner = engine::GameObject::Create("Owner");
    auto* host = owner->AddComponent<engine::Component>();
    host->StartCoroutine(dm_->Dialogue_On(123, [] {}));
    ASSERT_GT(TimeWhen([&] { return dm_->lineState == State::WAIT; }), 0);
    engine::Object::Destroy(owner);
    Step(2);
    Play(124);
    EXPECT_GT(TimeWhen([&] { return dm_->currentRow.dialogue_id == 124 && dm_->lineState == State::WAIT; }),
              0);
}

TEST_F(DialogueRunTest, ATwoPartTitleCardShowsBeforeTheFirstLine) {
    r_dialogue first = Line(108, 1, "본문", 2);
    first.title = "프롤로그\\n깨어남";
    Script({first});
    Play(108);
    Step();
    auto* title = engine::kit::Widget<engine::UILabel>(dm_->PF_Dialogue.get(), "TitlePanel/Title/TitleLabel");
    auto* chapter =
        engine::kit::Widget<engine::UILabel>(dm_->PF_Dialogue.get(), "TitlePanel/Title/ChpterLabel");
    EXPECT_EQ(title->text(), "프롤로그");
    EXPECT_EQ(chapter->text(), "깨어남");
    RunSeconds(1.9);
    EXPECT_EQ(dm_->lineState, State::NONE) << "the card holds the lines for two seconds";
    ASSERT_GT(TimeWhen([&] { return dm_->lineState == State::WRITING_CONTENT; }, 2), 0);
    RunSeconds(0.3);
    auto* panel = engine::kit::Widget<engine::UIPanel>(dm_->PF_Dialogue.get(), "TitlePanel");
    EXPECT_FLOAT_EQ(panel->alpha(), 0.0f) << "the card fades out with the first line";
}

}  // namespace

namespace {

class DialogueBackgroundTest : public dialogue_test::DialogueFixture {};

TEST_F(DialogueBackgroundTest, BlackVideoAndPictureBackgroundsWithTheirCrossFades) {
    engine::PlayerPrefs::SetInt("AutoDialogue", 1);
    r_dialogue black = Line(400, 1, "어둠");
    black.background_id = 0;
    r_dialogue video = Line(400, 2, "영상");
    video.background_id = 999999;
    r_dialogue same = Line(400, 3, "같은 배경");
    same.background_id = 999999;
    r_dialogue picture = Line(400, 4, "그림");
    picture.background_id = 611004;
    Script({black, video, same, picture});
    engine::GameObject* topGui = engine::GameObject::Create("TopGuiCamera");
    auto* topCamera = topGui->AddComponent<engine::Camera>();
    SceneManager::Ins()->CAMERA_TOP_GUI = topGui;
    Play(400);
    auto* back = engine::kit::Widget<engine::UISprite>(dm_->PF_Dialogue.get(), "Back_Spr");
    auto* blackCover = engine::kit::Widget<engine::UISprite>(dm_->PF_Dialogue.get(), "BlackSprite");
    auto* dim = engine::kit::Widget<engine::UISprite>(dm_->PF_Dialogue.get(), "Black_Spr");
    auto* front = engine::kit::Widget<engine::UITexture>(dm_->PF_Dialogue.get(), "Front_Spr");
    auto* player = engine::kit::Widget<engine::VideoPlayer>(dm_->PF_Dialogue.get(), "Video");
    ASSERT_TRUE(RunUntil([&] { return dm_->lineState == DialogueLineState::WRITING_CONTENT; }));
    EXPECT_EQ(back->spriteName(), blackCover->spriteName()) << "background 0 is the black cover's sprite";
    EXPECT_EQ(dim->spriteName(), "blackAlpha_1");

    EXPECT_FLOAT_EQ(front->alpha(), 0.0f) << "the first background shows without the cover";
    ASSERT_TRUE(RunUntil([&] {
        return dm_->currentRow.order_number == 2 && dm_->lineState == DialogueLineState::WRITING_CONTENT;
    }));
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->targetCamera(), topCamera) << "the video is drawn for the top GUI camera";
    EXPECT_EQ(dim->spriteName(), "blackAlpha_21");

    ASSERT_TRUE(RunUntil([&] { return dm_->currentRow.order_number == 3; }));
    Step(3);
    EXPECT_FLOAT_EQ(front->alpha(), 0.0f) << "the same background does not fade";
    ASSERT_TRUE(RunUntil([&] { return dm_->currentRow.order_number == 4; }));
    const double fadeStart = engine::Time::timeAsDouble();
    ASSERT_TRUE(RunUntil([&] { return front->alpha() > 0.5f; }, 1));
    ASSERT_TRUE(RunUntil([&] { return dm_->lineState == DialogueLineState::WRITING_CONTENT; }));
    EXPECT_NEAR(engine::Time::timeAsDouble() - fadeStart, 0.4, 0.1)
        << "a change of picture cross-fades in and out";
    ASSERT_TRUE(RunUntil([&] { return ended_ == 1; }, 20));
    EXPECT_FALSE(player->isPlaying()) << "the video stops with the script";
    EXPECT_EQ(back->spriteName(), "611004");
}

}  // namespace
