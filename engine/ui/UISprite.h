// UISprite: a widget showing one sprite of an atlas. The sprite name is kept as set, even when the
// atlas has no such sprite (screens read it back as state); MakePixelPerfect takes the size from the
// atlas data.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class UISprite : public UIWidget {
  public:
    enum class Type { Simple, Sliced, Tiled, Filled, Advanced };
    enum class FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    enum class Flip { Nothing, Horizontally, Vertically, Both };

    const std::shared_ptr<UIAtlas>& atlas() const { return atlas_; }
    void SetAtlas(std::shared_ptr<UIAtlas> atlas) { atlas_ = std::move(atlas); }
    // By name through UIAtlas::Find; an unknown name leaves no atlas.
    void SetAtlas(std::string_view atlasName) { atlas_ = UIAtlas::Find(atlasName); }

    const std::string& spriteName() const { return spriteName_; }
    void SetSpriteName(std::string name) { spriteName_ = std::move(name); }
    // The atlas entry for the current name, or nullptr.
    const UISpriteData* GetAtlasSprite() const;
    bool isValid() const { return GetAtlasSprite() != nullptr; }

    Type type = Type::Simple;
    FillDirection fillDirection = FillDirection::Radial360;
    bool invert = false;
    Flip flip = Flip::Nothing;
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }

    // Simple and filled sprites (and sliced ones without borders) take the atlas size, rounded up to
    // even pixels; tiled ones keep theirs.
    void MakePixelPerfect() override;

    void Deserialize(const nlohmann::json& fields) override;

  private:
    std::shared_ptr<UIAtlas> atlas_;
    std::string spriteName_;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
