// The text side of a dialogue line, apart from the panel: the typewriter's units, the line-break
// marker, the title card's two parts and the background's fit to the screen.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dialogue {

// The two-character marker (a backslash and the letter n) that the scripts write for a line break.
inline constexpr std::string_view kLineBreakMarker = "\\n";

// Every marker turned into a real line break.
std::string ShowLineBreaks(std::string_view text);

// The typewriter's units, in order: one character (a whole UTF-8 sequence) each, except that a
// backslash runs up to and including the next letter n, and a "[" up to and including the next "]",
// so a line-break marker or a colour code appears at once. A unit whose closing character never
// comes runs to the end of the text.
std::vector<std::string> TypewriterUnits(std::string_view text);

// The title card's labels for a first line of `type` 2 (split at the first marker: the first piece
// and the last piece; no marker: all of it and nothing) or of any other type (all of it, nothing).
std::pair<std::string, std::string> TitleCardTexts(int type, std::string_view title);

// The background's size on a screen: a root that fits the width gives the height
// screenHeight / screenWidth x 1080 x 1.1 and keeps the picture's aspect for the width; any other
// root gives the width screenWidth / screenHeight x 1920 x 1.1 and keeps the aspect for the height.
// Sizes are whole units, fractions dropped. A picture without a size keeps the other side at 0.
struct FitSize {
    int width = 0;
    int height = 0;
};
FitSize BackgroundFitSize(int screenWidth, int screenHeight, bool rootFitsWidth, int pictureWidth,
                          int pictureHeight);

}  // namespace dialogue
