/*
 * Looks up each renderer material's current shader name with Shader::Find and puts the shader
 * found back on the material. SetShader and Start both lead to the static pass, and isShaderSet,
 * which Deserialize can also fill in, keeps Start from running it again.
 */
#include "app/assets/SkillShaderReLoad.h"

#include <nlohmann/json.hpp>

#include "engine/core/Serialize.h"

#include "app/scene/EffectComponents.h"
#include "engine/core/GameObject.h"
#include "engine/media/ParticleSystem.h"

namespace {

void Rebind(const std::shared_ptr<engine::Material>& material) {
    if (!material)
        return;
    const std::string name = material->shaderName();
    if (name.empty())
        return;
    // A name that Find does not resolve leaves the material with the shader it already has.
    if (auto shader = engine::Shader::Find(name))
        material->SetShader(std::move(shader));
}

}  // namespace

void SkillShaderReLoad::ReAssignShader(engine::GameObject* object) {
    if (!object)
        return;
    for (auto* system : object->GetComponentsInChildren<engine::ParticleSystem>(true))
        Rebind(system->renderer.material);
    for (auto* line : object->GetComponentsInChildren<engine::LineRenderer>(true))
        Rebind(line->material);
    for (auto* mesh : object->GetComponentsInChildren<MeshRenderer>(true)) {
        // Slots can be null; Rebind passes over them.
        for (const auto& material : mesh->sharedMaterials)
            Rebind(material);
    }
}

void SkillShaderReLoad::SetShader() {
    ReAssignShader(gameObject());
    isShaderSet = true;
}

void SkillShaderReLoad::Start() {
    if (!isShaderSet)
        SetShader();
}

void SkillShaderReLoad::Deserialize(const nlohmann::json& fields) {
    engine::ReadField(fields, "isShaderSet", isShaderSet);
}
