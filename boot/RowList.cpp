/*
 * Keeps a list of rows as pointers to tree elements or as views of row texts, and gives either
 * kind to a reader as a Row. A non-null `buffer_end_` selects the texts, otherwise the tree
 * pointers are used, and every method that reaches a row branches on it. A value that is no list
 * is only marked at construction, and fails once it is read through RequireList. Tables picks the
 * same two sources one level up, by key.
 */
#include "boot/RowList.h"

#include <vector>

#include "boot/RowDocument.h"

namespace rows {

// Only pointers are taken, so `rows` must outlive the list. A single object becomes a list of one;
// a null, string or number leaves the count at 0 and `list_ok_` false.
RowList::RowList(const Json& rows) {
    if (rows.is_array()) {
        tree_.reserve(rows.size());
        for (const Json& row : rows) {
            tree_.push_back(&row);
        }
    } else if (rows.is_object()) {
        tree_.push_back(&rows);
    } else {
        list_ok_ = false;
    }
    count_ = tree_.size();
}

// `count_` reads the member `texts_`, not the moved-from parameter, which works because `texts_`
// is declared before it.
RowList::RowList(std::vector<std::string_view> texts, const char* buffer_end)
    : texts_(std::move(texts)), buffer_end_(buffer_end), count_(texts_.size()) {}

void RowList::RequireList(std::string_view table) const {
    if (!list_ok_) {
        throw RowError(std::string(table), "", "not a list of rows");
    }
}

void RowList::ForEach(std::string_view table, const std::function<void(const Row& row)>& each) const {
    RequireList(table);
    if (buffer_end_) {
        // The rows of one list are mostly laid out alike: look-ups carry from row to row.
        std::vector<uint16_t> hints;
        for (std::string_view text : texts_) {
            ReadRowText(text, buffer_end_, table, &hints, each);
        }
        return;
    }
    for (const Json* row : tree_) {
        each(Row(*row, table));
    }
}

void RowList::ReadAt(size_t index, std::string_view table,
                     const std::function<void(const Row& row)>& read) const {
    RequireList(table);
    if (index >= count_) {
        throw RowError(std::string(table), "", "no row " + std::to_string(index));
    }
    if (buffer_end_) {
        ReadRowText(texts_[index], buffer_end_, table, nullptr, read);
    } else {
        read(Row(*tree_[index], table));
    }
}

// Only one of the two vectors holds rows, so the other loop does nothing. A text is judged by its
// first character alone; damage further in shows when the row is read.
void RowList::RequireObjects(std::string_view table) const {
    RequireList(table);
    for (std::string_view text : texts_) {
        if (!text.starts_with('{')) {
            throw RowError(std::string(table), "", "a row is not an object");
        }
    }
    for (const Json* row : tree_) {
        if (!row->is_object()) {
            throw RowError(std::string(table), "", "a row is not an object");
        }
    }
}

// Indices past the end are skipped and repeats are kept: of three rows, the order 2, 0, 5, 2 gives
// rows 2, 0, 2.
RowList RowList::Pick(const std::vector<size_t>& order) const {
    RowList out;
    out.list_ok_ = list_ok_;
    out.buffer_end_ = buffer_end_;
    for (size_t index : order) {
        if (index >= count_) {
            continue;
        }
        if (buffer_end_) {
            out.texts_.push_back(texts_[index]);
        } else {
            out.tree_.push_back(tree_[index]);
        }
    }
    out.count_ = buffer_end_ ? out.texts_.size() : out.tree_.size();
    return out;
}

Json RowList::RowJson(size_t index) const {
    if (!list_ok_ || index >= count_) {
        return nullptr;
    }
    return buffer_end_ ? Json::parse(texts_[index]) : *tree_[index];
}

// A value that is no list has size 0, so it gives an empty array here instead of failing.
Json RowList::ToJson() const {
    Json out = Json::array();
    for (size_t i = 0; i < size(); ++i) {
        out.push_back(RowJson(i));
    }
    return out;
}

Tables::Tables(const Json& reply) : tree_(&reply) {}

RowList Tables::List(std::string_view key) const {
    if (document_) {
        return DocumentRows(*document_, key);
    }
    return RowList(rows::List(*tree_, key));
}

bool Tables::Has(std::string_view key) const {
    if (document_) {
        return DocumentHas(*document_, key);
    }
    return tree_->is_object() && tree_->contains(key);
}

}  // namespace rows
