/*
 * Checks that sprite atlases load from a folder by name and that malformed documents are refused.
 * The folder is static state, so it is set before the first lookup, and repeated lookups give the
 * same atlas object.
 */
#include "engine/ui/UIAtlas.h"

#include "engine/core/Debug.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(UIAtlas, ReadsSpritesWithBordersAndPadding) {
    UIAtlas::SetFolder(std::string(CLIENT_SOURCE_DIR) + "/assets/engine/ui/atlases");
    auto atlas = UIAtlas::Find("TestAtlas");
    ASSERT_NE(atlas, nullptr);
    const UISpriteData* button = atlas->GetSprite("btn_common");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->width, 121);
    EXPECT_EQ(button->height, 60);
    EXPECT_TRUE(button->hasBorder());
    EXPECT_EQ(button->borderLeft, 12);
    EXPECT_EQ(atlas->GetSprite("missing"), nullptr);
    EXPECT_EQ(atlas->GetListOfSprites("fx_"),
              (std::vector<std::string>{"fx_02", "fx_01", "fx_03"}));  // file order
    EXPECT_EQ(UIAtlas::Find("TestAtlas"), atlas);                      // loaded once
}

// Each document breaks one rule: the root is no object, the atlas name or sprite list is missing,
// or a sprite has no height, a width given as text, no name, or a border that is a plain number.
TEST(UIAtlas, RefusesBadDocumentsAndNames) {
    struct Case {
        const char* json;
    } cases[] = {
        {R"([])"},
        {R"({"sprites": []})"},
        {R"({"name": "A"})"},
        {R"({"name": "A", "sprites": [{"name": "s", "width": 2}]})"},
        {R"({"name": "A", "sprites": [{"name": "s", "width": "2", "height": 2}]})"},
        {R"({"name": "A", "sprites": [{"width": 2, "height": 2}]})"},
        {R"({"name": "A", "sprites": [{"name": "s", "width": 2, "height": 2, "border": 3}]})"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(UIAtlas::FromJson(nlohmann::json::parse(c.json), &error), nullptr) << c.json;
        EXPECT_FALSE(error.empty()) << c.json;
    }
    // The two failing lookups run with a sink that drops messages; the earlier sink is then put
    // back for later tests.
    auto previous = Debug::SetSink([](LogLevel, std::string_view) {});
    EXPECT_EQ(UIAtlas::Find("../TestAtlas"), nullptr);
    EXPECT_EQ(UIAtlas::Find("NoSuchAtlas"), nullptr);
    Debug::SetSink(previous);
}

}  // namespace
}  // namespace engine
