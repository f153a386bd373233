/*
 * Supplies the arithmetic for placing and moving widgets: pivot conversion, keeping a rectangle
 * within an area, time-stepped springs and combined widget bounds. The functions keep no state;
 * SpringDampen changes the velocity its caller passes in, and the caller carries it from one step
 * to the next. Bounds are gathered by a recursive walk that converts world corners into the local
 * space of a chosen transform.
 */
#include "engine/ui/UIMath.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

#include <cmath>

namespace engine::UIMath {

// The y axis points up, so the top row has y = 1 and the bottom row y = 0.
Vector2 GetPivotOffset(Pivot pivot) {
    switch (pivot) {
        case Pivot::TopLeft:
            return {0.0f, 1.0f};
        case Pivot::Top:
            return {0.5f, 1.0f};
        case Pivot::TopRight:
            return {1.0f, 1.0f};
        case Pivot::Left:
            return {0.0f, 0.5f};
        case Pivot::Center:
            return {0.5f, 0.5f};
        case Pivot::Right:
            return {1.0f, 0.5f};
        case Pivot::BottomLeft:
            return {0.0f, 0.0f};
        case Pivot::Bottom:
            return {0.5f, 0.0f};
        case Pivot::BottomRight:
            return {1.0f, 0.0f};
    }
    return {0.5f, 0.5f};
}

Pivot GetPivot(Vector2 offset) {
    // Splits each axis into thirds, with y reversed because the enum lists the top row first. An
    // offset of (0.9, 0.1) gives x = 2, y = 2, index 8, BottomRight. The cast relies on Pivot
    // staying in row order, three to a row.
    int x = offset.x < 1.0f / 3.0f ? 0 : (offset.x > 2.0f / 3.0f ? 2 : 1);
    int y = offset.y < 1.0f / 3.0f ? 2 : (offset.y > 2.0f / 3.0f ? 0 : 1);
    return static_cast<Pivot>(y * 3 + x);
}

Vector2 ConstrainRect(Vector2 minRect, Vector2 maxRect, Vector2 minArea, Vector2 maxArea) {
    Vector2 offset;
    float contentX = maxRect.x - minRect.x;
    float contentY = maxRect.y - minRect.y;
    float areaX = maxArea.x - minArea.x;
    float areaY = maxArea.y - minArea.y;
    // For oversized content the area grows by the excess on both sides, so the content may slide
    // as long as it covers the original area. With an area of 0 to 100 and content 150 wide, the
    // limits become -50 and 150: content at 20 to 170 moves by -20, and content at -20 to 130
    // stays put.
    if (contentX > areaX) {
        float diff = contentX - areaX;
        minArea.x -= diff;
        maxArea.x += diff;
    }
    if (contentY > areaY) {
        float diff = contentY - areaY;
        minArea.y -= diff;
        maxArea.y += diff;
    }
    if (minRect.x < minArea.x)
        offset.x += minArea.x - minRect.x;
    if (maxRect.x > maxArea.x)
        offset.x -= maxRect.x - maxArea.x;
    if (minRect.y < minArea.y)
        offset.y += minArea.y - minRect.y;
    if (maxRect.y > maxArea.y)
        offset.y -= maxRect.y - maxArea.y;
    return offset;
}

// Each millisecond covers the same share of the remaining distance, so the result hardly depends
// on frame length. Strength 10 over 0.016 s takes 16 steps of 0.01 and gives 1 - 0.99^16, about
// 0.149.
float SpringLerp(float strength, float deltaTime) {
    if (deltaTime > 1.0f)
        deltaTime = 1.0f;
    int ms = Mathf::RoundToInt(deltaTime * 1000.0f);
    float step = 0.001f * strength;
    float cumulative = 0.0f;
    for (int i = 0; i < ms; ++i)
        cumulative = Mathf::Lerp(cumulative, 1.0f, step);
    return cumulative;
}

float SpringLerp(float from, float to, float strength, float deltaTime) {
    return Mathf::Lerp(from, to, SpringLerp(strength, deltaTime));
}

Vector3 SpringLerp(Vector3 from, Vector3 to, float strength, float deltaTime) {
    return Vector3::Lerp(from, to, SpringLerp(strength, deltaTime));
}

// Strength must lie strictly between 0 and 1000, so that the logarithm below is finite and not
// zero.
Vector3 SpringDampen(Vector3& velocity, float strength, float deltaTime) {
    if (deltaTime > 1.0f)
        deltaTime = 1.0f;
    float factor = 1.0f - strength * 0.001f;
    int ms = Mathf::RoundToInt(deltaTime * 1000.0f);
    float total = std::pow(factor, static_cast<float>(ms));
    // Sums the decaying velocity over the interval in closed form, and must use the velocity from
    // before the next line scales it. With strength 9 and 16 ms, total is about 0.865 and the
    // multiplier about 14.9.
    Vector3 carried = velocity * ((total - 1.0f) / std::log(factor));
    velocity = velocity * total;
    return carried * 0.06f;
}

namespace {

void Collect(const Transform* relativeTo, const Transform* content, bool considerInactive, bool isRoot,
             Vector3& lo, Vector3& hi, bool& isSet) {
    const GameObject* go = content->gameObject();
    // An inactive object ends the walk for its whole subtree.
    if (!considerInactive && !go->activeInHierarchy())
        return;
    auto take = [&](const std::array<Vector3, 4>& corners) {
        for (const Vector3& c : corners) {
            Vector3 v = relativeTo->InverseTransformPoint(c);
            // The first corner sets both limits. Starting from zero instead would wrongly stretch
            // the bounds to the origin.
            if (!isSet) {
                lo = hi = v;
                isSet = true;
            } else {
                lo = Vector3::Min(lo, v);
                hi = Vector3::Max(hi, v);
            }
        }
    };
    // The root's own panel is ignored, so measuring from a panel yields its content and not its
    // clip rectangle. Below the root, a disabled panel hides its whole branch.
    UIPanel* panel = isRoot ? nullptr : go->GetComponent<UIPanel>();
    if (panel && !panel->enabled())
        return;
    if (panel && panel->clipping() != UIPanel::Clipping::None) {
        take(panel->worldCorners());
        return;
    }
    UIWidget* widget = go->GetComponent<UIWidget>();
    // A disabled widget adds nothing itself, but its children are still visited.
    if (widget && widget->enabled())
        take(widget->worldCorners());
    for (const Transform* child : content->children()) {
        Collect(relativeTo, child, considerInactive, false, lo, hi, isSet);
    }
}

}  // namespace

Bounds CalculateRelativeWidgetBounds(const Transform* relativeTo, const Transform* content,
                                     bool considerInactive) {
    if (relativeTo && content) {
        Vector3 lo, hi;
        bool isSet = false;
        Collect(relativeTo, content, considerInactive, true, lo, hi, isSet);
        if (isSet) {
            Bounds b;
            b.SetMinMax(lo, hi);
            return b;
        }
    }
    return Bounds{};
}

}  // namespace engine::UIMath
