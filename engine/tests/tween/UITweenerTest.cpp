#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Template.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/UITweener.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// A stand-in with a pixel height, registered as a height target.
class HeightBox : public Component {
  public:
    int height() const { return h; }
    void SetHeight(int v) { h = v; }
    // The starting height matters: TweenHeight::Begin reads it as the tween's `from`.
    int h = 10;
};

class UITweenerTest : public testing::EngineFixture {
  protected:
    // Gives null when a field value is refused, which the last test relies on, so callers that use
    // the object assert on it first. Malformed JSON throws in the parser instead.
    GameObject* FromTemplate(const char* json) {
        auto t = Template::Parse(nlohmann::json::parse(json), "PF_Tween", "test");
        return Instantiate(*t);
    }
};

TEST_F(UITweenerTest, PositionFromATemplatePingPongs) {
    GameObject* go = FromTemplate(R"({"name": "PF_Tween", "components": [
        {"class": "TweenPosition", "fields": {"from": [0, 0, 0], "to": [100, 0, 0], "duration": 1,
                                              "style": "PingPong", "ignoreTimeScale": false}}]})");
    ASSERT_NE(go, nullptr);
    auto* tw = go->GetComponent<TweenPosition>();
    ASSERT_NE(tw, nullptr);
    Step(1);   // the first frame only starts it
    Step(30);  // 0.5 s
    EXPECT_NEAR(go->transform()->localPosition().x, 50.0f, 1e-3);
    Step(45);  // 1.25 s: on its way back
    // 75 frames are 1.25 s of a 1 s run: the factor reached 1 and came back by 0.25, so x = 100 *
    // 0.75.
    EXPECT_NEAR(go->transform()->localPosition().x, 75.0f, 1e-3);
    EXPECT_EQ(tw->direction(), -1);
    EXPECT_TRUE(tw->enabled());
}

TEST_F(UITweenerTest, OnceDisablesItselfAndRunsItsFinishedListSetVersusAdd) {
    GameObject* go = GameObject::Create("Box");
    auto* tw = go->AddComponent<TweenScale>();
    tw->from = Vector3::zero;
    tw->to = Vector3::one;
    tw->duration = 0.5f;
    std::vector<std::string> calls;
    tw->AddOnFinished([&] { calls.push_back("first"); });
    tw->SetOnFinished([&] { calls.push_back("set"); });  // replaces "first"
    tw->AddOnFinished([&] {
        calls.push_back("added");
        EXPECT_EQ(UITweener::current, tw);
    });
    Step(1 + 30);
    EXPECT_EQ(go->transform()->localScale(), Vector3::one);
    EXPECT_FALSE(tw->enabled());
    EXPECT_EQ(calls, (std::vector<std::string>{"set", "added"}));
    // `current` names the tween only while its finished callbacks run.
    EXPECT_EQ(UITweener::current, nullptr);

    // No starting frame is spent here: 15 frames cover 0.25 s of 0.5 s, so the scale is already at
    // one half.
    tw->PlayReverse();  // enabling plays it again, towards `from`
    Step(15);
    EXPECT_NEAR(go->transform()->localScale().x, 0.5f, 1e-3);
    Step(15);
    EXPECT_EQ(go->transform()->localScale(), Vector3::zero);
    // The finished list survives a run: two calls from the first and two from the reverse.
    EXPECT_EQ(calls.size(), 4u);

    tw->PlayForward();
    Step(10);
    // Takes effect without another frame, dropping the progress of the 10 frames just run.
    tw->ResetToBeginning();
    EXPECT_EQ(go->transform()->localScale(), Vector3::zero);
}

TEST_F(UITweenerTest, DelayCurveAndMethodShapeTheFactor) {
    GameObject* go = GameObject::Create("Box");
    auto* a = go->AddComponent<TweenPosition>();
    a->to = {10, 0, 0};
    a->delay = 0.5f;
    a->animationCurve = AnimationCurve::Linear(0, 0, 1, 2);  // overshoots to twice the distance
    Step(1 + 30);
    EXPECT_NEAR(go->transform()->localPosition().x, 0.0f, 1e-3);  // its delay just ran out
    Step(15);
    // 0.25 s into the default 1 s the curve gives 2 * 0.25 = 0.5, hence 5 of 10.
    EXPECT_NEAR(go->transform()->localPosition().x, 5.0f, 1e-3);

    GameObject* other = GameObject::Create("Other");
    auto* b = other->AddComponent<TweenPosition>();
    b->to = {10, 0, 0};
    b->method = UITweener::Method::EaseOut;
    b->CopyCurveFrom(*a);
    // Sample writes the value directly, with no frame run. The method is applied before the curve:
    // sin(45°) is about 0.707, doubled to 1.414, so x is about 14.14. The other order would give
    // 10.
    b->Sample(0.5f, false);
    EXPECT_NEAR(other->transform()->localPosition().x, 10.0f * 2.0f * std::sin(0.25f * 3.14159265f), 1e-3);
}

