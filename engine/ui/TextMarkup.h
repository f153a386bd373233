// Inline label markup: colour tags ("[rrggbb]", "[rrggbbaa]", "[-]") and style tags ("[b]", "[/b]",
// "[i]", "[u]", "[s]", "[sub]", "[sup]", "[c]", "[url=...]" and their closers). Labels keep the markup
// in their text; measuring and readers that want the visible text strip it first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct MarkupSymbol {
    enum class Kind { Color, Alpha, PopColor, Style, Url, UrlEnd };
    Kind kind = Kind::Style;
    std::size_t length = 0;  // characters the tag occupies, brackets included
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool hasAlpha = false;
};

class TextMarkup {
  public:
    // The symbol that starts at text[pos], if it is one the labels understand.
    static bool ParseSymbol(std::string_view text, std::size_t pos, MarkupSymbol& symbol);

    // The visible text: every recognised symbol removed, everything else (unknown brackets too) kept.
    static std::string Strip(std::string_view text);

    // "[rrggbb]" for a colour given as 0..255 channels, the form the game writes into labels.
    static std::string EncodeColor(std::uint8_t r, std::uint8_t g, std::uint8_t b);
};

}  // namespace engine
