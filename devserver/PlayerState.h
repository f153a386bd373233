// The run's player as the development server holds it. The fixtures are its seed: a table's rows are
// what a fixture lists, and every accepted call that grants or spends leaves an edit here (a row's
// fields as they stand now, a row added, a row removed), so that every later reply that lists the
// table shows the change, whichever fixture or scenario gave its rows. Rows are told apart by a key
// (one or more columns); the MyRoom tables are kept per room owner, so a visited room shows its
// owner's things.
//
// It also keeps what the server answered to keyed posts (a repeat gets the first answer), the marks
// of one-time claims and the numbers it gave out. Each account has one (devserver/Accounts.h); what
// the players share is the World's. Every member may be called from any of the server's worker
// threads.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace devserver {

// One table of the player: its name and the columns that tell its rows apart (none: a table of one
// row, such as the account's "UserData").
struct PlayerTable {
    const char* name;
    std::vector<const char*> key;
};

// The key text of a row ("" for a table without key columns; columns joined with '|').
std::string RowKey(const PlayerTable& table, const nlohmann::json& row);

class PlayerState {
  public:
    using json = nlohmann::json;

    // `rows` (a fixture's list of the table) as the run left them: removed rows dropped, the fields the
    // run wrote laid over; with `whole` (a list of the whole table) the rows the run added that `rows`
    // lacks are appended in the order they were added. `owner` names the room of a per-owner table
    // ("" for the player's own tables).
    void Show(const PlayerTable& table, const std::string& owner, json& rows, bool whole) const;

    // Writes a row's fields as they stand now. A whole row (`whole`) is also shown where a list lacks it.
    void Write(const PlayerTable& table, const std::string& owner, const json& row, bool whole);
    // Removes the rows of that key.
    void Remove(const PlayerTable& table, const std::string& owner, const std::string& key);

    // A number for something new in the table (a copy, a unit): one above both `above` (the highest
    // the table holds) and every number given before.
    int64_t NextNumber(const std::string& table, int64_t above);

    // The first answer to a keyed post, when there was one; Remember keeps the first only.
    std::optional<json> Answer(const std::string& key) const;
    void Remember(const std::string& key, const json& reply);

    // One-time marks: Mark says whether the mark is new (and sets it).
    bool Mark(const std::string& mark);
    bool Marked(const std::string& mark) const;
    void Unmark(const std::string& mark);

    // Forgets the first answer kept under `key` (a battle closed by its result).
    void Forget(const std::string& key);

    // Forgets everything the run changed: the player is the fixtures' seed again.
    void Clear();

    // Named values of the run (a tutorial step, a nickname, a chat token): none until set.
    void SetValue(const std::string& name, const json& value);
    std::optional<json> Value(const std::string& name) const;

  private:
    struct Edit {
        bool removed = false;
        bool whole = false;
        json fields = json::object();
    };
    struct Edits {
        std::vector<std::string> order;  // keys in the order the run first wrote them
        std::map<std::string, Edit> rows;
    };
    static std::string TableId(const PlayerTable& table, const std::string& owner);

    mutable std::mutex mutex_;
    std::map<std::string, Edits> tables_;
    std::map<std::string, int64_t> numbers_;
    std::map<std::string, json> answers_;
    std::set<std::string> marks_;
    std::map<std::string, json> values_;
};

}  // namespace devserver
