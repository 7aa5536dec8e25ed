#pragma once
// One open table-database file: an SQLite connection to the file itself (a plain file) or to an
// in-memory copy deciphered from it (a file with an access password), its field list, its record
// count and the current record.
//
// Records are read whole, a run of them at a time, and kept in memory while the file is unchanged,
// so moving between them and reading their fields costs no SQL. A field written changes the record
// in memory; the record goes back to the database in one statement when another record is written
// or appended, or the database commits. A rollback empties the memory. A plain file is read inside
// a transaction that the commit ends; the first operation after that starts the next one and, when
// another connection has changed the file in between (PRAGMA data_version), empties the memory.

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

    // These and Read are inline: a search through the records calls them many times over, and
    // once the file is checked they touch memory only.
    bool MoveFirst() {
        Refresh();
        position_ = 1;
        return HasCurrentRecord();
    }
    bool SkipRecords() {
        Refresh();
        if (position_ <= recordCount_) ++position_;
        return HasCurrentRecord();
    }
    int RecordCount() {
        Refresh();
        return recordCount_;
    }
    bool DeleteAllRecords();
    bool AppendRecord();

    bool HasCurrentRecord() {
        Refresh();
        return position_ >= 1 && position_ <= recordCount_;
    }
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    // The device and inode of the file; a commit that replaces an enciphered file updates them.
    const FileIdentity& Identity() const { return identity_; }
    // 1-based field number by name; 0 when there is none.
    int FieldNumber(const std::string& name) const;
    const FieldInf& Field(int number) const { return fields_[number - 1]; }

    // The current record's field; both need a current record and a valid field number.
    const Value& Read(int number) {
        Refresh();
        // A record in memory that is not the one being appended is served at once.
        const auto index = static_cast<std::size_t>(position_ - 1);
        if (position_ >= 1 && position_ <= recordCount_ && index < records_.size() &&
            !records_[index].empty() && !(pendingInsert_ && position_ == dirtyRecord_)) {
            return records_[index][static_cast<std::size_t>(number - 1)];
        }
        return ReadUnheld(number);
    }
    bool Write(int number, const Value& value);

private:
    using Record = std::vector<Value>;

    TableDatabase() = default;

    bool Prepare();
    // Once the running transaction has checked the file, nothing is left to do.
    void Refresh() {
        if (!current_) RefreshFromFile();
    }
    void RefreshFromFile();
    const Value& ReadUnheld(int number);
    void Forget();
    Record* Values(int record);
    Record* Load(int record);
    bool Flush();
    bool BeginIfNeeded();
    void Rollback();
    void Recount();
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

    // The records read, record n at n - 1; an empty entry has not been read (a database without
    // fields has nothing to read). blank_ is served for a record that cannot be read.
    std::vector<Record> records_;
    Record blank_;
    // The record whose values the database lacks (0: none), and whether the database lacks the
    // record itself: then it is the appended record, whose values are held in appended_ and are
    // not kept once written, since a list is appended to far more often than read back.
    int dirtyRecord_ = 0;
    bool pendingInsert_ = false;
    Record appended_;

    bool inTransaction_ = false;
    // The memory agrees with the file: always for an enciphered file, for a plain one once the
    // running transaction has checked the file's data version.
    bool current_ = false;
    sqlite3_int64 dataVersion_ = 0;
    bool failed_ = false;  // a write since the last commit failed; the commit rolls back

    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* replace_ = nullptr;
    sqlite3_stmt* dataVersionQuery_ = nullptr;
};

}  // namespace tabledb
