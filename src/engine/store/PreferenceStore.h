#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class ValueType { Int, Float, String };

// The device's persistent key-value store of the game's saved state.
//
// Every read and write goes to an in-memory map first, so Get/Set cost a map lookup. The keys
// changed since the last commit are remembered; CommitFrame() writes just those keys to an
// SQLite file in one transaction, and does nothing at all when nothing changed. The scene's
// frame end calls CommitWhenDue(), which lets the changes of taps wait up to a second. Save() commits and then checkpoints the write-ahead log so the
// data survives a power loss; the platform calls it on focus loss, pause and quit.
//
// A file that SQLite cannot use is moved aside (never deleted) and a new empty store is
// started; MovedAsidePath() names where it went. A file SQLite can read is read whatever else
// it holds (other tables, indexes, views, triggers, any user_version): its prefs table is what
// counts. A row that cannot be read is kept as an unreadable key: it reads as its default, yet
// HasKey() still answers true, so that nothing takes a damaged value for a value never written
// (a new game, a gift not yet paid). A file that can be read but not written (a read-only
// folder) is loaded and then left untouched, the store working in memory only, as it also does
// when no file can be used at all. A path that is not a regular file (a folder, a FIFO) is never
// opened nor moved. Errors are logged; nothing is thrown out of the store.
//
// Not thread-safe: the game runs on one thread and the store does no locking of its own.
class PreferenceStore {
  public:
    struct Entry {
        std::string key;
        ValueType type;
        // Int as decimal, Float as the shortest text that reads back to the same float, String
        // as it is.
        std::string value;
        bool operator==(const Entry&) const = default;
    };

