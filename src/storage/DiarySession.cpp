/*
 * Opens a diary as a bare SQLite connection for a load or as a Poco session, and puts the same
 * four settings on either before the caller gets it. A step that fails throws, and the connection
 * opened so far is closed as its owner goes. HasTriggers works on a session that is already open
 * and only reads its schema table.
 */
#include "storage/DiarySession.h"

#include <Poco/Data/SQLite/SQLiteException.h>
#include <Poco/Data/SQLite/Utility.h>
#include <Poco/Data/Session.h>

#include <sqlite3.h>

namespace veldrin {
namespace {

void Configure(sqlite3* db, int option, int value) {
    const int rc = sqlite3_db_config(db, option, value, nullptr);
    if (rc != SQLITE_OK) Poco::Data::SQLite::Utility::throwException(db, rc);
}

// No SQL that came with the file runs.
void ConfigureSafely(sqlite3* db) {
    Configure(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0);
    Configure(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0);
    Configure(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0);
    Configure(db, SQLITE_DBCONFIG_DEFENSIVE, 1);
}

}  // namespace

SqliteConnection::~SqliteConnection() { sqlite3_close_v2(db_); }

SqliteConnection& SqliteConnection::operator=(SqliteConnection&& other) noexcept {
    // A self-move would otherwise close the connection and leave db_ null.
    if (this != &other) {
        sqlite3_close_v2(db_);
        db_ = other.db_;
        other.db_ = nullptr;
    }
    return *this;
}

SqliteConnection OpenDiaryForLoading(const std::string& path) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually gives a handle even when opening fails, and that one must be closed too:
    // owned from here on, it is closed by each throw below. A null handle means there was no
    // memory for it.
    SqliteConnection connection(raw);
    if (rc != SQLITE_OK) {
        if (raw == nullptr) throw Poco::Data::SQLite::CantOpenDBFileException(path);
        Poco::Data::SQLite::Utility::throwException(raw, rc);
    }
    sqlite3_busy_timeout(raw, kDiaryTimeoutSeconds * 1000);
    ConfigureSafely(raw);
    return connection;
}
std::unique_ptr<Poco::Data::Session> OpenDiarySession(const std::string& path) {
    // The connector takes the login timeout as the busy timeout too.
    auto session = std::make_unique<Poco::Data::Session>("SQLite", path, kDiaryTimeoutSeconds);
    ConfigureSafely(Poco::Data::SQLite::Utility::dbHandle(*session));
    return session;
}

bool HasTriggers(Poco::Data::Session& session) {
    sqlite3* db = Poco::Data::SQLite::Utility::dbHandle(session);
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'trigger' LIMIT 1", -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    // Finalized before the check, so that a throw leaks no statement. rc still holds the step's
    // result: SQLITE_ROW for at least one trigger, SQLITE_DONE for none.
    sqlite3_finalize(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Poco::Data::SQLite::Utility::throwException(db, rc);
    return rc == SQLITE_ROW;
}

}  // namespace veldrin
