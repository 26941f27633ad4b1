#include "engine/store/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/store/SqliteMemory.h"

namespace engine {
namespace {

// Bumped whenever the table changes shape; a file with another version is not read.
constexpr int kSchemaVersion = 1;
// Compared word for word with the schema SQLite keeps, so any other table layout is refused.
constexpr std::string_view kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
    "WITHOUT ROWID";
// A commit that finds the file locked by another process gives up after this long and
// retries next frame instead of stalling the game.
constexpr int kBusyTimeoutMs = 20;

constexpr std::string_view kSidecars[] = {"-wal", "-shm", "-journal"};

// How an attempt to open the file ended.
enum class Verdict {
    Ready,       // the store is open and loaded
    Unreadable,  // the file's content is not a store of ours: move it aside
    Failed,      // the file could not be used for another reason (permissions, locks, I/O)
};

struct Outcome {
    Verdict verdict;
    std::string reason;
};

// Content problems, as opposed to problems of the surroundings (a folder that is not
// writable, a lock held by another process).
bool IsContentError(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ||
           primary == SQLITE_SCHEMA;
}

Outcome SqlFailure(sqlite3* db, int rc) {
    return {IsContentError(rc) ? Verdict::Unreadable : Verdict::Failed, sqlite3_errmsg(db)};
}

// A prepared statement finalized when it goes out of scope.
class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql) {
        rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() {
        if (rc != SQLITE_OK) return rc;
        return sqlite3_step(stmt);
    }
    sqlite3_stmt* Get() const { return stmt; }
    int PrepareResult() const { return rc; }

  private:
    sqlite3_stmt* stmt = nullptr;
    int rc = SQLITE_OK;
};

std::string_view ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (text == nullptr) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))};
}

std::string_view StorageClassName(int storageClass) {
    switch (storageClass) {
        case SQLITE_INTEGER:
            return "integer";
        case SQLITE_FLOAT:
            return "real";
        case SQLITE_TEXT:
            return "text";
        case SQLITE_BLOB:
            return "blob";
        default:
            return "null";
    }
}

// Runs a statement that returns one row and one column, such as a pragma.
Outcome QueryText(sqlite3* db, std::string_view sql, std::string& out) {
    Statement stmt(db, sql);
    const int rc = stmt.Step();
    if (rc == SQLITE_ROW) {
        out = ColumnText(stmt.Get(), 0);
        return {Verdict::Ready, {}};
    }
    if (rc == SQLITE_DONE) return {Verdict::Failed, fmt::format("'{}' returned nothing", sql)};
    return SqlFailure(db, rc);
}

Outcome Execute(sqlite3* db, std::string_view sql) {
    Statement stmt(db, sql);
    int rc = stmt.Step();
    while (rc == SQLITE_ROW) rc = sqlite3_step(stmt.Get());
    if (rc == SQLITE_DONE) return {Verdict::Ready, {}};
    return SqlFailure(db, rc);
}

std::string UtcStamp(std::chrono::system_clock::time_point now) {
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return std::string(text, n);
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path out = file;
    out += suffix;
    return out;
}

bool AnyExists(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return true;
    for (std::string_view suffix : kSidecars)
        if (std::filesystem::exists(std::filesystem::symlink_status(WithSuffix(file, suffix), ec)))
            return true;
    return false;
}