    // Opens (or creates) the store kept in `file`; a missing folder is created. Never returns
    // null. `now` only names a file that has to be moved aside.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file,
                                                 std::chrono::system_clock::time_point now);
    // A store with no file: commits only clear the pending changes.
    static std::unique_ptr<PreferenceStore> InMemory();

    // Writes any pending change before closing.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Why a path cannot hold a store, or empty when it can: it names something other than a
    // regular file (a folder, a FIFO, a device). A missing path can. Never blocks: the path is
    // opened without waiting for a writer and looked at through that handle.
    static std::string UnusablePathReason(const std::filesystem::path& file);

    // A missing key, an unreadable one, or a key holding another type, reads as `def`.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;
    // The same, brought into [lo, hi]: a saved value outside the range (a damaged or edited
    // save) reads as the nearest bound, a NaN float as `def`, each with a warning naming the
    // key (once a run). A missing key reads as `def`, unchecked. The saved value itself is left as
    // it is until the game next writes the key.
    int GetInt(std::string_view key, int def, int lo, int hi) const;
    float GetFloat(std::string_view key, float def, float lo, float hi) const;

    // Setting a key to the value (and type) it already holds is not a change. A NaN float
    // cannot be kept exactly by the file, so it is refused with a warning and the key is left
    // as it was.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // Gives a string key's value room for `capacity` characters, so that writes up to that
    // length later allocate nothing (a value written several times a second). Not a change:
    // the value stays as it is; a missing key or one of another type is left alone.
    void ReserveString(std::string_view key, size_t capacity);

    // True for a key that holds a value, and for one whose saved row could not be read.
    bool HasKey(std::string_view key) const;
    // True for a key whose saved row could not be read (until it is set or deleted).
    bool IsUnreadable(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Every readable key with its type and value as text, sorted by key.
    std::vector<Entry> Entries() const;

    // Writes the keys changed since the last commit in one transaction. On failure the error
    // is logged and the changes stay pending for the next commit.
    void CommitFrame();
    // The end of a frame at `seconds` of the run: commits as CommitFrame does, unless every
    // pending change was made while a MayWait lived and the last such wait began less than
    // kMostWait seconds ago. A change made outside one (a purchase, a claim) commits in its
    // own frame, together with whatever waited.
    void CommitWhenDue(double seconds);
    static constexpr double kMostWait = 1.0;

    // While one lives, the store's changes may wait for the next commit that is due: a kill
    // then loses at most a second of them, never part of a frame (a tap's pay and its counts
    // go together). For the steady stream of taps, which would otherwise write every frame.
    class MayWait {
      public:
        explicit MayWait(PreferenceStore* store) : store(store) {
            if (store) ++store->waitDepth;
        }
        ~MayWait() {
            if (store) --store->waitDepth;
        }
        MayWait(const MayWait&) = delete;
        MayWait& operator=(const MayWait&) = delete;

      private:
        PreferenceStore* store;
    };
    // Commits, then checkpoints the write-ahead log into the main file.
    void Save();

    // False when the store keeps its values in memory only (made by InMemory(), or because
    // no file could be opened for writing).
    bool IsPersistent() const { return db != nullptr; }
    // True when the store was given a file but what is set now will not reach it: the file
    // could not be opened for writing (its values, if it could be read, are kept in memory),
    // or the last commit failed. The game tells the player that progress is not being saved.
    bool CannotSave() const { return !file.empty() && (db == nullptr || failing); }
    // The file the store was opened on; empty for a store made by InMemory().
    const std::filesystem::path& FilePath() const { return file; }
    // Where the file SQLite could not use was moved when this store was opened; empty when
    // nothing was moved.
    const std::filesystem::path& MovedAsidePath() const { return movedAside; }
    // True when the store held no row at all when it was opened, readable or not: a new file,
    // one moved aside, or a store in memory. Only such a store is a new game; a damaged or
    // missing value in a store that held anything is that key's default alone.
    bool StartedEmpty() const { return startedEmpty; }
    // The store's rows were all replaced by another save's (an imported club, a journal played
    // back): it counts as opened on those, so StartedEmpty() answers whether they were none.
    void RowsReplaced(bool none) { startedEmpty = none; }
    // Counts every change of a value (a key set to a new value, a key deleted): whatever is
    // worked out from the store need only be worked out again when this has moved.
    std::uint64_t Revision() const { return revision; }
    // Counts every change of a key made of `word` and a decimal index ("Upgrade12", as
    // IndexedKey builds them), and every change of all keys at once: a sum over such keys need
    // only be worked out again when this has moved, however often other keys change. It may
    // also move for a change of another family of keys, never less often than its own.
    std::uint64_t IndexedRevision(std::string_view word) const {
        return indexedRevisions[FamilySlot(word)];
    }
    // Keys set or deleted since the last successful commit.
    std::size_t PendingChangeCount() const { return pending.size(); }
    // Statements SQLite has started on this store's connection, and rows it has written or
    // deleted. Both stay at 0 for a store in memory.
    std::int64_t ExecutedStatementCount() const { return statementsStarted; }
    std::int64_t WrittenRowCount() const;

    // Called after every commit that reached the file: at the end of a frame, and on Save()
    // in the middle of one. Every state the file can be left in passes here (the kill test
    // collects them).
    std::function<void()> onCommitted;

  private:
    using Value = std::variant<int, float, std::string>;  // indices match ValueType
    // Keys are looked up by their text, without making a string of it.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    // Hashed: the game reads and writes keys several times in a frame of taps.
    using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    PreferenceStore() = default;

    void MarkChanged(std::string_view key);
    void ForgetUnreadable(std::string_view key);
    // The counter a family of indexed keys shares with the few whose words hash alike.
    static constexpr std::size_t kFamilySlots = 32;
    static std::size_t FamilySlot(std::string_view word) {
        return std::hash<std::string_view>{}(word) % kFamilySlots;
    }
    // Adds a key to the pending ones, in a node kept from an earlier commit when there is one,
    // so that a frame that changes what earlier frames changed allocates nothing.
    void AddPending(std::string_view key);
    // Forgets the pending keys, keeping their nodes for the next changes.
    void ClearPending();
    template <typename T>
    void Set(std::string_view key, T&& value);
    bool WritePending();
    bool PrepareStatements();
    void CloseDatabase();

    friend class StoreOpener;
    static int OnTrace(unsigned kind, void* self, void* p, void* x);

    ValueMap values;
    // Keys whose saved rows could not be read; they read as missing but exist.
    std::set<std::string, std::less<>> unreadable;
    bool startedEmpty = true;
    std::filesystem::path movedAside;
    std::set<std::string, std::less<>> pending;  // set or deleted since the last commit
    std::vector<std::set<std::string, std::less<>>::node_type> spareNodes;
    // Keys a ranged read has warned about: a value read every second warns once a run.
    mutable std::set<std::string, std::less<>> warnedKeys;
    bool FirstWarning(std::string_view key) const;
    bool failing = false;  // the last commit failed; logged once per run of failures
    int waitDepth = 0;     // MayWait guards alive
    // Some pending change was made outside a MayWait: the next CommitWhenDue writes.
    bool urgentPending = false;
    // When the oldest change still waiting was made (CommitWhenDue's time); below 0 for none.
    double waitingSince = -1;
    std::uint64_t revision = 0;
    std::array<std::uint64_t, kFamilySlots> indexedRevisions{};

    std::filesystem::path file;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    std::int64_t statementsStarted = 0;
};

}  // namespace engine
