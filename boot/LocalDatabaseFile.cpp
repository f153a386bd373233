/*
 * Reads, updates and builds a small SQLite file that holds a version number and one encrypted
 * document. Each function opens its own connection and closes it on return, so nothing is shared
 * between calls. The document's cipher depends on a time of day that is stored beside it, itself
 * encrypted without a time; reading therefore decrypts the time first and the document second.
 * Failures come back as an empty or false result with the reason in `error`.
 */
#include "boot/LocalDatabaseFile.h"

#include <charconv>
#include <exception>
#include <memory>
#include <system_error>
#include <vector>

#include <sqlite3.h>

#include "boot/Common.h"
#include "engine/platform/DateTime.h"

namespace localdb {
namespace {

// sqlite3_close refuses to close a connection that still has unfinalized statements. Functions
// here declare the Db before any Stmt, so that reverse destruction order finalizes the statements
// first; keep that order.
struct DbClose {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StmtFinalize {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Db = std::unique_ptr<sqlite3, DbClose>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

Db Open(const std::filesystem::path& file, int flags, std::string& error) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.string().c_str(), &raw, flags, nullptr);
    // SQLite usually hands back a handle even when opening fails, and it must still be closed.
    // Taking ownership before the check covers that path, and the message is copied into `error`
    // before the handle goes.
    Db db(raw);
    if (rc != SQLITE_OK) {
        error = std::string("cannot open: ") + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
        return nullptr;
    }
    return db;
}

Stmt Prepare(sqlite3* db, const char* sql, std::string& error) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        sqlite3_finalize(raw);
        return nullptr;
    }
    return Stmt(raw);
}

// For statements that return no rows: a step that yields a row counts as a failure here, since
// only SQLITE_DONE passes.
bool Exec(sqlite3* db, const char* sql, std::string& error) {
    Stmt stmt = Prepare(db, sql, error);
    if (!stmt)
        return false;
    if (sqlite3_step(stmt.get()) != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
        return false;
    }
    return true;
}

// The whole text must be a number: "12" gives 12, while "", "12x", " 12" and a value too large for
// int give nullopt. "-5" does parse, so callers check the range themselves.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::int32_t> ReadVersion(const std::filesystem::path& file, std::string& error) {
    Db db = Open(file, SQLITE_OPEN_READONLY, error);
    if (!db)
        return std::nullopt;
    Stmt stmt = Prepare(db.get(), "SELECT sqlite_ver FROM bl_sqlite_ver", error);
    if (!stmt)
        return std::nullopt;
    if (sqlite3_step(stmt.get()) != SQLITE_ROW) {
        error = "bl_sqlite_ver has no row";
        return std::nullopt;
    }
    // Checked before the read because sqlite3_column_int64 converts silently: NULL or a text such
    // as "abc" would come back as 0.
    if (sqlite3_column_type(stmt.get(), 0) != SQLITE_INTEGER) {
        error = "sqlite_ver is not an integer";
        return std::nullopt;
    }
    return static_cast<std::int32_t>(sqlite3_column_int64(stmt.get(), 0));
}

std::optional<std::string> ReadDocument(const std::filesystem::path& file, std::string& error) {
    Db db = Open(file, SQLITE_OPEN_READONLY, error);
    if (!db)
        return std::nullopt;
    Stmt stmt = Prepare(db.get(), "SELECT ref_ver, ref_data, ts_data FROM ref_init_data", error);
    if (!stmt)
        return std::nullopt;
    if (sqlite3_step(stmt.get()) != SQLITE_ROW) {
        error = "ref_init_data has no row";
        return std::nullopt;
    }
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt.get(), 1));
    // SQLite returns a null pointer for a NULL or zero-length blob, which std::string must not be
    // given; "" with length 0 stands in.
    const std::string refData(data ? data : "", static_cast<size_t>(sqlite3_column_bytes(stmt.get(), 1)));
    const auto* ts = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 2));
    if (!ts) {
        error = "ts_data is empty";
        return std::nullopt;
    }
    // The length is asked for after sqlite3_column_text, so that it counts the bytes of the UTF-8
    // text that call produced.
    const std::string tsData(ts, static_cast<size_t>(sqlite3_column_bytes(stmt.get(), 2)));
    try {
        const std::string clock = Common::DecryptPacket(tsData);
        std::vector<int> parts;
        size_t start = 0;
        // For "7|5|9" the bars at 1 and 3 cut out "7" and "5"; the last search finds no bar, so
        // the rest, "9", is taken and the loop ends.
        while (true) {
            const size_t bar = clock.find('|', start);
            auto value =
                ParseInt(std::string_view(clock).substr(start, bar == std::string::npos ? bar : bar - start));
            if (!value)
                break;
            parts.push_back(*value);
            if (bar == std::string::npos)
                break;
            start = bar + 1;
        }
        // The count is tested first, which keeps the indexing below it in bounds: "7|5" stops
        // there with two parts.
        if (parts.size() != 3 || parts[0] < 0 || parts[0] > 23 || parts[1] < 0 || parts[1] > 59 ||
            parts[2] < 0 || parts[2] > 59) {
            error = "ts_data is not hour|minute|second";
            return std::nullopt;
        }
        // The date part is fixed at 1, 1, 1 and must match the one in MakeFile, or the document
        // will not decrypt.
        const engine::DateTime time(1, 1, 1, parts[0], parts[1], parts[2]);
        return Common::DecryptPacket(refData, time);
    } catch (const std::exception& e) {
        error = std::string("cannot decrypt: ") + e.what();
        return std::nullopt;
    }
}

