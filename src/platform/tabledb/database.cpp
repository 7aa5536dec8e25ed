#include "platform/tabledb/database.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <set>

#include "platform/tabledb/prepared_key.h"

namespace tabledb {
namespace {

// Identification of an engine database inside the SQLite header. Version 2 names the record
// table's columns after the fields.
constexpr int kApplicationId = 0x54434442;
constexpr int kFormatVersion = 2;

// The record table's first column, the record number.
constexpr const char* kRecordNumberColumn = "id";

// Records read from the database in one statement.
constexpr int kReadAhead = 512;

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

// Well-formed UTF-8 without NUL characters.
bool WellFormedUtf8(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned lead = *p;
        if (lead == 0) return false;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        int extra = 0;
        unsigned code = 0, least = 0;
        if ((lead & 0xE0) == 0xC0) {
            extra = 1, code = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, code = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, code = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (end - p <= extra) return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            code = code << 6 | (p[i] & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        p += extra + 1;
    }
    return true;
}

// A column name as SQLite compares it: ASCII letters without case.
std::string ColumnKey(const std::string& name) {
    std::string key = name;
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

// Each field name becomes a column name of the record table: a well-formed UTF-8 text that no
// other column of the table has (the record number column included), as SQLite compares names.
bool AcceptableFields(const std::vector<FieldInf>& fields) {
    std::set<std::string> columns{kRecordNumberColumn};
    for (const auto& field : fields) {
        if (!KnownType(field.FieldType) || field.FieldName.empty() ||
            !WellFormedUtf8(field.FieldName) ||
            !columns.insert(ColumnKey(field.FieldName)).second) {
            return false;
        }
    }
    return true;
}

// A name as an SQL identifier: in double quotes, a double quote inside doubled.
std::string QuotedName(const std::string& name) {
    std::string quoted = "\"";
    for (const char c : name) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// The record table's columns are the record number and one column named after each field, so
// that any SQLite tool shows the fields by name. Statements address the columns by position.
std::string RecordTableSql(const std::vector<FieldInf>& fields) {
    std::string sql =
        std::string("CREATE TABLE records(") + kRecordNumberColumn + " INTEGER PRIMARY KEY";
    for (const auto& field : fields) {
        sql += ", " + QuotedName(field.FieldName) + " " + ColumnType(field.FieldType);
    }
    return sql + ")";
}

bool SameFields(const std::vector<FieldInf>& a, const std::vector<FieldInf>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.FieldName == y.FieldName && x.FieldType == y.FieldType &&
               x.FieldLength == y.FieldLength;
    });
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
    // The engine runs on one thread, so the connection needs no mutex of its own.
    const int rc = sqlite3_open_v2(name.c_str(), &raw,
                                   flags | SQLITE_OPEN_PRIVATECACHE | SQLITE_OPEN_NOMUTEX, nullptr);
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
// table of known types and acceptable names, a record table whose text is exactly the one the
// engine builds from those fields, and records numbered 1..N. With deep, the page structure is
// checked as well.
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
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            if (name == nullptr) return false;
            FieldInf field;
            // The whole text, a NUL inside included, so that the name check sees it.
            field.FieldName.assign(name, static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
            field.FieldType = static_cast<int>(type);
            field.FieldLength = static_cast<int>(length);
            fields.push_back(std::move(field));
        }
        if (!rows.Finished()) return false;
    }
    if (!AcceptableFields(fields) || recordSql != RecordTableSql(fields)) return false;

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

// The length in GBK bytes; an ASCII text, as most identity and card numbers are, needs no
// conversion to count it.
long long TextLength(const std::string& text) {
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? static_cast<long long>(text.size()) : GetTextLength(text);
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
            if (TextLength(text) > field.FieldLength) text = LeftText(text, field.FieldLength);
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
        const std::string& name = fields[i].FieldName;
        sqlite3_bind_text(insert.stmt, 2, name.data(), static_cast<int>(name.size()),
                          SQLITE_STATIC);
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

// True when a database image begins with the SQLite header of an engine database.
bool EngineHeader(std::span<const std::uint8_t> image) {
    static const char kMagic[] = "SQLite format 3";
    if (image.size() < 100 || std::memcmp(image.data(), kMagic, sizeof kMagic) != 0) return false;
    const std::uint32_t id = (std::uint32_t{image[68]} << 24) | (std::uint32_t{image[69]} << 16) |
                             (std::uint32_t{image[70]} << 8) | image[71];
    return id == static_cast<std::uint32_t>(kApplicationId);
}

// Clears what an interrupted commit left beside a plain file of ours. Taking the write lock
// rolls back a hot journal, which restores the last commit and removes the journal. A journal
// still there afterwards never became hot: SQLite completes a journal's header only once the
// journal is synced, just before the file itself changes, so it restores nothing. It is removed
// while the lock keeps every other writer out.
void RecoverInterruptedCommit(const std::string& path) {
    const std::string journal = path + "-journal";
    Connection db = OpenConnection(path, SQLITE_OPEN_READWRITE);
    if (!db || !Exec(db.get(), "BEGIN IMMEDIATE")) return;
    if (IsRegularEntry(journal)) ::unlink(journal.c_str());
    Exec(db.get(), "ROLLBACK");
}

Value ColumnValue(sqlite3_stmt* stmt, int column, const FieldInf& field) {
    switch (field.FieldType) {
        case kFieldInteger:
            return static_cast<std::int32_t>(std::clamp<sqlite3_int64>(
                sqlite3_column_int64(stmt, column), INT32_MIN, INT32_MAX));
        case kFieldDouble:
            return sqlite3_column_double(stmt, column);
        default: {
            const auto* text = sqlite3_column_text(stmt, column);
            return std::string(text == nullptr ? "" : reinterpret_cast<const char*>(text),
                               static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
        }
    }
}

void BindValue(sqlite3_stmt* stmt, int parameter, const Value& value) {
    if (const auto* n = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(stmt, parameter, *n);
    } else if (const auto* d = std::get_if<double>(&value)) {
        sqlite3_bind_double(stmt, parameter, *d);
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_text(stmt, parameter, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
}

}  // namespace

bool TableDatabase::Create(const std::string& path, const std::vector<FieldInf>& fields,
                           const std::optional<std::string>& password) {
    if (!AcceptableFields(fields)) return false;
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

    std::vector<std::uint8_t> bytes;
    if (!ReadRegularFile(path, bytes, identity)) return nullptr;
    if (!password) {
        // SQLite reads a plain file's journal whenever it finds one: anything but a regular file
        // there (a named pipe would keep the read waiting) is refused.
        const std::string journal = path + "-journal";
        if (EntryExists(journal) && !IsRegularEntry(journal)) return nullptr;
        // A journal beside a plain file of ours is what an interrupted commit left; once it is
        // dealt with, the file holds the last commit.
        if (!self->readOnly_ && EngineHeader(bytes) && IsRegularEntry(journal)) {
            RecoverInterruptedCommit(path);
            if (!ReadRegularFile(path, bytes, identity)) return nullptr;
        }
    }

    if (LooksSealed(bytes)) {
        if (!password) return nullptr;
        const auto params = ReadSealParams(bytes);
        if (!params) return nullptr;
        self->sealed_ = true;
        self->sealParams_ = *params;
        self->key_ = std::make_unique<SecretKey>();
        const bool prepared = TakePreparedKey(*password, *params, *self->key_);
        if (!prepared && !DeriveKey(*password, *params, *self->key_)) return nullptr;
        std::uint8_t* plain = nullptr;
        std::size_t plainSize = 0;
        if (!Unseal(bytes, *self->key_, &plain, &plainSize)) {
            // A key from the helper that fails is derived here again before the file is called
            // damaged: a file wrongly refused at start-up would be replaced by the defaults.
            if (!prepared || !DeriveKey(*password, *params, *self->key_) ||
                !Unseal(bytes, *self->key_, &plain, &plainSize)) {
                return nullptr;
            }
        }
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
        // No other connection reaches the copy in memory.
        self->current_ = true;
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
        // The file's checks and the first reads share one transaction, so no other connection
        // changes the file in between.
        if (!db || !Exec(db.get(), "PRAGMA synchronous=FULL") || !Exec(db.get(), "BEGIN") ||
            !IdentifyRegularFile(path, reopened) || !(reopened == identity) ||
            !LoadSchema(db.get(), false, fields, count) || count != self->recordCount_ ||
            !SameFields(fields, self->fields_)) {
            return nullptr;
        }
        if (sqlite3_db_readonly(db.get(), "main") == 1) self->readOnly_ = true;
        self->db_ = db.release();
        self->inTransaction_ = true;
    }
    if (!self->Prepare()) return nullptr;
    if (!self->sealed_) {
        sqlite3_stmt* query = self->dataVersionQuery_;
        if (sqlite3_step(query) != SQLITE_ROW) return nullptr;
        self->dataVersion_ = sqlite3_column_int64(query, 0);
        sqlite3_reset(query);
        self->current_ = true;
    }
    self->identity_ = identity;
    if (!self->readOnly_) RemoveStaleTemporaries(path);
    return self;
}

TableDatabase::~TableDatabase() {
    sqlite3_finalize(select_);
    sqlite3_finalize(insert_);
    sqlite3_finalize(replace_);
    sqlite3_finalize(dataVersionQuery_);
    if (db_ != nullptr) sqlite3_close_v2(db_);  // rolls back an open transaction
}

bool TableDatabase::Prepare() {
    std::string placeholders = "?1";
    for (std::size_t i = 0; i < fields_.size(); ++i) placeholders += ", ?" + std::to_string(i + 2);
    auto prepare = [&](const std::string& sql, sqlite3_stmt** stmt) {
        return sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) ==
               SQLITE_OK;
    };
    // Columns by position: the record number, then the fields in order.
    if (!prepare("SELECT * FROM records WHERE id BETWEEN ?1 AND ?2", &select_) ||
        !prepare("INSERT INTO records VALUES(" + placeholders + ")", &insert_) ||
        !prepare("REPLACE INTO records VALUES(" + placeholders + ")", &replace_) ||
        (!sealed_ && !prepare("PRAGMA data_version", &dataVersionQuery_))) {
        return false;
    }
    for (const auto& field : fields_) blank_.push_back(Blank(field));
    return true;
}

int TableDatabase::FieldNumber(const std::string& name) const {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].FieldName == name) return static_cast<int>(i) + 1;
    }
    return 0;
}

void TableDatabase::RefreshFromFile() {
    // Starting the transaction takes the file's shared lock, which keeps the file as it is until
    // the commit; the data version tells whether another connection changed it before.
    const bool checked = BeginIfNeeded() && sqlite3_step(dataVersionQuery_) == SQLITE_ROW;
    const sqlite3_int64 version = checked ? sqlite3_column_int64(dataVersionQuery_, 0) : 0;
    sqlite3_reset(dataVersionQuery_);
    if (!checked) {
        Forget();  // unchecked, the memory cannot be trusted; the next operation checks again
        return;
    }
    current_ = true;
    if (version != dataVersion_) {
        Forget();
        Recount();
        dataVersion_ = version;
    }
}

// A record waiting to be written goes to the database first.
void TableDatabase::Forget() {
    Flush();  // a failure is remembered, and the next commit rolls back
    records_.clear();
}

void TableDatabase::Recount() {
    Statement count(db_, "SELECT count(*) FROM records");
    recordCount_ = count.Step() ? sqlite3_column_int(count.stmt, 0) : 0;
    position_ = std::min(position_, recordCount_ + 1);
}

TableDatabase::Record* TableDatabase::Values(int record) {
    return pendingInsert_ && record == dirtyRecord_ ? &appended_ : Load(record);
}

TableDatabase::Record* TableDatabase::Load(int record) {
    const auto index = static_cast<std::size_t>(record - 1);
    if (index < records_.size() && !records_[index].empty()) return &records_[index];
    if (fields_.empty()) return &blank_;  // nothing to read
    const int last = std::min(recordCount_, record + kReadAhead - 1);
    if (records_.size() < static_cast<std::size_t>(last)) records_.resize(last);
    sqlite3_reset(select_);
    sqlite3_bind_int(select_, 1, record);
    sqlite3_bind_int(select_, 2, last);
    while (sqlite3_step(select_) == SQLITE_ROW) {
        const sqlite3_int64 id = sqlite3_column_int64(select_, 0);
        if (id < record || id > last) continue;
        Record& values = records_[static_cast<std::size_t>(id - 1)];
        if (!values.empty()) continue;  // in memory already, perhaps written since
        values.reserve(fields_.size());
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            values.push_back(ColumnValue(select_, static_cast<int>(i) + 1, fields_[i]));
        }
    }
    sqlite3_reset(select_);
    // A record the statement did not deliver stays unread and is asked for again.
    return records_[index].empty() ? nullptr : &records_[index];
}

bool TableDatabase::BeginIfNeeded() {
    if (inTransaction_) return true;
    if (!Exec(db_, "BEGIN")) return false;
    inTransaction_ = true;
    return true;
}

bool TableDatabase::Flush() {
    if (dirtyRecord_ == 0) return true;
    const int record = dirtyRecord_;
    const bool insert = pendingInsert_;
    dirtyRecord_ = 0;
    pendingInsert_ = false;
    if (!BeginIfNeeded()) {
        failed_ = true;
        return false;
    }
    sqlite3_stmt* stmt = insert ? insert_ : replace_;
    const Record& values = insert ? appended_ : records_[static_cast<std::size_t>(record - 1)];
    sqlite3_reset(stmt);
    sqlite3_bind_int(stmt, 1, record);
    for (std::size_t i = 0; i < values.size(); ++i) {
        BindValue(stmt, static_cast<int>(i) + 2, values[i]);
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
    dirtyRecord_ = 0;
    pendingInsert_ = false;
    Forget();
    Recount();
    if (!sealed_) current_ = false;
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
    // Once the lock is given up, another connection may change a plain file.
    if (!sealed_) current_ = false;
    if (sealed_ && unsaved_) {
        if (!Persist()) return false;  // the copy in memory keeps the changes for the next commit
    }
    unsaved_ = false;
    return true;
}

bool TableDatabase::DeleteAllRecords() {
    Refresh();
    if (readOnly_) return false;
    dirtyRecord_ = 0;
    pendingInsert_ = false;
    Forget();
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
    Refresh();
    if (readOnly_ || recordCount_ == INT_MAX) return false;
    if (!Flush()) return false;
    ++recordCount_;
    // Assigned field by field, so the buffers of the last appended record are used again.
    appended_.resize(blank_.size());
    std::copy(blank_.begin(), blank_.end(), appended_.begin());
    position_ = dirtyRecord_ = recordCount_;
    pendingInsert_ = true;
    return true;
}

// The field when the current record is not in memory yet, is the appended one or is none.
const Value& TableDatabase::ReadUnheld(int number) {
    const Record* record =
        position_ >= 1 && position_ <= recordCount_ ? Values(position_) : nullptr;
    return (record == nullptr ? blank_ : *record)[static_cast<std::size_t>(number - 1)];
}

bool TableDatabase::Write(int number, const Value& value) {
    if (readOnly_ || !HasCurrentRecord() || number < 1 || number > FieldCount()) return false;
    // A record that cannot be read is not written: its other fields would be lost.
    Record* record = Values(position_);
    if (record == nullptr) return false;
    if (dirtyRecord_ != position_) {
        Flush();  // a failure is remembered, and the next commit rolls back
        dirtyRecord_ = position_;
    }
    (*record)[static_cast<std::size_t>(number - 1)] = Convert(fields_[number - 1], value);
    return true;
}

}  // namespace tabledb
