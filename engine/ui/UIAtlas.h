// Atlas data: the sprites one texture holds, with pixel sizes, borders and padding, read from a JSON
// file. Sprites read their sizes from here (MakePixelPerfect), animations their frame names.
//
// File form: {"name": "Common", "texture": "Common", "pixelSize": 1,
//             "sprites": [{"name": "btn_ok", "x": 0, "y": 0, "width": 120, "height": 60,
//                          "border": {"left": 10, "right": 10, "top": 8, "bottom": 8},
//                          "padding": {"left": 0, "right": 0, "top": 0, "bottom": 0}}]}
// "border", "padding", "x", "y" and "pixelSize" may be left out.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct UISpriteData {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    int borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;
    int paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;

    bool hasBorder() const { return (borderLeft | borderRight | borderTop | borderBottom) != 0; }
    bool hasPadding() const { return (paddingLeft | paddingRight | paddingTop | paddingBottom) != 0; }
};

class UIAtlas {
  public:
    std::string name;
    std::string texture;
    float pixelSize = 1.0f;
    std::vector<UISpriteData> sprites;

    const UISpriteData* GetSprite(std::string_view spriteName) const;
    // Names in file order; with a prefix, only the names that start with it.
    std::vector<std::string> GetListOfSprites(std::string_view prefix = {}) const;

    // nullptr and a reason in *error when the document is not an atlas.
    static std::shared_ptr<UIAtlas> FromJson(const nlohmann::json& doc, std::string* error = nullptr);
    // nullptr with a log line when the file is missing or unreadable.
    static std::shared_ptr<UIAtlas> LoadFile(const std::filesystem::path& file);

    // Atlases by name: registered ones first, then "<folder>/<name>.json" loaded once and kept.
    static void SetFolder(std::filesystem::path folder);
    static void Register(std::shared_ptr<UIAtlas> atlas);
    static std::shared_ptr<UIAtlas> Find(std::string_view atlasName);
    static void ClearCache();
};

}  // namespace engine
