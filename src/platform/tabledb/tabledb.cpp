/*
 * Keeps the list of open databases by alias, together with a pointer to the current one, and
 * forwards the record operations to it. Opening adds an entry and makes it current, selecting
 * moves the pointer, and closing commits before the entry is dropped. With no current database a
 * field read ends the program, while the other record operations return false, 0 or an empty text.
 * List and pointer are plain shared state without a lock, so calls that use them must not overlap
 * on several threads.
 */
#include "platform/tabledb/tabledb.h"

#include <memory>

#include "platform/files/files.h"
#include "platform/tabledb/database.h"
#include "platform/tabledb/prepared_key.h"
#include "platform/text/fatal.h"

using tabledb::FileIdentity;
using tabledb::TableDatabase;

namespace {

struct OpenDatabase {
    std::string alias;
    // Held by pointer so that the database keeps its address when the vector grows or an erase
    // shifts its entries; current relies on that.
    std::unique_ptr<TableDatabase> db;
};

// Destroyed at exit without committing: an unfinished handler's changes are rolled back.
std::vector<OpenDatabase>& OpenDatabases() {
    static std::vector<OpenDatabase> databases;
    return databases;
}

// Not an owner: it is null or points at a database in the list, so whatever removes that entry
// must also reset it.
TableDatabase* current = nullptr;

// The result points into the vector and holds only until an entry is added or erased.
OpenDatabase* Find(const std::string& alias) {
    for (auto& open : OpenDatabases()) {
        if (open.alias == alias) return &open;
    }
    return nullptr;
}

bool IsOpen(const FileIdentity& identity) {
    for (const auto& open : OpenDatabases()) {
        if (open.db->Identity() == identity) return true;
    }
    return false;
}

[[noreturn]] void ReadFailure(const std::string& field, const char* why) {
    FatalError("ReadField(" + field + "): " + why);
}

// The field number of a read in the current record; fatal when there is none. The field is
// described for the message only when the read fails.
template <typename Describe>
int CheckedField(int number, const Describe& describe) {
    if (current == nullptr) ReadFailure(describe(), "no database is current");
    if (!current->HasCurrentRecord()) {
        ReadFailure(describe(), "the current database has no current record");
    }
    // Fields count from 1: with 5 fields, 1 to 5 pass while 0 and 6 are fatal.
    if (number < 1 || number > current->FieldCount()) {
        ReadFailure(describe(), "the current database has no such field");
    }
    return number;
}

}  // namespace

bool CreateDatabase(const std::string& fileName, const std::vector<FieldInf>& fields,
                    const std::optional<std::string>& password) {
    return !fileName.empty() && TableDatabase::Create(fileName, fields, password);
}

bool OpenTableDatabase(const std::string& fileName, const std::string& alias,
                       const std::optional<std::string>& password) {
    if (Find(alias) != nullptr) return false;
    const std::string path = tabledb::ResolvedPath(fileName);
    FileIdentity identity;
    // The order matters: IsOpen may read identity only after IdentifyRegularFile has succeeded.
    if (path.empty() || !tabledb::IdentifyRegularFile(path, identity) || IsOpen(identity)) {
        return false;
    }
    auto db = TableDatabase::Open(path, password, identity);
    // The identity is tested again before the database enters the list; on a match db is destroyed
    // here and current stays as it was.
    if (!db || IsOpen(identity)) return false;
    // Taken before the move below, which leaves db null.
    current = db.get();
    OpenDatabases().push_back({alias, std::move(db)});
    return true;
}

namespace {

// The key helper beside the running executable.
std::string KeyHelperPath() {
    return GetExecutableFolder() + "/" + tabledb::kKeyHelperName;
}

}  // namespace

void PrepareDatabaseKey(const std::string& fileName, const std::string& password) {
    if (!fileName.empty()) tabledb::PrepareKey(fileName, password, KeyHelperPath());
}

void PrepareDatabaseKeyForBytes(std::span<const std::uint8_t> bytes, const std::string& password) {
    tabledb::PrepareKeyForBytes(bytes, password, KeyHelperPath());
}

bool SelectDatabase(const std::string& alias) {
    OpenDatabase* open = Find(alias);
    // An unknown alias leaves the previous database current.
    if (open == nullptr) return false;
    current = open->db.get();
    return true;
}

bool CloseTableDatabase(const std::string& alias) {
    auto& databases = OpenDatabases();
    for (auto it = databases.begin(); it != databases.end(); ++it) {
        if (it->alias != alias) continue;
        const bool committed = it->db->Commit();
        // Compared before the erase, which destroys the database. The entry goes even when the
        // commit failed, so false can mean a failed commit or an unknown alias.
        if (current == it->db.get()) current = nullptr;
        databases.erase(it);
        return committed;
    }
    return false;
}

void CloseAllDatabases() {
    auto& databases = OpenDatabases();
    for (auto& open : databases) open.db->Commit();
    databases.clear();
    current = nullptr;
}

bool CommitAllDatabases() {
    bool ok = true;
    // Commit stands left of && so that a failure does not skip the databases after it: if the
    // second of three fails, the third is still committed and the result is false.
    for (auto& open : OpenDatabases()) ok = open.db->Commit() && ok;
    return ok;
}

bool MoveFirst() {
    return current != nullptr && current->MoveFirst();
}

bool SkipRecords() {
    return current != nullptr && current->SkipRecords();
}

int GetRecordCount() {
    return current == nullptr ? 0 : current->RecordCount();
}

bool DeleteAllRecords() {
    return current != nullptr && current->DeleteAllRecords();
}

bool AppendRecord() {
    return current != nullptr && current->AppendRecord();
}

// Checked before current is dereferenced: with no database current, the check ends the program.
Value ReadField(int fieldNumber) {
    const int number = CheckedField(fieldNumber, [&] { return std::to_string(fieldNumber); });
    const Value& value = current->Read(number);
    // Most fields read are numbers, made without the copy of a whole Value.
    if (const double* d = std::get_if<double>(&value)) return *d;
    if (const std::int32_t* i = std::get_if<std::int32_t>(&value)) return *i;
    return value;
}

Value ReadField(const std::string& fieldName) {
    // The 0 only avoids a lookup through a null pointer; CheckedField reports the missing database
    // before it looks at the number.
    const int number = CheckedField(current == nullptr ? 0 : current->FieldNumber(fieldName),
                                    [&] { return "\"" + fieldName + "\""; });
    return current->Read(number);
}

bool WriteField(int fieldNumber, const Value& value) {
    // The field number is passed on unchecked, so Write decides about its range.
    return current != nullptr && current->Write(fieldNumber, value);
}

std::string GetFieldName(int fieldNumber) {
    if (current == nullptr || fieldNumber < 1 || fieldNumber > current->FieldCount()) return {};
    return current->Field(fieldNumber).FieldName;
}

int GetFieldCount() {
    return current == nullptr ? 0 : current->FieldCount();
}
