#include "platform/tabledb/database.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <set>

namespace tabledb {
namespace {

// Identification of an engine database inside the SQLite header.
constexpr int kApplicationId = 0x54434442;
constexpr int kFormatVersion = 1;

constexpr const char* kFieldTableSql =
    "CREATE TABLE fields(num INTEGER PRIMARY KEY, name TEXT NOT NULL, type INTEGER NOT NULL, "
    "length INTEGER NOT NULL)";

const char* ColumnType(int fieldType) {
    switch (fieldType) {
        case kFieldInteger:
            return "INTEGER";
        case kFieldDouble:
            return "REAL";
        default:
            return "TEXT";
    }
}

bool KnownType(int fieldType) {
    return fieldType == kFieldInteger || fieldType == kFieldDouble || fieldType == kFieldText;
}

std::string Column(std::size_t index) {
    return "c" + std::to_string(index + 1);
}

// The record table's columns are named from field numbers only, never from field names.
std::string RecordTableSql(const std::vector<FieldInf>& fields) {
    std::string sql = "CREATE TABLE records(id INTEGER PRIMARY KEY";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        sql += ", " + Column(i) + " " + ColumnType(fields[i].FieldType);
    }
    return sql + ")";
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A statement that is finalised when it goes out of scope.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    int rc = SQLITE_ERROR;  // of the last step
    Statement(sqlite3* db, const std::string& sql) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Step() {
        rc = stmt == nullptr ? SQLITE_ERROR : sqlite3_step(stmt);
        return rc == SQLITE_ROW;
    }
    bool Done() { return !Step() && rc == SQLITE_DONE; }
    bool Finished() const { return rc == SQLITE_DONE; }
};

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

// Settings for files of unknown origin: no writable schema, no trust in functions named by the
// schema, no triggers, views or extensions.
bool Harden(sqlite3* db) {
    int ignored = 0;
    return sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, &ignored) == SQLITE_OK &&
           sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &ignored) == SQLITE_OK &&
           sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, &ignored) == SQLITE_OK &&
           sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, &ignored) == SQLITE_OK &&
           sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, &ignored) == SQLITE_OK &&
           Exec(db, "PRAGMA cell_size_check=ON");
}

Connection OpenConnection(const std::string& name, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags | SQLITE_OPEN_PRIVATECACHE, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK || !Harden(raw)) return nullptr;
    sqlite3_busy_timeout(raw, 2000);
    return db;
}

// Checks the 100-byte SQLite header of a whole database image: the magic text, a rollback journal
// (no write-ahead log), and a page count that matches the size, so a cut file is refused at once.
bool SoundImageHeader(const std::uint8_t* image, std::size_t size) {
    static const char kMagic[] = "SQLite format 3";
    if (size < 100 || std::memcmp(image, kMagic, sizeof kMagic) != 0) return false;
    std::size_t pageSize = (std::size_t{image[16]} << 8) | image[17];
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return false;
    if (image[18] != 1 || image[19] != 1) return false;
    const std::size_t pages = (std::size_t{image[28]} << 24) | (std::size_t{image[29]} << 16) |
                              (std::size_t{image[30]} << 8) | image[31];
    return pages != 0 && pages * pageSize == size;
}

int PragmaInt(sqlite3* db, const char* sql, bool& ok) {
    Statement s(db, sql);
    if (!s.Step()) {
        ok = false;
        return 0;
    }
    return sqlite3_column_int(s.stmt, 0);
}

