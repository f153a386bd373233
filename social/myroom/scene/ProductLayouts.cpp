// Where a placed product's single picture, click box and production bubble sit: tables by product id
// (and level for the bubble), as the pictures were drawn.
#include <utility>

#include "engine/physics/BoxCollider.h"
#include "social/myroom/scene/StructureSelector.h"

namespace {

// Rows are matched by inclusive id range, so a product with its own picture place repeats its id
// in both fields. The second vector is used only when rotate is 1; every other value takes the
// first.
struct SpritePos {
    int first, last;  // product ids, inclusive
    engine::Vector3 flat, turned;
};

// Order is free because the ranges do not overlap; keep it so, since the first matching row wins.
// An id between the ranges, such as 51020308, has no row and gets zero.
constexpr SpritePos kWallSprites[] = {
    {51010304, 51010304, {-138, -65, 0}, {265, -128, 0}},
    {51010305, 51010306, {-64, -107, 0}, {64, -107, 0}},
    {51020303, 51020303, {-64, -100, 0}, {64, -100, 0}},
    {51020306, 51020306, {-64, -100, 0}, {64, -100, 0}},
    {51020304, 51020304, {-32, -82, 0}, {160, -144, 0}},
    {51020305, 51020305, {-16, -88, 0}, {152, -152, 0}},
    {51020307, 51020307, {-16, -64, 0}, {16, -64, 0}},
    {51020309, 51020310, {-74, -98, 0}, {202, -160, 0}},
    {51020311, 51020316, {-32, -96, 0}, {200, -170, 0}},
    {51030304, 51030304, {-115, -107, 0}, {160, -144, 0}},
    {51030305, 51030305, {-250, -240, 0}, {650, -435, 0}},
    {51040303, 51040303, {-64, 32, 0}, {192, -32, 0}},
    {51040304, 51040304, {-32, -54, 0}, {164, -118, 0}},
    {51040305, 51040305, {-56, -106, 0}, {182, -170, 0}},
    {51040306, 51040306, {-16, -48, 0}, {150, -115, 0}},
};

constexpr SpritePos kFloorSprites[] = {
    {51010106, 51010106, {-110, -248, 0}, {752, -185, 0}},
    {51020113, 51020113, {-110, -248, 0}, {752, -185, 0}},
    {51030110, 51030110, {-110, -248, 0}, {752, -185, 0}},
    {51020112, 51020112, {-52, -88, 0}, {306, -88, 0}},
};

// The table length is deduced, so adding a row needs no other change. For example, 51020313 with
// rotate 1 falls in 51020311 to 51020316 and gives {200, -170, 0}.
template <size_t N>
engine::Vector3 Lookup(const SpritePos (&table)[N], int product_id, int rotate) {
    for (const SpritePos& row : table) {
        if (product_id >= row.first && product_id <= row.last)
            return rotate == 1 ? row.turned : row.flat;
    }
    return engine::Vector3::zero;
}

// With maxLevel 0 the level is not compared at all, so minLevel has no effect in such a row.
struct BubblePos {
    int product, minLevel, maxLevel;  // maxLevel 0: any level
    float x, y, turnedX, turnedY;
};

// Level ranges of one product must stay disjoint, as the search stops at the first fit. Product
// 51010201 at level 4 passes over three rows and takes 20, 310, or 40, 280 when turned.
constexpr BubblePos kBubbles[] = {
    {51010201, 1, 1, 20, 180, 40, 150}, {51010201, 2, 2, 20, 230, 40, 200},
    {51010201, 3, 3, 20, 280, 40, 250}, {51010201, 4, 5, 20, 310, 40, 280},
    {51010203, 0, 0, 0, 180, 0, 180},   {51010204, 1, 3, 40, 190, 40, 160},
    {51010204, 4, 5, 40, 220, 40, 190}, {51010209, 1, 3, 60, 260, 60, 260},
    {51010209, 4, 5, 60, 290, 60, 290},
};

}  // namespace

engine::Vector3 StructureSelector::GetWallSpritePos(int product_id, int rotate) {
    return Lookup(kWallSprites, product_id, rotate);
}

engine::Vector3 StructureSelector::GetFloorSpritePos(int product_id, int rotate) {
    return Lookup(kFloorSprites, product_id, rotate);
}

// Needs data to be set, since the turn and the product id are read from it. An existing box is
// reused, so repeated calls do not stack colliders.
void StructureSelector::SetWallCollider() {
    auto* box = gameObject()->GetComponent<engine::BoxCollider>();
    if (!box)
        box = gameObject()->AddComponent<engine::BoxCollider>();
    const bool turned = data->is_rotate == 1;
    auto set = [box](engine::Vector3 size, engine::Vector3 center) {
        box->size = size;
        box->center = center;
    };
    if (size_x == 2) {
        switch (size_y) {
            case 4:
                set({244, 512, 0}, {64, turned ? 151.0f : 208.0f, 0});
                break;
            case 3:
                set({256, 425, 0}, {64, turned ? 128.0f : 180.0f, 0});
                break;
            case 2:
                set({192, 320, 0}, {64, turned ? 64.0f : 96.0f, 0});
                break;
            // Catches a height of 1 as well as anything above 4.
            default:
                set({192, 192, 0}, {64, turned ? 32.0f : -32.0f, 0});
                break;
        }
    } else if (size_x == 1) {
        // Heights 2 to 4 leave the box as it is.
        if (size_y < 2 || size_y > 4)
            set({128, 128, 0}, {0, 0, 0});
    } else if (size_x != 3 && data->product_id == 51030305) {
        set({420, 540, 0}, turned ? engine::Vector3{190, 10, 0} : engine::Vector3{200, 210, 0});
    }
}

// Moves the bubble, then hangs the upgrade bar and the finished icon on it. Product 51010204 at
// level 4, turned, puts the bubble at 40, 190, -10 and the bar 50 lower at 40, 140, -10.
void StructureSelector::SetIconPos() {
    // The bubble's bob rests where the bubble is placed now.
    const bool floating = floatTween != nullptr;
    // Whether the bob was running is noted before this stop, so that it can be resumed at the end
    // from the new place.
    StopFloat();
    const bool turned = data->is_rotate == 1;
    for (const BubblePos& row : kBubbles) {
        if (row.product != data->product_id)
            continue;
        if (row.maxLevel != 0 && (data->product_level < row.minLevel || data->product_level > row.maxLevel))
            continue;
        resourceBubble->transform()->SetLocalPosition(
            {turned ? row.turnedX : row.x, turned ? row.turnedY : row.y, -10.0f});
        break;
    }
    // Read back from the bubble rather than from the row: when no row fits, the bubble stays put
    // and the bar and icon still line up with it.
    const engine::Vector3 at = resourceBubble->transform()->localPosition();
    bubbleHome_ = at;
    upgrade_time_bar->transform()->SetLocalPosition(at + engine::Vector3{0, -50, 0});
    upgrade_complete_icon->transform()->SetLocalPosition(at);
    if (floating && resourceBubble->activeSelf())
        StartFloat();
}
