/*
 * Covers label measuring and overflow, alpha, anchors, sprite sizing and sprite animation. Setters
 * on labels and widgets are mostly checked straight away, while anchor following and animation
 * need frames to run and so are checked after Step or RunSeconds. The sprite tests read TestAtlas
 * from the folder set by the fixture, and their expected sizes and frame names depend on its
 * contents.
 */
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteAnimation.h"
#include "engine/ui/UITexture.h"

#include "UIFixture.h"
#include "engine/core/Template.h"
#include "engine/ui/UIPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

class UILabelTest : public testing::UIFixture {};

TEST_F(UILabelTest, KeepsMarkupAndMeasuresTheVisibleText) {
    auto* label = Make<UILabel>("Label");
    label->SetFontSize(20);
    label->SetOverflowMethod(UILabel::Overflow::ResizeFreely);
    label->SetText("[ff0000]Hello[-]\n[b]World![/b]");
    EXPECT_EQ(label->text(), "[ff0000]Hello[-]\n[b]World![/b]");
    EXPECT_EQ(label->visibleText(), "Hello\nWorld!");
    // A Latin letter is half the font size wide and a line is one font size high: the longer line,
    // "World!", gives 6 * 10 = 60, and two lines give 40. Markup adds nothing.
    EXPECT_EQ(label->printedSize(), Vector2(60, 40));
    EXPECT_EQ(label->width(), 60);
    EXPECT_EQ(label->height(), 40);

    // Odd sizes round up to even, as the toolkit sizes its labels; wide characters count double.
    label->SetText(
        "\xed\x95\x9c\xea\xb8\x80"
        "a");  // two Hangul syllables and a Latin letter
    EXPECT_EQ(label->printedSize(), Vector2(50, 20));
    label->SetFontSize(25);
    // Two wide characters and one Latin letter at size 25 give 25 + 25 + 12.5. The printed size
    // keeps the fraction, while the widget rounds up to the even 64.
    EXPECT_FLOAT_EQ(label->printedSize().x, 62.5f);
    EXPECT_EQ(label->width(), 64);
    EXPECT_EQ(label->height(), 26);

    label->supportEncoding = false;
    label->SetText("[b]x");
    EXPECT_EQ(label->visibleText(), "[b]x");
}

TEST_F(UILabelTest, OverflowModesFitTheRectangle) {
    // At size 20 a letter is 10 wide, so a width of 40 holds four per line. ShrinkContent lowers
    // the size until all the text fits: at 11 seven letters fit per line and two lines need 22,
    // above the height of 20, while at 10 all eight fit on one line. ClampContent keeps the size
    // and drops the third line, as 60 exceeds 45. ResizeHeight grows to 60 instead, and
    // ResizeFreely takes both sides from the text.
    struct Case {
        UILabel::Overflow overflow;
        int width, height;
        const char* text;
        int finalFontSize;
        int lines;
        int resultWidth, resultHeight;
    } cases[] = {
        {UILabel::Overflow::ShrinkContent, 40, 20, "abcdefgh", 10, 1, 40, 20},
        {UILabel::Overflow::ClampContent, 40, 45, "abcdefghijkl", 20, 2, 40, 45},
        {UILabel::Overflow::ResizeHeight, 40, 10, "abcdefghijkl", 20, 3, 40, 60},
        {UILabel::Overflow::ResizeFreely, 40, 10, "abc\nd", 20, 2, 30, 40},
    };
    for (const auto& c : cases) {
        auto* label = Make<UILabel>("Label", nullptr, {}, c.width, c.height);
        label->SetFontSize(20);
        label->SetOverflowMethod(c.overflow);
        label->SetText(c.text);
        EXPECT_EQ(label->finalFontSize(), c.finalFontSize) << c.text;
        EXPECT_EQ(static_cast<int>(label->printedLines().size()), c.lines) << c.text;
        EXPECT_EQ(label->width(), c.resultWidth) << c.text;
        EXPECT_EQ(label->height(), c.resultHeight) << c.text;
    }
}

TEST_F(UILabelTest, ChangeHookSeesEveryChangeOnce) {
    std::vector<std::string> seen;
    auto previous = UILabel::SetTextChangedHook([&](UILabel& l, const std::string& before) {
        seen.push_back(l.name() + ":" + before + "->" + l.text());
    });
    auto* label = Make<UILabel>("Title");
    label->SetText("a");
    label->SetText("a");
    label->SetText("[ffffff]b");
    // The hook is shared by all labels and holds a reference to the local vector, so the previous
    // one must be put back before this test returns; a later text change would otherwise write to
    // a destroyed vector.
    UILabel::SetTextChangedHook(previous);
    EXPECT_EQ(seen, (std::vector<std::string>{"Title:->a", "Title:a->[ffffff]b"}));
}

