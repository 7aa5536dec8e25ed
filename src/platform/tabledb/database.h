#pragma once
// One open table-database file: an SQLite connection to the file itself (a plain file) or to an
// in-memory copy deciphered from it (a file with an access password), its field list, its record
// count and the current record, which is held in memory and written back in one statement when
// another record becomes current or the database commits.

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/tabledb/file_io.h"
#include "platform/tabledb/sealed_file.h"
#include "platform/tabledb/tabledb.h"

namespace tabledb {

class TableDatabase {
public:
    // Creates the file (which must not exist) with these fields, enciphered when a password is
    // given.
    static bool Create(const std::string& path, const std::vector<FieldInf>& fields,
                       const std::optional<std::string>& password);

    // Opens an existing file after checking that it is a sound engine database; nullptr when it is
    // not, when the password is wrong or missing, or when a password is given for a plain file.
    // The path must be resolved (no symbolic links); identity receives the file's device and inode.
    static std::unique_ptr<TableDatabase> Open(const std::string& path,
                                               const std::optional<std::string>& password,
                                               FileIdentity& identity);

    // Closes without committing: what was not committed is rolled back.
    ~TableDatabase();
    TableDatabase(const TableDatabase&) = delete;
    TableDatabase& operator=(const TableDatabase&) = delete;

    // Makes every change since the last commit durable; false (and the changes rolled back, for a
    // plain file) when that fails.
    bool Commit();

    bool MoveFirst();
    bool SkipRecords();
    int RecordCount() const { return recordCount_; }
    bool DeleteAllRecords();
    bool AppendRecord();

    bool HasCurrentRecord() const { return position_ >= 1 && position_ <= recordCount_; }
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    // The device and inode of the file; a commit that replaces an enciphered file updates them.
    const FileIdentity& Identity() const { return identity_; }
    // 1-based field number by name; 0 when there is none.
    int FieldNumber(const std::string& name) const;
    const FieldInf& Field(int number) const { return fields_[number - 1]; }

    // The current record's field; both need a current record and a valid field number.
    const Value& Read(int number);
    bool Write(int number, const Value& value);

private:
    TableDatabase() = default;

    bool Prepare();
    void LoadCurrent();
    bool Flush();
    bool BeginIfNeeded();
    void Rollback();
    bool Persist();

    sqlite3* db_ = nullptr;
    std::string path_;
    FileIdentity identity_;
    std::vector<FieldInf> fields_;
    bool readOnly_ = false;

    // A file with an access password: its parameters and derived key, and whether the in-memory
    // copy holds changes the file lacks.
    bool sealed_ = false;
    SealParams sealParams_;
    std::unique_ptr<SecretKey> key_;
    bool unsaved_ = false;

    int recordCount_ = 0;
    int position_ = 1;  // recordCount_ + 1 past the last record

    // The record held in memory (0: none), whether it differs from the database and whether it is
    // a new record the database does not have yet.
    int cachedRecord_ = 0;
    std::vector<Value> values_;
    bool dirty_ = false;
    bool pendingInsert_ = false;

    bool inTransaction_ = false;
    bool failed_ = false;  // a write since the last commit failed; the commit rolls back

    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* update_ = nullptr;
};

}  // namespace tabledb
