#include "data/master/MasterDate.h"

engine::DateTime ReadDate(const rows::Row& row, std::string_view key) {
    std::string text = row.Text(key);
    auto parsed = engine::DateTime::Parse(text);
    if (!parsed) {
        row.Fail(key, "\"" + text + "\" is not a date");
    }
    return *parsed;
}
