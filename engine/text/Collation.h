// Culture-aware ordering of names (players, guilds, units) with ICU collation: Hangul in syllable
// order, kana in gojūon order, Latin letters alphabetical with case as a tie-break (lower first).
#pragma once

#include <unicode/uversion.h>

#include <memory>
#include <string>
#include <string_view>

U_NAMESPACE_BEGIN
class Collator;
U_NAMESPACE_END

namespace engine {

class NameCollator {
  public:
    // A locale such as "ko-KR", "ja-JP", "en-US"; an unknown one falls back to the root order.
    explicit NameCollator(std::string_view locale);
    ~NameCollator();
    NameCollator(NameCollator&&) noexcept;
    NameCollator& operator=(NameCollator&&) noexcept;

    // Negative, zero or positive, as a sorts before, with or after b.
    int Compare(std::string_view a, std::string_view b) const;
    bool operator()(std::string_view a, std::string_view b) const { return Compare(a, b) < 0; }
    const std::string& Locale() const { return locale_; }

    // A shared collator per locale, built once.
    static const NameCollator& For(std::string_view locale);

  private:
    std::string locale_;
    std::unique_ptr<icu::Collator> collator_;
};

// The culture names are compared in by default; "ko-KR" unless set.
void SetNameCulture(std::string_view locale);
std::string NameCulture();
int CompareNames(std::string_view a, std::string_view b);

}  // namespace engine
