// Textures, shaders and materials as recorded state: nothing is drawn, but screens and effects set and
// read these values (a material's colour, texture offset for scrolling, a shader swapped by name).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct Texture2D {
    std::string name;
    int width = 0;
    int height = 0;
};

// Shaders by name: Find gives the one shared record of a name, creating it on first use.
class Shader {
  public:
    static std::shared_ptr<Shader> Find(std::string_view name);
    const std::string& name() const { return name_; }
    explicit Shader(std::string name) : name_(std::move(name)) {}

  private:
    std::string name_;
};

struct MaterialColor {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const MaterialColor&) const = default;
};

struct TextureTransform {
    float offsetX = 0, offsetY = 0;
    float scaleX = 1, scaleY = 1;
    bool operator==(const TextureTransform&) const = default;
};

class Material {
  public:
    static constexpr const char* kMainTexture = "_MainTex";
    static constexpr const char* kColor = "_Color";

    explicit Material(std::shared_ptr<Shader> shader = nullptr);
    // A copy with its own state (what instantiating a material does).
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    std::string name;
    int renderQueue = -1;

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }
    std::string shaderName() const { return shader_ ? shader_->name() : std::string(); }

    MaterialColor color() const { return GetColor(kColor); }
    void SetColor(MaterialColor c) { SetColor(kColor, c); }
    void SetColor(std::string_view property, MaterialColor c) { colors_[std::string(property)] = c; }
    MaterialColor GetColor(std::string_view property) const;

    void SetFloat(std::string_view property, float value) { floats_[std::string(property)] = value; }
    float GetFloat(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    void SetTexture(std::string_view property, std::shared_ptr<Texture2D> texture);
    std::shared_ptr<Texture2D> GetTexture(std::string_view property) const;
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture(kMainTexture, std::move(t)); }

    void SetTextureOffset(std::string_view property, float x, float y);
    void SetTextureScale(std::string_view property, float x, float y);
    TextureTransform GetTextureTransform(std::string_view property) const;

  private:
    std::shared_ptr<Shader> shader_;
    std::map<std::string, MaterialColor, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures_;
    std::map<std::string, TextureTransform, std::less<>> transforms_;
};

}  // namespace engine
