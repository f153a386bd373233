// The rows of one list as the player data hands them on: either elements of an nlohmann tree (small
// replies, forms, tests) or row texts lying in a RowDocument (the large replies, read by simdjson),
// read through the one row reader either way. A list is a view: it holds no copy of its rows, and
// lives no longer than the tree or document it points into. A receiver reads what it keeps into its
// records while it is called (or takes ToJson() of the few rows it keeps as JSON).
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "boot/RowReader.h"

namespace rows {

class RowList {
  public:
    // The elements of a tree list, or a tree row as a list of one (the one-row hand-offs). Anything
    // else is a list that fails with "not a list of rows" when read.
    RowList(
        const Json& rows);  // NOLINT(google-explicit-constructor): a tree is a list wherever one is asked for
    // Row texts inside a document whose padded text ends at `buffer_end`.
    RowList(std::vector<std::string_view> texts, const char* buffer_end);

    size_t size() const { return list_ok_ ? count_ : 0; }
    bool empty() const { return size() == 0; }

    // Each row in order; a list that is not one, or a row that is not an object, fails naming `table`.
    void ForEach(std::string_view table, const std::function<void(const Row& row)>& each) const;
    // Row `index` alone.
    void ReadAt(size_t index, std::string_view table, const std::function<void(const Row& row)>& read) const;
    // Fails unless this is a list whose rows are all objects (for lists handed on unread).
    void RequireObjects(std::string_view table) const;

    // The rows `order` names, in that order (indices into this list).
    RowList Pick(const std::vector<size_t>& order) const;

    // Row `index` as JSON, and the whole list as a JSON array: for rows that are kept as JSON.
    Json RowJson(size_t index) const;
    Json ToJson() const;

  private:
    RowList() = default;
    void RequireList(std::string_view table) const;

    std::vector<const Json*> tree_;
    std::vector<std::string_view> texts_;
    const char* buffer_end_ = nullptr;
    size_t count_ = 0;
    bool list_ok_ = true;
};

// Builds one T per row with T(const Row&), in order. Throws RowError on the first bad row.
template <class T>
std::vector<T> ReadList(const RowList& list, std::string_view table) {
    std::vector<T> out;
    out.reserve(list.size());
    list.ForEach(table, [&out](const Row& row) { out.emplace_back(row); });
    return out;
}

// The row lists of a reply by key: a tree reply or a document.
class RowDocument;
class Tables {
  public:
    Tables(const Json& reply);  // NOLINT(google-explicit-constructor): a tree reply is its own tables
    explicit Tables(RowDocument& document) : document_(&document) {}

    // The list `key`; missing, null or not a list fails naming the key (as List() does).
    RowList List(std::string_view key) const;
    bool Has(std::string_view key) const;

  private:
    const Json* tree_ = nullptr;
    RowDocument* document_ = nullptr;
};

}  // namespace rows
