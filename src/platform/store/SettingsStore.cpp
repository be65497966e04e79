/*
 * Keeps key-value settings in an SQLite file with a full copy in memory. Opening loads the table
 * into the cache; reads are answered from the cache alone, while a set updates the cache and then
 * the row. The public calls share one Store, and those that read or change settings open it on
 * first use. A file that cannot be used is moved aside and replaced, and if that fails too the
 * cache works on its own with db left null. Transactions nest by a counter, and the outermost pair
 * reaches SQLite.
 */
#include "platform/store/SettingsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <unordered_map>
#include <variant>

#include "platform/core/Log.h"
#include "platform/loop/Application.h"

namespace engine {
namespace {

// A row that could not be read keeps its place in the cache as Damaged: it reads as the
// caller's default (one error line on the first read) and the next set rewrites it.
struct Damaged {
    // The reason from LoadRow, shown in the error line of the first read.
    std::string why;
    bool reported = false;
    // std::variant needs this to compare values. A damaged entry equals nothing, so Write cannot
    // mistake it for an unchanged value.
    bool operator==(const Damaged&) const { return false; }
};
using Value = std::variant<std::int64_t, float, std::string, Damaged>;
// These numbers are stored in the kind column and must match the order of the alternatives in
// Value, since Write stores v.index(). Reordering either one would misread existing databases.
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

// The connection, its two prepared writes and the cache. Null statements mean memory-only
// operation, which Write and DeleteKey test for.
struct Store {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    std::unordered_map<std::string, Value> cache;
    std::string path;
    std::string quarantined;
    bool opened = false;  // true even when running in memory after a failure
    // Open Begin calls not yet matched by a Commit; it counts even without a database.
    int transactionDepth = 0;
};

Store& S() {
    static Store s;
    return s;
}

// Statements go before the connection, because sqlite3_close refuses to close while one is still
// alive. The pointers are nulled, so calling this again does nothing.
void Finalize(Store& s) {
    if (s.upsert) sqlite3_finalize(s.upsert);
    if (s.remove) sqlite3_finalize(s.remove);
    s.upsert = s.remove = nullptr;
    if (s.db) sqlite3_close(s.db);
    s.db = nullptr;
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// One row into the cache. A row SQLite accepts can still be wrong for us (a NULL key, an
// unknown kind, a value of another type or out of range): it is logged once and kept as
// Damaged under its key, never thrown on and never allowed to stop the other rows loading.
void LoadRow(Store& s, sqlite3_stmt* row) {
    // Types are asked before any value is read: reading converts and the type is then lost.
    const int keyType = sqlite3_column_type(row, 0);
    const unsigned char* keyText = keyType == SQLITE_TEXT ? sqlite3_column_text(row, 0) : nullptr;
    if (!keyText) {
        Debug::LogError("Settings: a row without a text key was skipped");
        return;
    }
    // The byte count is passed explicitly so that a NUL inside the key is kept and can be detected
    // next; a plain C string would end there.
    std::string key(reinterpret_cast<const char*>(keyText), static_cast<size_t>(sqlite3_column_bytes(row, 0)));
    // Write and DeleteKey bind keys up to the first NUL, so they could never reach this row under
    // its full key.
    if (key.find('\0') != std::string::npos) {
        Debug::LogError("Settings: a row whose key holds a NUL was skipped");
        return;
    }
    auto damaged = [&](const std::string& why) { s.cache[key] = Damaged{why}; };
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return damaged("its kind is not a number");
    // Read as 64 bits, so a kind of 4294967296 stays unknown instead of being cut to 0 and taken
    // for an integer.
    switch (sqlite3_column_int64(row, 1)) {
        case kInt:
            if (sqlite3_column_type(row, 2) != SQLITE_INTEGER)
                return damaged("the integer value is missing or not an integer");
            s.cache[key] = static_cast<std::int64_t>(sqlite3_column_int64(row, 2));
            return;
        case kFloat: {
            int type = sqlite3_column_type(row, 3);
            double v = sqlite3_column_double(row, 3);
            // The type test catches NULL, which would otherwise read as 0.0. Whole numbers are
            // accepted, and the limit lies below the largest float, so the cast cannot overflow.
            if ((type != SQLITE_FLOAT && type != SQLITE_INTEGER) || !std::isfinite(v) || std::fabs(v) > 3.0e38)
                return damaged("the float value is missing, not a number or out of range");
            s.cache[key] = static_cast<float>(v);
            return;
        }
        case kString: {
            if (sqlite3_column_type(row, 4) != SQLITE_TEXT) return damaged("the text value is missing or not text");
            const unsigned char* t = sqlite3_column_text(row, 4);
            if (!t) return damaged("the text value cannot be read");
            s.cache[key] =
                std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(row, 4)));
            return;
        }
        default: damaged("its kind is unknown");
    }
}

// Opens, configures, checks and loads; false when the file is not a sound settings database.
bool TryOpen(Store& s, const std::string& path, std::string& why) {
    // SQLite usually hands out a connection even when opening fails. It holds the error text and
    // still has to be closed, so the message is copied before Finalize.
    if (sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        why = s.db ? sqlite3_errmsg(s.db) : "cannot open";
        Finalize(s);
        return false;
    }
    // Waits up to 2000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(s.db, 2000);
    sqlite3_stmt* check = nullptr;
    // Opening reads nothing from the file yet, so a file that is no database is first noticed
    // here. A sound one answers with a single row, "ok"; otherwise the rows describe the problems.
    bool ok = sqlite3_prepare_v2(s.db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
              sqlite3_step(check) == SQLITE_ROW && sqlite3_column_text(check, 0) &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    if (check) sqlite3_finalize(check);
    if (!ok) {
        why = std::string("integrity check failed: ") + sqlite3_errmsg(s.db);
        Finalize(s);
        return false;
    }
    // In WAL mode with NORMAL syncing a power cut may lose the latest commits but does not corrupt
    // the file. An existing table is left as it is; if it lacks one of the columns, preparing the
    // SELECT below fails.
    if (!Exec(s.db, "PRAGMA journal_mode=WAL") || !Exec(s.db, "PRAGMA synchronous=NORMAL") ||
        !Exec(s.db,
              "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
              " ivalue INTEGER, fvalue REAL, svalue TEXT)")) {
        why = sqlite3_errmsg(s.db);
        Finalize(s);
        return false;
    }
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(s.db, "SELECT key, kind, ivalue, fvalue, svalue FROM settings", -1, &all, nullptr) !=
        SQLITE_OK) {
        why = sqlite3_errmsg(s.db);
        Finalize(s);
        return false;
    }
    s.cache.clear();
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) LoadRow(s, all);
    sqlite3_finalize(all);
    // The loop also ends on an error. Accepting a partial load would make the remaining keys
    // silently read as defaults.
    if (rc != SQLITE_DONE) {
        why = std::string("cannot read the settings: ") + sqlite3_errmsg(s.db);
        Finalize(s);
        return false;
    }
    // A conflict replaces all value columns, so a key that changes from text to integer keeps no
    // old text.
    sqlite3_prepare_v2(s.db,
                       "INSERT INTO settings (key, kind, ivalue, fvalue, svalue) VALUES (?1, ?2, ?3, ?4, ?5)"
                       " ON CONFLICT(key) DO UPDATE SET kind=excluded.kind, ivalue=excluded.ivalue,"
                       " fvalue=excluded.fvalue, svalue=excluded.svalue",
                       -1, &s.upsert, nullptr);
    sqlite3_prepare_v2(s.db, "DELETE FROM settings WHERE key = ?1", -1, &s.remove, nullptr);
    // A failed prepare leaves its pointer null, so testing the pointers covers both results.
    if (!s.upsert || !s.remove) {
        why = std::string("cannot prepare the writes: ") + sqlite3_errmsg(s.db);
        Finalize(s);
        return false;
    }
    return true;
}