// Reads and checks the schema: exactly the field table and the record table, a gap-free field
// table of known types and distinct names that matches the record table's columns, and records
// numbered 1..N. With deep, the page structure is checked as well.
bool LoadSchema(sqlite3* db, bool deep, std::vector<FieldInf>& fields, int& recordCount) {
    if (deep) {
        Statement check(db, "PRAGMA quick_check(1)");
        if (!check.Step()) return false;
        const auto* verdict = sqlite3_column_text(check.stmt, 0);
        if (verdict == nullptr || std::strcmp(reinterpret_cast<const char*>(verdict), "ok") != 0) {
            return false;
        }
    }
    bool ok = true;
    if (PragmaInt(db, "PRAGMA application_id", ok) != kApplicationId || !ok) return false;
    if (PragmaInt(db, "PRAGMA user_version", ok) != kFormatVersion || !ok) return false;

    std::string recordSql;
    {
        Statement objects(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY name");
        int count = 0;
        bool seenFields = false;
        while (objects.Step()) {
            ++count;
            auto text = [&](int column) {
                const auto* t = sqlite3_column_text(objects.stmt, column);
                return t == nullptr ? std::string() : reinterpret_cast<const char*>(t);
            };
            const std::string type = text(0), name = text(1), table = text(2), sql = text(3);
            if (type != "table" || name != table) return false;
            if (name == "fields" && sql == kFieldTableSql) {
                seenFields = true;
            } else if (name == "records") {
                recordSql = sql;
            } else {
                return false;
            }
        }
        if (!objects.Finished() || count != 2 || !seenFields || recordSql.empty()) return false;
    }

    fields.clear();
    {
        Statement rows(db,
                       "SELECT num, name, type, length, typeof(name), typeof(type), "
                       "typeof(length) FROM fields ORDER BY num");
        std::set<std::string> names;
        while (rows.Step()) {
            sqlite3_stmt* s = rows.stmt;
            if (sqlite3_column_int64(s, 0) != static_cast<sqlite3_int64>(fields.size()) + 1) {
                return false;
            }
            auto isType = [&](int column, const char* wanted) {
                const auto* t = sqlite3_column_text(s, column);
                return t != nullptr && std::strcmp(reinterpret_cast<const char*>(t), wanted) == 0;
            };
            if (!isType(4, "text") || !isType(5, "integer") || !isType(6, "integer")) return false;
            const sqlite3_int64 type = sqlite3_column_int64(s, 2);
            const sqlite3_int64 length = sqlite3_column_int64(s, 3);
            if (!KnownType(static_cast<int>(type)) || type != static_cast<int>(type) ||
                length < INT_MIN || length > INT_MAX) {
                return false;
            }
            FieldInf field;
            field.FieldName = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            field.FieldType = static_cast<int>(type);
            field.FieldLength = static_cast<int>(length);
            if (field.FieldName.empty() || !names.insert(field.FieldName).second) return false;
            fields.push_back(std::move(field));
        }
        if (!rows.Finished()) return false;
    }
    if (recordSql != RecordTableSql(fields)) return false;

    Statement span(db, "SELECT count(*), coalesce(min(id), 1), coalesce(max(id), 0) FROM records");
    if (!span.Step()) return false;
    const sqlite3_int64 count = sqlite3_column_int64(span.stmt, 0);
    if (count > INT_MAX || sqlite3_column_int64(span.stmt, 1) != 1 ||
        sqlite3_column_int64(span.stmt, 2) != count) {
        return false;
    }
    recordCount = static_cast<int>(count);
    return true;
}

Value Blank(const FieldInf& field) {
    switch (field.FieldType) {
        case kFieldInteger:
            return std::int32_t{0};
        case kFieldDouble:
            return 0.0;
        default:
            return std::string();
    }
}

// The value in the field's own type: numbers convert between the numeric types, a text is read as
// a number, a number becomes its text, and a text is cut to the field's length in GBK bytes.
Value Convert(const FieldInf& field, const Value& value) {
    switch (field.FieldType) {
        case kFieldInteger:
            return ToInteger(value);
        case kFieldDouble: {
            const double d = ToDouble(value);
            return std::isnan(d) ? 0.0 : d;  // SQLite would store NaN as NULL, read back as 0
        }
        default: {
            std::string text = ToText(value);
            if (GetTextLength(text) > field.FieldLength) text = LeftText(text, field.FieldLength);
            return text;
        }
    }
}

// Fills an in-memory database with the schema and the fields; its serialisation is the new file.
bool BuildEmpty(sqlite3* db, const std::vector<FieldInf>& fields) {
    const std::string pragmas = "PRAGMA application_id=" + std::to_string(kApplicationId) +
                                "; PRAGMA user_version=" + std::to_string(kFormatVersion);
    if (!Exec(db, pragmas.c_str()) || !Exec(db, "BEGIN") || !Exec(db, kFieldTableSql) ||
        !Exec(db, RecordTableSql(fields).c_str())) {
        return false;
    }
    Statement insert(db, "INSERT INTO fields(num, name, type, length) VALUES(?1, ?2, ?3, ?4)");
    if (insert.stmt == nullptr) return false;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        sqlite3_reset(insert.stmt);
        sqlite3_bind_int64(insert.stmt, 1, static_cast<sqlite3_int64>(i) + 1);
        sqlite3_bind_text(insert.stmt, 2, fields[i].FieldName.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_int(insert.stmt, 3, fields[i].FieldType);
        sqlite3_bind_int(insert.stmt, 4, fields[i].FieldLength);
        if (!insert.Done()) return false;
    }
    return Exec(db, "COMMIT");
}

struct SqliteBuffer {
    std::uint8_t* data = nullptr;
    ~SqliteBuffer() { sqlite3_free(data); }
};

}  // namespace

