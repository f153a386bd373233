/*
 * Compares names with an ICU collator chosen by locale. CompareNames reads the current culture,
 * fetches the shared collator for it from For and lets that compare. One mutex guards both the
 * culture and the collator cache.
 */
#include "engine/text/Collation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <map>
#include <mutex>

#include "engine/core/Debug.h"

namespace engine {
namespace {

std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& Culture() {
    static std::string culture = "ko-KR";
    return culture;
}

}  // namespace

NameCollator::NameCollator(std::string_view locale) : locale_(locale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale icuLocale = icu::Locale::forLanguageTag(
        icu::StringPiece(locale.data(), static_cast<int32_t>(locale.size())), status);
    if (U_FAILURE(status)) {
        // ICU calls do nothing when handed a failed status, so it must be cleared before the root
        // locale is tried.
        status = U_ZERO_ERROR;
        icuLocale = icu::Locale::getRoot();
    }
    collator_.reset(icu::Collator::createInstance(icuLocale, status));
    if (U_FAILURE(status) || !collator_) {
        Debug::LogWarning("NameCollator: no collation for \"" + locale_ + "\"; comparing bytes");
        collator_.reset();
    }
}

// Defined here because the header only forward-declares icu::Collator, which unique_ptr needs
// complete to delete.
NameCollator::~NameCollator() = default;
NameCollator::NameCollator(NameCollator&&) noexcept = default;
NameCollator& NameCollator::operator=(NameCollator&&) noexcept = default;

int NameCollator::Compare(std::string_view a, std::string_view b) const {
    if (collator_) {
        UErrorCode status = U_ZERO_ERROR;
        UCollationResult result =
            collator_->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                   icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
        if (U_SUCCESS(status)) {
            return result == UCOL_LESS ? -1 : (result == UCOL_GREATER ? 1 : 0);
        }
    }
    // Reached without a collator or when ICU reports an error.
    int bytes = a.compare(b);
    return bytes < 0 ? -1 : (bytes > 0 ? 1 : 0);
}

const NameCollator& NameCollator::For(std::string_view locale) {
    static std::map<std::string, std::unique_ptr<NameCollator>, std::less<>> collators;
    std::lock_guard lock(Mutex());
    auto it = collators.find(locale);
    if (it == collators.end()) {
        it = collators.emplace(std::string(locale), std::make_unique<NameCollator>(locale)).first;
    }
    // Entries are not erased and map nodes do not move, so the reference stays valid after the
    // lock is released.
    return *it->second;
}

void SetNameCulture(std::string_view locale) {
    std::lock_guard lock(Mutex());
    Culture() = std::string(locale);
}

std::string NameCulture() {
    std::lock_guard lock(Mutex());
    return Culture();
}

int CompareNames(std::string_view a, std::string_view b) {
    // NameCulture releases the mutex before For takes it; holding it across both would deadlock,
    // as std::mutex is not recursive.
    return NameCollator::For(NameCulture()).Compare(a, b);
}

}  // namespace engine
