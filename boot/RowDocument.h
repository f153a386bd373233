// A large JSON document of row lists (the master-data document), read by simdjson's on-demand parser:
// each row goes straight from the text into its record through the one row reader, with no tree in
// between. Numbers keep the digits they were written with; strings are unescaped once.
//
// A document is used by one thread at a time; it may move between threads (a worker job reads it, the
// frame thread hands it over), as long as the hand-over is ordered (a job's result is).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "boot/RowReader.h"

namespace rows {

class RowDocument {
public:
    // Takes the text and indexes it. Text that is not JSON or not a JSON object fails with a RowError
    // naming `name` as the table.
    RowDocument(std::string text, std::string_view name);
    ~RowDocument();
    RowDocument(const RowDocument&) = delete;
    RowDocument& operator=(const RowDocument&) = delete;

    // The rows of the list `key`, in order: `begin` hears the row count first, then `row` gets each row.
    // A missing, null or non-list value fails naming the key; a row that is not an object, or JSON
    // that turns out damaged inside the list, fails that row.
    void EachRow(std::string_view key, const std::function<void(size_t count)>& begin,
                 const std::function<void(const Row& row)>& row);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rows
