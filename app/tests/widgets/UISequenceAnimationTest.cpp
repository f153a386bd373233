// The flip-book's frames over game time: order, pass end, loop pause, reverse play, start delay on
// real time, and the reset when its object is deactivated.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/widgets/UISequenceAnimation.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UISprite.h"

namespace {

using engine::UISprite;

class UISequenceAnimationTest : public engine::testing::EngineFixture {
  protected:
    static constexpr double kDt = 0.05;  // frame waits of 0.2 s are four steps

    // An object with a sprite on an atlas of `names` and the animation, configured before it wakes.
    UISequenceAnimation* Make(const std::vector<std::string>& names,
                              const std::function<void(UISequenceAnimation&)>& configure = {}) {
        auto atlas = std::make_shared<engine::UIAtlas>();
        atlas->name = "Seq";
        for (const auto& n : names) {
            engine::UISpriteData data;
            data.name = n;
            data.width = data.height = 32;
            atlas->sprites.push_back(data);
        }
        auto* go = engine::GameObject::Create("White_Spr");
        go->SetActive(false);
        sprite_ = go->AddComponent<UISprite>();
        sprite_->SetAtlas(atlas);
        auto* anim = go->AddComponent<UISequenceAnimation>();
        if (configure) {
            configure(*anim);
        }
        go->SetActive(true);
        return anim;
    }
    // The sprite name on show, or "-" while hidden.
    std::string Shown() const { return sprite_->alpha() > 0 ? sprite_->spriteName() : "-"; }
    // What shows after each of `steps` steps of kDt.
    std::vector<std::string> Run(int steps) {
        std::vector<std::string> out;
        for (int i = 0; i < steps; ++i) {
            Step(1, kDt);
            out.push_back(Shown());
        }
        return out;
    }

    UISprite* sprite_ = nullptr;
};

const std::vector<std::string> kFive = {"f_0", "f_1", "f_2", "f_3", "f_4"};

TEST_F(UISequenceAnimationTest, FramesArePrefixedAtlasSpritesInTextOrder) {
    auto* anim = Make({"x_2", "y_1", "x_10", "x_1"}, [](UISequenceAnimation& a) { a.m_NamePrefix = "x_"; });
    EXPECT_EQ(anim->frameNames, (std::vector<std::string>{"x_1", "x_10", "x_2"}));
    EXPECT_EQ(anim->frameCount, 3);
    EXPECT_EQ(Shown(), "-");  // not started on enable: hidden
}

TEST_F(UISequenceAnimationTest, OnePassShowsEachFrameForItsShareOfTheLoop) {
    struct Case {
        bool delayOnSprite;
        std::string afterPass;
    };
    for (const Case& c : {Case{false, "-"}, Case{true, "f_4"}}) {
        auto* anim = Make(kFive, [&](UISequenceAnimation& a) {
            a.isStartOnAwake = true;
            a.delayOnSprite = c.delayOnSprite;
        });
        EXPECT_EQ(Shown(), "f_0");
        auto shown = Run(20);
        // Frame k shows from 0.2 k s: steps 4, 8, 12, 16 switch; step 20 (1.0 s) ends the pass.
        for (int step = 0; step < 19; ++step) {
            EXPECT_EQ(shown[step], kFive[(step + 1) / 4]) << "step " << step + 1;
        }
        EXPECT_EQ(shown[19], c.afterPass);
        Step(1, kDt);
        EXPECT_TRUE(anim->playRoutine.IsDone());
        EXPECT_EQ(Shown(), c.afterPass);
        engine::Destroy(anim->gameObject());
        Step(1, kDt);
    }
}

TEST_F(UISequenceAnimationTest, ALoopPausesHiddenForTheRandomAndFixedDelay) {
    engine::Random::Seed(7);
    auto* anim = Make(kFive, [](UISequenceAnimation& a) {
        a.isStartOnAwake = true;
        a.isLoop = true;
        a.delayTime = 2.0f;
        a.isRandomDelay = true;
        a.delayRangeMin = 1.0f;
        a.delayRangeMax = 3.0f;
    });
    Run(20);
    EXPECT_EQ(Shown(), "-");
    EXPECT_TRUE(anim->cycleEnded);
    // Hidden for 1..3 s plus 2 s, then frame 0 again.
    auto shown = Run(120);
    int restart = -1;
    for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
        if (shown[i] != "-") {
            restart = i + 1;
            break;
        }
    }
    ASSERT_GT(restart, 0);
    EXPECT_GE(restart * kDt, 3.0 - 1e-6);
    EXPECT_LE(restart * kDt, 5.0 + kDt);
    EXPECT_EQ(shown[restart - 1], "f_0");
    EXPECT_EQ(shown[restart - 1 + 4], "f_1");  // the next pass runs at the same rate
}

