// Carried by skill and background effect templates from the asset bundles: gives every material of
// the renderers under its object (inactive ones included) the installed shader of the same name again.
// The effect loaders run it on the bundle's template; a copy of a template whose pass has run does
// not make it again when it starts.
#pragma once

#include "engine/core/Component.h"

class SkillShaderReLoad : public engine::Component {
  public:
    bool isShaderSet = false;

    void SetShader();
    void Start() override;
    void Deserialize(const nlohmann::json& fields) override;

    // The pass itself, for any object: particle, line and mesh renderers with a material whose
    // shader has a name.
    static void ReAssignShader(engine::GameObject* object);
};