bool TableDatabase::Create(const std::string& path, const std::vector<FieldInf>& fields,
                           const std::optional<std::string>& password) {
    std::set<std::string> names;
    for (const auto& field : fields) {
        if (!KnownType(field.FieldType) || field.FieldName.empty() ||
            !names.insert(field.FieldName).second) {
            return false;
        }
    }
    Connection db = OpenConnection(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!db || !BuildEmpty(db.get(), fields)) return false;
    sqlite3_int64 size = 0;
    SqliteBuffer image{sqlite3_serialize(db.get(), "main", &size, 0)};
    if (image.data == nullptr) return false;
    std::span<const std::uint8_t> plain(image.data, static_cast<std::size_t>(size));
    if (!password) return WriteFileDurably(path, plain, false);

    const auto params = NewSealParams();
    SecretKey key;
    if (!params || !DeriveKey(*password, *params, key)) return false;
    return WriteFileDurably(path, Seal(plain, *params, key), false);
}

std::unique_ptr<TableDatabase> TableDatabase::Open(const std::string& path,
                                                   const std::optional<std::string>& password,
                                                   FileIdentity& identity) {
    std::unique_ptr<TableDatabase> self(new TableDatabase);
    self->path_ = path;
    self->readOnly_ = !CanRewrite(path);

    // A journal left by an interrupted commit is rolled back first, restoring the last commit.
    FileIdentity journal;
    if (!password && IdentifyRegularFile(path + "-journal", journal) && !self->readOnly_) {
        Connection recover = OpenConnection(path, SQLITE_OPEN_READWRITE);
        if (recover) Exec(recover.get(), "SELECT count(*) FROM sqlite_schema");
    }

    std::vector<std::uint8_t> bytes;
    if (!ReadRegularFile(path, bytes, identity)) return nullptr;

    if (LooksSealed(bytes)) {
        if (!password) return nullptr;
        const auto params = ReadSealParams(bytes);
        if (!params) return nullptr;
        self->sealed_ = true;
        self->sealParams_ = *params;
        self->key_ = std::make_unique<SecretKey>();
        if (!DeriveKey(*password, *params, *self->key_)) return nullptr;
        std::uint8_t* plain = nullptr;
        std::size_t plainSize = 0;
        if (!Unseal(bytes, *self->key_, &plain, &plainSize)) return nullptr;
        Connection db = OpenConnection(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (!db || !SoundImageHeader(plain, plainSize)) {
            sqlite3_free(plain);
            return nullptr;
        }
        // The connection owns the buffer from here on, also when the call fails.
        if (sqlite3_deserialize(db.get(), "main", plain, static_cast<sqlite3_int64>(plainSize),
                                static_cast<sqlite3_int64>(plainSize),
                                SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) !=
                SQLITE_OK ||
            !LoadSchema(db.get(), true, self->fields_, self->recordCount_)) {
            return nullptr;
        }
        self->db_ = db.release();
    } else {
        if (password || !SoundImageHeader(bytes.data(), bytes.size())) return nullptr;
        // The bytes read are checked in memory first, so the file itself is opened only once it
        // is known to be sound.
        {
            Connection probe =
                OpenConnection(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            if (!probe ||
                sqlite3_deserialize(probe.get(), "main", bytes.data(),
                                    static_cast<sqlite3_int64>(bytes.size()),
                                    static_cast<sqlite3_int64>(bytes.size()),
                                    SQLITE_DESERIALIZE_READONLY) != SQLITE_OK ||
                !LoadSchema(probe.get(), true, self->fields_, self->recordCount_)) {
                return nullptr;
            }
        }
        const int flags = self->readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
        Connection db = OpenConnection(path, flags);
        FileIdentity reopened;
        std::vector<FieldInf> fields;
        int count = 0;
        if (!db || !IdentifyRegularFile(path, reopened) || !(reopened == identity) ||
            !LoadSchema(db.get(), false, fields, count) || count != self->recordCount_ ||
            fields.size() != self->fields_.size()) {
            return nullptr;
        }
        if (sqlite3_db_readonly(db.get(), "main") == 1) self->readOnly_ = true;
        Exec(db.get(), "PRAGMA synchronous=FULL");
        self->db_ = db.release();
    }
    if (!self->Prepare()) return nullptr;
    self->identity_ = identity;
    return self;
}

TableDatabase::~TableDatabase() {
    sqlite3_finalize(select_);
    sqlite3_finalize(insert_);
    sqlite3_finalize(update_);
    if (db_ != nullptr) sqlite3_close_v2(db_);  // rolls back an open transaction
}

bool TableDatabase::Prepare() {
    std::string columns, placeholders, assignments;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const std::string parameter = "?" + std::to_string(i + 2);
        columns += ", " + Column(i);
        placeholders += ", " + parameter;
        assignments += (i == 0 ? "" : ", ") + Column(i) + "=" + parameter;
    }
    const std::string select = "SELECT id" + columns + " FROM records WHERE id=?1";
    const std::string insert =
        "INSERT INTO records(id" + columns + ") VALUES(?1" + placeholders + ")";
    auto prepare = [&](const std::string& sql, sqlite3_stmt** stmt) {
        return sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) ==
               SQLITE_OK;
    };
    if (!prepare(select, &select_) || !prepare(insert, &insert_)) return false;
    // A record without fields has nothing to update.
    if (!fields_.empty() &&
        !prepare("UPDATE records SET " + assignments + " WHERE id=?1", &update_)) {
        return false;
    }
    values_.reserve(fields_.size());
    return true;
}

