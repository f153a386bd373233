// The deterministic text metric the labels measure with. There are no glyphs here: a narrow character
// advances half the font size, a wide one (CJK, Hangul, full-width forms, emoji) the whole font size,
// a line is one font size high, lines are split at '\n' and wrapped to a width where one is given.
// Input is visible text (markup already stripped).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextSettings {
    int fontSize = 16;
    int spacingX = 0;  // extra advance between characters of a line
    int spacingY = 0;  // extra space between lines
};

struct TextMeasure {
    std::vector<std::string> lines;  // the printed lines after splitting and wrapping
    float width = 0.0f;              // widest line
    float height = 0.0f;             // all lines with their spacing
};

class TextMetric {
  public:
    static bool IsWide(char32_t cp);
    static float Advance(char32_t cp, int fontSize);
    static float LineWidth(std::string_view line, const TextSettings& settings);

    // maxWidth <= 0: no wrapping. maxLines > 0 keeps only that many lines.
    static TextMeasure Measure(std::string_view text, const TextSettings& settings, float maxWidth = 0.0f,
                               int maxLines = 0);
};

}  // namespace engine
