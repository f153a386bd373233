// RowIndex: the rows of one master table by one key column, so that "the row of this id" is one
// look-up rather than a scan in every screen that needs it.
//
// The tables are plain vectors that a load swaps in whole, a battle copies and tests fill by hand,
// so the index follows the table rather than the other way round: it is built on first use and again
// when the table's size has changed, a hit is checked against the row it names, and a miss or a
// stale hit looks through the table once before it says there is no row (a row whose key was edited
// in place is still found). It keeps positions, not pointers, so a copy of the tables keeps a valid
// index. The first row of a key wins, as a scan from the front would find it. Read on the main thread
// only, like the tables themselves.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace master {

template <auto Key>
class RowIndex;

template <class Row, class K, K Row::*Key>
class RowIndex<Key> {
  public:
    // The first row of `rows` whose key is `key`, or nullptr.
    const Row* Find(const std::vector<Row>& rows, const K& key) const {
        if (rows.size() != indexed_)
            Build(rows);
        auto it = std::lower_bound(at_.begin(), at_.end(), key,
                                   [](const Entry& e, const K& k) { return e.first < k; });
        if (it != at_.end() && it->first == key && it->second < rows.size() && rows[it->second].*Key == key)
            return &rows[it->second];
        for (const Row& row : rows) {
            if (row.*Key == key) {
                Build(rows);
                return &row;
            }
        }
        return nullptr;
    }

    // Indexes `rows` as they stand now.
    void Build(const std::vector<Row>& rows) const {
        at_.clear();
        at_.reserve(rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            at_.emplace_back(rows[i].*Key, static_cast<uint32_t>(i));
        // Equal keys stay in table order, so the front one is found first.
        std::stable_sort(at_.begin(), at_.end(),
                         [](const Entry& a, const Entry& b) { return a.first < b.first; });
        indexed_ = rows.size();
    }

  private:
    using Entry = std::pair<K, uint32_t>;

    mutable std::vector<Entry> at_;
    mutable size_t indexed_ = 0;
};

}  // namespace master