TEST_F(UISequenceAnimationTest, ASingleFrameStaysForwardAndHidesBackward) {
    auto* anim = Make({"only"}, [](UISequenceAnimation& a) { a.isStartOnAwake = true; });
    EXPECT_EQ(Shown(), "only");
    Run(40);
    EXPECT_EQ(Shown(), "only");
    EXPECT_TRUE(anim->playRoutine.IsDone());
    anim->ReversePlay();
    EXPECT_EQ(Shown(), "-");
    EXPECT_EQ(anim->frameIndex, 0);
}

TEST_F(UISequenceAnimationTest, ReversePlayRunsBackToTheFirstFrameThenHides) {
    auto* anim = Make(kFive);
    anim->ReversePlay();
    EXPECT_EQ(Shown(), "f_4");
    auto shown = Run(20);
    EXPECT_EQ(shown[3], "f_3");
    EXPECT_EQ(shown[7], "f_2");
    EXPECT_EQ(shown[11], "f_1");
    EXPECT_EQ(shown[15], "f_0");
    EXPECT_EQ(shown[19], "-");
    EXPECT_TRUE(anim->playRoutine.IsDone());
}

TEST_F(UISequenceAnimationTest, StartDelayRunsOnRealTimeWhileFramesWaitForGameTime) {
    auto* anim = Make(kFive, [](UISequenceAnimation& a) {
        a.isStartOnAwake = true;
        a.isDelayStart = true;
        a.startDelayTime = 0.5f;
    });
    engine::Time::SetTimeScale(0);
    EXPECT_EQ(Shown(), "-");
    Run(12);
    EXPECT_EQ(Shown(), "f_0");  // the delay ran out on real time
    Run(40);
    EXPECT_EQ(Shown(), "f_0");  // no game time: no frame advances
    engine::Time::SetTimeScale(1);
    Run(4);
    EXPECT_EQ(Shown(), "f_1");
    EXPECT_TRUE(anim->playRoutine.IsRunning());
}

TEST_F(UISequenceAnimationTest, DeactivatingResetsToTheFirstFrameHidden) {
    auto* anim = Make(kFive, [](UISequenceAnimation& a) { a.isStartOnAwake = true; });
    Run(9);
    EXPECT_EQ(Shown(), "f_2");
    anim->gameObject()->SetActive(false);
    EXPECT_EQ(sprite_->spriteName(), "f_0");
    EXPECT_EQ(sprite_->alpha(), 0.0f);
    EXPECT_EQ(anim->frameIndex, 0);
    anim->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(), "f_0");
    Run(4);
    EXPECT_EQ(Shown(), "f_1");
}

}  // namespace

#include "app/widgets/AppClasses.h"
#include "engine/core/Template.h"

namespace {

// Icons carry the flip-book on a template child; its settings come from the template's fields.
TEST_F(UISequenceAnimationTest, TemplatesCarryTheFlipBookByName) {
    RegisterAssetSoundWidgetClasses();
    auto tpl = engine::Template::Parse(nlohmann::json::parse(R"({
        "name": "PF_Icon",
        "children": [{"name": "White_Spr", "components": [
            {"class": "UISprite"},
            {"class": "UISequenceAnimation", "fields": {"m_NamePrefix": "w_", "loopSec": 0.5, "isLoop": true}}]}]})"),
                                       "PF_Icon", "test");
    auto* icon = engine::Instantiate(*tpl);
    ASSERT_TRUE(icon);
    auto* anim = icon->transform()->Find("White_Spr")->gameObject()->GetComponent<UISequenceAnimation>();
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->m_NamePrefix, "w_");
    EXPECT_FLOAT_EQ(anim->loopSec, 0.5f);
    EXPECT_TRUE(anim->isLoop);
    EXPECT_EQ(anim->frameCount, 0);  // no atlas: nothing to play, and nothing breaks
    Step(10, kDt);
    EXPECT_EQ(anim->sprite->alpha(), 0.0f);
}

}  // namespace
