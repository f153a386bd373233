/*
 * Steps a simulated engine frame by frame and checks what EffectManager does to scene objects:
 * button pulses, mirrored effects, particle sorting and clocks, timed removal, list entrances and
 * skeleton queries. The fixture takes the one manager and builds a host object under which the
 * tests hang their own. Button pulses are coroutines that a test starts on a sprite of the host;
 * other calls act at once or leave motion running over later frames. Where timing matters, a test
 * checks both soon after the call and once enough frames have run.
 */
#include "battle/presentation/EffectManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/media/ParticleSystem.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISprite.h"

namespace {

using engine::Vector3;

class EffectManagerTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        fx = EffectManager::Ins();
        host = engine::GameObject::Create("Screen");
    }
    engine::GameObject* Child(const char* name, engine::GameObject* parent = nullptr) {
        return engine::GameObject::Create(name, (parent ? parent : host)->transform());
    }
    EffectManager* fx = nullptr;
    engine::GameObject* host = nullptr;
};

TEST_F(EffectManagerTest, InsIsOneForTheWholeRun) {
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->gameObject()->name(), "_EffectManager");
    EXPECT_EQ(EffectManager::Ins(), fx);
}

TEST_F(EffectManagerTest, TwoQuickClicksComeToRestAtFullSize) {
    auto* button = Child("Button");
    auto* owner = host->AddComponent<engine::UISprite>();
    owner->StartCoroutine(fx->ClickButton(button));
    Step(2);
    // The second pulse starts two frames into the first, so the two overlap. A pulse that took the
    // button's scale at its own start as the one to return to could leave the button small.
    owner->StartCoroutine(fx->ClickButton(button));
    float smallest = 1;
    for (int i = 0; i < 6; ++i) {
        Step();
        smallest = std::min(smallest, button->transform()->localScale().x);
    }
    // Without this check a pulse that never shrank the button would pass too, since the scale
    // starts at 1 and the last check asks only for 1 again.
    EXPECT_LT(smallest, 0.99f);
    RunSeconds(0.5);
    EXPECT_NEAR(button->transform()->localScale().x, 1.0f, 1e-4);
}

TEST_F(EffectManagerTest, TheCancelPulseEndsWhileTheButtonIsStillReturning) {
    auto* button = Child("Cancel");
    auto* owner = host->AddComponent<engine::UISprite>();
    auto handle = owner->StartCoroutine(fx->ClickCancelButton(button));
    double started = engine::Time::timeAsDouble();
    ASSERT_TRUE(RunUntil([&] { return handle.IsDone(); }, 1.0));
    EXPECT_NEAR(engine::Time::timeAsDouble() - started, 0.1, 0.04);
    EXPECT_GT(button->transform()->localScale().x, 1.0f);  // on its way back from 1.05
    // The coroutine is over, but the return motion is not bound to it and needs these further
    // frames.
    RunSeconds(0.2);
    EXPECT_NEAR(button->transform()->localScale().x, 1.0f, 1e-4);
}

TEST_F(EffectManagerTest, AClickOnAButtonThatGoesAwayStops) {
    auto* button = Child("Gone");
    auto* owner = host->AddComponent<engine::UISprite>();
    // The pulse runs on a sprite of the host, so destroying the button leaves its runner alive and
    // the pulse itself has to notice the loss.
    auto pulse = owner->StartCoroutine(fx->ClickButton(button));
    Step();
    ASSERT_FALSE(pulse.IsDone()) << "the pulse is under way";
    engine::Object::Destroy(button);
    Step();  // the destruction takes effect at the frame's end
    // At its next step the pulse finds the button gone and ends, starting no tween on what is left.
    RunSeconds(0.06);
    EXPECT_TRUE(pulse.IsDone());
    RunSeconds(0.3);
    EXPECT_EQ(engine::TweenManager::Ins().PlayingCount(), 0);
}

