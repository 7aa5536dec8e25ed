#pragma once
// The table-database engine: files of records with numbered, named and typed fields, opened
// under an alias. One open database at a time is the current one, with a current record; the
// operations without a database argument work on it.
//
// Writes are transactional: what a handler changes is committed by CommitAllDatabases (the
// window runtime calls it whenever a handler returns to the message loop) and by closing. Records
// are held in memory while their file is unchanged: from its first operation until the commit, a
// handler holds a plain file's read lock, and a change another program made in between is found
// by the first operation after the commit.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/text/text.h"

// Type numbers of the engine.
inline constexpr int kFieldInteger = 4;  // 32-bit integer
inline constexpr int kFieldDouble = 6;   // double
inline constexpr int kFieldText = 10;    // text of at most FieldLength GBK bytes

struct FieldInf {
    std::string FieldName;
    int FieldType = 0;
    int FieldLength = 20;
};

// Creates an empty database file with these fields, enciphered under the access password when one
// is given. The record table of the file names its columns after the fields, so any SQLite tool
// shows them; its first column "id" is the record number. Fails when the file exists, a field has
// an unknown type, or a name that is empty, no well-formed UTF-8 (a NUL included), or the same as
// "id" or another field's name when ASCII letters are compared without case (as SQLite compares
// column names), or when the file cannot be written.
bool CreateDatabase(const std::string& fileName, const std::vector<FieldInf>& fields,
                    const std::optional<std::string>& password = std::nullopt);

// Opens the file under the alias and makes it current with record 1 current. An access password
// opens an enciphered file; a plain file is opened with none. Refused when the alias is in use, the
// file is already open (under whatever alias or path), it or its journal is no regular file (a
// named pipe is never waited on), it is no engine database or is damaged, or the password is wrong
// or missing. A failed open never changes the file. What an interrupted commit
// of the engine left beside the file is cleared up: a journal is rolled back or, when it restores
// nothing, removed; temporary files of the engine's own are removed once the open succeeds.
bool OpenTableDatabase(const std::string& fileName, const std::string& alias,
                       const std::optional<std::string>& password = std::nullopt);

// Starts deriving the key of an enciphered file under the password on a thread of its own, so
// that the next open of a file with the same key settings and salt need not wait for the whole
// derivation. Does nothing for a file that is missing or not enciphered; an open that finds no
// matching key derives its own, so what opens and what is refused stays the same.
void PrepareDatabaseKey(const std::string& fileName, const std::string& password);
// The same for a file that is about to be written with these bytes.
void PrepareDatabaseKeyForBytes(std::span<const std::uint8_t> bytes, const std::string& password);

bool SelectDatabase(const std::string& alias);
// Commits and closes; when it was current, no database is current afterwards.
bool CloseTableDatabase(const std::string& alias);
void CloseAllDatabases();
// Commits what every open database holds; false when any commit failed.
bool CommitAllDatabases();

// Record operations on the current database. Records are numbered from 1.
bool MoveFirst();
bool SkipRecords();  // the next record becomes current; false past the last record
int GetRecordCount();
bool DeleteAllRecords();
bool AppendRecord();  // appends a blank record and makes it current

// The field's value in the current record: an integer, a double or a text by the field's type.
// No current database, no current record or a field the database lacks is a fatal error.
Value ReadField(int fieldNumber);
Value ReadField(const std::string& fieldName);

// Writes the current record's field, converting the value to the field's type (a text field
// keeps at most its length in GBK bytes, cut at a character boundary). False when there is no
// current record or no such field.
bool WriteField(int fieldNumber, const Value& value);

// The field's name in the current database; empty for a field it lacks or with no current database.
std::string GetFieldName(int fieldNumber);
int GetFieldCount();
