// A chat row's bubble around its message: short texts keep the bubble's own width, longer ones widen
// it, the longest wrap at the wrap width and grow downwards, and a reused row fits its new text as a
// fresh one would.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "social/chat/PF_ChatCtr.h"

namespace {

class ChatBubbleTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* bubbleObject = engine::GameObject::Create("ChatBackSprite");
        bubble = bubbleObject->AddComponent<engine::UISprite>();
        bubble->SetWidth(kBase);
        label =
            engine::GameObject::Create("Label", bubbleObject->transform())->AddComponent<engine::UILabel>();
        label->SetFontSize(30);
    }
    // The text's width when printed on one line.
    int Unwrapped(const std::string& text) {
        engine::UILabel* probe = engine::GameObject::Create("probe")->AddComponent<engine::UILabel>();
        probe->SetFontSize(30);
        probe->SetOverflowMethod(engine::UILabel::Overflow::ResizeFreely);
        probe->SetText(text);
        return probe->width();
    }
    // The shortest run of `c` whose one-line width passes `width`.
    std::string Wider(int width) {
        std::string text = "a";
        while (Unwrapped(text) <= width)
            text += "a";
        return text;
    }
    void Fit(const std::string& text) {
        label->SetText(text);
        chat::FitBubble(*label, *bubble, kBase);
    }
    static constexpr int kBase = 200;
    engine::UISprite* bubble = nullptr;
    engine::UILabel* label = nullptr;
};

TEST_F(ChatBubbleTest, TheBubbleFollowsTheTextsWidthAndWrapsTheLongest) {
    const std::string shortText = "hi";
    const std::string middle = Wider(chat::kBubbleMinTextWidth);
    const std::string longText = Wider(chat::kBubbleWrapWidth);
    ASSERT_LT(Unwrapped(middle), chat::kBubbleWrapWidth);

    struct Case {
        std::string text;
        int labelWidth;
        int bubbleWidth;
    };
    const Case cases[] = {
        {shortText, Unwrapped(shortText), kBase},
        {middle, Unwrapped(middle), Unwrapped(middle) + 40},
        {longText, chat::kBubbleWrapWidth, chat::kBubbleWrapWidth + 40},
    };
    for (const Case& c : cases) {
        Fit(c.text);
        EXPECT_EQ(label->width(), c.labelWidth) << c.text;
        EXPECT_EQ(bubble->width(), c.bubbleWidth) << c.text;
        EXPECT_EQ(bubble->height(), label->height() + 50) << c.text;
    }
}

TEST_F(ChatBubbleTest, ALongTextWrapsOntoMoreLinesAndAReusedRowUnwrapsForAShortOne) {
    Fit("hi");
    const int oneLine = label->height();
    Fit(Wider(chat::kBubbleWrapWidth) + Wider(chat::kBubbleWrapWidth));
    EXPECT_GT(label->height(), oneLine);
    EXPECT_EQ(bubble->height(), label->height() + 50);

    // The row of the long message now carries a short one: one line, the bubble's own width.
    Fit("hi");
    EXPECT_EQ(label->width(), Unwrapped("hi"));
    EXPECT_EQ(label->height(), oneLine);
    EXPECT_EQ(bubble->width(), kBase);
    EXPECT_EQ(bubble->height(), oneLine + 50);
}

}  // namespace
