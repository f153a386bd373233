// The map's pinch zoom, the station map's opening fade, and the opening of a newly reached station,
// on the virtual clock.
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/input/Input.h"
#include "engine/media/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "world/map/ContinentPanelCtr.h"
#include "world/map/MainStorySceneManager.h"
#include "world/tests/WorldTestSupport.h"

namespace {

using engine::Input;
using engine::Vector2;
using world_test::Json;

// Sets up a camera, a scroll view and one wide map with MapSizeCtr on it, then plays finger
// touches frame by frame. Each test reads the scale that results and whether the scroll view is
// still enabled.
class PinchZoomTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        // The camera stands over the map's centre at 360, 640, and its size of 640 is half the
        // map's height of 1280. A finger at y 600 therefore lands on the map and one at 1500 above
        // it.
        camera->orthographicSize = 640;
        camera->transform()->SetLocalPosition({360, 640, -100});
        engine::GameObject* scroll = engine::GameObject::Create("ScrollView");
        scroll->AddComponent<engine::UIPanel>();
        scrollView = scroll->AddComponent<engine::UIScrollView>();
        // The map is a wide band across the screen, 0 to 1280 high.
        engine::GameObject* map = engine::GameObject::Create("Map", scroll->transform());
        map->transform()->SetLocalPosition({360, 640, 0});
        map->SetLayer(engine::LayerMask::NameToLayer("GUI"));
        map->AddComponent<engine::BoxCollider>()->size = {100000, 1280, 1};
        // No scene is loaded to link the two, so the scroll view that a pinch switches off is
        // handed over here.
        zoom = map->AddComponent<MapSizeCtr>();
        zoom->scrollView = scrollView;
        Input::SetMultiTouchEnabled(true);
    }
    void TearDown() override {
        // Pinch leaves its fingers down, so the input is cleared before the engine goes, or they
        // would reach the next test.
        Input::Reset();
        EngineFixture::TearDown();
    }
    // Two fingers `start` apart, then finger 1 moves to each spread in turn, one frame each; `offMap`
    // puts finger 1 above the map.
    float Pinch(const std::vector<float>& spreads, bool offMap = false, float start = 100) {
        const float y1 = offMap ? 1500.0f : 600.0f;
        Input::TouchBegin(0, {100, 600});
        Input::TouchBegin(1, {100 + start, y1});
        // One frame with both fingers down and still, so that the pinch begins at the `start`
        // spread before the first move.
        Step();
        for (float spread : spreads) {
            Input::TouchMove(1, {100 + spread, y1});
            // One frame per move matters, as the growth is added per moving frame: the same end
            // spread reached in more frames gives a larger scale.
            Step();
        }
        // Both fingers are still down here, so a caller has to call Input::Reset before the next
        // pinch.
        return zoom->scale;
    }
    engine::UIScrollView* scrollView = nullptr;
    MapSizeCtr* zoom = nullptr;
};

// Every frame a finger moves the scale grows by 0.0002 of how far the spread is from the spread the pinch
// began with (100 here), within 1 and 2.
TEST_F(PinchZoomTest, EachMovingFrameAddsTheSpreadSinceThePinchBegan) {
    struct Case {
        const char* name;
        std::vector<float> spreads;
        float scale;
    } const cases[] = {
        // 100, 200, 300, 400 and 500 beyond the start: 1500 x 0.0002.
        {"100 wider in each of five frames", {200, 300, 400, 500, 600}, 1.3f},
        {"500 wider in one frame", {600}, 1.1f},
        {"wider, then back to the start", {600, 100}, 1.1f},
        {"back and forth", {600, 100, 600}, 1.2f},
        {"far beyond the top", {10000}, 2.0f},
        {"narrowed below the start", {50}, 1.0f},
    };
    // Growth adds up and is not undone by closing the fingers: 600 adds 500 x 0.0002 = 0.1, going
    // back to 100 adds 0, and a second 600 makes 1.2. A spread of 10000 would reach 2.98 and is
    // held at 2; one of 50 would give 0.99 and is held at 1.
    for (const Case& c : cases) {
        // One map serves all the cases, so the scale goes back to 1, and a frame without fingers
        // parts this pinch from the last one. Multi-touch is switched on again after the reset
        // because Pinch needs both fingers.
        zoom->scale = 1;
        Input::Reset();
        Input::SetMultiTouchEnabled(true);
        Step();
        EXPECT_NEAR(Pinch(c.spreads), c.scale, 1e-4) << c.name;
        // The fingers are still down after Pinch, so this shows scrolling held off during the
        // gesture, which keeps the map from being dragged while it is zoomed.
        EXPECT_FALSE(scrollView->enabled()) << c.name;
        EXPECT_NEAR(zoom->transform()->localScale().x, c.scale, 1e-4) << c.name;
    }
}

