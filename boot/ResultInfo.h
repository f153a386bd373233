// The result records of server replies and the reader of result rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "boot/RowList.h"
#include "boot/RowReader.h"

// The result of calls that answer with result rows ("rt_type" and "rt_desc" of a list's rows).
struct ResultInfo {
    int32_t rt_type = 0;
    std::optional<std::string> rt_desc;  // none until a row gave one
};

// A holder of one result code, read from a row's "rt". The description stays empty: calls that need
// one read "rt_desc" from the row themselves.
struct rt_type {
    int32_t rt = 0;
    std::string rt_desc;

    rt_type() = default;
    explicit rt_type(const rows::Row& row) : rt(row.Int("rt")) {}
};

struct ResultReader {
    // One ResultInfo from the rows in order, the last row winning; an empty list gives the empty record.
    // Throws rows::RowError on a row without "rt_type" or "rt_desc".
    static ResultInfo ReadRows(const rows::Json& list, std::string_view table = "data1");
    static ResultInfo ReadRows(const rows::RowList& list, std::string_view table = "data1");
};