bool WriteVersion(const std::filesystem::path& file, std::int32_t version, std::string& error) {
    // Without SQLITE_OPEN_CREATE a missing file is an error instead of becoming a new empty
    // database.
    Db db = Open(file, SQLITE_OPEN_READWRITE, error);
    if (!db)
        return false;
    Stmt stmt = Prepare(db.get(), "UPDATE bl_sqlite_ver SET sqlite_ver = ?", error);
    if (!stmt)
        return false;
    // Bound parameters count from 1, whereas result columns count from 0.
    sqlite3_bind_int64(stmt.get(), 1, version);
    if (sqlite3_step(stmt.get()) != SQLITE_DONE) {
        error = sqlite3_errmsg(db.get());
        return false;
    }
    return true;
}

// The time must lie within 0 to 23 hours and 0 to 59 minutes and seconds, because ReadDocument
// refuses anything else.
bool MakeFile(const std::filesystem::path& file, std::string_view document, std::int32_t version, int hour,
              int minute, int second, std::string& error) {
    std::string refData;
    std::string tsData;
    try {
        refData = Common::EncryptPacket(document, engine::DateTime(1, 1, 1, hour, minute, second));
        tsData = Common::EncryptPacket(std::to_string(hour) + "|" + std::to_string(minute) + "|" +
                                       std::to_string(second));
    } catch (const std::exception& e) {
        error = std::string("cannot encrypt: ") + e.what();
        return false;
    }
    std::filesystem::path temp = file;
    temp += ".part";
    std::error_code ec;
    // Tables left in a ".part" file by a failed run would make CREATE TABLE fail.
    std::filesystem::remove(temp, ec);
    {
        Db db = Open(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
        if (!db)
            return false;
        if (!Exec(db.get(), "CREATE TABLE bl_sqlite_ver (sqlite_ver INTEGER)", error) ||
            !Exec(db.get(), "CREATE TABLE ref_init_data (ref_ver INTEGER, ref_data BLOB, ts_data TEXT)",
                  error)) {
            return false;
        }
        Stmt ver = Prepare(db.get(), "INSERT INTO bl_sqlite_ver (sqlite_ver) VALUES (?)", error);
        if (!ver)
            return false;
        sqlite3_bind_int64(ver.get(), 1, version);
        if (sqlite3_step(ver.get()) != SQLITE_DONE) {
            error = sqlite3_errmsg(db.get());
            return false;
        }
        Stmt row = Prepare(db.get(),
                           "INSERT INTO ref_init_data (ref_ver, ref_data, ts_data) VALUES (?, ?, ?)", error);
        if (!row)
            return false;
        // Both tables start with the same version; WriteVersion later changes only the one in
        // bl_sqlite_ver.
        sqlite3_bind_int64(row.get(), 1, version);
        sqlite3_bind_blob64(row.get(), 2, refData.data(), refData.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text64(row.get(), 3, tsData.data(), tsData.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        if (sqlite3_step(row.get()) != SQLITE_DONE) {
            error = sqlite3_errmsg(db.get());
            return false;
        }
        // Pages freed by a dropped filler table stay in the file, which keeps it above the minimum size.
        Stmt pad = Prepare(db.get(), "CREATE TABLE filler AS SELECT zeroblob(?) AS b", error);
        if (!pad)
            return false;
        // At 4096 bytes a page, 278528 bytes take at least 68 pages besides those of the two
        // tables. A VACUUM after the drop would give them back and shrink the file.
        sqlite3_bind_int64(pad.get(), 1, static_cast<sqlite3_int64>(kMinimumSize));
        if (sqlite3_step(pad.get()) != SQLITE_DONE) {
            error = sqlite3_errmsg(db.get());
            return false;
        }
        if (!Exec(db.get(), "DROP TABLE filler", error))
            return false;
    }
    // The connection closed with the block above, so the finished database is moved as a whole and
    // `file` never holds a half-built one.
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // The message is taken before the clean-up, which overwrites `ec`.
        error = "cannot rename: " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace localdb
