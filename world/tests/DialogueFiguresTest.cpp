// The speaker slots with a real portrait: loading, the talk and idle animations of an expression,
// the emotion marks, the listening colour, and emptying a slot.
#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/ScreenKit.h"
#include "world/dialogue/DialogueCharacterCtr.h"
#include "world/tests/DialogueFixture.h"

namespace {

class DialogueFiguresTest : public dialogue_test::DialogueFixture {
  protected:
    void SetUp() override {
        DialogueFixture::SetUp();
        PrefabManager::Ins()->PrologueLoad();  // the built-in portraits
    }
    engine::SkeletonAnimation* Figure(int slot) {
        return engine::kit::Widget<engine::SkeletonAnimation>(
            PanelPart("Character" + std::to_string(slot + 1)), "Spine/SkeletonAnimation");
    }
    engine::SkeletonAnimation* Mark(int slot) {
        return engine::kit::Widget<engine::SkeletonAnimation>(
            PanelPart("Character" + std::to_string(slot + 1)), "Spine/SkeletonAnimation/Effect");
    }
};

TEST_F(DialogueFiguresTest, ASpeakerTalksInItsExpressionAndFallsIdleWhenTheTextIsComplete) {
    r_dialogue first = Line(300, 1, "화났어!");
    first.character1_id = 11101005;  // figure 111010, expression 5 ("Angry")
    first.character1_state = 1;
    first.character1_emotion_id = 104;  // the two-part mark 4
    first.character1_emotion_reverse = 1;
    first.character2_id = 11106500;  // a listener
    first.character2_state = 0;
    r_dialogue second = Line(300, 2, "미안.");
    second.character1_id = 11101002;  // the same figure, another expression, now listening
    second.character1_state = 0;
    Script({first, second});
    Play(300);
    ASSERT_TRUE(RunUntil([&] { return dm_->lineState == DialogueLineState::WRITING_CONTENT; }));
    engine::SkeletonAnimation* speaker = Figure(0);
    EXPECT_EQ(speaker->AnimationName(), "Angry");
    EXPECT_EQ(speaker->sortingOrder, 7);
    EXPECT_FLOAT_EQ(speaker->alpha(), 1.0f);
    EXPECT_EQ(Mark(0)->AnimationName(), "Note");
    EXPECT_FLOAT_EQ(Figure(1)->color().r, 0.3f) << "a listener is dimmed";
    EXPECT_EQ(Figure(1)->sortingOrder, 5);

    ASSERT_TRUE(RunUntil([&] { return dm_->lineState == DialogueLineState::WAIT; }));
    EXPECT_EQ(speaker->AnimationName(), "Angry_Idle");
    RunSeconds(1.0);
    EXPECT_EQ(Mark(0)->AnimationName(), "Note_2") << "the second part loops after the first";

    Tap();
    ASSERT_TRUE(RunUntil(
        [&] { return dm_->currentRow.order_number == 2 && dm_->lineState == DialogueLineState::WAIT; }));
    EXPECT_EQ(Figure(0)->AnimationName(), "Angry_Idle") << "the same figure is neither reloaded nor re-posed";
    EXPECT_FLOAT_EQ(Figure(0)->color().r, 0.3f);
    EXPECT_FLOAT_EQ(Figure(1)->alpha(), 0.0f) << "an empty block fades the listener out";

    Tap();
    ASSERT_TRUE(RunUntil([&] { return ended_ == 1; }, 2));
    EXPECT_EQ(dm_->Slot(0)->shownFigureId, 0) << "the end of the script empties the slots";
}

TEST_F(DialogueFiguresTest, AFigureThatLeftStaysInvisibleOnTheSameIdWithoutAnEntrance) {
    r_dialogue enter = Line(301, 1, "왔어");
    enter.character1_id = 11101001;
    enter.character1_state = 1;
    enter.character1_effect_id = 461001;
    r_dialogue leave = Line(301, 2, "갈게");
    leave.character1_id = 11101001;
    leave.character1_state = 1;
    leave.character1_effect_id = 461002;
    r_dialogue after = Line(301, 3, "...");
    after.character1_id = 11101001;
    after.character1_state = 1;
    Script({enter, leave, after});
    engine::PlayerPrefs::SetInt("AutoDialogue", 1);
    Play(301);
    ASSERT_TRUE(RunUntil(
        [&] { return dm_->currentRow.order_number == 1 && dm_->lineState == DialogueLineState::WAIT; }));
    EXPECT_FLOAT_EQ(Figure(0)->alpha(), 1.0f);
    ASSERT_TRUE(RunUntil(
        [&] { return dm_->currentRow.order_number == 3 && dm_->lineState == DialogueLineState::WAIT; }));
    EXPECT_FLOAT_EQ(Figure(0)->alpha(), 0.0f);
    EXPECT_EQ(dm_->Slot(0)->shownFigureId, 111010);
}

}  // namespace