// Renames the file and the journal files beside it to `<name>.corrupt-<UTC time>`, with a
// counter if that name is taken. Nothing is deleted or overwritten.
bool MoveAside(const std::filesystem::path& file, std::chrono::system_clock::time_point now,
               std::filesystem::path& moved, std::string& error) {
    const std::filesystem::path base = WithSuffix(file, fmt::format(".corrupt-{}", UtcStamp(now)));
    moved = base;
    for (int n = 2; AnyExists(moved); ++n) moved = WithSuffix(base, fmt::format(".{}", n));

    std::error_code ec;
    std::filesystem::rename(file, moved, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // A journal left beside a new file would be replayed into it, so they go too.
    for (std::string_view suffix : kSidecars) {
        const std::filesystem::path sidecar = WithSuffix(file, suffix);
        if (!std::filesystem::exists(std::filesystem::symlink_status(sidecar, ec))) continue;
        std::filesystem::rename(sidecar, WithSuffix(moved, suffix), ec);
        if (ec) {
            error = fmt::format("'{}': {}", sidecar.string(), ec.message());
            return false;
        }
    }
    return true;
}

// What lies at the save's path, looked at without ever waiting: a FIFO opened for reading
// would block until a writer came, so the path is opened non-blocking and judged through that
// handle (the same object that is then read, not a name that could change in between).
enum class PathKind {
    Missing,     // nothing there: a new store is made
    NotRegular,  // a folder, a FIFO, a device, a socket: never opened nor moved
    Foreign,     // a file of one byte or more that does not start as an SQLite file does
    Store,       // empty, or an SQLite file
    Unknown,     // could not be opened for reading (permissions): SQLite says why
};

PathKind InspectPath(const std::filesystem::path& file, std::string* what = nullptr) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return PathKind::Missing;
        // A folder cannot be opened for writing; look at it without opening.
        struct stat st {};
        if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            if (what) *what = S_ISDIR(st.st_mode) ? "a folder" : "not a regular file";
            return PathKind::NotRegular;
        }
        return PathKind::Unknown;
    }
    struct stat st {};
    PathKind kind = PathKind::Store;
    if (::fstat(fd, &st) != 0) {
        kind = PathKind::Unknown;
    } else if (!S_ISREG(st.st_mode)) {
        if (what)
            *what = S_ISDIR(st.st_mode)    ? "a folder"
                    : S_ISFIFO(st.st_mode) ? "a FIFO"
                    : S_ISSOCK(st.st_mode) ? "a socket"
                                           : "a device";
        kind = PathKind::NotRegular;
    } else {
        // SQLite takes a file too short for its header for a new database and would write
        // over it; a file of one byte or more that is not an SQLite file is never a save to
        // replace.
        constexpr std::string_view kHeader("SQLite format 3\0", 16);
        char head[16];
        ssize_t n = 0;
        while (n < static_cast<ssize_t>(sizeof head)) {
            const ssize_t got = ::read(fd, head + n, sizeof head - static_cast<size_t>(n));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            n += got;
        }
        if (n > 0 && (n < static_cast<ssize_t>(sizeof head) ||
                      std::string_view(head, static_cast<size_t>(n)) != kHeader))
            kind = PathKind::Foreign;
    }
    ::close(fd);
    return kind;
}

bool SameValue(const std::variant<int, float, std::string>& held, float value) {
    const float* f = std::get_if<float>(&held);
    // Bit for bit, so 0.0 and -0.0 are different values.
    return f != nullptr && std::memcmp(f, &value, sizeof value) == 0;
}

}  // namespace

// SQLite's memory, set up once before its first connection: a pool of its own (see
// SqliteMemory.h), and each connection's page cache taken in one block as it opens, room for a
// save many times the game's. Without them SQLite takes a cursor from the heap for every
// statement it runs, and grows its cache a page at a time: one frame of twelve allocated.
namespace {
void ConfigureSqliteMemory() {
    static const bool configured = [] {
        UseSqliteMemoryPool();
        int header = 0;
        if (sqlite3_config(SQLITE_CONFIG_PCACHE_HDRSZ, &header) != SQLITE_OK) return false;
        constexpr int kPageSize = 4096;  // SQLite's default page size, which the store keeps
        constexpr int kPages = 256;      // 1 MB: a save of thousands of keys
        return sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, kPageSize + header, kPages) ==
               SQLITE_OK;
    }();
    (void)configured;
}
}  // namespace

// Opens the SQLite file behind a store, checks every part of it and loads its rows.
class StoreOpener {
  public:
    // What a file held: its readable values, the keys of the rows that could not be read, and
    // how many rows there were in all.
    struct Loaded {
        PreferenceStore::ValueMap values;
        std::set<std::string, std::less<>> unreadable;
        std::size_t rows = 0;
    };
    static void Adopt(PreferenceStore& store, Loaded&& loaded) {
        store.values = std::move(loaded.values);
        store.unreadable = std::move(loaded.unreadable);
        store.startedEmpty = loaded.rows == 0;
    }

