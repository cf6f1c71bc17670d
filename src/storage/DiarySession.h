// The SQLite session every load and save works through. It gives up soon on a diary that another program
// holds or that cannot be read, instead of freezing the window, and it never runs SQL that came with the
// file: triggers and views are switched off, and the schema is not trusted to call functions.
#pragma once

#include <memory>
#include <string>

struct sqlite3;

namespace Poco::Data {
class Session;
}

namespace veldrin {

// One SQLite connection of the C interface, closed when it goes.
class SqliteConnection {
public:
    SqliteConnection() = default;
    explicit SqliteConnection(sqlite3* db) : db_(db) {}
    ~SqliteConnection();
    SqliteConnection(SqliteConnection&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }
    SqliteConnection& operator=(SqliteConnection&& other) noexcept;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    sqlite3* Get() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// Both the wait for the file to open and the wait for another connection's lock.
inline constexpr int kDiaryTimeoutSeconds = 3;

// Opens path (bytes, as the system takes them). Throws the data layer's exceptions.
std::unique_ptr<Poco::Data::Session> OpenDiarySession(const std::string& path);

// Opens path for a load, on the same terms, as a bare connection without SQLite's mutexes: a load uses
// it on one thread at a time. It never creates the file. Throws the data layer's exceptions.
SqliteConnection OpenDiaryForLoading(const std::string& path);

// True when the file carries triggers of its own.
bool HasTriggers(Poco::Data::Session& session);

}  // namespace veldrin