// The client's pinch to twice its spread: 200 to 400 in half a second, a frame in a sixtieth of one, so
// 30 moving frames of 200 k / 30 beyond the start: 1 + 0.0002 x 200 x 31 / 2.
TEST_F(PinchZoomTest, APinchToTwiceItsSpreadInHalfASecondZoomsTheMapToOnePointSixTwo) {
    // The first moving spread is 206.67, not 200, since Pinch already spends a resting frame at
    // 200. The 30 distances beyond the start sum to 3100, and 3100 x 0.0002 is the 0.62 gained.
    std::vector<float> spreads;
    for (int k = 1; k <= 30; ++k)
        spreads.push_back(200 + 200.0f * static_cast<float>(k) / 30);
    EXPECT_NEAR(Pinch(spreads, false, 200), 1.62f, 1e-3);
}

TEST_F(PinchZoomTest, RestingFingersAndAFingerOffTheMapDoNotZoom) {
    Input::TouchBegin(0, {100, 600});
    Input::TouchBegin(1, {300, 600});
    // Five frames at a steady spread of 200 show that growth comes from movement and not from the
    // time the fingers are down.
    Step(5);
    EXPECT_FLOAT_EQ(zoom->scale, 1.0f) << "two fingers that do not move";
    EXPECT_FALSE(scrollView->enabled());
    Input::Reset();
    Input::SetMultiTouchEnabled(true);
    Step();
    // With both fingers on the map this spread would have given 1 + 900 x 0.0002 = 1.18.
    EXPECT_FLOAT_EQ(Pinch({1000}, true), 1.0f) << "the second finger is outside the map";
    EXPECT_FALSE(scrollView->enabled()) << "scrolling is off all the same";
    Input::Reset();
    Input::TouchBegin(0, {100, 600});
    Step();
    Input::TouchMove(0, {150, 600});
    Step();
    // The pinch before left the scroll view off, so this also shows that scrolling comes back once
    // a single finger is down.
    EXPECT_TRUE(scrollView->enabled()) << "one finger scrolls";
}

// Both tests build their objects by hand and run the effects on the fixture's clock, without
// loading the story scene.
class StationOpeningTest : public world_test::WorldFixture {};