    static Outcome TryOpen(PreferenceStore& store) {
        ConfigureSqliteMemory();
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(
            store.file.c_str(), &db,
            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            Outcome out{Verdict::Failed, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
            sqlite3_close(db);
            return out;
        }
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &PreferenceStore::OnTrace, &store);
        // Until the file is known good, closing must not fold a journal into it: a file moved
        // aside keeps the bytes it had.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);

        Loaded loaded;
        Outcome out = Check(db, loaded);
        if (out.verdict == Verdict::Ready) {
            // Values read in full from a file that then cannot be written are still the
            // player's: they stay in memory.
            Adopt(store, std::move(loaded));
            out = PrepareForWriting(db);
        }
        if (out.verdict != Verdict::Ready) {
            sqlite3_close(db);
            return out;
        }
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        store.db = db;
        if (!store.PrepareStatements()) {
            out = {Verdict::Failed, sqlite3_errmsg(db)};
            store.CloseDatabase();
        }
        return out;
    }

    // Reads the values of a file that cannot be opened for writing (a read-only folder or
    // medium), without ever writing to it: first as an ordinary read-only connection, which
    // also reads a journal left beside the file, then as an immutable file, which needs no
    // journal files at all. True when the values were read; the store keeps them in memory.
    static bool TryReadOnly(PreferenceStore& store, std::string& reason) {
        const std::string uri = "file:" + UriPath(store.file);
        const std::string forms[] = {uri, uri + "?immutable=1"};
        for (const std::string& form : forms) {
            sqlite3* db = nullptr;
            int rc = sqlite3_open_v2(form.c_str(), &db,
                                     SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                     nullptr);
            Loaded loaded;
            Outcome out{Verdict::Failed, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
            if (rc == SQLITE_OK) out = Check(db, loaded);
            sqlite3_close(db);
            if (out.verdict == Verdict::Ready) {
                Adopt(store, std::move(loaded));
                return true;
            }
            reason = out.reason;
        }
        return false;
    }

  private:
    // The path as the path part of an SQLite file: URI, with the characters that would end it
    // or start an escape written as %XX.
    static std::string UriPath(const std::filesystem::path& file) {
        std::string out;
        for (char c : std::filesystem::absolute(file).string()) {
            if (c == '%' || c == '?' || c == '#')
                out += fmt::format("%{:02X}", static_cast<unsigned char>(c));
            else
                out += c;
        }
        return out;
    }

    // Reads the file without writing to it. A file with no schema at all is new; a file that
    // has a prefs table is read from it, whatever else it holds and whatever its user_version.
    static Outcome Check(sqlite3* db, Loaded& loaded) {
        std::string text;
        Outcome out = QueryText(db, "PRAGMA quick_check", text);
        if (out.verdict != Verdict::Ready) return out;
        if (text != "ok") return {Verdict::Unreadable, "integrity check: " + text};

        out = QueryText(db, "SELECT count(*) FROM sqlite_schema", text);
        if (out.verdict != Verdict::Ready) return out;
        if (text == "0") return {Verdict::Ready, {}};
        out = QueryText(
            db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", text);
        if (out.verdict != Verdict::Ready) return out;
        if (text == "0") return {Verdict::Unreadable, "table 'prefs' is missing"};
        return LoadRows(db, loaded);
    }

    // Reads every row. A row that cannot be a value of ours (a key that is not text, an
    // unknown type, a value of another storage class or out of its type's range) is kept as an
    // unreadable key, with a warning naming it: that key reads as its default and the rest of
    // the save loads.
    static Outcome LoadRows(sqlite3* db, Loaded& loaded) {
        Statement rows(db, "SELECT key, type, value FROM prefs");
        if (rows.PrepareResult() != SQLITE_OK)
            return {Verdict::Unreadable,
                    fmt::format("table 'prefs' cannot be read: {}", sqlite3_errmsg(db))};
        int rc = rows.Step();
        for (; rc == SQLITE_ROW; rc = sqlite3_step(rows.Get())) {
            ++loaded.rows;
            std::string key;
            std::optional<PreferenceStore::Value> value = ReadRow(rows.Get(), key);
            if (value) {
                loaded.unreadable.erase(key);
                loaded.values.insert_or_assign(std::move(key), std::move(*value));
            } else if (loaded.values.find(key) == loaded.values.end()) {
                loaded.unreadable.insert(std::move(key));
            }
        }
        if (rc != SQLITE_DONE) return SqlFailure(db, rc);
        return {Verdict::Ready, {}};
    }

    static std::optional<PreferenceStore::Value> ReadRow(sqlite3_stmt* row, std::string& key) {
        auto skip = [&](std::string_view reason) -> std::optional<PreferenceStore::Value> {
            Log::Warning("Preference '{}' unreadable: {}; it reads as its default", key, reason);
            return std::nullopt;
        };
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
            key = ColumnText(row, 0);
            return skip(fmt::format("the key is stored as {}",
                                    StorageClassName(sqlite3_column_type(row, 0))));
        }
        key = ColumnText(row, 0);
        const int typeClass = sqlite3_column_type(row, 1);
        const sqlite3_int64 type = sqlite3_column_int64(row, 1);
        const int valueClass = sqlite3_column_type(row, 2);
        auto wrong = [&](std::string_view expected) {
            return skip(fmt::format("it holds {} where {} is expected",
                                    StorageClassName(valueClass), expected));
        };
        if (typeClass != SQLITE_INTEGER || type < 0 || type > 2)
            return skip(fmt::format("unknown type '{}'", ColumnText(row, 1)));
        switch (static_cast<ValueType>(type)) {
            case ValueType::Int: {
                if (valueClass != SQLITE_INTEGER) return wrong("integer");
                const sqlite3_int64 v = sqlite3_column_int64(row, 2);
                if (v < INT32_MIN || v > INT32_MAX)
                    return skip(fmt::format("it holds {}, too big for an int", v));
                return PreferenceStore::Value(std::in_place_type<int>, static_cast<int>(v));
            }
            case ValueType::Float: {
                if (valueClass != SQLITE_FLOAT) return wrong("real");
                const double v = sqlite3_column_double(row, 2);
                if (std::isfinite(v) &&
                    (std::fabs(v) > FLT_MAX || static_cast<double>(static_cast<float>(v)) != v))
                    return skip(fmt::format("it holds {}, not a 32-bit float", v));
                return PreferenceStore::Value(std::in_place_type<float>, static_cast<float>(v));
            }
            case ValueType::String: {
                if (valueClass != SQLITE_TEXT) return wrong("text");
                return PreferenceStore::Value(std::in_place_type<std::string>,
                                              std::string(ColumnText(row, 2)));
            }
        }
        return skip("unknown type");
    }

    // Turns on the write-ahead log and creates the table in a new file.
    static Outcome PrepareForWriting(sqlite3* db) {
        if (sqlite3_db_readonly(db, "main") == 1) return {Verdict::Failed, "the file is read-only"};
        std::string mode;
        Outcome out = QueryText(db, "PRAGMA journal_mode=WAL", mode);
        if (out.verdict != Verdict::Ready) return out;
        if (mode != "wal")
            return {Verdict::Failed, fmt::format("journal mode '{}' instead of 'wal'", mode)};
        out = Execute(db, "PRAGMA synchronous=NORMAL");
        if (out.verdict != Verdict::Ready) return out;

        std::string tables;
        out = QueryText(
            db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'",
            tables);
        if (out.verdict != Verdict::Ready || tables != "0") return out;
        std::string version;
        out = QueryText(db, "PRAGMA user_version", version);
        if (out.verdict != Verdict::Ready) return out;
        // A version some other program set is left as it is.
        const std::string create =
            fmt::format("BEGIN IMMEDIATE; {}; {} COMMIT", kCreateTable,
                        version == "0" ? fmt::format("PRAGMA user_version={};", kSchemaVersion)
                                       : std::string());
        char* error = nullptr;
        if (sqlite3_exec(db, create.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            out = {Verdict::Failed, error != nullptr ? error : "cannot create the table"};
            sqlite3_free(error);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        return out;
    }
};

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file) {
    return Open(file, std::chrono::system_clock::now());
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file,
                                                       std::chrono::system_clock::time_point now) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    store->file = file;
    auto inMemory = [&](std::string_view reason) {
        Log::Error(
            "Cannot open preferences file '{}' ({}); keeping preferences in memory only for "
            "this session",
            file.string(), reason);
        return std::move(store);
    };

    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec)
            return inMemory(
                fmt::format("folder '{}': {}", file.parent_path().string(), ec.message()));
    }

    std::string what;
    const PathKind kind = InspectPath(file, &what);
    // Whatever else is there is not a save: it is neither read (a FIFO would never answer)
    // nor moved.
    if (kind == PathKind::NotRegular) return inMemory(fmt::format("it is {}", what));
    Outcome out = kind == PathKind::Foreign ? Outcome{Verdict::Unreadable, "file is not a database"}
                                            : StoreOpener::TryOpen(*store);
    if (out.verdict == Verdict::Unreadable) {
        std::filesystem::path moved;
        std::string error;
        if (!MoveAside(file, now, moved, error))
            return inMemory(fmt::format("not a readable store: {}; could not move it aside: {}",
                                        out.reason, error));
        Log::Error(
            "Preferences file '{}' is not a readable store ({}); moved it to '{}' and started a "
            "new empty store",
            file.string(), out.reason, moved.string());
        store->movedAside = moved;
        store->values.clear();
        store->unreadable.clear();
        store->startedEmpty = true;
        out = StoreOpener::TryOpen(*store);
    }
    if (out.verdict != Verdict::Ready) {
        // The file may still hold a club the player wants to see: it is read, played in
        // memory and left exactly as it is.
        std::string readOnlyReason;
        std::error_code ec;
        if (store->startedEmpty && std::filesystem::is_regular_file(file, ec) &&
            StoreOpener::TryReadOnly(*store, readOnlyReason)) {
            Log::Error(
                "Cannot write preferences file '{}' ({}); read {} saved values from it and "
                "keeping changes in memory only for this session",
                file.string(), out.reason, store->values.size());
            return store;
        }
        if (!store->startedEmpty) {
            Log::Error(
                "Cannot write preferences file '{}' ({}); keeping its {} saved values and all "
                "changes in memory only for this session",
                file.string(), out.reason, store->values.size());
            return store;
        }
        return inMemory(out.reason);
    }
    return store;
}

