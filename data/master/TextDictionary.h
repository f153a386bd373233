// The translation rows by keyword. A load reads every row into it and then looks up the text key of
// nearly every other row, so it is a flat table: the rows in one array in the order they came, and an
// open-addressed index of (part of the hash, row) pairs small enough to stay in the cache, where a node
// map pays a cache miss per row inserted and per key looked up. A reference to a row lasts until the
// next insertion.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/master/TextRecords.h"

class TextDictionary {
  public:
    using key_type = rows::SharedText;
    using mapped_type = r_translation;
    using value_type = std::pair<rows::SharedText, r_translation>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    TextDictionary() = default;
    TextDictionary(const TextDictionary&) = default;
    TextDictionary& operator=(const TextDictionary&) = default;
    // A table moved from is left empty, its count of indexed rows too.
    TextDictionary(TextDictionary&& other) noexcept { *this = std::move(other); }
    TextDictionary& operator=(TextDictionary&& other) noexcept {
        if (this != &other) {
            rows_ = std::exchange(other.rows_, {});
            indexed_ = std::exchange(other.indexed_, 0);
            slots_ = std::exchange(other.slots_, {});
        }
        return *this;
    }

    iterator begin() { return rows_.begin(); }
    iterator end() { return rows_.end(); }
    const_iterator begin() const { return rows_.begin(); }
    const_iterator end() const { return rows_.end(); }
    size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }

    void clear();
    // Room for `rows` rows without growing the index.
    void reserve(size_t rows);

    iterator find(std::string_view key);
    const_iterator find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != end(); }

    // Adds the row under `key` unless the key is held; false and the held row when it is.
    std::pair<iterator, bool> emplace(rows::SharedText key, r_translation row);
    // The row under `key`, added empty when the key is not held.
    r_translation& operator[](std::string_view key);

    // Moves over the rows of `from` whose keys this one lacks; those it holds stay in `from`.
    void merge(TextDictionary& from);

    // For a load, which reads every row before it looks any up: adds the row with no look-up, and
    // IndexAppended() then indexes the rows so added in one pass, the index read ahead of the rows
    // rather than missed once per row. Nothing else may be asked in between.
    void Append(rows::SharedText key, r_translation row);
    // The same for a document row: its record read in place, under a copy of its keyword in the thread's
    // pool of texts, where sharing the record's own would take a count (an atomic step) per row.
    void AppendRead(const rows::Row& row);
    // False when a key of the appended rows is held already; the rows from the first such one on are
    // dropped, so the table holds what adding the rows one by one held when that one was refused.
    bool IndexAppended();

    // Whether two keys are the same bytes: the index's compare.
    static bool SameKey(std::string_view held, std::string_view key);

  private:
    struct Slot {
        uint32_t row = 0;  // the row's place + 1; 0 when empty
        uint32_t tag = 0;  // the hash's upper half
    };
    static uint64_t Hash(std::string_view key);
    // The slot holding `key`, or the empty one where it would go.
    size_t SlotOf(std::string_view key, uint64_t hash) const;
    iterator Insert(size_t slot, uint64_t hash, rows::SharedText key, r_translation row);
    void Rehash(size_t slots);

    std::vector<value_type> rows_;
    size_t indexed_ = 0;       // the rows the index holds: all of them, but after Append
    std::vector<Slot> slots_;  // a power of two, at most half full (empty until the first row)
};