TEST_F(EffectManagerTest, ReverseTwiceRestoresTheEffect) {
    auto* effect = Child("Effect");
    auto* a = Child("A", effect)->AddComponent<engine::ParticleSystem>();
    auto* hidden = Child("B", effect);
    auto* b = hidden->AddComponent<engine::ParticleSystem>();
    hidden->SetActive(false);
    a->renderer.flip = {0, 1, 0};
    a->renderer.pivot = {0.3f, 0.2f, 0};
    b->renderer.flip = {1, 0, 1};
    effect->transform()->SetLocalEulerAngles({0, 30, 0});

    // A full call adds half a turn, swaps flip x between 0 and 1 and negates pivot x: yaw 30
    // becomes 210, a's flip 0 becomes 1, b's flip 1 becomes 0, and pivot 0.3 becomes -0.3. A
    // second call therefore undoes the first.
    fx->ReverseEffect(effect);
    EXPECT_NEAR(effect->transform()->localEulerAngles().y, 210, 1e-3);
    EXPECT_EQ(a->renderer.flip.x, 1);
    EXPECT_EQ(a->renderer.flip.y, 1);  // only the horizontal flip changes
    EXPECT_NEAR(a->renderer.pivot.x, -0.3f, 1e-6);
    EXPECT_EQ(b->renderer.flip.x, 0);  // inactive ones too

    fx->ReverseEffect(effect);
    // Two half turns may read as 390 or as 30; the remainder by 360 gives 30 for both.
    EXPECT_NEAR(std::fmod(effect->transform()->localEulerAngles().y, 360.0f), 30, 1e-3);
    EXPECT_EQ(a->renderer.flip.x, 0);
    EXPECT_NEAR(a->renderer.pivot.x, 0.3f, 1e-6);
    EXPECT_EQ(b->renderer.flip.x, 1);

    fx->ReverseEffect(effect, false);  // only the turn
    EXPECT_EQ(a->renderer.flip.x, 0);
}

TEST_F(EffectManagerTest, SortingAndTimeReachEveryParticleBelowTheEffect) {
    auto* effect = Child("Effect");
    auto* top = effect->AddComponent<engine::ParticleSystem>();
    auto* deep = Child("Deep", Child("Mid", effect));
    auto* low = deep->AddComponent<engine::ParticleSystem>();
    deep->SetActive(false);
    auto* figure = Child("Figure")->AddComponent<engine::SkeletonAnimation>();
    figure->sortingLayerName = "Unit";
    figure->sortingOrder = 40;

    // The last argument is an offset from the figure's order: 40 - 1 = 39, while the layer name is
    // taken over as it is.
    fx->EffectLayerSetting(effect, figure, -1);
    for (auto* p : {top, low}) {
        EXPECT_EQ(p->renderer.sortingLayerName, "Unit");
        EXPECT_EQ(p->renderer.sortingOrder, 39);
    }
    // This form takes a plain order, so 95 replaces 39 and the layer name stays.
    fx->EffectLayerSetting(effect, 95);
    EXPECT_EQ(low->renderer.sortingOrder, 95);
    EXPECT_EQ(low->renderer.sortingLayerName, "Unit");
    fx->EffectLayerSetting(nullptr, "GUI", 5);  // a missing effect is no fault

    fx->EffectTimeScale(effect, true);
    EXPECT_TRUE(top->main.useUnscaledTime);
    EXPECT_TRUE(low->main.useUnscaledTime);
    fx->EffectTimeScale(effect);
    EXPECT_FALSE(low->main.useUnscaledTime);
}

TEST_F(EffectManagerTest, ALifetimeOnRealTimeRunsOutWhileTheGameIsPaused) {
    auto* parent = Child("Parent");
    auto* real = Child("Real");
    auto* game = Child("Game");
    auto* now = Child("Now");
    // The references turn false once their objects are destroyed, so the checks need not touch raw
    // pointers that may dangle.
    engine::Ref<engine::GameObject> realRef(real), gameRef(game), nowRef(now);
    // With the scale at 0 game time stands still while frames and real time go on, which sets the
    // two kinds of lifetime apart.
    engine::Time::SetTimeScale(0);
    fx->ChildAndDestroyTime(real, parent->transform(), 0.5f);
    // The false picks game time; the call above leaves it out and gets real time.
    fx->ChildAndDestroyTime(game, parent->transform(), 0.5f, false);
    fx->ChildAndDestroyTime(now, parent->transform(), 0.0f);
    EXPECT_EQ(real->transform()->parent(), parent->transform());
    Step();
    EXPECT_FALSE(nowRef);
    RunSeconds(1.0);
    EXPECT_FALSE(realRef);
    EXPECT_TRUE(gameRef);
    // The scale is static state, so it is put back; the checks above do not abort the test on
    // failure, so this line is still reached.
    engine::Time::SetTimeScale(1);
}