std::string PreferenceStore::UnusablePathReason(const std::filesystem::path& file) {
    std::string what;
    if (InspectPath(file, &what) != PathKind::NotRegular) return {};
    return fmt::format("{} is {}, not a save file", file.string(), what);
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore());
}

PreferenceStore::~PreferenceStore() {
    if (db != nullptr && !pending.empty()) WritePending();
    CloseDatabase();
}

int PreferenceStore::OnTrace(unsigned /*kind*/, void* self, void* /*p*/, void* /*x*/) {
    ++static_cast<PreferenceStore*>(self)->statementsStarted;
    return 0;
}

bool PreferenceStore::PrepareStatements() {
    auto prepare = [&](std::string_view sql, sqlite3_stmt*& stmt) {
        return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                  SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) == SQLITE_OK;
    };
    return prepare(
               "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
               "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
               upsert) &&
           prepare("DELETE FROM prefs WHERE key = ?1", erase) && prepare("BEGIN", begin) &&
           prepare("COMMIT", commit) && prepare("ROLLBACK", rollback);
}

void PreferenceStore::CloseDatabase() {
    for (sqlite3_stmt** stmt : {&upsert, &erase, &begin, &commit, &rollback}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    sqlite3_close(db);
    db = nullptr;
}

std::int64_t PreferenceStore::WrittenRowCount() const {
    return db != nullptr ? sqlite3_total_changes64(db) : 0;
}

int PreferenceStore::GetInt(std::string_view key, int def) const {
    const auto it = values.find(key);
    if (it == values.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v != nullptr ? *v : def;
}

float PreferenceStore::GetFloat(std::string_view key, float def) const {
    const auto it = values.find(key);
    if (it == values.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    return v != nullptr ? *v : def;
}

bool PreferenceStore::FirstWarning(std::string_view key) const {
    if (warnedKeys.find(key) != warnedKeys.end()) return false;
    warnedKeys.emplace(key);
    return true;
}

int PreferenceStore::GetInt(std::string_view key, int def, int lo, int hi) const {
    if (!HasKey(key)) return def;
    const int saved = GetInt(key, def);
    const int clamped = std::clamp(saved, lo, hi);
    if (clamped != saved && FirstWarning(key))
        Log::Warning("Preference '{}' holds {}, outside {}..{}; it reads as {}", key, saved, lo, hi,
                     clamped);
    return clamped;
}

float PreferenceStore::GetFloat(std::string_view key, float def, float lo, float hi) const {
    if (!HasKey(key)) return def;
    const float saved = GetFloat(key, def);
    if (std::isnan(saved)) {
        if (FirstWarning(key)) Log::Warning("Preference '{}' holds NaN; it reads as {}", key, def);
        return def;
    }
    const float clamped = std::clamp(saved, lo, hi);
    if (clamped != saved && FirstWarning(key))
        Log::Warning("Preference '{}' holds {}, outside {}..{}; it reads as {}", key, saved, lo, hi,
                     clamped);
    // -0 is within any range that holds 0 but shows as "-0": it reads as 0.
    return clamped == 0 ? 0.0f : clamped;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view def) const {
    const auto it = values.find(key);
    if (it != values.end())
        if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(def);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values.find(key) != values.end() || (!unreadable.empty() && IsUnreadable(key));
}

bool PreferenceStore::IsUnreadable(std::string_view key) const {
    return unreadable.find(key) != unreadable.end();
}

void PreferenceStore::MarkChanged(std::string_view key) {
    ++revision;
    // A word and a decimal index: the family's counter moves too.
    size_t word = key.size();
    while (word > 0 && key[word - 1] >= '0' && key[word - 1] <= '9') --word;
    if (word > 0 && word < key.size()) ++indexedRevisions[FamilySlot(key.substr(0, word))];
    AddPending(key);
}

void PreferenceStore::AddPending(std::string_view key) {
    if (waitDepth == 0) urgentPending = true;
    if (pending.find(key) != pending.end()) return;
    if (spareNodes.empty()) {
        pending.emplace(key);
        return;
    }
    // A node of an earlier commit, with its key's room: most frames change the same keys.
    auto node = std::move(spareNodes.back());
    spareNodes.pop_back();
    node.value().assign(key);
    pending.insert(std::move(node));
}

void PreferenceStore::ClearPending() {
    while (!pending.empty()) spareNodes.push_back(pending.extract(pending.begin()));
    urgentPending = false;
    waitingSince = -1;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    ForgetUnreadable(key);
    const auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), value);
    } else {
        const int* held = std::get_if<int>(&it->second);
        if (held != nullptr && *held == value) return;
        it->second = value;
    }
    MarkChanged(key);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    FAIL_IF(std::isnan(value), Warning, "Preference '{}' not set: NaN cannot be stored", key);
    ForgetUnreadable(key);
    const auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), value);
    } else {
        if (SameValue(it->second, value)) return;
        it->second = value;
    }
    MarkChanged(key);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    ForgetUnreadable(key);
    const auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), std::string(value));
    } else {
        std::string* held = std::get_if<std::string>(&it->second);
        if (held != nullptr) {
            if (*held == value) return;
            held->assign(value);
        } else {
            it->second = std::string(value);
        }
    }
    MarkChanged(key);
}

