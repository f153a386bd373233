/*
 * Reads a column's text as a date, failing the row with the quoted text when it cannot.
 */
#include "data/master/MasterDate.h"

engine::DateTime ReadDate(const rows::Row& row, std::string_view key) {
    std::string scratch;
    const std::string_view text = row.TextOf(key, scratch);
    auto parsed = engine::DateTime::Parse(text);
    if (!parsed) {
        row.Fail(key, "\"" + std::string(text) + "\" is not a date");
    }
    return *parsed;
}
