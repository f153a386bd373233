// The grey-scale image effect of the dialogue's GrayScale screen effect: a camera component that,
// while enabled, draws what the camera renders through effectMat. Headless, it keeps that state; it
// switches itself off once the effect object it follows is hidden (the end of the line).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class GrayScale : public engine::Component {
  public:
    std::string effectMat;  // the material's name
    engine::Ref<engine::GameObject> follows;

    void Update() override {
        if (follows && !follows->activeInHierarchy()) {
            follows = nullptr;
            SetEnabled(false);
        }
    }
    void Deserialize(const nlohmann::json& fields) override {
        effectMat = fields.value("effectMat", effectMat);
    }
};