// Frees the path for a fresh database: the file is renamed with the time in seconds in its name,
// or deleted when renaming fails. The connection must be closed by then, which TryOpen does on
// each of its failures.
std::string Quarantine(const std::string& path) {
    namespace fs = std::filesystem;
    auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::string target = path + ".damaged-" + std::to_string(stamp);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) fs::remove(path, ec);
    // The write-ahead log and its index belong to the old file; left behind, they would lie beside
    // the new database under the names it uses itself.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::rename(path + suffix, target + suffix, ec);
        if (ec) fs::remove(path + suffix, ec);
    }
    return target;
}

// Tests opened rather than db, so a run that fell back to memory does not retry the disk on each
// access.
void EnsureOpen() {
    if (!S().opened) SettingsStore::Open();
}

// Updates the cache first, so the value is readable even if the disk write fails. Setting an equal
// value again touches nothing. The value must not be Damaged, because the last branch expects a
// string.
void Write(const std::string& key, const Value& v) {
    EnsureOpen();
    Store& s = S();
    auto it = s.cache.find(key);
    if (it != s.cache.end() && it->second == v) return;
    s.cache[key] = v;
    if (!s.upsert) return;
    // A statement that has run must be reset before it takes new values. Its old bindings survive
    // the reset, so the three value columns are nulled and then one is filled.
    sqlite3_reset(s.upsert);
    sqlite3_bind_text(s.upsert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(s.upsert, 2, static_cast<int>(v.index()));
    sqlite3_bind_null(s.upsert, 3);
    sqlite3_bind_null(s.upsert, 4);
    sqlite3_bind_null(s.upsert, 5);
    if (auto* i = std::get_if<std::int64_t>(&v))
        sqlite3_bind_int64(s.upsert, 3, *i);
    else if (auto* f = std::get_if<float>(&v))
        sqlite3_bind_double(s.upsert, 4, *f);
    else
        sqlite3_bind_text(s.upsert, 5, std::get<std::string>(v).c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(s.upsert) != SQLITE_DONE)
        Debug::LogError("Settings: cannot write '" + key + "': " + sqlite3_errmsg(s.db));
}

// The cached entry, or null when absent. A damaged entry is reported on its first read and
// then reads as absent.
const Value* Find(const std::string& key) {
    EnsureOpen();
    auto it = S().cache.find(key);
    if (it == S().cache.end()) return nullptr;
    if (auto* bad = std::get_if<Damaged>(&it->second)) {
        if (!bad->reported)
            Debug::LogError("Settings: the stored value of '" + key + "' is unusable (" + bad->why +
                            "); the default is used until it is set again");
        bad->reported = true;
        return nullptr;
    }
    // The pointer leads into the cache and holds until that entry is erased or the cache is
    // cleared.
    return &it->second;
}

// The stored type must match exactly: after SetInt, GetFloat returns its fallback and does not
// convert.
template <class T>
T Read(const std::string& key, const T& fallback) {
    const Value* v = Find(key);
    if (!v) return fallback;
    if (auto* t = std::get_if<T>(v)) return *t;
    return fallback;
}
}  // namespace

