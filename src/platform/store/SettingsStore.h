#pragma once
// Persistent key/value settings (int, float, string) in a SQLite database: one table, WAL
// journal, every write committed at once, so a killed process keeps everything written
// before the kill. A database that cannot be opened or fails its integrity check is moved
// aside, logged as an error and replaced by a fresh one: the game never refuses to start
// because of its save. Reads come from a write-through cache.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class SettingsStore {
public:
    // Opens (or creates) the database. With no explicit path it lives in the data folder as
    // "settings.db". Any open store is closed first. Returns false only when even a fresh
    // database could not be made (the store then works in memory for this run).
    static bool Open(const std::string& path = {});
    static void Close();
    static bool isOpen();
    static const std::string& path();

    static void SetInt(const std::string& key, int value);
    static void SetInt64(const std::string& key, std::int64_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    // The stored value, or the default when the key is absent, holds another type, is a row
    // that could not be read (logged once) or, for GetInt, does not fit 32 bits (logged).
    static int GetInt(const std::string& key, int defaultValue = 0);
    static std::int64_t GetInt64(const std::string& key, std::int64_t defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes between Begin and Commit land together or not at all (a kill in between keeps
    // none of them). Nested pairs join the outermost one.
    static void BeginTransaction();
    static void CommitTransaction();
    struct Transaction {
        Transaction() { BeginTransaction(); }
        ~Transaction() { CommitTransaction(); }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
    };
    // Flushes the journal into the database file (the writes are already durable).
    static void Save();
    // Runs `writes` as one transaction: a process killed inside it keeps none of them, one that
    // gets past it keeps all (payment and receipt together). Nested calls join the outer one.
    static void WriteAtomically(const std::function<void()>& writes);

    static std::vector<std::string> Keys();
    // Where a damaged database was moved aside by the last Open ("" when none was).
    static const std::string& lastQuarantinedPath();
};

}  // namespace engine