TEST_F(StationOpeningTest, TheFadeRunsOneSecondAndCallsItsActionOnce) {
    engine::GameObject* fade = engine::GameObject::Create("StationPanelOpenAnimation");
    fade->AddComponent<engine::UIPanel>();
    auto* ctr = fade->AddComponent<StationPanelOpenAnimationCtr>();
    // The component hides its own object, so a frame has to pass before that can be checked.
    Step();
    EXPECT_FALSE(fade->activeSelf()) << "hidden when the scene starts";
    int ended = 0;
    ctr->PlayStationOpenAnimation("Harbour", [&] { ++ended; });
    EXPECT_TRUE(fade->activeSelf());
    // The two runs bracket the one second: at 0.95 the action has not been called, at 1.05 it has.
    RunSeconds(0.95);
    EXPECT_EQ(ended, 0);
    RunSeconds(0.1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(fade->activeSelf());
    // A further second, with the fade already hidden, shows that the action is not called again.
    RunSeconds(1);
    EXPECT_EQ(ended, 1);
}

TEST_F(StationOpeningTest, TheOpeningGoesOnWhenTheSceneNeverReportsItsLoad) {
    engine::GameObject* last = engine::GameObject::Create("Station1");
    engine::GameObject* next = engine::GameObject::Create("Station2");
    next->transform()->SetLocalPosition({300, 0, 0});
    // Each station gets a NextStationLine with three dots before its StationCtr is added. The dots
    // of the station being left are the ones checked as lit at the end.
    for (engine::GameObject* go : {last, next}) {
        engine::GameObject* line = engine::GameObject::Create("NextStationLine", go->transform());
        for (int i = 0; i < 3; ++i)
            engine::GameObject::Create("Dot", line->transform())->AddComponent<engine::UISprite>();
    }
    auto* from = last->AddComponent<StationCtr>();
    auto* to = next->AddComponent<StationCtr>();
    r_station station;
    station.station_id = 321102;
    to->station = station;
    // With the load stuck in this state, the opening can go on just by reaching
    // kSceneLoadWaitLimit.
    sm->smstate = SceneLoadState::LOADING;  // a load that never ends
    bool ended = false;
    // The callback writes to a local by reference, so the coroutine has to finish before the test
    // returns; the IsDone check below confirms that it did.
    auto opening = from->StartCoroutine(from->NextAreaOpenEffect(to, 100, 1.5f, {}, [&] { ended = true; }));
    // Stops one second short of the limit. The next run ends two seconds past it, when the
    // callback has to have come, and the last one leaves time for the rest of the coroutine.
    RunSeconds(StationCtr::kSceneLoadWaitLimit - 1);
    EXPECT_FALSE(ended) << "it waits for the load first";
    RunSeconds(3);
    EXPECT_TRUE(ended) << "but not for ever";
    RunSeconds(3);
    EXPECT_TRUE(opening.IsDone());
    for (engine::UISprite* dot : from->lineDots)
        EXPECT_EQ(dot->spriteName(), StationCtr::litDot);
}

}  // namespace

namespace {

// Uses a single continent built by hand. The touch is judged by the remembered continent and by
// the scene asked for, so the story scene itself is not needed.
class ContinentTagTest : public world_test::WorldFixture {};

TEST_F(ContinentTagTest, InTheLobbyATagLoadsTheMainStorySceneOnItsContinent) {
    HandProgress(Json::array({world_test::AreaRow(310102, 321201, 32120101, 0)}));
    engine::GameObject* go = engine::GameObject::Create("Continent_2");
    engine::GameObject* tag = engine::GameObject::Create("Tag", go->transform());
    tag->AddComponent<engine::UISprite>();
    engine::GameObject::Create("Ch_Spr", tag->transform());
    auto* ctr = go->AddComponent<ContinentCtr>();
    r_continent continent;
    continent.continent_id = 310102;
    continent.is_open = 1;
    ctr->InitContinent(continent);
    // Asserted before the touch, so that a continent that did not open is told apart from a tag
    // that does not react.
    ASSERT_TRUE(ctr->IsOpen());
    sm->s_currentScene = SceneManager::S_MAIN_SCENE;
    // Starts from another continent, so that the 310102 found afterwards can have come from the
    // touch alone.
    MainStorySceneManager::LastPlayContinetID = 310101;
    TouchAt(tag);
    EXPECT_EQ(MainStorySceneManager::LastPlayContinetID, 310102);
    EXPECT_EQ(sm->requestedScene, SceneManager::S_MAIN_STORY_SCENE);
    // This value is static and outlives the fixture, so it is put back for the tests that follow.
    MainStorySceneManager::LastPlayContinetID = 310101;
}

}  // namespace
