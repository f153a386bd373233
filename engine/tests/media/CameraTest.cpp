/*
 * Checks the camera component in a live scene: its conversions must follow the object's world
 * transform, the current screen size and its own public fields, read anew at each call. Other
 * tests cover how the main camera is chosen, recorded image effects and fields loaded from a
 * template. Screen size is shared state, so it is put back after each test.
 */
#include "engine/media/Camera.h"

#include "engine/media/Screen.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

class CameraTest : public testing::EngineFixture {
  protected:
    void TearDown() override {
        // Without this, a landscape size set by one test would change the aspect seen by the next.
        Screen::SetResolution(720, 1280);
        EngineFixture::TearDown();
    }
    Camera* Make(const char* name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, ConversionsFollowTheTransformAndTheScreen) {
    auto* rig = GameObject::Create("Rig");
    rig->transform()->SetLocalPosition({100, 0, 0});
    auto* camera = Make("BattleCamera", rig->transform());
    // Added to the parent's offset, this puts the camera at (100, 50, -10) in the world.
    camera->transform()->SetLocalPosition({0, 50, -10});
    camera->orthographicSize = 4;
    Screen::SetResolution(1280, 720);
    EXPECT_FLOAT_EQ(camera->aspect(), 1280.0f / 720.0f);
    auto screen = camera->WorldToScreenPoint({100, 50, 0});
    EXPECT_FLOAT_EQ(screen.x, 640);
    EXPECT_FLOAT_EQ(screen.y, 360);
    EXPECT_FLOAT_EQ(screen.z, 10);
    auto world = camera->ScreenToWorldPoint({1280, 720, 10});
    // Half height 4 times the aspect 1.78 gives a half width of about 7.11, so the right edge is
    // near 107.11.
    EXPECT_NEAR(world.x, 100 + 4 * 1280.0 / 720.0, 1e-4);
    EXPECT_NEAR(world.y, 54, 1e-4);
    // Moving the parent moves the view.
    rig->transform()->SetLocalPosition({0, 0, 0});
    EXPECT_NEAR(camera->WorldToViewportPoint({0, 50, 0}).x, 0.5, 1e-6);
    // A tween of the orthographic size changes what a pixel covers.
    camera->orthographicSize = 8;
    // The top edge is now at 50 + 8.
    EXPECT_NEAR(camera->ScreenToWorldPoint({640, 720, 10}).y, 58, 1e-4);
    auto ray = camera->ScreenPointToRay({640, 360, 0});
    EXPECT_FLOAT_EQ(ray.direction.z, 1);
    // The ray starts on the near plane, not at the camera itself.
    EXPECT_NEAR(ray.origin.z, -10 + camera->nearClipPlane, 1e-5);
}

TEST_F(CameraTest, ByNameAndMain) {
    auto* ui = Make("UICamera");
    auto* battle = Make("BattleCamera");
    // Two cameras exist, but neither has the name or the tag, so there is no fallback to the first
    // one.
    EXPECT_EQ(Camera::main(), nullptr);
    auto* mainCamera = Make("MainCamera");
    EXPECT_EQ(Camera::main(), mainCamera);
    battle->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), battle);  // the tag wins over the name
    EXPECT_EQ(Camera::Find("UICamera"), ui);
    ui->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::Find("UICamera"), ui);
    // Three were made; the inactive one is left out here, although Find still returns it.
    EXPECT_EQ(Camera::allCameras().size(), 2u);
    EXPECT_EQ(Camera::Find("NoCamera"), nullptr);
}

TEST_F(CameraTest, ImageEffectsAreRecordedState) {
    auto* camera = Make("MainCamera");
    EXPECT_EQ(camera->FindEffect("Bloom"), nullptr);
    // Creates the entry on first use, whereas FindEffect just looks and returns null.
    auto& bloom = camera->Effect("Bloom");
    bloom.enabled = true;
    bloom.floats["intensity"] = 1.5f;
    EXPECT_TRUE(camera->FindEffect("Bloom")->enabled);
    EXPECT_FLOAT_EQ(camera->FindEffect("Bloom")->floats.at("intensity"), 1.5f);
}

TEST_F(CameraTest, TemplateFields) {
    auto t = Template::Parse(nlohmann::json::parse(R"({"name": "UICamera", "components": [{"class": "Camera",
        "fields": {"orthographicSize": 1, "cullingMask": 4096, "depth": 2, "rect": [0, 0, 0.5, 1]}}]})"),
                             "UICamera", "test");
    auto* camera = Instantiate(*t)->GetComponent<Camera>();
    ASSERT_TRUE(camera);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 1);
    EXPECT_EQ(camera->cullingMask, 4096);
    // The rect takes half of the 720 pixel width, so the camera's own area is 360 by 1280.
    EXPECT_FLOAT_EQ(camera->aspect(), 360.0f / 1280.0f);
    EXPECT_EQ(camera->pixelWidth(), 360);
}

}  // namespace
}  // namespace engine