int TableDatabase::FieldNumber(const std::string& name) const {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].FieldName == name) return static_cast<int>(i) + 1;
    }
    return 0;
}

void TableDatabase::LoadCurrent() {
    if (cachedRecord_ == position_) return;
    Flush();  // a failure is remembered, and the next commit rolls back
    values_.clear();
    for (const auto& field : fields_) values_.push_back(Blank(field));
    cachedRecord_ = position_;
    // Reads share the transaction of the writes, so a run of reads takes the file's lock once.
    BeginIfNeeded();
    sqlite3_reset(select_);
    sqlite3_bind_int(select_, 1, position_);
    if (sqlite3_step(select_) != SQLITE_ROW) {  // left blank
        sqlite3_reset(select_);
        return;
    }
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const int column = static_cast<int>(i) + 1;
        switch (fields_[i].FieldType) {
            case kFieldInteger:
                values_[i] = static_cast<std::int32_t>(std::clamp<sqlite3_int64>(
                    sqlite3_column_int64(select_, column), INT32_MIN, INT32_MAX));
                break;
            case kFieldDouble:
                values_[i] = sqlite3_column_double(select_, column);
                break;
            default: {
                const auto* text = sqlite3_column_text(select_, column);
                values_[i] =
                    std::string(text == nullptr ? "" : reinterpret_cast<const char*>(text),
                                static_cast<std::size_t>(sqlite3_column_bytes(select_, column)));
            }
        }
    }
    sqlite3_reset(select_);
}

bool TableDatabase::BeginIfNeeded() {
    if (inTransaction_) return true;
    if (!Exec(db_, "BEGIN")) return false;
    inTransaction_ = true;
    return true;
}

