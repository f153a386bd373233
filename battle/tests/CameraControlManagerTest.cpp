/*
 * Drives the battle camera's zooms, moves, shakes and bounces, and checks where they leave it.
 * Each test starts an effect through CameraControlManager, steps the engine's time, then reads the
 * camera's local position and orthographic size. Rest is position 0 and size 1. Much of the
 * checking concerns overlap: some effects stop an earlier one, others add up with it, and the
 * expected numbers depend on which. Short movements are sampled in steps of one millisecond so
 * that their peaks are not missed.
 */
#include "battle/presentation/CameraControlManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/media/Camera.h"
#include "engine/testing/EngineFixture.h"

namespace {

using engine::Vector3;

class CameraControlManagerTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* root = engine::GameObject::Create("Battle");
        auto* go = engine::GameObject::Create("BattleCamera", root->transform());
        camera = go->AddComponent<engine::Camera>();
        // The size at rest, which a zoom-out is expected to bring back.
        camera->orthographicSize = 1.0f;
        cam = CameraControlManager::Ins();
    }
    Vector3 pos() const { return camera->transform()->localPosition(); }

    // Runs `seconds` in fine steps and keeps the extremes of one axis of the camera's position.
    std::pair<float, float> Extremes(double seconds, int axis) {
        // Both extremes start at 0, the rest position, so an axis that moves to one side reports 0
        // for the other. The results make sense only for a camera that starts at rest.
        float lo = 0, hi = 0;
        for (double t = 0; t < seconds; t += 0.001) {
            Step(1, 0.001);
            float v = axis == 0 ? pos().x : pos().y;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return {lo, hi};
    }

    engine::Camera* camera = nullptr;
    CameraControlManager* cam = nullptr;
};

TEST_F(CameraControlManagerTest, InsIsOnePerSceneAndMadeWhenMissing) {
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->gameObject()->name(), "_CameraControlManager");
    EXPECT_EQ(CameraControlManager::Ins(), cam);
}

