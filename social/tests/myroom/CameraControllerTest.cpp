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
        engine::Input::Reset();
        engine::GameObject* go = engine::GameObject::Create("MainCamera");
        cam = go->AddComponent<engine::Camera>();
        camera = go->AddComponent<CameraController>();
        Step();
    }
    void TearDown() override {
        engine::UIRoot::SetScreenSize(720, 1280);
        EngineFixture::TearDown();
    }
    engine::Camera* cam = nullptr;
    CameraController* camera = nullptr;
};

TEST_F(CameraControllerTest, TheViewIsKeptInsideTheRoom) {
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
    EXPECT_FLOAT_EQ(cam->orthographicSize, 1500.0f);
    EXPECT_EQ(camera->transform()->position().y, 300.0f);
    engine::Input::Scroll({0, 1});  // wheel up: zoom in by one step
    Step();
    EXPECT_NEAR(camera->zoomFactor, 0.366f - 0.1f, 1e-4);
    EXPECT_NEAR(cam->orthographicSize, (0.366f - 0.1f) * 4100.0f, 0.1f);
    Step();
    EXPECT_NEAR(camera->zoomFactor, 0.266f, 1e-4) << "one step a wheel turn";
    engine::Input::Scroll({0, -1});
    Step();
    EXPECT_NEAR(camera->zoomFactor, 0.366f, 1e-4);
}

TEST_F(CameraControllerTest, ZoomingOutStopsAtTheLargestView) {
    cam->orthographicSize = 2900.0f;
    camera->zoomFactor = 0.6f;
    engine::Input::Scroll({0, -1});
    Step();
    EXPECT_FLOAT_EQ(camera->zoomFactor, 0.6f);
}

TEST_F(CameraControllerTest, ADragPansTheOtherWayAndStopsAtTheEdge) {
    camera->ResetCameraPos();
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
    for (int i = 1; i <= 200; ++i) {
        engine::Input::PointerMove({960.0f + 40.0f * i, 640});
        Step();
    }
    const float half = 720.0f / 1280.0f * cam->orthographicSize;
    EXPECT_GE(camera->transform()->position().x, -(2160.0f - half) - 0.5f) << "never past the room's edge";
    engine::Input::PointerUp({960, 640});
    Step();
    EXPECT_FALSE(camera->Drag);
}

}  // namespace
