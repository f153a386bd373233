#include "boot/ResultInfo.h"

ResultInfo ResultReader::ReadRows(const rows::Json& list, std::string_view table) {
    if (!list.is_array()) {
        throw rows::RowError(std::string(table), "", "not a list of rows");
    }
    return ReadRows(rows::RowList(list), table);
}

ResultInfo ResultReader::ReadRows(const rows::RowList& list, std::string_view table) {
    ResultInfo info;
    list.ForEach(table, [&info](const rows::Row& row) {
        // Read both before changing anything, so a bad row leaves the previous row's values.
        const int32_t code = row.Int("rt_type");
        std::string desc = row.Text("rt_desc");
        info.rt_type = code;
        info.rt_desc = std::move(desc);
    });
    return info;
}
