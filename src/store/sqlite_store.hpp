// Saved games in one SQLite database: a row per save in `saves`, and a table per record kind
// and per list, the columns named from the record descriptions (store_tables.hpp). A save's
// content is known by its SHA-256 and added once.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "savegame/game_tables.hpp"

// SHA-256 of bytes, as 64 lowercase hexadecimal digits.
std::string sha256_hex(std::span<const std::uint8_t> bytes);

// One saved game to store: where it came from and its content.
struct StoreSource {
    std::string_view path;                // as the user gave it
    std::span<const std::uint8_t> bytes;  // every byte of the file
    std::int64_t modified_ns;             // when it was last written, nanoseconds since 1970 UTC
};

class SqliteStore;

// A save made ready to add, which needs nothing of the database but the digests it holds: its
// digest and, unless the database holds a save of that content, its rows. Made on any thread.
struct StoreRows;
struct PreparedSave {
    std::string path;
    std::uint64_t length = 0;
    std::int64_t modified_ns = 0;
    std::string sha256;
    std::shared_ptr<StoreRows> rows;  // nothing when the database holds the save already
};
PreparedSave prepare_save(const StoreSource& source, const GameTables& tables, const SqliteStore& store);

class SqliteStore {
public:
    // Opens (or creates) the database at path, begins the one transaction everything added goes
    // in, and within it creates the tables of a database that has none or migrates one of an
    // earlier schema. Nothing and the reason in `error` when it cannot, or when the database is
    // of a later schema or not quillmark's, which it leaves as it was.
    static std::unique_ptr<SqliteStore> open(const std::string& path, std::string& error);
    ~SqliteStore();
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    enum class Added { added, already_there, failed };
    // Adds a save made ready and all its records, unless a save of the same content is there
    // already.
    Added add(const PreparedSave& save);
    // Whether the database held a save of this SHA-256 when it was opened; safe on any thread.
    bool holds(const std::string& sha256) const;

    // Makes everything added since open part of the database; false with the reason when it
    // cannot. Without it (a failure, the end of the run), nothing added stays.
    bool commit();
    // The database's reason for the last failure.
    std::string error() const;

    struct Connection;

private:
    explicit SqliteStore(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> connection_;
};
