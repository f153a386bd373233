/*
 * Turns script text into what a dialogue line shows, and works out how large its background must
 * be. The functions are free of state and of each other: each reads its arguments and returns a
 * new value. The scanning functions step through the text as bytes, and the line-break marker has
 * one definition in the header, which ShowLineBreaks and TitleCardTexts both use.
 */
#include "world/dialogue/DialogueText.h"

#include <cmath>

namespace dialogue {

std::string ShowLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // compare cuts its range at the end of the text, so a lone backslash in last place is no
        // match and is copied as it is.
        if (text.compare(i, kLineBreakMarker.size(), kLineBreakMarker) == 0) {
            out.push_back('\n');
            // One less than the marker's length, since the loop's own step adds the last one.
            i += kLineBreakMarker.size() - 1;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

namespace {

// Bytes of the UTF-8 sequence that starts with `lead` (a stray continuation byte counts alone).
size_t SequenceLength(unsigned char lead) {
    // Tested from the highest bound down, so a lead byte of 0xE3 passes the first test and gives
    // 3.
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// The end of a unit that runs up to and including `closer`, or the end of the text.
size_t RunTo(std::string_view text, size_t from, char closer) {
    const size_t at = text.find(closer, from + 1);
    return at == std::string_view::npos ? text.size() : at + 1;
}

}  // namespace

std::vector<std::string> TypewriterUnits(std::string_view text) {
    std::vector<std::string> units;
    size_t i = 0;
    while (i < text.size()) {
        size_t end;
        if (text[i] == '\\') {
            end = RunTo(text, i, 'n');
        } else if (text[i] == '[') {
            end = RunTo(text, i, ']');
        } else {
            // A sequence cut short by the end of the text gives a shorter last unit instead of
            // reading past it.
            end = std::min(text.size(), i + SequenceLength(static_cast<unsigned char>(text[i])));
        }
        units.emplace_back(text.substr(i, end - i));
        i = end;
    }
    return units;
}

std::pair<std::string, std::string> TitleCardTexts(int type, std::string_view title) {
    if (type != 2)
        return {std::string(title), std::string()};
    const size_t first = title.find(kLineBreakMarker);
    if (first == std::string_view::npos)
        return {std::string(title), std::string()};
    // With one marker both searches find the same place. With two, as in A, B and C parted by
    // markers, the result is A and C, and B is dropped.
    const size_t last = title.rfind(kLineBreakMarker);
    return {std::string(title.substr(0, first)), std::string(title.substr(last + kLineBreakMarker.size()))};
}

FitSize BackgroundFitSize(int screenWidth, int screenHeight, bool rootFitsWidth, int pictureWidth,
                          int pictureHeight) {
    FitSize size;
    if (screenWidth <= 0 || screenHeight <= 0)
        return size;
    // A 1000 x 2000 screen gives 2000 / 1000 x 1080 x 1.1 = 2376 for the height, and a 1000 x 2000
    // picture then gives 1188 for the width.
    if (rootFitsWidth) {
        // Whole units: the fraction is dropped as the widget's integer size drops it.
        size.height = static_cast<int>(static_cast<double>(screenHeight) / screenWidth * 1080.0 * 1.1);
        if (pictureHeight > 0) {
            size.width =
                static_cast<int>(std::floor(static_cast<double>(size.height) * pictureWidth / pictureHeight));
        }
    } else {
        size.width = static_cast<int>(static_cast<double>(screenWidth) / screenHeight * 1920.0 * 1.1);
        if (pictureWidth > 0) {
            size.height =
                static_cast<int>(std::floor(static_cast<double>(size.width) * pictureHeight / pictureWidth));
        }
    }
    return size;
}

}  // namespace dialogue
