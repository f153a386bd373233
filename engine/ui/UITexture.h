// UITexture: a widget showing a whole texture (by name) through a UV rectangle.
#pragma once

#include <string>

#include "engine/ui/UIWidget.h"

namespace engine {

class UITexture : public UIWidget {
  public:
    const std::string& mainTexture() const { return mainTexture_; }
    void SetMainTexture(std::string name) { mainTexture_ = std::move(name); }
    std::string shaderName;
    Rect uvRect{0, 0, 1, 1};

    void Deserialize(const nlohmann::json& fields) override;

  private:
    std::string mainTexture_;
};

}  // namespace engine