TEST_F(UILabelTest, AlphaMultipliesThroughWidgetsAndPanels) {
    auto* panel = GameObject::Create("Panel", uiRoot()->transform())->AddComponent<UIPanel>();
    panel->SetAlpha(0.5f);
    auto* container = Make<UIWidget>("Container", panel->gameObject());
    container->SetAlpha(0.5f);
    auto* label = Make<UILabel>("Label", container->gameObject());
    label->SetColor(Color(1, 0, 0, 0.8f));
    EXPECT_FLOAT_EQ(label->alpha(), 0.8f);
    // 0.5 from the panel, 0.5 from the container and the label's own 0.8 multiply to 0.2, while
    // alpha() reports the label's own part.
    EXPECT_FLOAT_EQ(label->finalAlpha(), 0.2f);
    EXPECT_EQ(label->panel(), panel);
}

TEST_F(UILabelTest, AnchorsPullSidesToTheTarget) {
    auto* bg = Make<UIWidget>("Bg", nullptr, {10, 20, 0}, 200, 100);
    auto* w = Make<UIWidget>("Inner", nullptr, {}, 10, 10);
    // The offsets run left, bottom, right, top. The sides become -85, -24, 103 and 62, which gives
    // 188 by 86 around the centre (9, 19). The widget is resized at once, before a frame runs.
    w->SetAnchor(bg->gameObject(), 5, 6, -7, -8);
    // Bg spans x -90..110, y -30..70.
    EXPECT_EQ(w->width(), 188);
    EXPECT_EQ(w->height(), 86);
    EXPECT_EQ(w->transform()->localPosition(), Vector3(9, 19, 0));
    bg->transform()->SetLocalPosition({110, 20, 0});
    Step();  // anchors follow each frame
    EXPECT_EQ(w->transform()->localPosition(), Vector3(109, 19, 0));
}