// Zoom-ins stop at the edges of the field, so a zoomed view never shows past them.
TEST_F(CameraControlManagerTest, ZoomInClampsToTheFieldEdges) {
    struct Case {
        const char* name;
        Vector3 point;
        float size;
        bool raise, narrow, local;
        Vector3 expected;
    };
    // The limits widen as the view shrinks: sideways 130 at 0.9 and 180 at 0.8, upwards 160 at
    // 1.0, 250 at 0.9 and 340 at 0.8. Raising adds 45 before the clamp, so 100 becomes 145, while
    // 150 becomes 195 and is cut to 160. A point that is clamped also comes out with z 0, whereas
    // the one inside keeps its 3.
    const Case cases[] = {
        {"far right at 0.9", {5000, 0, 7}, 0.9f, false, false, false, {130, 0, 0}},
        {"far right at 0.9 narrow", {5000, 0, 7}, 0.9f, false, true, false, {100, 0, 0}},
        {"far left at 0.8", {-5000, 10, 0}, 0.8f, false, false, false, {-180, 10, 0}},
        {"far up at 0.8", {0, 9000, 3}, 0.8f, false, false, false, {0, 340, 0}},
        {"raised inside", {20, 100, 3}, 0.8f, true, false, false, {20, 145, 3}},
        {"raised over the top", {0, 150, 3}, 1.0f, true, false, false, {0, 160, 0}},
        {"local ignores narrow", {5000, -9000, 0}, 0.9f, false, true, true, {130, -250, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one camera, so each begins from rest again.
        camera->transform()->SetLocalPosition({});
        camera->orthographicSize = 1.0f;
        if (c.local)
            cam->Camera_ZoomInLocal(camera, c.point, 0.3f, c.size, false);
        else
            cam->Camera_ZoomInPos(camera, c.point, 0.3f, c.size, c.raise, c.narrow, false);
        RunSeconds(0.5);
        EXPECT_NEAR(pos().x, c.expected.x, 1e-3);
        EXPECT_NEAR(pos().y, c.expected.y, 1e-3);
        EXPECT_NEAR(pos().z, c.expected.z, 1e-3);
        EXPECT_NEAR(camera->orthographicSize, c.size, 1e-5);
    }
}

// The second target lies on the other side of the start. Had the first move gone on towards 100
// alongside the second, the camera would not end at -50.
TEST_F(CameraControlManagerTest, ANewZoomInStartsFromWhereTheCameraStands) {
    cam->Camera_ZoomInLocal(camera, {100, 0, 0}, 0.5f, 0.8f, false);
    RunSeconds(0.2);
    float midway = pos().x;
    ASSERT_GT(midway, 0);
    ASSERT_LT(midway, 100);
    cam->Camera_ZoomInLocal(camera, {-50, 0, 0}, 0.3f, 0.9f, false);
    RunSeconds(0.6);
    // The first move was stopped where it stood; the second one went the rest of the way.
    EXPECT_NEAR(pos().x, -50, 1e-3);
    EXPECT_NEAR(camera->orthographicSize, 0.9f, 1e-5);
}

TEST_F(CameraControlManagerTest, AZoomInAfterAZoomOutAddsUpWithIt) {
    camera->transform()->SetLocalPosition({100, 0, 0});
    camera->orthographicSize = 0.8f;
    cam->Camera_ZoomOut(camera, 0.5f, false);
    RunSeconds(0.1);
    // The end depends on this reading. If the camera stood at 80, the zoom-in would add 50 - 80 =
    // -30 to a zoom-out that ends at 0, leaving it at -30.
    float whenZoomInStarts = pos().x;
    cam->Camera_ZoomInLocal(camera, {50, 0, 0}, 0.1f, 0.9f, false);
    RunSeconds(1.0);
    // The zoom-out kept taking its -100; the zoom-in added 50 - (where it started).
    EXPECT_NEAR(pos().x, 100 - 100 + (50 - whenZoomInStarts), 1e-3);
}

TEST_F(CameraControlManagerTest, ZoomOutStopsMovesAndReturnsToRest) {
    cam->Camera_Move(camera, {300, 200, 0}, 2.0f, false);
    cam->Camera_ZoomInLocal(camera, {40, 40, 0}, 2.0f, 0.8f, false);
    RunSeconds(0.5);
    cam->Camera_ZoomOut(camera, 0.3f, false);
    // Longer than the two movements of 2 s, so one that had survived the zoom-out would have
    // pulled the camera off rest by now.
    RunSeconds(3.0);
    EXPECT_NEAR(pos().x, 0, 1e-3);
    EXPECT_NEAR(pos().y, 0, 1e-3);
    // Size tweens are never stopped: the longer zoom-in takes the size back once the zoom-out's ends.
    EXPECT_NEAR(camera->orthographicSize, 0.8f, 1e-5);
    // With no other size tween left running, this zoom-out decides the final size.
    cam->Camera_ZoomOut(camera, 0.3f, false);
    RunSeconds(0.5);
    EXPECT_NEAR(camera->orthographicSize, 1.0f, 1e-5);
}

// The skill cut-in freezes the battle at a time scale of 0.0001 and zooms on real time.
TEST_F(CameraControlManagerTest, AnIndependentZoomRunsWhileTheBattleIsFrozen) {
    engine::Time::SetTimeScale(0.0001f);
    cam->Camera_ZoomInLocal(camera, {60, 0, 0}, 0.2f, 0.9f, true);
    // The same kind of zoom on battle time, for contrast: 0.3 real seconds are 0.00003 battle
    // seconds, far short of its 0.5.
    auto scaled = cam->Camera_Zoom(camera, 0.2f, 0.5f, false);
    RunSeconds(0.3);
    EXPECT_NEAR(pos().x, 60, 1e-3);
    EXPECT_FALSE(scaled->IsDone());
    // The time scale is global to the engine, so it is put back before the test ends.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(CameraControlManagerTest, JitterShakesAddUpAndLeaveTheCameraWhereItWas) {
    camera->transform()->SetLocalPosition({10, 20, 0});
    cam->Camera_Shake(camera, 15, 0.15f, false);
    cam->Camera_Shake(camera, 30, 0.3f, false);
    float furthest = 0;
    bool moved = false;
    for (int i = 0; i < 12; ++i) {
        Step();
        Vector3 d = pos() - Vector3{10, 20, 0};
        furthest = std::max({furthest, std::fabs(d.x), std::fabs(d.y)});
        moved = moved || std::fabs(d.x) > 1e-3f;
    }
    EXPECT_TRUE(moved);
    // Two shakes of 15 and 30 running together may move an axis by 45 at most.
    EXPECT_LE(furthest, 45.0f + 1e-3f);
    RunSeconds(0.5);
    EXPECT_NEAR(pos().x, 10, 1e-3);
    EXPECT_NEAR(pos().y, 20, 1e-3);
    // A duration of 0 does nothing at all.
    cam->Camera_Shake(camera, 15, 0.0f, false);
    Step();
    EXPECT_NEAR(pos().x, 10, 1e-4);
}

TEST_F(CameraControlManagerTest, AxisShakePulsesShrinkAndTurnAfterTheCount) {
    cam->Camera_Shake(camera, 50, 0.3f, 0, 0.9f, 2, 0.02f, false);
    auto seqX = std::dynamic_pointer_cast<engine::Sequence>(cam->shakeSequenceX());
    auto seqY = std::dynamic_pointer_cast<engine::Sequence>(cam->shakeSequenceY());
    ASSERT_TRUE(seqX && seqY);
    // Two sequence items make up one pulse, so an odd step at the end is dropped: 15 steps give 7
    // pulses, not 7.5.
    EXPECT_EQ(seqX->ItemCount(), 2 * 7);  // 0.3 / 0.02 = 15 steps, 7 pulses
    EXPECT_EQ(seqY->ItemCount(), 2 * 6);  // 0.3 / 0.025 = 12 steps, 6 pulses
    auto [loX, hiX] = Extremes(0.35, 0);
    EXPECT_NEAR(hiX, 50, 0.5);
    // The opposite swing is one shrink weaker: 50 * 0.9 = 45.
    EXPECT_NEAR(loX, -45, 0.5);
    EXPECT_NEAR(pos().x, 0, 1e-3);
    EXPECT_NEAR(pos().y, 0, 1e-3);
}

TEST_F(CameraControlManagerTest, TheVerticalShakeCarriesOnFromTheHorizontalStrength) {
    cam->Camera_Shake(camera, 50, 0.3f, 0, 0.9f, 2, 0.02f, false);
    auto [loY, hiY] = Extremes(0.35, 1);
    // 50 * 0.9^6 is 26.57 and 50 * 0.9^7 is 23.91. The vertical pulses go on from the strength the
    // horizontal ones had shrunk to; a fresh start would peak at 50.
    EXPECT_NEAR(hiY, 26.57, 0.3);
    EXPECT_NEAR(loY, -23.91, 0.3);
}

TEST_F(CameraControlManagerTest, AxisShakesThatHaveNothingToDo) {
    // 0.03 / 0.02 leaves one whole step and so no pulse, yet an empty sequence is still created.
    cam->Camera_Shake(camera, 50, 0.03f, 1, 0.9f, 2, 0.02f, false);  // shorter than two steps
    auto seq = std::dynamic_pointer_cast<engine::Sequence>(cam->shakeSequenceX());
    ASSERT_TRUE(seq);
    EXPECT_EQ(seq->ItemCount(), 0);
    cam->Camera_Shake(camera, 50, 1.0f, 3, 0.9f, 2, 0.02f, false);  // no such axes
    // An unknown axis choice returns before touching the earlier sequences: the horizontal one is
    // still the object from the call above.
    EXPECT_EQ(cam->shakeSequenceX(), seq);
    EXPECT_EQ(cam->shakeSequenceY(), nullptr);
    RunSeconds(0.2);
    EXPECT_NEAR(pos().x, 0, 1e-6);
}

TEST_F(CameraControlManagerTest, ANewAxisShakeEndsTheLastOneAtRest) {
    cam->Camera_Shake(camera, 80, 2.0f, 1, 0.98f, 2, 0.02f, false);
    // Stops inside the first pulses, while the camera may be off its rest position. The new shake
    // must not take that offset as its own rest.
    RunSeconds(0.03);
    cam->Camera_Shake(camera, 10, 0.04f, 1, 0.98f, 2, 0.02f, false);
    RunSeconds(0.5);
    EXPECT_NEAR(pos().x, 0, 1e-3);
}

TEST_F(CameraControlManagerTest, BounceShrinksAndReverses) {
    cam->Camera_Bounce(camera, 30, 0.1f, 3, BounceDirection::RIGHT, false);
    auto [lo, hi] = Extremes(0.25, 0);
    // Three bounces of strength 30 begin with 30 to the right, then two thirds of it, 20, to the
    // left.
    EXPECT_NEAR(hi, 30, 0.5);
    EXPECT_NEAR(lo, -20, 0.5);
    EXPECT_NEAR(pos().x, 0, 1e-3);
    EXPECT_NEAR(pos().y, 0, 1e-3);
}

TEST_F(CameraControlManagerTest, RandomBounceTakesOneOfTheEightDirections) {
    // Both values lie outside the eight directions 0 to 7, and both are expected to pick one of
    // them at random.
    for (int direction : {8, -1}) {
        SCOPED_TRACE(direction);
        cam->Camera_Bounce(camera, 35, 0.08f, 1, static_cast<BounceDirection>(direction), false);
        Vector3 peak{};
        for (int i = 0; i < 80; ++i) {
            Step(1, 0.001);
            // Keeps the position furthest from rest, measured over both axes, so that diagonal
            // directions are found as well as straight ones.
            if (std::fabs(pos().x) + std::fabs(pos().y) > std::fabs(peak.x) + std::fabs(peak.y))
                peak = pos();
        }
        RunSeconds(0.2);
        bool matched = false;
        for (int d = 0; d < 8; ++d) {
            // The direction is not known beforehand, so the peak is compared with all eight
            // vectors at full strength, and one match is enough.
            Vector3 v = CameraControlManager::BounceVector(d) * 35.0f;
            matched = matched || (std::fabs(peak.x - v.x) < 0.5f && std::fabs(peak.y - v.y) < 0.5f);
        }
        EXPECT_TRUE(matched) << peak.x << "," << peak.y;
        camera->transform()->SetLocalPosition({});
    }
}

}  // namespace
