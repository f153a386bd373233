// Where a product's single picture, a wall decoration's click box and the production bubble sit.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/testing/EngineFixture.h"
#include "social/myroom/scene/StructureSelector.h"

namespace {

// The offset depends on the id, the turn and the surface together: 51030305 gives (650, -435, 0)
// on the wall when turned, (-250, -240, 0) unturned, and zero on the floor. The rows that expect a
// zero vector pin that such a lookup still returns a usable position.
TEST(ProductLayouts, SinglePicturesSitByProductAndTurn) {
    const struct {
        bool wall;
        int id, rotate;
        engine::Vector3 at;
    } cases[] = {
        {true, 51030305, 1, {650, -435, 0}},  {true, 51030305, 0, {-250, -240, 0}},
        {true, 51020313, 1, {200, -170, 0}},  {true, 51010306, 0, {-64, -107, 0}},
        {true, 51099999, 1, {0, 0, 0}},       {false, 51020112, 0, {-52, -88, 0}},
        {false, 51030110, 1, {752, -185, 0}}, {false, 51030305, 0, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const engine::Vector3 got = c.wall ? StructureSelector::GetWallSpritePos(c.id, c.rotate)
                                           : StructureSelector::GetFloorSpritePos(c.id, c.rotate);
        EXPECT_EQ(got, c.at) << c.id << " rotate " << c.rotate << (c.wall ? " on the wall" : " on the floor");
    }
}

class ProductBoxTest : public engine::testing::EngineFixture {};

// Size, turn and id all take part in choosing the box. A 2 x 2 decoration keeps its size of 192 by
// 320 when turned, but its center drops from y 96 to 64. A turned 4 x 2 gets 420 by 540 for
// 51030305 and a unit box at the origin for 51050101, so a change to one size must be checked
// against both ids.
TEST_F(ProductBoxTest, AWallDecorationsClickBoxFollowsItsSize) {
    const struct {
        int size_x, size_y, rotate, id;
        engine::Vector3 size, center;
    } cases[] = {
        {1, 1, 0, 51050101, {128, 128, 0}, {0, 0, 0}},    {1, 3, 0, 51050101, {1, 1, 1}, {0, 0, 0}},
        {2, 2, 1, 51050101, {192, 320, 0}, {64, 64, 0}},  {2, 2, 0, 51050101, {192, 320, 0}, {64, 96, 0}},
        {2, 4, 0, 51050101, {244, 512, 0}, {64, 208, 0}}, {2, 1, 1, 51050101, {192, 192, 0}, {64, 32, 0}},
        {4, 2, 1, 51030305, {420, 540, 0}, {190, 10, 0}}, {4, 2, 1, 51050101, {1, 1, 1}, {0, 0, 0}},
        {3, 2, 0, 51030305, {1, 1, 1}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        // A new object for each case keeps a box sized by an earlier row from satisfying a later
        // one.
        auto* s = engine::GameObject::Create("Product")->AddComponent<StructureSelector>();
        s->size_x = c.size_x;
        s->size_y = c.size_y;
        s->data->is_rotate = c.rotate;
        s->data->product_id = c.id;
        // The call takes no arguments, so size, turn and id have to be on the component before it
        // runs.
        s->SetWallCollider();
        const auto* box = s->gameObject()->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->size, c.size) << c.size_x << " x " << c.size_y << " rotate " << c.rotate;
        EXPECT_EQ(box->center, c.center) << c.size_x << " x " << c.size_y << " rotate " << c.rotate;
    }
}

// One bubble position fixes three objects: the completion icon shares it exactly and the time bar
// hangs 50 below. For 51010201 at level 2 the bubble is at (20, 230, -10), so the bar must be at
// (20, 180, -10). Moving a bubble in the layout therefore moves the other two as well.
TEST_F(ProductBoxTest, TheBubbleSitsByProductLevelAndTurnWithTheBarBelowIt) {
    const struct {
        int id, level, rotate;
        engine::Vector3 bubble;
    } cases[] = {
        {51010201, 2, 0, {20, 230, -10}}, {51010201, 5, 1, {40, 280, -10}}, {51010203, 7, 1, {0, 180, -10}},
        {51010204, 3, 1, {40, 160, -10}}, {51010209, 4, 0, {60, 290, -10}},
    };
    for (const auto& c : cases) {
        auto* s = engine::GameObject::Create("Product")->AddComponent<StructureSelector>();
        s->data->product_id = c.id;
        s->data->product_level = c.level;
        s->data->is_rotate = c.rotate;
        s->SetIconPos();
        EXPECT_EQ(s->resourceBubble->transform()->localPosition(), c.bubble) << c.id << " level " << c.level;
        EXPECT_EQ(s->upgrade_time_bar->transform()->localPosition(), (c.bubble + engine::Vector3{0, -50, 0}))
            << c.id;
        EXPECT_EQ(s->upgrade_complete_icon->transform()->localPosition(), c.bubble) << c.id;
    }
}

}  // namespace