TEST_F(UITweenerTest, AlphaOfASkeletonRunsOnRealTimeWhileTheTimeScaleIsZero) {
    GameObject* go = FromTemplate(R"({"name": "PF_Tween", "components": [
        {"class": "SkeletonAnimation", "fields": {"skeletonDataName": "test_unit"}},
        {"class": "TweenAlpha", "fields": {"from": 0, "to": 1, "duration": 0.5}}]})");
    ASSERT_NE(go, nullptr);
    auto* skel = go->GetComponent<SkeletonAnimation>();
    // The template leaves ignoreTimeScale out, so this also pins its default: the fade must
    // advance although scaled time stands still.
    Time::SetTimeScale(0.0f);
    Step(1 + 15);
    EXPECT_NEAR(skel->alpha(), 0.5f, 1e-3);
    Step(15);
    EXPECT_FLOAT_EQ(skel->alpha(), 1.0f);
}

TEST_F(UITweenerTest, HeightAndColourThroughRegisteredTargetsAndBegin) {
    // HeightBox is no UIWidget, so the tween reaches its height through this registration.
    TweenTargets::RegisterHeight<HeightBox>();
    GameObject* go = GameObject::Create("Box");
    auto* box = go->AddComponent<HeightBox>();
    TweenHeight* th = TweenHeight::Begin(go, 1.0f, 110);
    EXPECT_EQ(th->from, 10);
    // Half of the 1 s run: 10 + (110 - 10) * 0.5 = 60.
    Step(30);
    EXPECT_EQ(box->h, 60);
    Step(30);
    EXPECT_EQ(box->h, 110);
    EXPECT_FALSE(th->enabled());

    auto* skel = go->AddComponent<SkeletonAnimation>();
    TweenColor::Begin(go, 0.0f, Color(0, 1, 0, 1));  // zero duration: applied at once
    EXPECT_EQ(skel->color(), Color(0, 1, 0, 1));
}

TEST_F(UITweenerTest, WidgetAndPanelTargets) {
    GameObject* go = FromTemplate(R"({"name": "PF_Tween", "components": [
        {"class": "UIWidget"},
        {"class": "TweenAlpha", "fields": {"from": 1, "to": 0, "duration": 1, "ignoreTimeScale": false}},
        {"class": "TweenHeight", "fields": {"from": 100, "to": 200, "duration": 1}}]})");
    ASSERT_NE(go, nullptr);
    auto* w = go->GetComponent<UIWidget>();
    Step(1 + 30);
    EXPECT_NEAR(w->alpha(), 0.5f, 1e-3);
    EXPECT_EQ(w->height(), 150);
    auto* tinted = GameObject::Create("Tinted")->AddComponent<UIWidget>();
    // Replaces the starting colour before a frame has run, so half way holds equal parts of red
    // and blue.
    TweenColor::Begin(tinted->gameObject(), 1.0f, Color(0, 0, 1, 1))->from = Color(1, 0, 0, 1);
    Step(30);
    EXPECT_NEAR(tinted->color().r, 0.5f, 1e-3);
    EXPECT_NEAR(tinted->color().b, 0.5f, 1e-3);

    auto* panel = GameObject::Create("Panel")->AddComponent<UIPanel>();
    // Linear easing makes the value at half time the plain midpoint.
    DOFade(panel, 0.0f, 0.5f)->SetEase(Ease::Linear);
    DOClipRegion(panel, Vector4(0, 100, 300, 400), 0.5f)->SetEase(Ease::Linear);
    Step(15);
    EXPECT_NEAR(panel->alpha(), 0.5f, 1e-3);
    EXPECT_NEAR(panel->baseClipRegion().y, 50.0f, 1e-3);
    // The midpoint of 300 implies a starting w of 200, and likewise y starts at 0. A change to the
    // panel's default region breaks these two checks.
    EXPECT_NEAR(panel->baseClipRegion().w, 300.0f, 1e-3);
}

// One bad field refuses the whole object rather than falling back to a default: first an unknown
// style name, then a curve key holding a single number.
TEST_F(UITweenerTest, BadFieldsRefuseTheTemplate) {
    EXPECT_EQ(FromTemplate(R"({"name": "PF_Tween", "components": [
        {"class": "TweenAlpha", "fields": {"style": "Sometimes"}}]})"),
              nullptr);
    EXPECT_EQ(FromTemplate(R"({"name": "PF_Tween", "components": [
        {"class": "TweenAlpha", "fields": {"animationCurve": [[0]]}}]})"),
              nullptr);
}

}  // namespace
}  // namespace engine
