/*
 * Keeps one player's changes as edits laid over rows that come from elsewhere, so no full table is
 * held here. Write and Remove file an edit under a table id and a row key, and Show replays those
 * edits over the list it is handed. Numbers, answers, marks and values sit beside them in maps of
 * their own. One non-recursive mutex guards it all, so a method that holds it must not call
 * another one that locks.
 */
#include "devserver/PlayerState.h"

#include <algorithm>

#include "boot/RowReader.h"

namespace devserver {

using nlohmann::json;

std::string RowKey(const PlayerTable& table, const json& row) {
    std::string key;
    for (size_t i = 0; i < table.key.size(); ++i) {
        if (i > 0)
            key += '|';
        // A missing or null column adds no text but keeps its separator: values 7 and null in two
        // key columns give "7|". Write and Show must build the same text, or a row does not meet
        // its edit.
        if (row.is_object()) {
            const auto it = row.find(table.key[i]);
            if (it != row.end() && !it->is_null())
                key += rows::TextForm(*it);
        }
    }
    return key;
}

std::string PlayerState::TableId(const PlayerTable& table, const std::string& owner) {
    return owner.empty() ? std::string(table.name) : std::string(table.name) + "@" + owner;
}

void PlayerState::Show(const PlayerTable& table, const std::string& owner, json& rows, bool whole) const {
    if (!rows.is_array())
        return;
    std::lock_guard lock(mutex_);
    const auto found = tables_.find(TableId(table, owner));
    if (found == tables_.end())
        return;
    const Edits& edits = found->second;
    json shown = json::array();
    std::set<std::string> listed;
    for (json& row : rows) {
        const std::string key = RowKey(table, row);
        // Noted before the edit is looked up, so that the append step below does not add a row the
        // list already had.
        listed.insert(key);
        const auto edit = edits.rows.find(key);
        if (edit == edits.rows.end() || !row.is_object()) {
            shown.push_back(std::move(row));
            continue;
        }
        if (edit->second.removed)
            continue;
        for (const auto& [name, value] : edit->second.fields.items())
            row[name] = value;
        shown.push_back(std::move(row));
    }
    if (whole) {
        for (const std::string& key : edits.order) {
            const Edit& edit = edits.rows.at(key);
            if (!edit.removed && edit.whole && !listed.contains(key))
                shown.push_back(edit.fields);
        }
    }
    rows = std::move(shown);
}

void PlayerState::Write(const PlayerTable& table, const std::string& owner, const json& row, bool whole) {
    if (!row.is_object())
        return;
    const std::string key = RowKey(table, row);
    std::lock_guard lock(mutex_);
    Edits& edits = tables_[TableId(table, owner)];
    auto [it, added] = edits.rows.try_emplace(key);
    if (added)
        edits.order.push_back(key);
    Edit& edit = it->second;
    if (edit.removed) {
        // Written again after a removal: only what is written now stands.
        edit = Edit{};
    }
    for (const auto& [name, value] : row.items())
        edit.fields[name] = value;
    // Once whole, an edit stays whole through later partial writes; a removal resets it.
    edit.whole = edit.whole || whole;
}

void PlayerState::Remove(const PlayerTable& table, const std::string& owner, const std::string& key) {
    std::lock_guard lock(mutex_);
    Edits& edits = tables_[TableId(table, owner)];
    auto [it, added] = edits.rows.try_emplace(key);
    if (added)
        edits.order.push_back(key);
    // The edit stays behind as a removed entry even when the run never wrote the row, because a
    // fixture's list may still contain it and Show has to drop it there.
    it->second = Edit{};
    it->second.removed = true;
}

int64_t PlayerState::NextNumber(const std::string& table, int64_t above) {
    std::lock_guard lock(mutex_);
    int64_t& last = numbers_[table];
    // With nothing given yet and `above` at 120 this gives 121; asked again with 120 it gives 122,
    // and with 200 it gives 201.
    last = std::max(last, above) + 1;
    return last;
}

std::optional<json> PlayerState::Answer(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const auto it = answers_.find(key);
    if (it == answers_.end())
        return std::nullopt;
    return it->second;
}

void PlayerState::Remember(const std::string& key, const json& reply) {
    std::lock_guard lock(mutex_);
    answers_.try_emplace(key, reply);
}

bool PlayerState::Mark(const std::string& mark) {
    std::lock_guard lock(mutex_);
    // Test and set happen under one lock, so of two threads setting the same mark just one gets
    // true.
    return marks_.insert(mark).second;
}

bool PlayerState::Marked(const std::string& mark) const {
    std::lock_guard lock(mutex_);
    return marks_.contains(mark);
}

void PlayerState::Unmark(const std::string& mark) {
    std::lock_guard lock(mutex_);
    marks_.erase(mark);
}

void PlayerState::Clear() {
    std::lock_guard lock(mutex_);
    tables_.clear();
    numbers_.clear();
    answers_.clear();
    marks_.clear();
    values_.clear();
}

void PlayerState::Forget(const std::string& key) {
    std::lock_guard lock(mutex_);
    answers_.erase(key);
}

void PlayerState::SetValue(const std::string& name, const json& value) {
    std::lock_guard lock(mutex_);
    values_[name] = value;
}

std::optional<json> PlayerState::Value(const std::string& name) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(name);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

}  // namespace devserver
