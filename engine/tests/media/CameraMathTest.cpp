/*
 * Checks the pure conversions between world, viewport and screen points, with no engine or scene.
 * A view is filled in by hand, points are sent out and back, and known corners are compared with
 * numbers worked out on paper. The z of a converted point carries its distance from the camera,
 * which is what lets the way back restore the full world point.
 */
#include "engine/media/CameraMath.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// "size" is half the visible height in world units; an empty rect means the whole screen.
struct OrthoCase {
    double size;
    CameraPoint position;
    CameraRect rect;
    double screenW, screenH;
};

const OrthoCase kOrtho[] = {
    {5, {0, 0, -10}, {}, 720, 1280},
    {1, {0, 0, -10}, {}, 720, 1280},
    {3.2, {12.5, -4, -100}, {}, 720, 1280},
    {640, {360, 640, -1}, {}, 720, 1280},  // a UI camera: one world unit per pixel
    {2, {-3, 7, 0}, {0.25, 0.5, 0.5, 0.5}, 1280, 720},
};

TEST(CameraMath, OrthographicRoundTripsAtSeveralSizesAndPositions) {
    // Some points lie far outside the view, so the round trip also shows that conversions do not
    // clamp.
    const CameraPoint worlds[] = {{0, 0, 0}, {1.5, -2.25, 5}, {-100, 37.5, 0.5}, {360, 640, 0}};
    for (const auto& c : kOrtho) {
        CameraView view;
        view.orthographicSize = c.size;
        view.position = c.position;
        view.rect = c.rect;
        view.screenWidth = c.screenW;
        view.screenHeight = c.screenH;
        for (const auto& w : worlds) {
            auto screen = view.WorldToScreen(w);
            auto back = view.ScreenToWorld(screen);
            EXPECT_NEAR(back.x, w.x, 1e-9) << "size " << c.size;
            EXPECT_NEAR(back.y, w.y, 1e-9) << "size " << c.size;
            EXPECT_NEAR(back.z, w.z, 1e-9) << "size " << c.size;
            auto viewport = view.WorldToViewport(w);
            auto again = view.ViewportToWorld(viewport);
            EXPECT_NEAR(again.x, w.x, 1e-9);
            EXPECT_NEAR(again.y, w.y, 1e-9);
            // Depth is measured from the camera: z 5 seen from z -10 gives 15.
            EXPECT_NEAR(viewport.z, w.z - c.position.z, 1e-12);
        }
    }
}

TEST(CameraMath, OrthographicCornersAndCentre) {
    CameraView view;
    view.orthographicSize = 5;
    view.position = {10, 20, -10};
    // 720 x 1280: aspect 0.5625, half width 2.8125.
    EXPECT_DOUBLE_EQ(view.Aspect(), 0.5625);
    auto centre = view.WorldToScreen({10, 20, 0});
    EXPECT_DOUBLE_EQ(centre.x, 360);
    EXPECT_DOUBLE_EQ(centre.y, 640);
    EXPECT_DOUBLE_EQ(centre.z, 10);
    // Right edge 10 + 2.8125, top edge 20 + 5.
    auto topRight = view.ScreenToWorld({720, 1280, 10});
    EXPECT_DOUBLE_EQ(topRight.x, 12.8125);
    EXPECT_DOUBLE_EQ(topRight.y, 25);
    auto bottomLeft = view.WorldToViewport({10 - 2.8125, 15, 0});
    EXPECT_DOUBLE_EQ(bottomLeft.x, 0);
    EXPECT_DOUBLE_EQ(bottomLeft.y, 0);
    // Doubling the size halves how far a pixel moves a point.
    view.orthographicSize = 10;
    // At size 10 the top edge lies at 20 + 10 = 30.
    EXPECT_DOUBLE_EQ(view.ScreenToWorld({720, 1280, 10}).y, 30);
}

TEST(CameraMath, PerspectiveScalesWithDistance) {
    CameraView view;
    view.orthographic = false;
    view.fieldOfView = 90;  // half height = distance
    // Overrides the ratio of the screen, so half width equals half height.
    view.aspect = 1;
    view.position = {0, 0, -10};
    // At distance 1 the half width is 1, so x = 1 is on the edge. At distance 10 it is 0.5 + 1/20
    // = 0.55.
    auto near = view.WorldToViewport({1, 1, -9});
    auto far = view.WorldToViewport({1, 1, 0});
    EXPECT_NEAR(near.x, 1.0, 1e-12);
    EXPECT_NEAR(far.x, 0.55, 1e-12);
    auto back = view.ViewportToWorld(far);
    EXPECT_NEAR(back.x, 1, 1e-9);
    EXPECT_NEAR(back.z, 0, 1e-9);
    auto ray = view.ScreenPointToRay(720, 1280);
    EXPECT_NEAR(ray.direction.x, ray.direction.z, 1e-12);  // 45 degrees out at the corner
}

}  // namespace
}  // namespace engine