bool SettingsStore::Open(const std::string& requested) {
    // Commits and closes whatever was open, so the store can be switched to another path.
    Close();
    Store& s = S();
    s.path = requested.empty() ? Application::persistentDataPath() + "/settings.db" : requested;
    s.quarantined.clear();
    // Set before the attempts, since memory-only operation counts as opened as well.
    s.opened = true;
    std::string why;
    if (TryOpen(s, s.path, why)) return true;
    s.quarantined = Quarantine(s.path);
    Debug::LogError("Settings database '" + s.path + "' could not be used (" + why + "); moved aside to '" +
                    s.quarantined + "' and started a fresh one");
    // The second attempt normally finds no file and creates one.
    if (TryOpen(s, s.path, why)) return true;
    Debug::LogError("Settings: cannot create a database at '" + s.path + "' (" + why +
                    "); settings last for this run only");
    // The failed attempt may already have loaded rows, which must not pass for settings of this
    // run.
    s.cache.clear();
    return false;
}

void SettingsStore::Close() {
    Store& s = S();
    // Autocommit is 0 while a transaction is open. Closing would roll it back, so its writes are
    // committed first, however deep the nesting.
    if (s.db && sqlite3_get_autocommit(s.db) == 0) Exec(s.db, "COMMIT");
    s.transactionDepth = 0;
    Finalize(s);
    s.cache.clear();
    s.opened = false;
}

