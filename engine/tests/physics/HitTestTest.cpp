/*
 * Checks ray hits on plain candidate values, with no scene or engine behind them. The helpers
 * build a camera view and box or flat candidates; the tests turn a screen point into a ray and
 * compare which candidates come back and in what order. A candidate is recognised by its order
 * number, which Orders extracts so that expected results can be written as lists of numbers. The
 * last test calls the two distance functions directly.
 */
#include "engine/physics/HitTest.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// An orthographic camera at z = -10 over a 720 x 1280 screen, one unit per pixel.
CameraView UiCamera() {
    CameraView view;
    // Half of the 1280 height, so with the centre at y = 640 the view spans 0 to 1280 and screen
    // point (100, 200) lies at world x = 100, y = 200.
    view.orthographicSize = 640;
    view.position = {360, 640, -10};
    view.nearClip = 0.3;
    return view;
}

HitCandidate Box(double x, double y, double z, double half, uint64_t order, int layer = 0,
                 std::string tag = {}) {
    HitCandidate c;
    c.shape = HitCandidate::Shape::Box;
    c.centre = {x, y, z};
    c.halfSize = {half, half, 1};  // thin boxes, one unit deep
    c.order = order;
    c.layer = layer;
    c.tag = std::move(tag);
    // The order number doubles as a distinct owner value. It points at no object and must not be
    // dereferenced.
    c.owner = reinterpret_cast<void*>(order);
    return c;
}

HitCandidate Rect(double x, double y, double z, double half, uint64_t order) {
    auto c = Box(x, y, z, half, order);
    c.shape = HitCandidate::Shape::Rect;
    return c;
}

std::vector<uint64_t> Orders(const std::vector<HitResult>& hits) {
    std::vector<uint64_t> out;
    for (const auto& h : hits) {
        out.push_back(h.order);
    }
    return out;
}

TEST(HitTest, AllHitsNearestFirst) {
    // The ray starts on the near plane at z = -10 + 0.3 = -9.7 and runs towards positive z. Box 6
    // spans z from -10.5 to -8.5 and so contains the start, while box 5 ends at -19, behind it.
    auto ray = UiCamera().ScreenPointToRay(100, 200);
    std::vector<HitCandidate> all = {
        Box(100, 200, 5, 10, 1),     // far
        Box(100, 200, -2, 10, 2),    // near
        Box(300, 200, 0, 10, 3),     // beside the pointer
        Box(100, 200, 0, 10, 4),     // between
        Box(100, 200, -20, 1, 5),    // behind the camera
        Box(100, 200, -9.5, 10, 6),  // the near plane starts inside it: distance 0
    };
    EXPECT_EQ(Orders(HitTestCandidates(ray, all)), (std::vector<uint64_t>{6, 2, 4, 1}));
    auto hits = HitTestCandidates(ray, all);
    EXPECT_DOUBLE_EQ(hits[0].distance, 0);
    EXPECT_NEAR(hits[1].point.z, -3, 1e-9);  // the near face of box 2
    EXPECT_NEAR(hits[1].point.x, 100, 1e-9);
}

TEST(HitTest, FlatCollidersOnOnePlaneKeepADeterministicOrder) {
    auto ray = UiCamera().ScreenPointToRay(50, 50);
    // All but 10 cover (50, 50): 9 spans x from 35 to 75, while 10 begins at 70. Since 3 stands in
    // the middle of the input and 9 ahead of 8, the expected order cannot come from input order
    // alone.
    std::vector<HitCandidate> all = {Rect(50, 50, 0, 20, 7), Rect(55, 45, 0, 20, 9), Rect(50, 50, -1, 5, 3),
                                     Rect(50, 50, 0, 20, 8), Rect(90, 90, 0, 20, 10)};
    // z = -1 is nearest; then the plane z = 0, later-created first.
    EXPECT_EQ(Orders(HitTestCandidates(ray, all)), (std::vector<uint64_t>{3, 9, 8, 7}));
}

TEST(HitTest, LayerMaskTagAndDisabledFilter) {
    auto ray = UiCamera().ScreenPointToRay(10, 10);
    // At z = 0 this box is the nearest of the four, so it would lead the unfiltered result if the
    // enabled flag were ignored.
    auto disabled = Box(10, 10, 0, 5, 4);
    disabled.enabled = false;
    std::vector<HitCandidate> all = {Box(10, 10, 3, 5, 1, 12, "UNIT_SLOT"),
                                     Box(10, 10, 2, 5, 2, 14, "Players"), Box(10, 10, 1, 5, 3, 12, "Players"),
                                     disabled};
    struct Case {
        uint32_t mask;
        std::string tag;
        std::vector<uint64_t> hits;
    };
    // Bit n of the mask admits layer n, and an empty tag admits any tag. A candidate has to pass
    // both filters, so layer 14 with UNIT_SLOT finds nothing, and mask 0 admits no layer at all.
    const Case cases[] = {
        {kAllLayers, "", {3, 2, 1}},
        {1u << 12, "", {3, 1}},
        {1u << 14, "", {2}},
        {kAllLayers, "Players", {3, 2}},
        {1u << 12, "UNIT_SLOT", {1}},
        {1u << 14, "UNIT_SLOT", {}},
        {0, "", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Orders(HitTestCandidates(ray, all, c.mask, c.tag)), c.hits) << c.mask << " " << c.tag;
    }
}

TEST(HitTest, BoxEdgesAndInsideStart) {
    CameraView::Ray ray{{0, 0, 0}, {0, 0, 1}};
    EXPECT_DOUBLE_EQ(*RayBoxDistance(ray, {0, 0, 0}, {1, 1, 1}), 0.0);  // starts inside
    // The box spans x from 0 to 2, so the ray at x = 0 runs along its side. The front face at z =
    // 5 - 1 gives the distance 4.
    EXPECT_DOUBLE_EQ(*RayBoxDistance(ray, {1, 0, 5}, {1, 1, 1}), 4.0);  // on the edge counts
    // The side now lies at x = 2.01 - 1 = 1.01, clear of the ray.
    EXPECT_FALSE(RayBoxDistance(ray, {2.01, 0, 5}, {1, 1, 1}));
    EXPECT_FALSE(RayBoxDistance(ray, {0, 0, -5}, {1, 1, 1}));
    // The rectangle spans 0 to 1 in x and y, so the ray passes exactly through its corner, which
    // still counts as a hit.
    EXPECT_DOUBLE_EQ(*RayRectDistance(ray, {0.5, 0.5, 3}, 0.5, 0.5), 3.0);
    EXPECT_FALSE(RayRectDistance(ray, {0, 0, -3}, 1, 1));
}

}  // namespace
}  // namespace engine
