/*
 * Keeps shader records by name and a material's properties in four separate maps, by kind. Setters
 * create or overwrite an entry, while getters return a default for an absent one and never insert
 * it. One name can therefore hold a colour, a float, a texture and a transform at once.
 */
#include "engine/media/Material.h"

namespace engine {

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    // The static map holds a reference to each shader, so records live until program exit and
    // equal names give the same pointer.
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    auto it = shaders.find(name);
    if (it == shaders.end()) {
        it = shaders.emplace(std::string(name), std::make_shared<Shader>(std::string(name))).first;
    }
    return it->second;
}

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {}

MaterialColor Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    // An unset colour reads as opaque white, the same as one set to white; HasProperty tells them
    // apart.
    return it == colors_.end() ? MaterialColor{} : it->second;
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Material::HasProperty(std::string_view property) const {
    // Counts keys, not values, so a texture set to null still makes the property present.
    return colors_.count(property) || floats_.count(property) || textures_.count(property) ||
           transforms_.count(property);
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture2D> texture) {
    textures_[std::string(property)] = std::move(texture);
}

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

void Material::SetTextureOffset(std::string_view property, float x, float y) {
    // A first use creates the transform with scale 1, so setting only the offset to (0.5, 0)
    // leaves the texture unscaled.
    auto& t = transforms_[std::string(property)];
    t.offsetX = x;
    t.offsetY = y;
}

void Material::SetTextureScale(std::string_view property, float x, float y) {
    auto& t = transforms_[std::string(property)];
    t.scaleX = x;
    t.scaleY = y;
}

TextureTransform Material::GetTextureTransform(std::string_view property) const {
    auto it = transforms_.find(property);
    return it == transforms_.end() ? TextureTransform{} : it->second;
}

}  // namespace engine