bool SettingsStore::isOpen() { return S().db != nullptr; }
const std::string& SettingsStore::path() { return S().path; }
const std::string& SettingsStore::lastQuarantinedPath() { return S().quarantined; }

// Widened to 64 bits, so SetInt and SetInt64 share one kind and each can be read by the other's
// getter.
void SettingsStore::SetInt(const std::string& key, int value) { Write(key, static_cast<std::int64_t>(value)); }
void SettingsStore::SetInt64(const std::string& key, std::int64_t value) { Write(key, value); }
void SettingsStore::SetFloat(const std::string& key, float value) { Write(key, value); }
void SettingsStore::SetString(const std::string& key, const std::string& value) { Write(key, value); }
int SettingsStore::GetInt(const std::string& key, int d) {
    std::int64_t v = Read<std::int64_t>(key, d);
    // A value of 3000000000 written by SetInt64 ends here with the default instead of being cut to
    // a wrong number.
    if (v < INT_MIN || v > INT_MAX) {
        Debug::LogError("Settings: the stored value of '" + key + "' (" + std::to_string(v) +
                        ") does not fit a 32-bit integer; the default is used");
        return d;
    }
    return static_cast<int>(v);
}
std::int64_t SettingsStore::GetInt64(const std::string& key, std::int64_t d) { return Read<std::int64_t>(key, d); }
float SettingsStore::GetFloat(const std::string& key, float d) { return Read<float>(key, d); }
std::string SettingsStore::GetString(const std::string& key, const std::string& d) { return Read<std::string>(key, d); }

bool SettingsStore::HasKey(const std::string& key) {
    EnsureOpen();
    auto it = S().cache.find(key);
    // A damaged entry counts as missing, and asking does not use up its one error report.
    return it != S().cache.end() && !std::holds_alternative<Damaged>(it->second);
}

void SettingsStore::BeginTransaction() {
    EnsureOpen();
    Store& s = S();
    // IMMEDIATE takes the write lock at the start, so a conflict with another writer shows here
    // and not at the first write. The cache does not wait for the commit: reads see new values at
    // once.
    if (s.transactionDepth++ == 0 && s.db && !Exec(s.db, "BEGIN IMMEDIATE"))
        Debug::LogError(std::string("Settings: cannot begin a transaction: ") + sqlite3_errmsg(s.db));
}

void SettingsStore::CommitTransaction() {
    Store& s = S();
    // A Commit without a Begin, or one arriving after Close has reset the depth, is ignored.
    if (s.transactionDepth == 0) return;
    // After two Begins the first Commit lowers the depth to 1 and does nothing more; the second
    // reaches 0 and commits. The autocommit test skips the COMMIT when BEGIN had failed and no
    // transaction exists.
    if (--s.transactionDepth == 0 && s.db && sqlite3_get_autocommit(s.db) == 0 && !Exec(s.db, "COMMIT"))
        Debug::LogError(std::string("Settings: cannot commit a transaction: ") + sqlite3_errmsg(s.db));
}

void SettingsStore::DeleteKey(const std::string& key) {
    EnsureOpen();
    Store& s = S();
    // This removes damaged entries too, so the key then reads as absent without an error line.
    s.cache.erase(key);
    if (!s.remove) return;
    sqlite3_reset(s.remove);
    sqlite3_bind_text(s.remove, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(s.remove);
}

void SettingsStore::DeleteAll() {
    EnsureOpen();
    S().cache.clear();
    if (S().db) Exec(S().db, "DELETE FROM settings");
}

void SettingsStore::Save() {
    EnsureOpen();
    // Writes outside a transaction are already committed to the log; this copies what it can into
    // the main file without waiting for other connections.
    if (S().db) sqlite3_wal_checkpoint_v2(S().db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void SettingsStore::WriteAtomically(const std::function<void()>& writes) {
    Transaction together;
    writes();
}

// Lists the cached keys in no particular order, including damaged ones, for which HasKey answers
// false.
std::vector<std::string> SettingsStore::Keys() {
    EnsureOpen();
    std::vector<std::string> out;
    for (auto& [k, v] : S().cache) out.push_back(k);
    return out;
}

}  // namespace engine
