/*
 * Estimates the size of a text block from character classes and font size, without reading a font.
 * Measure splits at newlines, wraps paragraphs when a width is given, and sizes the lines through
 * LineWidth, which like the wrap steps with NextCodePoint and Advance. Markup is not recognised
 * here, so tags passed in count as visible characters.
 */
#include "engine/ui/TextMetric.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

// Decodes the code point at text[i] and advances i; an ill-formed byte reads as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    // U8_NEXT moves index past the bytes it reads and does not check the start, so callers must
    // pass i below text.size().
    int32_t index = static_cast<int32_t>(i);
    UChar32 c = 0;
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), index, static_cast<int32_t>(text.size()), c);
    i = static_cast<std::size_t>(index);
    return c < 0 ? U'\uFFFD' : static_cast<char32_t>(c);
}

// Pairs a code point's width with its byte range, so the wrap counts in characters and still cuts
// UTF-8 on whole ones.
struct Glyph {
    std::size_t begin, end;  // bytes in the line
    float advance;
    bool space;
};

}  // namespace

bool TextMetric::IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1FAFF) ||
           (cp >= 0x20000 && cp <= 0x3FFFD);
}

float TextMetric::Advance(char32_t cp, int fontSize) {
    return IsWide(cp) ? static_cast<float>(fontSize) : fontSize * 0.5f;
}

float TextMetric::LineWidth(std::string_view line, const TextSettings& settings) {
    float width = 0.0f;
    int count = 0;
    for (std::size_t i = 0; i < line.size();) {
        width += Advance(NextCodePoint(line, i), settings.fontSize);
        ++count;
    }
    // Spacing falls between characters only: three narrow ones at size 20 with spacing 2 give 3 *
    // 10 + 2 * 2 = 34.
    if (count > 1)
        width += static_cast<float>(settings.spacingX * (count - 1));
    return width;
}

TextMeasure TextMetric::Measure(std::string_view text, const TextSettings& settings, float maxWidth,
                                int maxLines) {
    TextMeasure result;
    if (text.empty())
        return result;
    auto push = [&](std::string_view line) {
        result.lines.emplace_back(line);
        result.width = std::max(result.width, LineWidth(line, settings));
    };
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
        if (maxWidth <= 0.0f) {
            push(paragraph);
        } else {
            // Greedy wrap: break after the last space that fits, else before the character that overflows.
            std::vector<Glyph> glyphs;
            for (std::size_t i = 0; i < paragraph.size();) {
                std::size_t b = i;
                char32_t cp = NextCodePoint(paragraph, i);
                glyphs.push_back({b, i, Advance(cp, settings.fontSize), cp == U' '});
            }
            std::size_t lineStart = 0;
            while (true) {
                float width = 0.0f;
                std::size_t i = lineStart;
                std::size_t lastSpace = std::string_view::npos;
                for (; i < glyphs.size(); ++i) {
                    float next = width + glyphs[i].advance + (i > lineStart ? settings.spacingX : 0);
                    // The first glyph is accepted even when it is wider than maxWidth; without
                    // that a narrow limit would never let the wrap move forward.
                    if (next > maxWidth && i > lineStart)
                        break;
                    if (glyphs[i].space)
                        lastSpace = i;
                    width = next;
                }
                if (i >= glyphs.size()) {
                    // An empty paragraph has no glyphs and yields an empty line, so "a\n\nb"
                    // measures as three lines.
                    std::size_t b = lineStart < glyphs.size() ? glyphs[lineStart].begin : paragraph.size();
                    push(paragraph.substr(b));
                    break;
                }
                // With glyphs 10 wide, no spacing and maxWidth 50, "abc defg" overflows at 'e' and
                // is cut at the space, giving "abc" and "defg". A space that opens the line is not
                // used, as it would cut an empty line.
                std::size_t cut =
                    (lastSpace != std::string_view::npos && lastSpace > lineStart) ? lastSpace : i;
                std::size_t b = glyphs[lineStart].begin;
                push(paragraph.substr(b, glyphs[cut].begin - b));
                lineStart = cut;
                while (lineStart < glyphs.size() && glyphs[lineStart].space)
                    ++lineStart;  // the break eats spaces
                if (lineStart >= glyphs.size())
                    break;
            }
        }
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    if (maxLines > 0 && result.lines.size() > static_cast<std::size_t>(maxLines)) {
        // The widest line may be among those dropped, so the width is taken again from the rest.
        result.lines.resize(static_cast<std::size_t>(maxLines));
        result.width = 0.0f;
        for (const auto& line : result.lines)
            result.width = std::max(result.width, LineWidth(line, settings));
    }
    const auto n = static_cast<float>(result.lines.size());
    // Spacing lies between lines only: three lines at size 20 with spacingY 4 give 60 + 8 = 68.
    result.height = n * static_cast<float>(settings.fontSize) + std::max(0.0f, n - 1) * settings.spacingY;
    return result;
}

}  // namespace engine
