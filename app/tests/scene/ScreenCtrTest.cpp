// The screens' shared life cycle: parts bound once whatever the number of entries, and back actions that
// stand once on the back-key stack under their name and reach the screen only while it stands.
#include <gtest/gtest.h>

#include "app/scene/SceneManager.h"
#include "app/scene/ScreenCtr.h"
#include "boot/Define.h"
#include "engine/core/Singleton.h"
#include "engine/testing/EngineFixture.h"

namespace {

class SampleScreen : public ScreenCtr<SampleScreen> {
  public:
    static inline int everyClose = 0;  // outlives the screen, so a test can see a late close
    int bindings = 0;
    int closes = 0;
    int otherCloses = 0;
    void Open() { Parts(); }
    void Close(engine::GameObject*) { ++closes; }
    void CloseOther() { ++otherCloses; }

  protected:
    void BindParts() override { ++bindings; }
};

class ScreenCtrTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        sm = SceneManager::Ins();
        ASSERT_NE(sm, nullptr);
        sm->BackButtonList.clear();
        screen = engine::GameObject::Create("Screen")->AddComponent<SampleScreen>();
    }
    void TearDown() override {
        Define::shutdown();
        EngineFixture::TearDown();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const BackAction& a : sm->BackButtonList)
            names.push_back(a.name);
        return names;
    }

    SceneManager* sm = nullptr;
    SampleScreen* screen = nullptr;
};

TEST_F(ScreenCtrTest, PartsAreBoundOnceOverEveryEntry) {
    EXPECT_EQ(screen->bindings, 0) << "nothing is bound before the first entry";
    for (int entry = 0; entry < 3; ++entry)
        screen->Open();
    EXPECT_EQ(screen->bindings, 1);
}

TEST_F(ScreenCtrTest, ABackActionStandsOnceOnTopAndReachesTheScreen) {
    sm->AddBackAction({nullptr, "Beneath", [](engine::GameObject*) {}});
    screen->BackOn("Close", &SampleScreen::Close);
    screen->BackOn("Other", &SampleScreen::CloseOther);
    screen->BackOn("Close", &SampleScreen::Close);  // opened again: once, and on top
    EXPECT_EQ(Names(), (std::vector<std::string>{"Beneath", "Other", "Close"}));
    EXPECT_EQ(sm->BackButtonList.back().owner, screen);

    sm->BackButtonList.back().run(nullptr);
    EXPECT_EQ(screen->closes, 1);
    EXPECT_EQ(screen->otherCloses, 0);

    screen->BackOff("Close");
    screen->BackOff("Missing");  // not there: nothing
    EXPECT_EQ(Names(), (std::vector<std::string>{"Beneath", "Other"}));
}

TEST_F(ScreenCtrTest, ABackActionLeftBehindDoesNothingOnceTheScreenHasGone) {
    SampleScreen::everyClose = 0;
    screen->BackOn("Close", [](SampleScreen*) { ++SampleScreen::everyClose; });
    const auto run = sm->BackButtonList.back().run;
    run(nullptr);
    EXPECT_EQ(SampleScreen::everyClose, 1);
    engine::Object::Destroy(screen->gameObject());
    Step();  // destruction takes effect at the end of the frame
    run(nullptr);
    EXPECT_EQ(SampleScreen::everyClose, 1) << "the action reached a screen that had gone";
}

// A screen destroyed without taking its back action off (a window replaced by a newer one) leaves the
// list by the next frame, so the back key goes to what stands beneath instead of to nothing.
TEST_F(ScreenCtrTest, AScreenDestroyedWithItsBackActionStandingLeavesTheList) {
    sm->AddBackAction({nullptr, "Beneath", [](engine::GameObject*) {}});
    screen->BackOn("Close", &SampleScreen::Close);
    auto* newer = engine::GameObject::Create("Newer")->AddComponent<SampleScreen>();
    engine::Object::Destroy(screen->gameObject());
    newer->BackOn("Close", &SampleScreen::Close);
    Step(2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Beneath", "Close"}));
    EXPECT_EQ(sm->BackButtonList.back().owner, newer);
    engine::Object::Destroy(newer->gameObject());
    Step(2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Beneath"}));
}

class ScreenCtrWithoutScenesTest : public engine::testing::EngineFixture {};

TEST_F(ScreenCtrWithoutScenesTest, NoStackIsMadeForABackAction) {
    auto* screen = engine::GameObject::Create("Screen")->AddComponent<SampleScreen>();
    screen->BackOn("Close", &SampleScreen::Close);
    screen->BackOff("Close");
    EXPECT_EQ(engine::Singleton<SceneManager>::Existing(), nullptr);
}

}  // namespace
