/*
 * Drives CameraController through simulated wheel, pointer and touch input as well as direct
 * calls, and checks the position, zoom and flags that result. Input is queued first and takes
 * effect in the following Step, so the order of the two matters throughout. The cameraMoved flag
 * tells whether an edge scroll or a glide holds the camera. Limits are worked out from the
 * screen's shape and the orthographic size, so tests that expect exact bounds depend on both.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/media/Camera.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UIRoot.h"
#include "social/myroom/scene/CameraController.h"

namespace {

class CameraControllerTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Input is static and would otherwise carry a pressed pointer or touch over from an
        // earlier test.
        engine::Input::Reset();
        engine::GameObject* go = engine::GameObject::Create("MainCamera");
        cam = go->AddComponent<engine::Camera>();
        camera = go->AddComponent<CameraController>();
        Step();
    }
    void TearDown() override {
        // The screen size is static too. The clamping test changes it, and the later tests compute
        // their limits from 720 by 1280.
        engine::UIRoot::SetScreenSize(720, 1280);
        EngineFixture::TearDown();
    }
    // cam is the engine's camera and camera the controller that moves it; both sit on the same
    // object.
    engine::Camera* cam = nullptr;
    CameraController* camera = nullptr;
};

TEST_F(CameraControllerTest, TheViewIsKeptInsideTheRoom) {
    // The sideways limit is 2160 minus half the view's width: 1080 / 1920 * 1500 = 843.75 leaves
    // 1316.25. The vertical one is (0.9 - zoom) * 700, so 0.366 leaves 373.8 and 0.9 leaves
    // nothing. At 1920 by 1080 a size of 1215 gives a half width of exactly 2160, and 2850 gives
    // more; both must yield 0 and not a negative limit.
    const struct {
        const char* name;
        int width, height;
        float size, zoom;
        engine::Vector3 asked, kept;
    } cases[] = {
        {"home view on a tall screen", 1080, 1920, 1500, 0.366f, {5000, 1000, 7}, {1316.25f, 373.8f, 0}},
        {"the other corner", 1080, 1920, 1500, 0.366f, {-5000, -1000, 0}, {-1316.25f, -373.8f, 0}},
        {"inside: unchanged", 1080, 1920, 1500, 0.366f, {200, -100, 0}, {200, -100, 0}},
        {"zoomed out all the way: no vertical room", 1080, 1920, 1500, 0.9f, {0, 300, 0}, {0, 0, 0}},
        // A view wider than the room has no horizontal room at all: it stays centred.
        {"a view wider than the room", 1920, 1080, 2850, 0.366f, {500, 0, 0}, {0, 0, 0}},
        {"a view exactly as wide", 1920, 1080, 1215, 0.366f, {-40, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        engine::UIRoot::SetScreenSize(c.width, c.height);
        cam->orthographicSize = c.size;
        // Clamp is called without a frame in between, so size and zoom are set by hand: the width
        // follows from the first, the height of the band from the second.
        camera->zoom = c.zoom;
        const engine::Vector3 kept = camera->Clamp(c.asked);
        EXPECT_NEAR(kept.x, c.kept.x, 0.01f) << c.name;
        EXPECT_NEAR(kept.y, c.kept.y, 0.01f) << c.name;
        EXPECT_EQ(kept.z, 0.0f) << c.name;
    }
}

TEST_F(CameraControllerTest, HomeViewAndWheelZoom) {
    camera->ResetCameraPos();
    EXPECT_FLOAT_EQ(camera->zoomFactor, 0.366f);
    // The home size is a value of its own: 0.366 * 4100 would be 1500.6. After a wheel step the
    // size does follow the factor, 0.266 * 4100 = 1090.6.
    EXPECT_FLOAT_EQ(cam->orthographicSize, 1500.0f);
    EXPECT_EQ(camera->transform()->position().y, 300.0f);
    engine::Input::Scroll({0, 1});  // wheel up: zoom in by one step
    Step();
    EXPECT_NEAR(camera->zoomFactor, 0.366f - 0.1f, 1e-4);
    EXPECT_NEAR(cam->orthographicSize, (0.366f - 0.1f) * 4100.0f, 0.1f);
    // A second frame without new input shows that one wheel turn is not applied twice.
    Step();
    EXPECT_NEAR(camera->zoomFactor, 0.266f, 1e-4) << "one step a wheel turn";
    engine::Input::Scroll({0, -1});
    Step();
    EXPECT_NEAR(camera->zoomFactor, 0.366f, 1e-4);
}

TEST_F(CameraControllerTest, ZoomingOutStopsAtTheLargestView) {
    // The size is set directly, because a factor of 0.6 alone would mean only 2460. An accepted
    // step would raise the factor to 0.7.
    cam->orthographicSize = 2900.0f;
    camera->zoomFactor = 0.6f;
    engine::Input::Scroll({0, -1});
    Step();
    EXPECT_FLOAT_EQ(camera->zoomFactor, 0.6f);
}

TEST_F(CameraControllerTest, ADragPansTheOtherWayAndStopsAtTheEdge) {
    camera->ResetCameraPos();
    // Starts from the middle, so there is room to pan before the edge is reached.
    camera->SetCamPos({0, 0, 0});
    const float start = camera->transform()->position().x;
    engine::Input::PointerDown({360, 640});
    Step();
    for (int i = 1; i <= 30; ++i) {
        engine::Input::PointerMove({360.0f + 20.0f * i, 640});
        Step();
    }
    const float moved = camera->transform()->position().x;
    EXPECT_LT(moved, start) << "the grabbed point follows the finger";
    // Drags on far past the screen's width, so that the limit and not the end of the drag stops
    // the camera.
    for (int i = 1; i <= 200; ++i) {
        engine::Input::PointerMove({960.0f + 40.0f * i, 640});
        Step();
    }
    // With the home size, half the view is 720 / 1280 * 1500 = 843.75, so x may go down to
    // -1316.25.
    const float half = 720.0f / 1280.0f * cam->orthographicSize;
    EXPECT_GE(camera->transform()->position().x, -(2160.0f - half) - 0.5f) << "never past the room's edge";
    engine::Input::PointerUp({960, 640});
    Step();
    EXPECT_FALSE(camera->Drag);
}

TEST_F(CameraControllerTest, AFingerNearAnEdgeScrollsTheCameraThatWay) {
    const struct {
        engine::Vector2 finger;
        int stepX, stepY;
        const char* name;
    } cases[] = {
        {{20, 640}, -200, 0, "left edge"},           {{700, 640}, 200, 0, "right edge"},
        {{360, 1260}, 0, 200, "top edge"},           {{360, 20}, 0, -200, "bottom edge"},
        {{700, 1260}, 200, 200, "top right corner"}, {{360, 640}, 0, 0, "the middle"},
    };
    for (const auto& c : cases) {
        camera->ResetCameraPos();
        camera->SetCamPos({0, 0, 0});
        engine::Input::PointerDown(c.finger);
        Step();
        camera->StartCameraMove();
        // Holds for the middle case as well: the scroll owns the camera even while its step is 0.
        ASSERT_TRUE(camera->cameraMoved) << c.name << ": the scroll owns the camera";
        Step(3);
        EXPECT_EQ(camera->edgeStepX, c.stepX) << c.name;
        EXPECT_EQ(camera->edgeStepY, c.stepY) << c.name;
        engine::Vector3 at = camera->transform()->position();
        // Comparing both signs on each axis also covers the still cases: where the step is 0, the
        // position must be exactly 0.
        EXPECT_EQ(at.x > 0.0f, c.stepX > 0) << c.name;
        EXPECT_EQ(at.x < 0.0f, c.stepX < 0) << c.name;
        EXPECT_EQ(at.y > 0.0f, c.stepY > 0) << c.name;
        EXPECT_EQ(at.y < 0.0f, c.stepY < 0) << c.name;
        engine::Input::PointerUp(c.finger);
        camera->StopCameraMove();
        EXPECT_FALSE(camera->cameraMoved) << c.name;
        at = camera->transform()->position();
        Step(3);
        EXPECT_EQ(camera->transform()->position(), at) << c.name << ": a stopped scroll moves nothing";
    }
}

TEST_F(CameraControllerTest, TheEdgeScrollStopsAtTheRoomsEdgeAndLeavesAGlideAlone) {
    camera->ResetCameraPos();
    engine::Input::PointerDown({700, 1260});
    Step();
    camera->StartCameraMove();
    // Long enough to reach both limits, x = 1316.25 and y = 373.8; from there on the clamp must
    // hold the camera.
    RunSeconds(5);
    const float half = 720.0f / 1280.0f * cam->orthographicSize;
    EXPECT_NEAR(camera->transform()->position().x, 2160.0f - half, 1.0f) << "the room's right edge";
    EXPECT_NEAR(camera->transform()->position().y, (0.9f - 0.366f) * 700.0f, 1.0f) << "the band's top";
    engine::Input::PointerUp({700, 1260});
    camera->StopCameraMove();
    Step();
    // A glide owns the camera: a carry that begins meanwhile starts no scroll.
    engine::Input::PointerMove({20, 640});
    Step();
    camera->SetOrigin({0, 0, 0});
    ASSERT_TRUE(camera->cameraMoved);
    // Cleared so that a scroll would show: with the pointer at x = 20 it would set the step to
    // -200.
    camera->edgeStepX = 0;
    camera->StartCameraMove();
    ASSERT_TRUE(StepUntil([&] { return !camera->cameraMoved; }));
    Step(3);
    EXPECT_EQ(camera->edgeStepX, 0) << "no scroll began";
    EXPECT_EQ(camera->transform()->position(), (engine::Vector3{0, 0, 0})) << "the glide ends where it aimed";
}

// ZoomIn and ZoomOut are toggles, and each switches the other off. The fading forms also switch
// the other direction off, but calling one again keeps it on, as a pinch may do on successive
// frames.
TEST_F(CameraControllerTest, TheZoomOperationsSetTheirFlags) {
    struct Flags {
        bool in, out, fading;
    };
    const struct {
        Flags before;
        void (CameraController::*op)();
        Flags after;
        const char* name;
    } cases[] = {
        {{false, false, false}, &CameraController::ZoomIn, {true, false, false}, "zoom in"},
        {{true, false, false}, &CameraController::ZoomIn, {false, false, false}, "zoom in again: off"},
        {{false, true, false}, &CameraController::ZoomIn, {true, false, false}, "zoom in ends a zoom out"},
        {{false, false, false}, &CameraController::ZoomOut, {false, true, false}, "zoom out"},
        {{false, true, false}, &CameraController::ZoomOut, {false, false, false}, "zoom out again: off"},
        {{true, false, false}, &CameraController::ZoomOut, {false, true, false}, "zoom out ends a zoom in"},
        {{false, true, false}, &CameraController::FadeZoomIn, {true, false, true}, "fading in"},
        {{true, false, true}, &CameraController::FadeZoomIn, {true, false, true}, "fading in stays on"},
        {{true, false, false}, &CameraController::FadeZoomOut, {false, true, true}, "fading out"},
    };
    for (const auto& c : cases) {
        camera->zoomingIn = c.before.in;
        camera->zoomingOut = c.before.out;
        // The two fading flags are set and checked as a pair; they must agree before and after
        // each operation.
        camera->fading = camera->zoomFading = c.before.fading;
        // Stands for a fade that has almost died out, so a restart must bring the step back to
        // baseZoomStep.
        camera->zoomStep = 0.01f;
        (camera->*c.op)();
        EXPECT_EQ(camera->zoomingIn, c.after.in) << c.name;
        EXPECT_EQ(camera->zoomingOut, c.after.out) << c.name;
        EXPECT_EQ(camera->fading, c.after.fading) << c.name;
        EXPECT_EQ(camera->zoomFading, c.after.fading) << c.name;
        if (c.after.fading) {
            EXPECT_FLOAT_EQ(camera->zoomStep, camera->baseZoomStep) << c.name << ": the fade starts whole";
        }
    }
}

TEST_F(CameraControllerTest, APinchZoomsWithAStepThatFadesOut) {
    camera->ResetCameraPos();
    engine::Input::TouchBegin(0, {300, 640});
    engine::Input::TouchBegin(1, {420, 640});
    Step();
    // Both fingers move before the frame runs, so it sees one change of distance: 120 to 140 here,
    // then 140 to 180.
    engine::Input::TouchMove(0, {290, 640});
    engine::Input::TouchMove(1, {430, 640});
    Step();
    engine::Input::TouchMove(0, {270, 640});
    engine::Input::TouchMove(1, {450, 640});
    Step();
    EXPECT_TRUE(camera->fading) << "fingers apart: a fading zoom in";
    EXPECT_LT(camera->zoomFactor, 0.366f);
    const float zoomed = camera->zoomFactor;
    engine::Input::TouchEnd(0, {270, 640});
    engine::Input::TouchEnd(1, {450, 640});
    Step(20);
    EXPECT_FALSE(camera->fading) << "the fade dies out";
    EXPECT_FALSE(camera->zoomingIn);
    EXPECT_FLOAT_EQ(camera->zoomStep, camera->baseZoomStep);
    // The fade may go on zooming in after the fingers lift, so the factor may fall further but
    // must not rise.
    EXPECT_LE(camera->zoomFactor, zoomed);
    EXPECT_NEAR(cam->orthographicSize, camera->zoomFactor * 4100.0f, 0.5f);
}

TEST_F(CameraControllerTest, AMenuPointIsMovedIntoTheView) {
    // The kept range ends at 0.7 on the right in either mode. On the left it starts at 0.2, or at
    // 0 when toEdge is set, so 0.1 stays put in one mode and becomes 0.2 in the other.
    const struct {
        float viewX;
        bool toEdge;
        float keptX;
    } cases[] = {
        {-0.1f, true, 0.0f}, {-0.1f, false, 0.2f}, {0.1f, true, 0.1f},  {0.1f, false, 0.2f},
        {0.5f, false, 0.5f}, {0.9f, true, 0.7f},   {0.9f, false, 0.7f},
    };
    // An off-centre camera makes the result depend on converting between world and view correctly.
    camera->SetCamPos({100, 50, 0});
    for (const auto& c : cases) {
        const engine::Vector3 world = cam->ViewportToWorldPoint({c.viewX, 0.3f, 0});
        const engine::Vector3 kept = cam->WorldToViewportPoint(camera->GetMenuInCam(world, c.toEdge));
        EXPECT_NEAR(kept.x, c.keptX, 1e-4) << c.viewX << (c.toEdge ? " to the edge" : "");
        EXPECT_NEAR(kept.y, 0.3f, 1e-4) << "only sideways";
    }
}

}  // namespace
