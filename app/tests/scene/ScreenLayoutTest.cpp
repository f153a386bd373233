// Screen ratio, root fit and anchors by aspect class.
#include <gtest/gtest.h>

#include "app/scene/SceneManager.h"
#include "boot/Define.h"
#include "engine/media/Screen.h"
#include "engine/testing/EngineFixture.h"

namespace {

using engine::Vector3;

// Sets a screen size, has the scene manager derive its ratio from it, and compares root fit,
// anchor positions and panel scale with tables of expected values. The anchor operations take just
// a widget, so the aspect class must already be in place through UseScreen when they run. The
// scale test goes round the resolution and writes the size class straight into Define. Resolution
// and Define are shared with later tests, which is why TearDown puts back 720x1280 and shuts
// Define down before the fixture ends.
class ScreenLayoutTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        sm_ = SceneManager::Ins();
        ASSERT_NE(sm_, nullptr);
    }
    void TearDown() override {
        engine::Screen::SetResolution(720, 1280);
        Define::shutdown();
        EngineFixture::TearDown();
    }
    // SetScreenRatio has to come second so that the ratio it stores belongs to the new size;
    // 1536x2048 gives 0.75.
    void UseScreen(int w, int h) {
        engine::Screen::SetResolution(w, h);
        sm_->SetScreenRatio();
    }
    SceneManager* sm_ = nullptr;
};

struct ScreenCase {
    const char* name;
    int width, height;
    bool wider;  // strictly wider than 9:16
    // Not the same as wider: at exactly 9:16 the root fits its height although the screen is not
    // wider. The fit's second flag is expected to be the opposite of this one.
    bool fitHeight;
};

TEST_F(ScreenLayoutTest, FitAndAnchorsFollowTheAspectClass) {
    const ScreenCase cases[] = {
        {"exactly 9:16", 1080, 1920, false, true},
        {"tall phone 1080x2340", 1080, 2340, false, false},
        {"tablet 1536x2048", 1536, 2048, true, true},
    };
    using Op = void (SceneManager::*)(engine::GameObject*) const;
    struct Anchor {
        const char* name;
        Op op;
        Vector3 wider, taller;  // where a widget at (500, 900, 7) ends up
    };
    // The wider class moves x alone and the taller class y alone, so Bottom leaves a wide-screen
    // widget where it was and Right leaves a tall-screen one. The targets 360 and 640 are half of
    // 720 and 1280 whatever the real pixel size. Exactly 9:16 uses the taller column.
    const Anchor anchors[] = {
        {"Bottom", &SceneManager::ReSetAnchorBottom, {500, 900, 7}, {500, -640, 7}},
        {"Top", &SceneManager::ReSetAnchorTop, {500, 900, 7}, {500, 640, 7}},
        {"Right", &SceneManager::ReSetAnchorRight, {360, 900, 7}, {500, 900, 7}},
        {"Left", &SceneManager::ReSetAnchorLeft, {-360, 900, 7}, {500, 900, 7}},
        {"BottomRight", &SceneManager::ReSetAnchorBottomRight, {360, 900, 7}, {500, -640, 7}},
        {"BottomLeft", &SceneManager::ReSetAnchorBottomLeft, {-360, 900, 7}, {500, -640, 7}},
        {"TopRight", &SceneManager::ReSetAnchorTopRight, {360, 900, 7}, {500, 640, 7}},
        {"TopLeft", &SceneManager::ReSetAnchorTopLeft, {-360, 900, 7}, {500, 640, 7}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        UseScreen(c.width, c.height);
        EXPECT_FLOAT_EQ(sm_->screenRatio, static_cast<float>(c.width) / static_cast<float>(c.height));
        EXPECT_EQ(sm_->ContrainUIRoot(), (UIRootFit{c.fitHeight, !c.fitHeight}));
        for (const Anchor& a : anchors) {
            SCOPED_TRACE(a.name);
            // A new widget for each operation, because the one before has been moved from its
            // start position.
            engine::GameObject* widget = engine::GameObject::Create("widget");
            widget->transform()->SetLocalPosition({500, 900, 7});
            (sm_->*a.op)(widget);
            const Vector3 want = c.wider ? a.wider : a.taller;
            const Vector3 got = widget->transform()->localPosition();
            EXPECT_FLOAT_EQ(got.x, want.x);
            EXPECT_FLOAT_EQ(got.y, want.y);
            EXPECT_FLOAT_EQ(got.z, want.z);
        }
    }
}

TEST_F(ScreenLayoutTest, ScaleByScreenSizeClassClampsOnlyTheOverWideClass) {
    struct Case {
        ScreenSizeRate rate;
        float scale;
        float x, wantX;
    };
    const Case cases[] = {
        {ScreenSizeRate::FOUR_TREE, 0.75f, 700, 700},
        {ScreenSizeRate::SEVENTEEN_TEN, 0.96f, 700, 700},
        {ScreenSizeRate::SIXTEEN_TEN, 0.9f, 700, 700},
        {ScreenSizeRate::SIXTEEN_NINE, 1.0f, 700, 700},
        {ScreenSizeRate::SIXTEEN_NINE_OVER, 1.0f, 300, 300},
        {ScreenSizeRate::SIXTEEN_NINE_OVER, 1.0f, 700, 512},
        {ScreenSizeRate::SIXTEEN_NINE_OVER, 1.0f, -900, -512},
        {ScreenSizeRate::FIVE_TREE, 0.94f, 700, 700},
        {ScreenSizeRate::FIVE_FOUR, 0.7f, 700, 700},
        {ScreenSizeRate::THREE_TWO, 0.84f, 700, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rate));
        // SetScaleScreenSize gets no class as an argument; it works from this shared value, so the
        // value must be set before the call.
        Define::Ins().SCREENSIZERATE = c.rate;
        engine::GameObject* o = engine::GameObject::Create("panel");
        o->transform()->SetLocalPosition({c.x, 40, 9});
        sm_->SetScaleScreenSize(o);
        EXPECT_FLOAT_EQ(o->transform()->localPosition().x, c.wantX);
        EXPECT_FLOAT_EQ(o->transform()->localPosition().y, 40);
        // A clamp also resets z: (700, 40, 9) becomes (512, 40, 0), while 300 is within 512 and
        // keeps its z of 9.
        EXPECT_FLOAT_EQ(o->transform()->localPosition().z,
                        c.rate == ScreenSizeRate::SIXTEEN_NINE_OVER && c.x != c.wantX ? 0 : 9);
        EXPECT_FLOAT_EQ(o->transform()->localScale().x, c.scale);
        EXPECT_FLOAT_EQ(sm_->screenScale[2], c.scale);
    }
}

}  // namespace