TEST_F(EffectManagerTest, GridItemsSlideBackToTheirPlaces) {
    auto* gridObject = Child("Grid");
    auto* grid = gridObject->AddComponent<engine::UIGrid>();
    // In one column every item's place has x = 0, so any remainder of the sideways slide shows in
    // x.
    grid->arrangement = engine::UIGrid::Arrangement::Vertical;
    std::vector<engine::UISprite*> items;
    for (int i = 0; i < 5; ++i)
        items.push_back(
            Child(("Item" + std::to_string(i)).c_str(), gridObject)->AddComponent<engine::UISprite>());
    auto* off = Child("Off", gridObject)->AddComponent<engine::UISprite>();
    off->gameObject()->SetActive(false);
    bool ended = false;
    fx->GridItemEffect(grid, [&] { ended = true; });
    for (auto* s : items)
        EXPECT_EQ(s->alpha(), 0);
    RunSeconds(1.5);
    EXPECT_TRUE(ended);
    grid->Reposition();
    for (auto* s : items) {
        EXPECT_NEAR(s->alpha(), 1, 1e-4);
        Vector3 laidOut = s->transform()->localPosition();
        EXPECT_NEAR(laidOut.x, 0, 1e-3);  // back from 250 to the right
    }
    EXPECT_EQ(off->alpha(), 1);  // inactive items are left alone
}

TEST_F(EffectManagerTest, TableRowsStartTogetherAndMyRoomListsOnlyLayOut) {
    // As under the UI root, whose scale brings the screen to about two world units high.
    host->transform()->SetLocalScale({0.002f, 0.002f, 0.002f});
    auto* tableObject = Child("Table");
    auto* table = tableObject->AddComponent<engine::UITable>();
    table->columns = 2;
    std::vector<engine::UISprite*> items;
    for (int i = 0; i < 4; ++i) {
        auto* s = Child(("Item" + std::to_string(i)).c_str(), tableObject)->AddComponent<engine::UISprite>();
        s->SetDimensions(100, 100);
        items.push_back(s);
    }
    table->Reposition();
    std::vector<Vector3> places;
    for (auto* s : items)
        places.push_back(s->transform()->localPosition());
    ASSERT_NE(places[0].y, places[2].y) << "two rows";

    fx->GridItemEffect(table);
    for (auto* s : items)
        EXPECT_EQ(s->alpha(), 0);
    // 0.05 s lies inside the lower row's 0.09 s wait, so only the upper row can have begun to
    // fade.
    RunSeconds(0.05);
    // The top row has started, the one below waits 0.09 s.
    EXPECT_GT(items[0]->alpha(), 0);
    EXPECT_FLOAT_EQ(items[0]->alpha(), items[1]->alpha());
    EXPECT_EQ(items[2]->alpha(), 0);
    EXPECT_EQ(items[3]->alpha(), 0);
    // Again for the same table: the running entrance stops and its last slide jumps to its end.
    fx->GridItemEffect(table);
    RunSeconds(1.0);
    // The places were recorded before any entrance ran, so a second entrance that took a half-way
    // position as its goal would fail here.
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_NEAR(items[i]->alpha(), 1, 1e-4) << i;
        EXPECT_NEAR(items[i]->transform()->localPosition().y, places[i].y, 1e-3) << i;
    }

    // Half alpha is neither the start nor the end of a fade, so a fade would change it.
    for (auto* s : items)
        s->SetAlpha(0.5f);
    items[0]->transform()->SetLocalPosition({999, 999, 0});
    fx->StartCoroutine(fx->CoGridItemEffectForMyRoom(table));
    EXPECT_EQ(items[0]->transform()->localPosition().x, 999) << "it waits a frame first";
    Step(2);
    EXPECT_EQ(items[0]->transform()->localPosition(), places[0]);
    for (auto* s : items)
        EXPECT_EQ(s->alpha(), 0.5f) << "no fading";
}

TEST_F(EffectManagerTest, SkeletonQuestionsWithoutAnswersGiveZero) {
    auto* figure = Child("Figure")->AddComponent<engine::SkeletonAnimation>();
    figure->Initialize();
    EXPECT_EQ(fx->ReadAnimationEventCount(figure, "NoSuchClip"), 0);
    EXPECT_EQ(fx->ReadAnimationEventCount(nullptr, "Idle"), 0);
    EXPECT_EQ(fx->TargetBonePos(figure, "NoSuchBone"), Vector3{});
    // The call returns the position and also moves the figure there, so both are checked.
    EXPECT_EQ(fx->SkeletonFullUnitPosition(figure, 3, 4), (Vector3{3, 4, 0}));
    EXPECT_EQ(figure->transform()->localPosition(), (Vector3{3, 4, 0}));
}

}  // namespace
