/*
 * Recognises one bracketed tag at a position and reports its kind, length and colour. Strip walks
 * the text with it, skipping what it accepts and copying the rest, while EncodeColor writes a tag
 * that ParseSymbol reads back as a colour. Nothing is kept between calls.
 */
#include "engine/ui/TextMarkup.h"

#include <fmt/format.h>
#include <array>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads two characters with no bound check, so the caller must know that pos + 1 is inside the
// text. "8f" gives 8 * 16 + 15 = 143; on a bad digit `out` is untouched.
bool HexByte(std::string_view text, std::size_t pos, std::uint8_t& out) {
    int hi = HexDigit(text[pos]);
    int lo = HexDigit(text[pos + 1]);
    if (hi < 0 || lo < 0)
        return false;
    out = static_cast<std::uint8_t>(hi * 16 + lo);
    return true;
}

// Each entry includes its closing bracket, so none is a prefix of another and their order does not
// affect the match. Case counts: "[B]" is plain text.
constexpr std::array<std::string_view, 16> kStyleTags = {
    "[b]", "[/b]", "[i]",   "[/i]",   "[u]",   "[/u]",   "[s]",    "[/s]",
    "[c]", "[/c]", "[sub]", "[/sub]", "[sup]", "[/sup]", "[/url]", "[-]"};

}  // namespace

bool TextMarkup::ParseSymbol(std::string_view text, std::size_t pos, MarkupSymbol& symbol) {
    if (pos >= text.size() || text[pos] != '[')
        return false;
    std::string_view rest = text.substr(pos);
    for (std::string_view tag : kStyleTags) {
        if (rest.substr(0, tag.size()) == tag) {
            symbol = {};
            symbol.length = tag.size();
            symbol.kind = tag == "[-]"      ? MarkupSymbol::Kind::PopColor
                          : tag == "[/url]" ? MarkupSymbol::Kind::UrlEnd
                                            : MarkupSymbol::Kind::Style;
            return true;
        }
    }
    if (rest.substr(0, 5) == "[url=") {
        std::size_t close = rest.find(']');
        if (close == std::string_view::npos)
            return false;
        symbol = {};
        symbol.kind = MarkupSymbol::Kind::Url;
        symbol.length = close + 1;
        return true;
    }
    // "[aa]" alpha, "[rrggbb]" colour, "[rrggbbaa]" colour with alpha.
    for (std::size_t digits : {2u, 6u, 8u}) {
        // For six digits the tag needs eight characters with ']' at index 7; the size test also
        // keeps the HexByte reads below in range.
        if (rest.size() < digits + 2 || rest[digits + 1] != ']')
            continue;
        MarkupSymbol s;
        s.length = digits + 2;
        bool ok = true;
        if (digits == 2) {
            s.kind = MarkupSymbol::Kind::Alpha;
            s.hasAlpha = true;
            ok = HexByte(rest, 1, s.a);
        } else {
            s.kind = MarkupSymbol::Kind::Color;
            ok = HexByte(rest, 1, s.r) && HexByte(rest, 3, s.g) && HexByte(rest, 5, s.b);
            if (ok && digits == 8) {
                s.hasAlpha = true;
                ok = HexByte(rest, 7, s.a);
            }
        }
        if (ok) {
            // The caller's symbol is written only once the digits have parsed, so a failed colour
            // leaves it as it was.
            symbol = s;
            return true;
        }
    }
    return false;
}

std::string TextMarkup::Strip(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        MarkupSymbol symbol;
        if (text[i] == '[' && ParseSymbol(text, i, symbol)) {
            i += symbol.length;
            continue;
        }
        // An unrecognised '[' is copied like other text: "[b]Hi[x]" becomes "Hi[x]".
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

std::string TextMarkup::EncodeColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return fmt::format("[{:02x}{:02x}{:02x}]", r, g, b);
}

}  // namespace engine