// However a rect gets its anchors, it follows its target every frame from then on, and stops once
// they are reset.
TEST_F(UILabelTest, AnchoredRectsFollowEachFrameUntilReset) {
    const char* kBox =
        R"({"name": "Bg", "components": [{"class": "UIWidget", "fields": {"width": 200, "height": 100}}],
        "children": [{"name": "Inner", "components": [{"class": "UIWidget", "fields": {
            "leftAnchor": {"target": "..", "relative": 0}, "rightAnchor": {"target": "..", "relative": 1},
            "bottomAnchor": {"target": "..", "relative": 0}, "topAnchor": {"target": "..", "relative": 1}}}]}]})";
    auto box = Template::Parse(nlohmann::json::parse(kBox), "Box", "Box.json");
    struct Anchored {
        UIWidget* bg;
        UIWidget* inner;
    };
    // Makes the two rects siblings. With startFirst, a frame passes while the inner one has no
    // anchors yet, so following has to begin after its Start.
    auto beside = [&](bool startFirst) {
        auto* bg = Make<UIWidget>("Bg", nullptr, {}, 200, 100);
        auto* inner = Make<UIWidget>("Inner", nullptr, {}, 10, 10);
        if (startFirst)
            Step();
        inner->SetAnchor(bg->gameObject(), 0, 0, 0, 0);
        return Anchored{bg, inner};
    };
    auto inside = [](GameObject* go) {
        return Anchored{go->GetComponent<UIWidget>(),
                        go->transform()->Find("Inner")->gameObject()->GetComponent<UIWidget>()};
    };
    struct Case {
        const char* how;
        std::function<Anchored()> make;
    } cases[] = {
        {"SetAnchor before the first frame", [&] { return beside(false); }},
        {"SetAnchor after Start", [&] { return beside(true); }},
        {"from a template", [&] { return inside(Instantiate(*box, uiRoot()->transform())); }},
        {"a copy of a live instance",
         [&] {
             // The original's background stays 200 wide, so a copy whose anchors still pointed at
             // the original would not follow the widths set on its own parent below.
             GameObject* original = Instantiate(*box, uiRoot()->transform());
             Step();
             return inside(Instantiate(original, uiRoot()->transform()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Anchored a = c.make();
        Step();
        EXPECT_EQ(a.inner->width(), 200);
        // Two changes in a row show that the rect keeps following, and does not just catch up
        // once.
        for (int width : {240, 260}) {
            a.bg->SetWidth(width);
            Step();
            EXPECT_EQ(a.inner->width(), width);
        }
        a.inner->ResetAnchors();
        a.bg->SetWidth(300);
        a.bg->SetHeight(50);
        Step();
        // After the reset the inner rect keeps its last followed size, 260 by 100, although the
        // target is now 300 by 50.
        EXPECT_EQ(a.inner->width(), 260);
        EXPECT_EQ(a.inner->height(), 100);
        // Anchored again: follows again.
        a.inner->SetAnchor(a.bg->gameObject(), 0, 0, 0, 0);
        a.bg->SetWidth(320);
        Step();
        EXPECT_EQ(a.inner->width(), 320);
    }
}

class UISpriteTest : public testing::UIFixture {};

TEST_F(UISpriteTest, MakePixelPerfectTakesAtlasSizes) {
    // Starting at 30 by 30 makes a kept size easy to tell from one taken from the atlas. Tiled
    // sprites and names the atlas lacks keep their size too.
    struct Case {
        const char* sprite;
        UISprite::Type type;
        int width, height;
    } cases[] = {
        {"btn_common", UISprite::Type::Simple, 122, 60},  // 121 rounds up to even
        {"btn_common", UISprite::Type::Sliced, 30, 30},   // bordered sliced sprites keep their size
        {"icon_gold", UISprite::Type::Sliced, 50, 48},    // no border: padding counts
        {"icon_gold", UISprite::Type::Tiled, 30, 30},    {"no_such_sprite", UISprite::Type::Simple, 30, 30},
    };
    for (const auto& c : cases) {
        auto* sprite = Make<UISprite>("Sprite", nullptr, {0.4f, 0.6f, 0}, 30, 30);
        sprite->SetAtlas("TestAtlas");
        ASSERT_NE(sprite->atlas(), nullptr);
        sprite->type = c.type;
        sprite->SetSpriteName(c.sprite);
        sprite->MakePixelPerfect();
        EXPECT_EQ(sprite->spriteName(), c.sprite);  // kept as set, found or not
        EXPECT_EQ(sprite->width(), c.width) << c.sprite;
        EXPECT_EQ(sprite->height(), c.height) << c.sprite;
    }
    auto* none = Make<UISprite>("NoAtlas");
    none->SetSpriteName("btn_common");
    EXPECT_FALSE(none->isValid());
    none->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(none->fillAmount(), 1.0f);
}

TEST_F(UISpriteTest, SpriteAnimationStepsFramesInNameOrder) {
    auto* sprite = Make<UISprite>("Fx");
    sprite->SetAtlas("TestAtlas");
    sprite->SetSpriteName("fx_01");
    auto* anim = sprite->gameObject()->AddComponent<UISpriteAnimation>();
    anim->namePrefix = "fx_";
    // A frame lasts 1/7 s, about 0.143 s, so changes are due near 0.143 and 0.286 s and the pass
    // ends near 0.429 s. The checks below fall at about 0.15 and 0.35 s, inside the second and
    // third frames even if the first Step adds 1/60 s.
    anim->framesPerSecond = 7;  // frame changes fall well between the 1/60 s steps
    anim->loop = false;
    Step();
    EXPECT_EQ(anim->frames(), (std::vector<std::string>{"fx_01", "fx_02", "fx_03"}));
    RunSeconds(0.15);
    EXPECT_EQ(sprite->spriteName(), "fx_02");
    EXPECT_EQ(sprite->width(), 64);  // pixel perfect frames
    RunSeconds(0.2);
    EXPECT_EQ(sprite->spriteName(), "fx_03");
    RunSeconds(1.0);
    EXPECT_EQ(sprite->spriteName(), "fx_03");  // no loop: stays on the last frame
    EXPECT_FALSE(anim->isPlaying());
    anim->ResetToBeginning();
    EXPECT_EQ(sprite->spriteName(), "fx_01");
    EXPECT_TRUE(anim->isPlaying());

    // A prefix with one frame, or none: a single pass ends on its first update, a loop keeps playing.
    for (const char* prefix : {"btn_", "none_"}) {
        for (bool loop : {false, true}) {
            SCOPED_TRACE(std::string(prefix) + (loop ? " loop" : " once"));
            anim->namePrefix = prefix;
            anim->loop = loop;
            // Setting the prefix is followed by an explicit rebuild, and the reset comes after it
            // so that playback starts from the new list.
            anim->RebuildSpriteList();
            anim->ResetToBeginning();
            EXPECT_TRUE(anim->isPlaying());
            Step();
            EXPECT_EQ(anim->isPlaying(), loop);
        }
    }
}

}  // namespace
}  // namespace engine