bool TableDatabase::Flush() {
    if (!dirty_) return true;
    dirty_ = false;
    sqlite3_stmt* stmt = pendingInsert_ || update_ == nullptr ? insert_ : update_;
    pendingInsert_ = false;
    if (!BeginIfNeeded()) {
        failed_ = true;
        return false;
    }
    sqlite3_reset(stmt);
    sqlite3_bind_int(stmt, 1, cachedRecord_);
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const int parameter = static_cast<int>(i) + 2;
        const Value& v = values_[i];
        if (const auto* n = std::get_if<std::int32_t>(&v)) {
            sqlite3_bind_int(stmt, parameter, *n);
        } else if (const auto* d = std::get_if<double>(&v)) {
            sqlite3_bind_double(stmt, parameter, *d);
        } else {
            const auto& s = std::get<std::string>(v);
            sqlite3_bind_text(stmt, parameter, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
    }
    const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (!ok) {
        failed_ = true;
        return false;
    }
    unsaved_ = true;
    return true;
}

void TableDatabase::Rollback() {
    if (inTransaction_) Exec(db_, "ROLLBACK");
    inTransaction_ = false;
    failed_ = false;
    dirty_ = pendingInsert_ = false;
    cachedRecord_ = 0;
    Statement count(db_, "SELECT count(*) FROM records");
    recordCount_ = count.Step() ? sqlite3_column_int(count.stmt, 0) : 0;
    position_ = std::min(position_, recordCount_ + 1);
}

bool TableDatabase::Persist() {
    sqlite3_int64 size = 0;
    const std::uint8_t* image = sqlite3_serialize(db_, "main", &size, SQLITE_SERIALIZE_NOCOPY);
    SqliteBuffer copy;
    if (image == nullptr) image = copy.data = sqlite3_serialize(db_, "main", &size, 0);
    if (image == nullptr) return false;
    const auto sealed = Seal({image, static_cast<std::size_t>(size)}, sealParams_, *key_);
    if (!WriteFileDurably(path_, sealed, true)) return false;
    IdentifyRegularFile(path_, identity_);  // the file renamed into place is a new inode
    return true;
}

bool TableDatabase::Commit() {
    Flush();
    if (failed_) {
        Rollback();
        return false;
    }
    if (inTransaction_) {
        if (!Exec(db_, "COMMIT")) {
            Rollback();
            return false;
        }
        inTransaction_ = false;
    }
    if (sealed_ && unsaved_) {
        if (!Persist()) return false;  // the copy in memory keeps the changes for the next commit
    }
    unsaved_ = false;
    return true;
}

bool TableDatabase::MoveFirst() {
    position_ = 1;
    return HasCurrentRecord();
}

bool TableDatabase::SkipRecords() {
    if (position_ <= recordCount_) ++position_;
    return HasCurrentRecord();
}

bool TableDatabase::DeleteAllRecords() {
    if (readOnly_) return false;
    dirty_ = pendingInsert_ = false;
    cachedRecord_ = 0;
    if (!BeginIfNeeded() || !Exec(db_, "DELETE FROM records")) {
        failed_ = true;
        return false;
    }
    unsaved_ = true;
    recordCount_ = 0;
    position_ = 1;
    return true;
}

bool TableDatabase::AppendRecord() {
    if (readOnly_ || recordCount_ == INT_MAX) return false;
    if (!Flush()) return false;
    ++recordCount_;
    position_ = cachedRecord_ = recordCount_;
    values_.clear();
    for (const auto& field : fields_) values_.push_back(Blank(field));
    dirty_ = pendingInsert_ = true;
    return true;
}

const Value& TableDatabase::Read(int number) {
    LoadCurrent();
    return values_[number - 1];
}

bool TableDatabase::Write(int number, const Value& value) {
    if (readOnly_ || !HasCurrentRecord() || number < 1 || number > FieldCount()) return false;
    LoadCurrent();
    values_[number - 1] = Convert(fields_[number - 1], value);
    dirty_ = true;
    return true;
}

}  // namespace tabledb
