// A large JSON document of row lists (the master-data document), read by simdjson's on-demand parser:
// each row goes straight from the text into its record through the one row reader, with no tree in
// between. Numbers keep the digits they were written with; strings are unescaped once.
//
// Once made, a document's lists may be read on several threads at once (each EachRow walks its list
// with a parser of its own); making and destroying it must be ordered with those reads (a job's
// result is).
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boot/RowReader.h"

namespace rows {

// Text that is not JSON, or JSON damaged where it was read: the whole document is unreadable, not
// one row of it.
class TextDamaged : public RowError {
  public:
    using RowError::RowError;
};

// A list of a document and the text between its brackets, as PlanLists found them (or a piece of one).
struct PlannedList {
    std::string_view key;
    std::string_view rows;
    const char* bufferEnd = nullptr;  // of the padded buffer the text lies in
};

// The list the one-pass read (ReadEachList) stands at: its rows are read once, there and then, or the
// list is handed off to be read later, on any thread, while the text lies where it is.
class ListRows {
  public:
    std::string_view key() const { return value_ ? key_ : std::string_view(ownKey_); }
    // Each row in order, as RowDocument::EachRow, but with no count first (counting is a walk of its own).
    void EachRow(const std::function<void(const Row& row)>& row) const;
    // How many rows EachRow gives, when the scan of the text counted them (a list it found, or a piece
    // of one), else 0: enough to reserve room by, not to rely on.
    size_t CountedRows() const { return countedRows_; }
    // The list as its text, for a read after the pass has gone on (it skips the list's values, so it
    // costs a share of a read); then this list is left unread.
    ListRows HandOff();
    // The same in pieces of whole rows, each of about `pieceBytes` of text or the rest of the list, in
    // document order, each given to `piece` as soon as the pass is past it: pieces read side by side
    // give the rows a read of the whole list gives, and the same failures. A value that is not a list
    // is one piece, which fails as HandOff's list would.
    void HandOffPieces(size_t pieceBytes, const std::function<void(const ListRows& piece)>& piece);

    // The rows of a planned list (see PlanLists), meant to be whole rows and the commas between them.
    // EachRow reads them only as plain rows (objects of strings, numbers and literals): from the first
    // byte that is not such a row, or in text that is not UTF-8, it throws NotPlainRows.
    static ListRows Planned(const PlannedList& list);

  private:
    friend void ReadEachList(std::string& text, std::string_view name,
                             const std::function<void(ListRows& rows)>& list);
    ListRows() = default;
    ListRows(std::string_view key, void* value, const char* bufferEnd)
        : value_(value), bufferEnd_(bufferEnd), key_(key) {}

    void* value_ = nullptr;  // the value the pass stands at; none once handed off
    std::string_view text_;  // the list's text once handed off
    bool rowsOnly_ = false;  // text_ is a piece: rows and the commas between them, no brackets
    bool planned_ = false;   // ... of a plan: plain rows only, checked here
    size_t countedRows_ = 0;
    const char* bufferEnd_ = nullptr;
    std::string ownKey_;  // once handed off
    std::string_view key_;
};

// Reads a whole document of lists in one pass, with no index of it made first: `list` hears each key of
// the top level in document order, and may read that key's rows there and then; a list it leaves is
// skipped unread. `text` is padded where it lies and stays the caller's. Text that is not JSON, not a
// JSON object, or damaged anywhere the pass reads fails with TextDamaged (naming `name`, or the key of
// the list the damage is in); a row error thrown by `list` may be caught there, and the pass goes on
// with the next key.
void ReadEachList(std::string& text, std::string_view name, const std::function<void(ListRows& rows)>& list);

// Thrown by a planned list's EachRow where its text is not what the plan took it for.
class NotPlainRows : public std::exception {
  public:
    const char* what() const noexcept override { return "not plain rows"; }
};

// The lists of a document written as a server or a script writes one: an object of lists alone, with
// nothing but whitespace between its parts, each key free of escapes. Found by looking for where each
// list ends, not by reading its rows, so this is a plan: it holds once the rows of every list have been
// read as plain rows (ListRows::Planned) from the first byte to the last. False, with `text` to be read
// by ReadEachList, when it is not written so. `text` is padded here where it lies.
bool PlanLists(std::string& text, std::vector<PlannedList>& lists);

// Where a row of planned `rows` likely starts at or after `from`: at the "{" after the first "}," there
// (whitespace around the comma or none); the size of `rows` when there is none.
size_t GuessRowStart(std::string_view rows, size_t from);

// A planned list in pieces of about `pieceBytes` or more, in order, each cut before the comma where a
// row likely starts (GuessRowStart), so that each is meant to be whole rows.
void EachPlannedPiece(const PlannedList& list, size_t pieceBytes,
                      const std::function<void(const PlannedList& piece)>& piece);

// The structure scan looks at its text sixteen bytes at a time even where the processor has wider
// registers (for tests, so that both ways are read); set only while no read runs.
void UseNarrowScan(bool narrow);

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