void PreferenceStore::ReserveString(std::string_view key, size_t capacity) {
    const auto it = values.find(key);
    if (it == values.end()) return;
    if (std::string* held = std::get_if<std::string>(&it->second)) held->reserve(capacity);
}

void PreferenceStore::ForgetUnreadable(std::string_view key) {
    if (unreadable.empty()) return;
    const auto it = unreadable.find(key);
    if (it != unreadable.end()) unreadable.erase(it);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (!unreadable.empty() && IsUnreadable(key)) {
        // The unreadable row goes from the file too.
        ForgetUnreadable(key);
        MarkChanged(key);
        return;
    }
    const auto it = values.find(key);
    if (it == values.end()) return;
    values.erase(it);
    MarkChanged(key);
}

void PreferenceStore::DeleteAll() {
    if (!values.empty() || !unreadable.empty()) {
        ++revision;
        for (std::uint64_t& family : indexedRevisions) ++family;
    }
    while (!unreadable.empty()) AddPending(unreadable.extract(unreadable.begin()).value());
    while (!values.empty()) {
        auto node = values.extract(values.begin());
        AddPending(node.key());
    }
}

std::vector<PreferenceStore::Entry> PreferenceStore::Entries() const {
    std::vector<Entry> out;
    out.reserve(values.size());
    for (const auto& [key, value] : values) {
        Entry entry{key, static_cast<ValueType>(value.index()), {}};
        if (const std::string* s = std::get_if<std::string>(&value)) {
            entry.value = *s;
        } else {
            char text[32];
            const auto result =
                std::holds_alternative<int>(value)
                    ? std::to_chars(text, text + sizeof text, std::get<int>(value))
                    : std::to_chars(text, text + sizeof text, std::get<float>(value));
            entry.value.assign(text, result.ptr);
        }
        out.push_back(std::move(entry));
    }
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return out;
}

