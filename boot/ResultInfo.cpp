#include "boot/ResultInfo.h"

ResultInfo ResultReader::ReadRows(const rows::Json& list, std::string_view table) {
    if (!list.is_array()) {
        throw rows::RowError(std::string(table), "", "not a list of rows");
    }
    ResultInfo info;
    for (const auto& element : list) {
        rows::Row row(element, table);
        // Read both before changing anything, so a bad row leaves the previous row's values.
        const int32_t code = row.Int("rt_type");
        std::string desc = row.Text("rt_desc");
        info.rt_type = code;
        info.rt_desc = std::move(desc);
    }
    return info;
}
