/*
 * Manages the first material slot, which may hold a material shared with other renderers or this
 * renderer's own copy. own_ remembers that copy, and comparing it with the slot shows whether the
 * slot was replaced since.
 */
#include "engine/media/MeshRenderer.h"

#include "engine/core/Serialize.h"

namespace engine {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(m));
    else
        sharedMaterials.front() = std::move(m);
}

const std::shared_ptr<Material>& MeshRenderer::material() {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(nullptr);
    std::shared_ptr<Material>& slot = sharedMaterials.front();
    // The null test is needed because an empty slot equals an own_ that is still null. Once
    // copied, later calls return the same material.
    if (!slot || slot != own_) {
        own_ = slot ? slot->Clone() : std::make_shared<Material>();
        slot = own_;
    }
    return slot;
}

void MeshRenderer::Deserialize(const nlohmann::json& fields) {
    ReadField(fields, "sortingLayerName", sortingLayerName);
    ReadField(fields, "sortingOrder", sortingOrder);
    std::string name;
    std::string shader;
    const bool named = ReadField(fields, "material", name);
    const bool shaded = ReadField(fields, "shader", shader);
    Vector2 offset;
    Vector2 scale{1, 1};
    const bool moved = ReadField(fields, "mainTextureOffset", offset);
    const bool scaled = ReadField(fields, "mainTextureScale", scale);
    // With none of the four fields the existing materials stay. With any one, a new material
    // replaces the first slot, and absent fields take defaults: an offset alone gives an empty
    // name, no shader and scale 1.
    if (!named && !shaded && !moved && !scaled)
        return;
    auto m = std::make_shared<Material>(shaded ? Shader::Find(shader) : nullptr);
    m->name = name;
    m->SetTextureOffset(Material::kMainTexture, offset.x, offset.y);
    m->SetTextureScale(Material::kMainTexture, scale.x, scale.y);
    SetSharedMaterial(std::move(m));
}

}  // namespace engine
