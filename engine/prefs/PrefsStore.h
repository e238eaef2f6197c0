#pragma once
// The game's preferences: a persistent key-value store of integers, floats and
// strings kept in one SQLite database file (WAL journal).
//
// Reads are served from an in-memory map loaded at open, so they cost a hash
// lookup and no SQL. Every Set/Delete that changes something updates the map
// and writes the row at once (autocommit, prepared statements, no sync), so a
// process that is killed right after a write loses nothing; setting the value a
// key already holds on disk does no disk work.
//
// What survives power loss:
// - Save() makes every write so far durable with one sync of the journal. A
//   new store (no file, or an empty one) is made without any sync, so its
//   first save also syncs the main file once, whose first page the journal
//   depends on. The folder that names a new file or journal is synced once
//   too (by SQLite, on the journal's first sync; by the store when it cannot
//   use the write-ahead journal). After a save the main file together with
//   its journal holds every value; the main file alone may still lag behind.
// - Checkpoint(), for the way out (pause, quit, close; the destructor runs it),
//   also copies the journal into the main file and syncs that, so the main
//   file alone holds every value (a copy of just that file is complete).
//   Right after a save (nothing written since) the journal on disk is whole,
//   so the checkpoint syncs the main file alone; otherwise the journal first.
// - Between them SQLite copies the journal into the main file on its own once
//   the journal has grown, syncing the journal before and the main file after.
// A Save (or Checkpoint) with nothing written since the last one that succeeded
// has nothing to sync and returns at once.
//
// At open, before anything is written, the file is judged: its header (the
// database signature, a page size, a length of whole pages), its schema (the
// one table with its column types) and SQLite's quick_check. A file that fails
// is reported and moved aside to "<name>.corrupt-<n>" next to it, byte for byte
// as found (never overwritten or deleted), and the store starts empty. Only a
// file that passed has its journal switched to WAL.
//
// Opening waits up to busyTimeoutMs for another process's lock. A write or save
// that fails (locked, disk full, I/O error) is a failure: reported whatever any
// log switch says, counted (failureCount, firstFailure), and the value stays in
// memory for the session, so the owner can tell the player and end non-zero.
//
// Listeners hear each key whose stored value changes (see Listen).
//
// Single-threaded: use it from its owner thread only (the main thread). Debug
// and sanitizer builds report a call from any other thread (MainThreadCheck.h).
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "engine/prefs/PrefsChange.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class PrefsStore {
 public:
  using Reporter = std::function<void(const std::string& message)>;
  using Listener = PrefsListener;

  // Opens or creates the store; the folder is created when missing. Throws
  // std::runtime_error naming the path when the folder or file cannot be used
  // (a directory in the file's place, no permission, read-only, locked).
  // An empty reporter writes one line per message to standard error. The store
  // belongs to `owner`, by default the thread that opens it.
  explicit PrefsStore(std::filesystem::path file, Reporter reporter = {},
                      std::thread::id owner = std::this_thread::get_id());

  // How long opening (and a write) waits for another connection's lock. After
  // a write has failed on a lock, later writes do not wait until one succeeds,
  // so a store held by someone else costs one wait, not one per write.
  static constexpr int k_BusyTimeoutMs = 2000;
  ~PrefsStore();  // Checkpoints, then closes.

  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // A key stored with another type (or a malformed row) reads as the default.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

  // The last write wins: setting a key with another type replaces its type.
  // A failed write is reported; the value stays in memory for this session.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Makes every write so far durable against power loss: one sync of the
  // journal file, which is what the store opens again after a crash. A save
  // that cannot sync is a failure (counted and reported) and the next one
  // syncs again.
  //   store.SetInt("Coins", 40); store.Save();   // survives a power cut from here
  void Save();
  // Saves and copies the journal into the main file, syncing both, so the main
  // file alone holds every value. Meant for the way out (pause, quit, close),
  // where a backup or a copy of the file may follow; two syncs, or one right
  // after a save.
  //   store.Checkpoint();   // prefs.sqlite alone is complete
  void Checkpoint();

  // Registers a listener for every key whose stored value changes: set to a
  // value it did not hold (another value or another type), deleted, or removed
  // by DeleteAll (one call per key present, in key order). Setting the value a
  // key already holds and deleting a missing key tell nobody. A listener runs
  // after the store has changed, in registration order, and may read or write
  // the store and add or remove listeners (itself included), but not destroy
  // the store; a write it makes is told to every listener before the rest of
  // the listeners hear the change that is being told.
  //   auto watching = store.Listen([](const PrefsChange& c) { Note(c.key, c.before, c.after); });
  [[nodiscard]] PrefsSubscription Listen(Listener listener);

  const std::filesystem::path& path() const { return m_Path; }
  // Writes, deletes and saves that failed since open, and the message of the
  // first (it names the path and SQLite's reason); empty while none has.
  int failureCount() const { return m_Failures; }
  const std::string& firstFailure() const { return m_FirstFailure; }
  // Where a corrupt file was moved at open, if it was.
  const std::optional<std::filesystem::path>& movedAsideTo() const { return m_MovedAsideTo; }

 private:
  using Value = PrefsValue;

  // Heterogeneous lookup, so reads with a string_view key do not allocate.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
  };
  using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  struct DbCloser {
    void operator()(sqlite3* db) const noexcept;
  };
  struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const noexcept;
  };
  using DbHandle = std::unique_ptr<sqlite3, DbCloser>;
  using StmtHandle = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

  enum class OpenOutcome { Opened, Unreadable };

  // Opens the connection, checks the file is (or may become) our store, loads
  // it and prepares the write statements. Throws when the environment is at
  // fault; returns Unreadable (with a reason) when the file itself is.
  OpenOutcome TryOpen(std::string& reason);
  int Prepare(const char* sql, StmtHandle& into);
  int PrepareWrites();
  // Fills m_Values from the table; returns SQLITE_DONE or the failing code.
  // `ordered` turns false when a text key is not above the one before it.
  int LoadRows(int& malformed, bool& ordered);
  void CloseDb() noexcept;
  std::filesystem::path MoveAside();
  const Value* Find(std::string_view key) const;
  // The key's value, created empty when missing (`inserted` says which).
  Value& Slot(std::string_view key, bool& inserted);
  // Stores a value of one type: the map, then the row, then the listeners.
  template <class T>
  void Put(std::string_view key, int type, const T& value);
  bool Listening() const { return m_Changed->Count() > 0; }
  void Tell(std::string_view key, const Value* before, const Value* after);
  void CheckThread(const char* call) const;
  void SaveNow();
  void CheckpointNow();
  // Syncs the journal SQLite has open for the main file (the main file itself
  // when no journal is open) through the file's own methods, so a test's
  // file system sees it; returns SQLite's result code.
  int SyncJournal();
  int SyncMainFile();
  // What a save syncs: the main file when its pages are not on disk yet, then
  // the journal (and the folder where SQLite does not).
  int SyncForSave();
  // A full checkpoint that syncs nothing, for a journal a save has synced.
  int CheckpointWithoutSyncs();
  int SetSynchronous(const char* level);
  bool HasNoPages() const;
  void FlushFolderOnce();
  // Runs a prepared write statement (already bound); reports a failure and returns false.
  bool RunWrite(sqlite3_stmt* stmt, std::string_view what, std::string_view key);
  void Upsert(std::string_view key, int type, const Value& value);
  void Report(const std::string& message) const;
  void Fail(const std::string& message);
  // The file's first bytes as a database header; the reason when they are not one.
  std::optional<std::string> CheckHeader() const;
  // The preferences table's columns against the ones the store creates.
  std::optional<std::string> CheckColumns();
  std::optional<std::string> QuickCheck();

  std::filesystem::path m_Path;
  Reporter m_Reporter;
  std::thread::id m_Owner;
  // Shared with the subscriptions, which may outlive the store.
  std::shared_ptr<PrefsChanged> m_Changed = std::make_shared<PrefsChanged>();
  std::optional<std::filesystem::path> m_MovedAsideTo;
  Map m_Values;
  // Set when this store creates the file or its journal file, so the first
  // save also flushes the folder entries that name them; cleared at once when
  // the write-ahead journal is in use, as SQLite flushes the folder then.
  bool m_FolderNeedsSync = false;
  // Set when the main file's pages were written without a sync (a new store)
  // or a checkpoint's copy may not have reached the disk: the next save or
  // checkpoint syncs the main file too.
  bool m_MainNeedsSync = false;
  // Set when a checkpoint copied a synced journal into the main file but the
  // main file's sync failed: the next write syncs it first, as that write may
  // begin the journal again over what the copy took.
  bool m_CopyUnsynced = false;
  bool m_InWal = false;  // the write-ahead journal is in use
  int m_Failures = 0;
  std::string m_FirstFailure;
  bool m_WaitForLocks = true;  // cleared after a write failed on a lock
  // Set by every write (even a failed one), cleared by a save that succeeded;
  // set at open, so the first save syncs whatever opening wrote.
  bool m_Unsaved = true;
  // The same, cleared only by a checkpoint that succeeded.
  bool m_Uncheckpointed = true;
  // Keys whose last row write failed: the value in memory is not on disk yet,
  // so setting the same value again writes the row.
  std::unordered_set<std::string, KeyHash, std::equal_to<>> m_Unwritten;

  // Statements are declared after the connection so they are finalized first.
  DbHandle m_Db;
  StmtHandle m_Upsert;
  StmtHandle m_Delete;
  StmtHandle m_DeleteAll;
};

}  // namespace Engine
