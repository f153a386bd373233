#include "data/master/MasterDate.h"

#include <charconv>
#include <chrono>

namespace {

bool Number(std::string_view& text, size_t digits, int& out) {
    if (text.size() < digits) {
        return false;
    }
    auto [end, ec] = std::from_chars(text.data(), text.data() + digits, out);
    if (ec != std::errc() || end != text.data() + digits) {
        return false;
    }
    text.remove_prefix(digits);
    return true;
}

bool Separator(std::string_view& text, std::string_view allowed) {
    if (text.empty() || allowed.find(text.front()) == std::string_view::npos) {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

}  // namespace

bool ParseMasterDate(std::string_view text, MasterDate& out) {
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, frac = 0;
    size_t fracDigits = 0;
    if (!Number(text, 4, y) || !Separator(text, "-/.") || !Number(text, 2, mo) || !Separator(text, "-/.") ||
        !Number(text, 2, d)) {
        return false;
    }
    if (!text.empty()) {
        if (!Separator(text, "T ") || !Number(text, 2, h) || !Separator(text, ":") || !Number(text, 2, mi)) {
            return false;
        }
        if (!text.empty() && (!Separator(text, ":") || !Number(text, 2, s))) {
            return false;
        }
        if (!text.empty()) {
            if (!Separator(text, ".") || text.empty() || text.size() > 7) {
                return false;
            }
            fracDigits = text.size();
            if (!Number(text, fracDigits, frac)) {
                return false;
            }
        }
    }
    using namespace std::chrono;
    year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (y < 1 || !date.ok() || h > 23 || mi > 59 || s > 59) {
        return false;
    }
    // Days from 0001-01-01 to the Unix epoch.
    constexpr int64_t kEpochDays = 719162;
    constexpr int64_t kTicksPerSecond = 10'000'000;
    int64_t days = sys_days(date).time_since_epoch().count() + kEpochDays;
    int64_t ticks = ((days * 24 + h) * 60 + mi) * 60 + s;
    ticks *= kTicksPerSecond;
    for (size_t i = fracDigits; i < 7; ++i) {
        frac *= 10;
    }
    out.ticks = ticks + frac;
    return true;
}

MasterDate ReadDate(const rows::Row& row, std::string_view key) {
    std::string text = rows::TextForm(row.Value(key));
    MasterDate out;
    if (!ParseMasterDate(text, out)) {
        row.Fail(key, "\"" + text + "\" is not a date");
    }
    return out;
}
