// Date columns of master rows ("open_time", "close_time"). Held as 100-ns ticks since 0001-01-01 in the
// server's own clock, the same counting as the engine's date-times, so screens compare them directly.
#pragma once

#include <cstdint>
#include <string_view>

#include "boot/RowReader.h"

struct MasterDate {
    int64_t ticks = 0;

    friend bool operator==(const MasterDate&, const MasterDate&) = default;
    friend auto operator<=>(const MasterDate&, const MasterDate&) = default;
};

// Accepts "yyyy-MM-dd", "yyyy-MM-dd HH:mm[:ss[.fff]]", with '/' or '.' between the date parts and
// 'T' or a blank before the time. Returns false for anything else or an impossible date.
bool ParseMasterDate(std::string_view text, MasterDate& out);

// The date column `key` of a row, failing the row like the other typed readers.
MasterDate ReadDate(const rows::Row& row, std::string_view key);
