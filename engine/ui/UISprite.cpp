/*
 * Looks a sprite up in its atlas by name, sizes the widget from that entry and loads the fields
 * from JSON. GetAtlasSprite does the lookup afresh on each call, so a change of atlas or name
 * takes effect at the next use with nothing to invalidate. MakePixelPerfect builds on it and
 * leaves the widget untouched when there is no entry.
 */
#include "engine/ui/UISprite.h"

#include "engine/ui/UIFields.h"

namespace engine {

const UISpriteData* UISprite::GetAtlasSprite() const {
    return atlas_ && !spriteName_.empty() ? atlas_->GetSprite(spriteName_) : nullptr;
}

void UISprite::MakePixelPerfect() {
    const UISpriteData* sp = GetAtlasSprite();
    if (!sp)
        return;
    // The base call rounds the local position, so a tiled sprite still gets whole coordinates
    // although its size is kept.
    UIWidget::MakePixelPerfect();
    if (type == Type::Tiled)
        return;
    // Sprites with a border that are neither Simple nor Filled keep their size, since they are
    // meant to stretch.
    if (type == Type::Simple || type == Type::Filled || !sp->hasBorder()) {
        float px = atlas_->pixelSize;
        // The padding trimmed from the sprite counts towards its size. With pixelSize 1, width 31
        // and paddings 2 and 2, x is 35 and becomes 36 below.
        int x = Mathf::RoundToInt(px * static_cast<float>(sp->width + sp->paddingLeft + sp->paddingRight));
        int y = Mathf::RoundToInt(px * static_cast<float>(sp->height + sp->paddingTop + sp->paddingBottom));
        if (x & 1)
            ++x;
        if (y & 1)
            ++y;
        SetDimensions(x, y);
    }
}

void UISprite::Deserialize(const nlohmann::json& f) {
    using namespace ui_fields;
    UIWidget::Deserialize(f);
    if (f.empty())
        return;
    std::string atlasName;
    if (Read(f, "atlas", atlasName)) {
        // An empty name clears the atlas without a lookup.
        atlas_ = atlasName.empty() ? nullptr : UIAtlas::Find(atlasName);
    }
    Read(f, "spriteName", spriteName_);
    static const std::initializer_list<std::pair<const char*, Type>> kTypeNames = {
        {"Simple", Type::Simple},
        {"Sliced", Type::Sliced},
        {"Tiled", Type::Tiled},
        {"Filled", Type::Filled},
        {"Advanced", Type::Advanced}};
    ReadEnum(f, "type", type, kTypeNames);
    static const std::initializer_list<std::pair<const char*, FillDirection>> kFillDirectionNames = {
        {"Horizontal", FillDirection::Horizontal},
        {"Vertical", FillDirection::Vertical},
        {"Radial90", FillDirection::Radial90},
        {"Radial180", FillDirection::Radial180},
        {"Radial360", FillDirection::Radial360}};
    ReadEnum(f, "fillDirection", fillDirection, kFillDirectionNames);
    Read(f, "invert", invert);
    static const std::initializer_list<std::pair<const char*, Flip>> kFlipNames = {
        {"Nothing", Flip::Nothing},
        {"Horizontally", Flip::Horizontally},
        {"Vertically", Flip::Vertically},
        {"Both", Flip::Both}};
    ReadEnum(f, "flip", flip, kFlipNames);
    // Goes through SetFillAmount so that a loaded value is clamped: 1.5 becomes 1.
    float fill = fillAmount_;
    if (Read(f, "fillAmount", fill))
        SetFillAmount(fill);
}

}  // namespace engine