bool PreferenceStore::WritePending() {
    std::string error;
    auto step = [&](sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE && error.empty()) error = sqlite3_errmsg(db);
        sqlite3_reset(stmt);
        return rc == SQLITE_DONE;
    };
    auto write = [&](const std::string& key) {
        const auto it = values.find(key);
        sqlite3_stmt* stmt = it == values.end() ? erase : upsert;
        sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (it != values.end()) {
            const Value& value = it->second;
            sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()));
            if (const int* i = std::get_if<int>(&value)) {
                sqlite3_bind_int(stmt, 3, *i);
            } else if (const float* f = std::get_if<float>(&value)) {
                sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
            } else {
                const std::string& s = std::get<std::string>(value);
                sqlite3_bind_text64(stmt, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        const bool ok = step(stmt);
        sqlite3_clear_bindings(stmt);
        return ok;
    };

    bool ok = step(begin);
    for (auto it = pending.begin(); ok && it != pending.end(); ++it) ok = write(*it);
    if (ok) ok = step(commit);
    if (!ok) {
        if (sqlite3_get_autocommit(db) == 0) step(rollback);
        if (!failing)
            Log::Error("Cannot write preferences to '{}' ({}); keeping {} changes to retry",
                       file.string(), error, pending.size());
        failing = true;
        return false;
    }
    if (failing) Log::Info("Preferences written to '{}' again", file.string());
    failing = false;
    ClearPending();
    if (onCommitted) onCommitted();
    return true;
}

void PreferenceStore::CommitFrame() {
    if (pending.empty()) return;
    if (db == nullptr) {
        ClearPending();
        return;
    }
    WritePending();
}

void PreferenceStore::CommitWhenDue(double seconds) {
    if (pending.empty()) return;
    if (!urgentPending) {
        if (waitingSince < 0) waitingSince = seconds;
        if (seconds - waitingSince < kMostWait) return;
    }
    CommitFrame();
}

void PreferenceStore::Save() {
    CommitFrame();
    if (db == nullptr) return;
    const int rc =
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK)
        Log::Warning("Cannot checkpoint preferences file '{}' ({})", file.string(),
                     sqlite3_errmsg(db));
}

}  // namespace engine
