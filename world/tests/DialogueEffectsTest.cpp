// The screen effects of dialogue lines: which effect objects stay after a line, the barrier taken
// down child by child, the narration's timing, and an id outside the table.
#include <gtest/gtest.h>

#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/ScreenKit.h"
#include "world/tests/DialogueFixture.h"

namespace {

class DialogueEffectsTest : public dialogue_test::DialogueFixture {
  protected:
    r_dialogue EffectLine(int id, int order, int fx1, int fx2 = 0, std::string content = "") {
        r_dialogue row = Line(id, order, std::move(content));
        row.effect_id1 = fx1;
        row.effect_id2 = fx2;
        return row;
    }
    bool Shown(const char* effect) {
        engine::GameObject* go = PanelPart(std::string("Effect/") + effect);
        return go && go->activeSelf();
    }
};

TEST_F(DialogueEffectsTest, ABarrierStaysWhileTheNextLineHasOneAndComesDownChildByChild) {
    engine::PlayerPrefs::SetInt("AutoDialogue", 1);
    Script({EffectLine(200, 1, 460013, 0, "막아!"), EffectLine(200, 2, 460013, 460014, "깨졌다"),
            EffectLine(200, 3, 0, 0, "끝")});
    Play(200);
    ASSERT_TRUE(RunUntil(
        [&] { return dm_->currentRow.order_number == 1 && dm_->lineState == DialogueLineState::WAIT; }));
    EXPECT_TRUE(Shown("Barrier"));
    engine::GameObject* barrier = PanelPart("Effect/Barrier");
    ASSERT_EQ(barrier->transform()->childCount(), 3);
    auto shownChildren = [&] {
        int n = 0;
        for (int i = 0; i < 3; ++i)
            n += barrier->transform()->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(RunUntil([&] { return dm_->currentRow.order_number == 2; }));
    EXPECT_TRUE(barrier->activeSelf()) << "the next line has a barrier too";
    ASSERT_TRUE(RunUntil([&] { return shownChildren() == 2; }, 1)) << "the last child goes first";
    EXPECT_TRUE(barrier->transform()->GetChild(0)->gameObject()->activeSelf());
    RunSeconds(0.06);
    EXPECT_EQ(shownChildren(), 1);
    ASSERT_TRUE(RunUntil([&] { return !barrier->activeSelf(); }, 1));
    EXPECT_EQ(shownChildren(), 3) << "put back for the next time";
}

TEST_F(DialogueEffectsTest, OnlyTheLastNamedEffectObjectIsHiddenAtTheEndOfALine) {
    engine::PlayerPrefs::SetInt("AutoDialogue", 1);
    Script({EffectLine(201, 1, 460005, 460016, "둘 다"), EffectLine(201, 2, 0, 0, "다음")});
    Play(201);
    ASSERT_TRUE(RunUntil(
        [&] { return dm_->currentRow.order_number == 1 && dm_->lineState == DialogueLineState::WAIT; }));
    EXPECT_TRUE(Shown("Happy"));
    EXPECT_TRUE(Shown("Warning"));
    ASSERT_TRUE(RunUntil([&] { return dm_->currentRow.order_number == 2; }));
    EXPECT_TRUE(Shown("Happy")) << "the first object is not the current effect";
    EXPECT_FALSE(Shown("Warning"));
}

TEST_F(DialogueEffectsTest, NarrationHoldsItsTextForItsSoundThenEndsTheLine) {
    Script({EffectLine(202, 1, 460008, 0, "오래전\\n바다는"), EffectLine(202, 2, 0, 0, "")});
    Play(202);
    Step();
    auto* narration = engine::kit::Widget<engine::UILabel>(dm_->PF_Dialogue.get(), "Label");
    EXPECT_EQ(narration->text(), "오래전\n바다는");
    EXPECT_FALSE(PanelPart("MessageBox")->activeSelf()) << "the message box makes way for the narration";
    const double start = engine::Time::timeAsDouble();
    ASSERT_TRUE(RunUntil([&] { return dm_->currentRow.order_number == 2; }, 10)) << "no tap needed";
    // Fade in 1 s, held 2 s without a sound, fade out 1 s.
    EXPECT_NEAR(engine::Time::timeAsDouble() - start, 4.0, 0.2);
    EXPECT_FALSE(Shown("Text")) << "the next line is no narration";
    EXPECT_FALSE(PanelPart("MessageBox")->activeSelf()) << "the message box waits for a scene change";
}

TEST_F(DialogueEffectsTest, SkipDuringNarrationEndsTheScript) {
    Script({EffectLine(203, 1, 460008, 0, "긴 이야기"), EffectLine(203, 2, 0, 0, "보이지 않음")});
    Play(203);
    RunSeconds(1.5);
    dm_->Click_SkipButton(nullptr);
    ASSERT_TRUE(RunUntil([&] { return ended_ == 1; }, 1));
    EXPECT_EQ(dm_->currentRow.order_number, 1);
    EXPECT_FALSE(Shown("Text"));
}

TEST_F(DialogueEffectsTest, AnIdOutsideTheTableCostsTwoFramesAndChangesNothing) {
    Script({EffectLine(204, 1, 460017, 0, "글")});
    Play(204);
    // The background, the title fade and the first effect slot: the line reaches its second effect
    // slot two frames later.
    const int start = engine::Time::frameCount();
    ASSERT_TRUE(RunUntil([&] { return dm_->lineState == DialogueLineState::WRITING_CONTENT; }, 2));
    const int frames = engine::Time::frameCount() - start;
    EXPECT_LE(frames, 6) << "two frames a slot and one for the figures";
    EXPECT_FALSE(dm_->currentEffect);
}

}  // namespace
