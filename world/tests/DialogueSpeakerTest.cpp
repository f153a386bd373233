// How a speaker slot reads its block of a dialogue line, and the tables of animations, colours and
// drawing orders.
#include <gtest/gtest.h>

#include "data/master/WorldRecords.h"
#include "world/dialogue/DialogueSpeaker.h"

namespace {

TEST(SpeakerDecode, EachSlotReadsItsOwnBlock) {
    r_dialogue row;
    // The last two digits are the expression and the rest is the figure: 11101005 gives figure
    // 111010 and expression 5, and 11106500 below gives figure 111065 and expression 0.
    row.character1_id = 11101005;
    row.character1_state = 1;
    row.character1_emotion_id = 104;  // only the remainder by 100 counts
    row.character1_effect_id = 461001;
    row.character1_effect_sound = 922031;
    row.character2_id = 11106500;
    row.character2_reverse = 1;
    row.character2_emotion_reverse = 1;
    row.character3_id = 99;  // a figure id of 0: the slot is empty on this line
    row.character3_state = 2;

    const dialogue::SpeakerBlock first = dialogue::DecodeSpeaker(row, 0);
    EXPECT_EQ(first.figureId, 111010);
    EXPECT_EQ(first.expression, 5);
    EXPECT_EQ(first.state, 1);
    EXPECT_EQ(first.emotion, 4);
    EXPECT_EQ(first.effectId, 461001);
    EXPECT_EQ(first.effectSound, 922031);

    const dialogue::SpeakerBlock second = dialogue::DecodeSpeaker(row, 1);
    EXPECT_EQ(second.figureId, 111065);
    EXPECT_EQ(second.expression, 0);
    EXPECT_EQ(second.reverse, 1);
    EXPECT_EQ(second.emotionReverse, 1);
    // The second block sets no effect, so a 0 here shows that the first slot's 461001 did not leak
    // into it.
    EXPECT_EQ(second.effectId, 0);

    // An empty slot is not blanked by the decoding: its expression and state still come through.
    // Whoever uses a block has to look at figureId first.
    const dialogue::SpeakerBlock third = dialogue::DecodeSpeaker(row, 2);
    EXPECT_EQ(third.figureId, 0);
    EXPECT_EQ(third.expression, 99);
    EXPECT_EQ(third.state, 2);
}

TEST(SpeakerDecode, ExpressionsAndEmotionsByTable) {
    struct Expression {
        int expression;
        const char* talk;
        const char* idle;
    };
    // Expressions without clips of their own fall back to Talk: 0, 1 and 16 do so, and so does 99,
    // which is outside the range.
    for (const Expression& e : {Expression{2, "Happy", "Happy_Idle"}, Expression{9, "Shock", "Shock_Idle"},
                                Expression{15, "Cry", "Cry_Idle"}, Expression{0, "Talk", "Talk_Idle"},
                                Expression{1, "Talk", "Talk_Idle"}, Expression{16, "Talk", "Talk_Idle"},
                                Expression{99, "Talk", "Talk_Idle"}}) {
        SCOPED_TRACE(e.expression);
        const dialogue::ExpressionClips clips = dialogue::ExpressionAnimations(e.expression);
        EXPECT_EQ(clips.talk, e.talk);
        EXPECT_EQ(clips.idle, e.idle);
        // The std::string makes this a comparison of text; two const char pointers would be
        // compared by address.
        EXPECT_EQ(clips.isDefault, e.talk == std::string("Talk"));
    }
    struct Emotion {
        int emotion;
        const char* first;
        const char* second;  // nullptr: no mark
    };
    // Marks exist for 1 to 17, and 0, 18 and 99 probe both sides of that range. An empty second
    // name means that the mark has one clip only, which differs from having no mark.
    for (const Emotion& e :
         {Emotion{1, "Exclamation", ""}, Emotion{4, "Note", "Note_2"}, Emotion{9, "heart", ""},
          Emotion{17, "zzz", "zzz_2"}, Emotion{0, nullptr, nullptr}, Emotion{18, nullptr, nullptr},
          Emotion{99, nullptr, nullptr}}) {
        SCOPED_TRACE(e.emotion);
        const auto clips = dialogue::EmotionAnimations(e.emotion);
        // Fatal on purpose: if a mark came back where none is expected, the lines below would
        // compare its names with null pointers.
        ASSERT_EQ(clips.has_value(), e.first != nullptr);
        if (!clips)
            continue;
        EXPECT_EQ(clips->first, e.first);
        EXPECT_EQ(clips->second, e.second);
    }
}

TEST(SpeakerDecode, ColourAndDrawingOrderFollowTheState) {
    // A speaker in state 0 is dimmed to 0.3, while states 1 and 2 keep the full colour.
    EXPECT_FLOAT_EQ(dialogue::SpeakerColor(0).r, 0.3f);
    EXPECT_FLOAT_EQ(dialogue::SpeakerColor(1).r, 1.0f);
    EXPECT_FLOAT_EQ(dialogue::SpeakerColor(2).g, 1.0f);
    // State 1 is drawn in front with 7, then state 2 with 6, then state 0 with 5. The front
    // dialogue's id overrides this and gives 375 whatever the state.
    EXPECT_EQ(dialogue::SpeakerSortingOrder(41000001, 0), 5);
    EXPECT_EQ(dialogue::SpeakerSortingOrder(41000001, 1), 7);
    EXPECT_EQ(dialogue::SpeakerSortingOrder(41000001, 2), 6);
    for (int state : {0, 1, 2})
        EXPECT_EQ(dialogue::SpeakerSortingOrder(dialogue::kFrontDialogueId, state), 375);
}

}  // namespace
