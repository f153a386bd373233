// A large JSON document of row lists (the master-data document), read by simdjson's on-demand parser:
// each row goes straight from the text into its record through the one row reader, with no tree in
// between. Numbers keep the digits they were written with; strings are unescaped once.
//
// Once made, a document's lists may be read on several threads at once (each EachRow walks its list
// with a parser of its own); making and destroying it must be ordered with those reads (a job's
// result is).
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

    // The length of the text of the value under `key` (0 when there is none): how much reading it takes.
    size_t TextSize(std::string_view key) const;

    // The JSON text of the value under `key` (a null view when there is none), and where the padded
    // text that holds it ends: what the list views of the hand-offs read.
    std::string_view ValueText(std::string_view key) const;
    const char* BufferEnd() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rows

// ---------------------------------------------------------------------------------------------------
// Lists of a document as views for the player data's hand-offs.

#include <vector>

#include "boot/RowList.h"

namespace rows {

// The row texts of the list `key` of `document`, unread: missing, null or non-list values fail
// naming the key, as EachRow does. The list lives as long as the document.
RowList DocumentRows(RowDocument& document, std::string_view key);
// Whether the document holds `key` (a null counts as held).
bool DocumentHas(const RowDocument& document, std::string_view key);

// Reads the row text `text` (which lies in a padded buffer ending at `buffer_end`) and calls `read`
// with it; not an object or damaged JSON fails naming `table`. `hints` as for Row.
void ReadRowText(std::string_view text, const char* buffer_end, std::string_view table,
                 std::vector<uint16_t>* hints, const std::function<void(const Row& row)>& read);

}  // namespace rows
