// Diary files in their encrypted form (see encryption/DiaryContainer.h): read whole and opened in memory,
// their database used as an SQLite database in memory and written back sealed. No plain byte of such a
// diary is ever written to a file.
#pragma once

#include "encryption/DiaryContainer.h"
#include "encryption/DiaryKey.h"
#include "encryption/SecretBytes.h"

#include <string>
#include <vector>

struct sqlite3;

namespace veldrin {

// True when the file at path (bytes, as the system takes them) begins like an encrypted diary.
bool IsEncryptedDiaryFile(const std::string& path);

struct EncryptedHeaderRead {
    enum class Status { Readable, Damaged, Unreadable };
    Status status = Status::Unreadable;
    container::Header header;
    container::Damage damage;
};

// The header of the encrypted diary at path, checked against the file's size: what an open can tell
// before the password is asked.
EncryptedHeaderRead ReadEncryptedHeader(const std::string& path);

// A database's bytes in memory of SQLite's own allocator, so that SQLite can take it over as an in-memory
// database (AttachDatabase) without a copy; wiped before it is freed otherwise.
class DatabaseBuffer {
public:
    DatabaseBuffer() = default;
    // size bytes; throws std::bad_alloc when SQLite has no memory for them.
    explicit DatabaseBuffer(std::size_t size);
    ~DatabaseBuffer();
    DatabaseBuffer(DatabaseBuffer&& other) noexcept;
    DatabaseBuffer& operator=(DatabaseBuffer&& other) noexcept;
    DatabaseBuffer(const DatabaseBuffer&) = delete;
    DatabaseBuffer& operator=(const DatabaseBuffer&) = delete;

    unsigned char* Data() { return data_; }
    const unsigned char* Data() const { return data_; }
    std::size_t Size() const { return size_; }
    // The buffer goes to SQLite; this object is empty afterwards.
    unsigned char* Release();

private:
    unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

struct DecryptedDiary {
    enum class Status { Opened, WrongKey, Damaged, Unreadable };
    Status status = Status::Unreadable;
    DatabaseBuffer database;  // the SQLite database the file holds, when opened
    container::Damage damage;
    std::string error;  // why the file could not be read
};

// The one place where a diary file is decrypted: reads path whole and opens it with key.
DecryptedDiary DecryptDiaryFile(const std::string& path, const DiaryKey& key);

// Seals database with key and writes it to path: beside it first, flushed, then renamed over it, so that
// the old file or the new one is there whenever the program stops. Readable by the user only. False with
// error set on failure; path is then as it was.
bool WriteEncryptedFile(const std::string& path, container::Bytes database, const DiaryKey& key, std::string& error);

// The whole file at path; false with error set when it cannot be read.
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes, std::string& error);

// Replaces the file at path with bytes the way WriteEncryptedFile does, readable by the user only.
bool ReplaceFileWith(const std::string& path, container::Bytes bytes, std::string& error);

// Makes database the main database of db, read-only and read in place (no page is copied): database must
// outlive db's use of it. False when SQLite refuses it.
bool AttachForReading(sqlite3* db, DatabaseBuffer& database);
// Then hands database over to db as an in-memory database that can grow, which SQLite frees with the
// connection (WipeMemoryDatabase first). No statement of db may be open.
bool AttachForWriting(sqlite3* db, DatabaseBuffer database);
// Makes db's main database an empty in-memory one of the same kind.
bool AttachEmptyDatabase(sqlite3* db);

// The bytes of db's main database, an in-memory database as made above, without a copy: valid until db
// changes. Empty when SQLite cannot give them.
container::Bytes DatabaseView(sqlite3* db);

// A copy of the bytes of any database of db; empty when SQLite cannot give them.
SecretBytes DatabaseBytes(sqlite3* db);

// Wipes db's in-memory main database: called just before the connection closes.
void WipeMemoryDatabase(sqlite3* db);

}  // namespace veldrin
