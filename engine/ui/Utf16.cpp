#include "engine/ui/Utf16.h"

#include <unicode/coll.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <memory>

namespace engine::ui_text {
namespace {

icu::UnicodeString FromUtf8(std::string_view utf8) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

}  // namespace

std::size_t Utf16Length(std::string_view utf8) {
    return static_cast<std::size_t>(FromUtf8(utf8).length());
}

std::string TruncateUtf16(std::string_view utf8, std::size_t maxUnits) {
    icu::UnicodeString s = FromUtf8(utf8);
    std::string out;
    if (static_cast<std::size_t>(s.length()) <= maxUnits) return s.toUTF8String(out);
    auto cut = static_cast<int32_t>(maxUnits);
    if (cut > 0 && U16_IS_LEAD(s.charAt(cut - 1)) && U16_IS_TRAIL(s.charAt(cut))) --cut;
    s.truncate(cut);
    return s.toUTF8String(out);
}

std::vector<std::string> CodePoints(std::string_view utf8) {
    std::vector<std::string> out;
    icu::UnicodeString s = FromUtf8(utf8);
    for (int32_t i = 0; i < s.length();) {
        int32_t next = s.moveIndex32(i, 1);
        std::string piece;
        s.tempSubStringBetween(i, next).toUTF8String(piece);
        out.push_back(std::move(piece));
        i = next;
    }
    return out;
}

int CompareNames(std::string_view a, std::string_view b) {
    static const std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) c.reset();
        return c;
    }();
    if (!collator) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult r = collator->compare(FromUtf8(a), FromUtf8(b), status);
    if (U_FAILURE(status)) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    return r == UCOL_LESS ? -1 : (r == UCOL_EQUAL ? 0 : 1);
}

}  // namespace engine::ui_text
