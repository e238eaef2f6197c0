#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <unordered_set>
#include <vector>

#include "engine/core/MainThreadCheck.h"

namespace Engine {
namespace {

// Type tags kept in the `type` column. Floats are stored as their 32-bit
// pattern in an INTEGER, because SQLite turns NaN into NULL and may not keep
// the sign of a negative zero in a REAL.
constexpr int k_TypeInt = 1;
constexpr int k_TypeFloat = 2;
constexpr int k_TypeString = 3;

constexpr const char* k_CreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* k_SelectAll = "SELECT key, type, value FROM prefs";
constexpr const char* k_UpsertSql =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* k_DeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* k_DeleteAllSql = "DELETE FROM prefs";

// The database header: the signature, then the page size at byte 16.
constexpr std::size_t k_HeaderSize = 100;
constexpr char k_Signature[] = "SQLite format 3";  // with its terminating zero: 16 bytes

// The preferences table's columns as the store creates them: name, declared
// type, part of the primary key. A table of that name with other columns or
// types (someone else's, or an edited copy) would convert every write into
// something the store never reads back.
struct Column {
  std::string_view name;
  std::string_view type;
  bool key;
};
constexpr std::array<Column, 3> k_Columns{{{"key", "TEXT", true}, {"type", "INTEGER", false}, {"value", "", false}}};

bool SameWordIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Files SQLite keeps next to the database; they travel with it when it is moved aside.
constexpr const char* k_Companions[] = {"-wal", "-shm", "-journal"};

// Appended into a reserved string rather than `"'" + path.string() + "'"`: at -O3
// GCC 12 reports a false -Wrestrict overlap inside std::string's prepend for that form.
std::string Quoted(const std::filesystem::path& path) {
  const std::string text = path.string();
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '\'';
  quoted += text;
  quoted += '\'';
  return quoted;
}

// Codes that mean "this file is not something we can read as our store", as
// opposed to the environment getting in the way (locks, permissions, I/O).
bool IsUnreadable(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

bool IsLocked(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string_view ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  const int bytes = sqlite3_column_bytes(stmt, column);
  return text == nullptr ? std::string_view{} : std::string_view(text, static_cast<std::size_t>(bytes));
}

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // SQLITE_STATIC: the statement is stepped and reset before the text goes away.
  sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void FlushFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Renames without ever replacing an existing file. A hard link fails when the
// target exists, which makes the check and the move one step; where links are
// not supported, fall back to check-then-rename (the store is single-process).
bool MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::create_hard_link(from, to, ec);
  if (!ec) {
    std::filesystem::remove(from, ec);
    if (ec) throw std::runtime_error("PrefsStore: moved " + Quoted(from) + " to " + Quoted(to) +
                                     " but could not remove the old name: " + ec.message());
    return true;
  }
  if (ec == std::errc::file_exists) return false;
  if (std::filesystem::exists(std::filesystem::symlink_status(to))) return false;
  std::filesystem::rename(from, to, ec);
  if (ec) throw std::runtime_error("PrefsStore: could not move " + Quoted(from) + " to " + Quoted(to) + ": " +
                                   ec.message());
  return true;
}

}  // namespace

void PrefsStore::DbCloser::operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
void PrefsStore::StmtFinalizer::operator()(sqlite3_stmt* stmt) const noexcept { sqlite3_finalize(stmt); }

PrefsStore::PrefsStore(std::filesystem::path file, Reporter reporter, std::thread::id owner)
    : m_Path(std::move(file)), m_Reporter(std::move(reporter)), m_Owner(owner) {
  if (m_Path.empty()) throw std::runtime_error("PrefsStore: the store path is empty");

  const std::filesystem::path folder = m_Path.parent_path();
  std::error_code ec;
  if (!folder.empty()) {
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec))
      throw std::runtime_error("PrefsStore: cannot use folder " + Quoted(folder) + " for " + Quoted(m_Path) +
                               (ec ? ": " + ec.message() : ": not a directory"));
  }

  const auto status = std::filesystem::status(m_Path, ec);
  if (std::filesystem::is_directory(status))
    throw std::runtime_error("PrefsStore: " + Quoted(m_Path) + " is a directory, not a store file");
  const bool existed = std::filesystem::exists(status);
  if (existed && !std::filesystem::is_regular_file(status))
    throw std::runtime_error("PrefsStore: " + Quoted(m_Path) + " is not a regular file");
  // A journal file left beside the store (by a process that was killed) is
  // named already; one this store creates is new to the folder. (With the
  // write-ahead journal in use SQLite syncs the folder itself; see TryOpen.)
  const bool journalExisted = std::filesystem::exists(std::filesystem::symlink_status(m_Path.string() + "-wal", ec));
  m_FolderNeedsSync = !existed || !journalExisted;

  std::string reason;
  if (TryOpen(reason) == OpenOutcome::Opened) return;

  CloseDb();
  m_MovedAsideTo = MoveAside();
  Report("PrefsStore: " + Quoted(m_Path) + " is not a readable preferences database (" + reason +
         "); moved it aside to " + Quoted(*m_MovedAsideTo) + " and started empty");
  m_FolderNeedsSync = true;
  if (TryOpen(reason) != OpenOutcome::Opened)
    throw std::runtime_error("PrefsStore: cannot create a fresh store at " + Quoted(m_Path) + ": " + reason);
}

PrefsStore::~PrefsStore() {
  try {
    CheckpointNow();
  } catch (...) {
    // A throwing reporter must not escape a destructor; the rows are written already.
  }
  CloseDb();
}

void PrefsStore::CloseDb() noexcept {
  m_Upsert.reset();
  m_Delete.reset();
  m_DeleteAll.reset();
  m_Db.reset();
}

PrefsStore::OpenOutcome PrefsStore::TryOpen(std::string& reason) {
  m_Values.clear();
  m_InWal = false;
  m_MainNeedsSync = false;
  m_CopyUnsynced = false;
  // Judged from its bytes before SQLite sees it: SQLite reads a short page as
  // zeros, so a file cut mid-page can otherwise pass for a store with a few
  // odd rows and be written over.
  if (auto bad = CheckHeader()) {
    reason = *bad;
    return OpenOutcome::Unreadable;
  }
  // Absent or empty: there is nothing on disk a crash could damage (see below).
  const bool pageless = HasNoPages();
  // An absolute name never starts with "file:", so SQLite (built to accept URI
  // names) always takes it as a plain file path.
  const std::filesystem::path absolute = std::filesystem::absolute(m_Path);
  sqlite3* raw = nullptr;
  const int openRc = sqlite3_open_v2(absolute.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  m_Db.reset(raw);
  if (openRc != SQLITE_OK) {
    const std::string message = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(openRc);
    CloseDb();
    throw std::runtime_error("PrefsStore: cannot open " + Quoted(m_Path) + ": " + message);
  }
  sqlite3_extended_result_codes(m_Db.get(), 1);
  // Another process holding the file (a second copy of the game, a backup
  // tool) is waited for a bounded time, then the open fails naming the lock.
  sqlite3_busy_timeout(m_Db.get(), k_BusyTimeoutMs);
  m_WaitForLocks = true;

  // Environment problems throw; a file we cannot read as a store returns Unreadable.
  auto fail = [&](int rc, std::string_view what) {
    reason = std::string(what) + ": " + sqlite3_errmsg(m_Db.get());
    if (!IsUnreadable(rc)) {
      const std::string message = "PrefsStore: cannot open " + Quoted(m_Path) + " (" + reason + ")";
      CloseDb();
      throw std::runtime_error(message);
    }
    return OpenOutcome::Unreadable;
  };

  // Everything up to the switch to the write-ahead journal only reads, so a
  // file that turns out not to be our store is moved aside exactly as found.
  // The first statement reads the header, so a file of garbage shows up here.
  // A file without pages has nothing to judge.
  StmtHandle stmt;
  bool hasTable = false;
  int rc = SQLITE_OK;
  if (!pageless) {
    int otherObjects = 0;
    rc = Prepare("SELECT name, type FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", stmt);
    if (rc != SQLITE_OK) return fail(rc, "reading the schema");
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
      if (ColumnText(stmt.get(), 0) == "prefs" && ColumnText(stmt.get(), 1) == "table")
        hasTable = true;
      else
        ++otherObjects;
    }
    if (rc != SQLITE_DONE) return fail(rc, "reading the schema");
    stmt.reset();
    // A database holding only other things is someone else's file, not a store to write into.
    if (!hasTable && otherObjects > 0) {
      reason = "it holds other tables and no preferences table";
      return OpenOutcome::Unreadable;
    }

    if (hasTable) {
      if (auto bad = CheckColumns()) {
        reason = *bad;
        return OpenOutcome::Unreadable;
      }
    }
    // The whole file's structure (pages, indexes, free lists), read only.
    rc = Prepare("PRAGMA quick_check", stmt);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW) return fail(rc, "checking the file");
    if (const std::string_view verdict = ColumnText(stmt.get(), 0); verdict != "ok") {
      constexpr std::size_t k_Quoted = 120;
      reason = "quick_check: " + std::string(verdict.substr(0, k_Quoted));
      return OpenOutcome::Unreadable;
    }
    stmt.reset();
  }

  int malformed = 0;
  if (hasTable) {
    bool ordered = true;
    if (rc = LoadRows(malformed, ordered); rc != SQLITE_DONE) return fail(rc, "reading the preferences table");
    // Keys come in the table's own order; one out of order or repeated is a
    // damaged table, in which a write would miss the row a read later finds.
    if (!ordered) {
      reason = "its keys are out of order or repeated";
      return OpenOutcome::Unreadable;
    }
    // Preparing the upsert also checks that `key` is unique, which it relies on.
    if (rc = PrepareWrites(); rc != SQLITE_OK) return fail(rc, "preparing writes");
  }

  if (sqlite3_db_readonly(m_Db.get(), "main") == 1) {
    CloseDb();
    throw std::runtime_error("PrefsStore: " + Quoted(m_Path) + " is read-only");
  }
  // A file without pages holds nothing to protect: making the store (the
  // switch, which writes the first page, and the table) needs neither a
  // rollback journal nor a sync. A crash before the first save leaves at
  // worst a torn first page, judged and moved aside at the next open. What the
  // first save relies on is the main file's header, so that save syncs the
  // main file too (SQLite drops a journal whose main file has no pages).
  if (pageless) {
    if (rc = sqlite3_exec(m_Db.get(), "PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY", nullptr, nullptr,
                          nullptr);
        rc != SQLITE_OK)
      return fail(rc, "preparing a new file");
    m_MainNeedsSync = true;
  }
  rc = Prepare("PRAGMA journal_mode=WAL", stmt);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt.get());
  if (rc != SQLITE_ROW) return fail(rc, "switching to the write-ahead journal");
  m_InWal = ColumnText(stmt.get(), 0) == "wal";
  stmt.reset();
  if (!m_InWal) {
    Report("PrefsStore: " + Quoted(m_Path) + " cannot use a write-ahead journal here; writes still go through");
    // Later commits need a journal on disk to be safe against a crash.
    if (pageless) {
      if (rc = sqlite3_exec(m_Db.get(), "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return fail(rc, "choosing a journal");
    }
  }
  // SQLite's file system syncs the folder on the first sync of every
  // write-ahead journal it opens (at the latest in the first save), and the
  // journal is opened after the main file exists, so that sync names both.
  if (m_InWal) m_FolderNeedsSync = false;
  // Commits reach the OS at once (enough for a killed process); Save() syncs to disk.
  if (!pageless) {
    if (rc = SetSynchronous("NORMAL"); rc != SQLITE_OK) return fail(rc, "setting synchronous mode");
  }

  // A new file's table goes into the journal without a sync; the first save syncs it.
  if (!hasTable) {
    if (rc = sqlite3_exec(m_Db.get(), k_CreateTable, nullptr, nullptr, nullptr); rc != SQLITE_OK)
      return fail(rc, "creating the preferences table");
    if (rc = PrepareWrites(); rc != SQLITE_OK) return fail(rc, "preparing writes");
  }
  if (pageless) {
    if (rc = SetSynchronous("NORMAL"); rc != SQLITE_OK) return fail(rc, "setting synchronous mode");
  }

  if (malformed > 0)
    Report("PrefsStore: " + Quoted(m_Path) + " has " + std::to_string(malformed) +
           " malformed row(s); they read as defaults until written again");
  return OpenOutcome::Opened;
}

bool PrefsStore::HasNoPages() const {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(m_Path, ec);
  return ec ? !std::filesystem::exists(std::filesystem::symlink_status(m_Path, ec)) : size == 0;
}

int PrefsStore::SetSynchronous(const char* level) {
  const std::string sql = std::string("PRAGMA synchronous=") + level;
  return sqlite3_exec(m_Db.get(), sql.c_str(), nullptr, nullptr, nullptr);
}

std::optional<std::string> PrefsStore::CheckHeader() const {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(m_Path, ec);
  if (ec || size == 0) return std::nullopt;  // absent or empty: a fresh store; other faults show at open
  std::ifstream in(m_Path, std::ios::binary);
  if (!in) return std::nullopt;  // the open that follows names the reason
  std::array<unsigned char, k_HeaderSize> header{};
  in.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
  if (static_cast<std::size_t>(in.gcount()) < header.size())
    return "the file is " + std::to_string(size) + " bytes, shorter than a database header";
  if (std::memcmp(header.data(), k_Signature, sizeof k_Signature) != 0)
    return std::string("the file does not start with the database signature");
  unsigned pageSize = (static_cast<unsigned>(header[16]) << 8) | header[17];
  if (pageSize == 1) pageSize = 65536;
  if (pageSize < 512 || pageSize > 65536 || !std::has_single_bit(pageSize))
    return "the header gives no valid page size (" + std::to_string(pageSize) + ")";
  if (size % pageSize != 0)
    return "the file is " + std::to_string(size) + " bytes, not a whole number of its " + std::to_string(pageSize) +
           "-byte pages (cut short?)";
  return std::nullopt;
}

std::optional<std::string> PrefsStore::CheckColumns() {
  // A lock or I/O error here is the environment's, not the file's: it throws
  // like every other such failure at open.
  auto failed = [this](int rc) {
    const std::string reason = std::string("reading the table's columns: ") + sqlite3_errmsg(m_Db.get());
    if (IsUnreadable(rc)) return reason;
    CloseDb();
    throw std::runtime_error("PrefsStore: cannot open " + Quoted(m_Path) + " (" + reason + ")");
  };
  StmtHandle stmt;
  int rc = Prepare("PRAGMA table_info(prefs)", stmt);
  if (rc != SQLITE_OK) return failed(rc);
  constexpr std::size_t k_Listed = 8;  // columns quoted in the message
  std::size_t count = 0;
  std::string found;
  bool matches = true;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    const std::string_view name = ColumnText(stmt.get(), 1);
    const std::string_view type = ColumnText(stmt.get(), 2);
    const bool key = sqlite3_column_int(stmt.get(), 5) != 0;
    if (count < k_Listed)
      found += (found.empty() ? "" : ", ") + std::string(name.substr(0, 40)) + (type.empty() ? "" : " ") +
               std::string(type.substr(0, 40));
    else if (count == k_Listed)
      found += ", ...";
    if (count >= k_Columns.size() || name != k_Columns[count].name ||
        !SameWordIgnoringCase(type, k_Columns[count].type) || key != k_Columns[count].key)
      matches = false;
    ++count;
  }
  if (rc != SQLITE_DONE) return failed(rc);
  if (matches && count == k_Columns.size()) return std::nullopt;
  return "its prefs table has the columns (" + found + "), not (key TEXT primary key, type INTEGER, value)";
}

int PrefsStore::Prepare(const char* sql, StmtHandle& into) {
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v3(m_Db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  into.reset(stmt);
  return rc;
}

int PrefsStore::PrepareWrites() {
  int rc = Prepare(k_UpsertSql, m_Upsert);
  if (rc == SQLITE_OK) rc = Prepare(k_DeleteSql, m_Delete);
  if (rc == SQLITE_OK) rc = Prepare(k_DeleteAllSql, m_DeleteAll);
  return rc;
}

int PrefsStore::LoadRows(int& malformed, bool& ordered) {
  StmtHandle stmt;
  int rc = Prepare(k_SelectAll, stmt);
  if (rc != SQLITE_OK) return rc;
  // The scan follows the key's index: text keys in strictly rising byte order.
  std::string previousKey;
  bool anyKey = false;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    if (sqlite3_column_type(stmt.get(), 0) != SQLITE_TEXT) {
      ++malformed;  // Not addressable by a text key; left in the file untouched.
      continue;
    }
    const std::string_view key = ColumnText(stmt.get(), 0);
    if (anyKey && !(std::string_view(previousKey) < key)) ordered = false;
    previousKey.assign(key);
    anyKey = true;
    const sqlite3_int64 type =
        sqlite3_column_type(stmt.get(), 1) == SQLITE_INTEGER ? sqlite3_column_int64(stmt.get(), 1) : 0;
    const int storage = sqlite3_column_type(stmt.get(), 2);
    const sqlite3_int64 number = sqlite3_column_int64(stmt.get(), 2);
    // A row of the wrong shape is kept as "present but unreadable": every Get returns the default.
    Value value;
    if (type == k_TypeInt && storage == SQLITE_INTEGER && number >= std::numeric_limits<int>::min() &&
        number <= std::numeric_limits<int>::max()) {
      value = static_cast<int>(number);
    } else if (type == k_TypeFloat && storage == SQLITE_INTEGER && number >= 0 &&
               number <= std::numeric_limits<std::uint32_t>::max()) {
      value = std::bit_cast<float>(static_cast<std::uint32_t>(number));
    } else if (type == k_TypeString && storage == SQLITE_TEXT) {
      value = std::string(ColumnText(stmt.get(), 2));
    } else {
      ++malformed;
    }
    m_Values.insert_or_assign(previousKey, std::move(value));
  }
  return rc;
}

std::filesystem::path PrefsStore::MoveAside() {
  const std::string base = m_Path.string() + ".corrupt-";
  auto companionsFree = [](const std::string& candidate) {
    for (const char* suffix : k_Companions)
      if (std::filesystem::exists(std::filesystem::symlink_status(candidate + suffix))) return false;
    return true;
  };
  for (unsigned n = 1;; ++n) {
    const std::string candidate = base + std::to_string(n);
    if (!companionsFree(candidate) || !MoveWithoutReplacing(m_Path, candidate)) continue;
    // The journal files belong to the moved file; a stale write-ahead log left
    // behind could otherwise be replayed into the fresh store.
    for (const char* suffix : k_Companions) {
      const std::filesystem::path companion = m_Path.string() + suffix;
      if (std::filesystem::exists(std::filesystem::symlink_status(companion)))
        MoveWithoutReplacing(companion, candidate + suffix);
    }
    return candidate;
  }
}

const PrefsStore::Value* PrefsStore::Find(std::string_view key) const {
  const auto it = m_Values.find(key);
  return it == m_Values.end() ? nullptr : &it->second;
}

PrefsStore::Value& PrefsStore::Slot(std::string_view key, bool& inserted) {
  inserted = false;
  if (auto it = m_Values.find(key); it != m_Values.end()) return it->second;
  inserted = true;
  return m_Values.emplace(std::string(key), Value{}).first->second;
}

void PrefsStore::CheckThread(const char* call) const { RequireThread(m_Owner, call); }

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
  CheckThread("PrefsStore::GetInt");
  const Value* value = Find(key);
  const int* held = value ? std::get_if<int>(value) : nullptr;
  return held ? *held : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  CheckThread("PrefsStore::GetFloat");
  const Value* value = Find(key);
  const float* held = value ? std::get_if<float>(value) : nullptr;
  return held ? *held : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  CheckThread("PrefsStore::GetString");
  const Value* value = Find(key);
  const std::string* held = value ? std::get_if<std::string>(value) : nullptr;
  return held ? *held : std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const {
  CheckThread("PrefsStore::HasKey");
  return Find(key) != nullptr;
}

namespace {

void Assign(PrefsValue& slot, int value) { slot = value; }
void Assign(PrefsValue& slot, float value) { slot = value; }
void Assign(PrefsValue& slot, std::string_view value) {
  if (auto* held = std::get_if<std::string>(&slot))
    held->assign(value);  // Reuses the string's buffer.
  else
    slot = std::string(value);
}

bool Holds(const PrefsValue& slot, int value) {
  const int* held = std::get_if<int>(&slot);
  return held != nullptr && *held == value;
}
bool Holds(const PrefsValue& slot, float value) {
  const float* held = std::get_if<float>(&slot);
  return held != nullptr && std::bit_cast<std::uint32_t>(*held) == std::bit_cast<std::uint32_t>(value);
}
bool Holds(const PrefsValue& slot, std::string_view value) {
  const std::string* held = std::get_if<std::string>(&slot);
  return held != nullptr && *held == value;
}

}  // namespace

void PrefsStore::SetInt(std::string_view key, int value) {
  CheckThread("PrefsStore::SetInt");
  Put(key, k_TypeInt, value);
}

void PrefsStore::SetFloat(std::string_view key, float value) {
  CheckThread("PrefsStore::SetFloat");
  Put(key, k_TypeFloat, value);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
  CheckThread("PrefsStore::SetString");
  Put(key, k_TypeString, value);
}

template <class T>
void PrefsStore::Put(std::string_view key, int type, const T& value) {
  bool inserted = false;
  Value& slot = Slot(key, inserted);
  const bool changed = inserted || !Holds(slot, value);
  // The value the row already holds needs no disk work. A row whose last
  // write failed is written again, so a retry still reaches the file.
  if (!changed && !m_Unwritten.contains(key)) return;
  const bool tell = changed && Listening();
  std::optional<Value> before;
  if (tell && !inserted) before = std::move(slot);
  Assign(slot, value);
  Upsert(key, type, slot);
  if (!tell) return;
  // A listener may write this key again; the notice keeps its own copy.
  const Value after = slot;
  Tell(key, before ? &*before : nullptr, &after);
}

void PrefsStore::Upsert(std::string_view key, int type, const Value& value) {
  sqlite3_stmt* stmt = m_Upsert.get();
  BindText(stmt, 1, key);
  sqlite3_bind_int(stmt, 2, type);
  if (const int* i = std::get_if<int>(&value))
    sqlite3_bind_int(stmt, 3, *i);
  else if (const float* f = std::get_if<float>(&value))
    sqlite3_bind_int64(stmt, 3, std::bit_cast<std::uint32_t>(*f));
  else if (const std::string* s = std::get_if<std::string>(&value))
    BindText(stmt, 3, *s);
  if (RunWrite(stmt, "write", key)) {
    if (!m_Unwritten.empty()) {
      if (const auto it = m_Unwritten.find(key); it != m_Unwritten.end()) m_Unwritten.erase(it);
    }
  } else if (!m_Unwritten.contains(key)) {
    m_Unwritten.emplace(key);
  }
}

void PrefsStore::DeleteKey(std::string_view key) {
  CheckThread("PrefsStore::DeleteKey");
  const auto it = m_Values.find(key);
  if (it == m_Values.end()) return;
  const auto removed = m_Values.extract(it);  // keeps the old value for the listeners
  if (const auto unwritten = m_Unwritten.find(key); unwritten != m_Unwritten.end()) m_Unwritten.erase(unwritten);
  BindText(m_Delete.get(), 1, key);
  RunWrite(m_Delete.get(), "delete", key);
  if (Listening()) Tell(key, &removed.mapped(), nullptr);
}

void PrefsStore::DeleteAll() {
  CheckThread("PrefsStore::DeleteAll");
  m_Unwritten.clear();
  if (!Listening()) {
    m_Values.clear();
    RunWrite(m_DeleteAll.get(), "delete all keys", {});
    return;
  }
  Map removed;
  removed.swap(m_Values);
  RunWrite(m_DeleteAll.get(), "delete all keys", {});
  // Key order, so listeners hear the same sequence for the same contents.
  std::vector<const Map::value_type*> entries;
  entries.reserve(removed.size());
  for (const auto& entry : removed) entries.push_back(&entry);
  std::sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
  for (const auto* entry : entries) Tell(entry->first, &entry->second, nullptr);
}

PrefsSubscription PrefsStore::Listen(Listener listener) {
  CheckThread("PrefsStore::Listen");
  PrefsChanged::Handler handler(std::move(listener));
  *m_Changed += handler;
  return PrefsSubscription(m_Changed, std::move(handler));
}

void PrefsStore::Tell(std::string_view key, const Value* before, const Value* after) {
  m_Changed->Raise(PrefsChange{key, before, after});
}

bool PrefsStore::RunWrite(sqlite3_stmt* stmt, std::string_view what, std::string_view key) {
  // A copy whose sync failed is synced before this write may overwrite the
  // journal it came from (the failure was reported when it happened).
  if (m_CopyUnsynced && SyncMainFile() == SQLITE_OK) {
    m_CopyUnsynced = false;
    m_MainNeedsSync = false;
  }
  // Whatever the outcome there may be something for the next save to sync.
  m_Unsaved = true;
  m_Uncheckpointed = true;
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (rc == SQLITE_DONE) {
    if (!m_WaitForLocks) {  // the lock is gone: wait for the next one again
      sqlite3_busy_timeout(m_Db.get(), k_BusyTimeoutMs);
      m_WaitForLocks = true;
    }
    return true;
  }
  const std::string message = "PrefsStore: could not " + std::string(what) +
                              (key.empty() ? "" : " key '" + std::string(key) + "'") + " in " + Quoted(m_Path) +
                              ": " + sqlite3_errmsg(m_Db.get()) + "; the value is kept for this session only";
  if (IsLocked(rc) && m_WaitForLocks) {
    // Waited once already; the writes that follow fail at once until one succeeds.
    sqlite3_busy_timeout(m_Db.get(), 0);
    m_WaitForLocks = false;
  }
  Fail(message);
  return false;
}

void PrefsStore::Save() {
  CheckThread("PrefsStore::Save");
  SaveNow();
}

void PrefsStore::Checkpoint() {
  CheckThread("PrefsStore::Checkpoint");
  CheckpointNow();
}

// A commit in the write-ahead journal is durable once the journal file is
// synced: after a crash SQLite opens the journal again and keeps every commit
// whose frames are whole. SQLite syncs the journal's header itself whenever it
// begins the journal again (before any frame follows it), so the one sync here
// is all a save needs; the copy into the main file waits for a checkpoint.
// The exception is a store this session created: its main file's first page,
// which the journal depends on, has not been synced yet.
void PrefsStore::SaveNow() {
  if (!m_Db) return;
  // Nothing written since the last save that succeeded: the disk holds it all.
  if (!m_Unsaved) return;
  if (const int rc = SyncForSave(); rc != SQLITE_OK) {
    Fail("PrefsStore: saving " + Quoted(m_Path) + " failed: " + sqlite3_errstr(rc));
    return;
  }
  m_Unsaved = false;
}

int PrefsStore::SyncForSave() {
  if (m_MainNeedsSync) {
    if (const int rc = SyncMainFile(); rc != SQLITE_OK) return rc;
    m_MainNeedsSync = false;
  }
  if (const int rc = SyncJournal(); rc != SQLITE_OK) return rc;
  FlushFolderOnce();
  return SQLITE_OK;
}

void PrefsStore::CheckpointNow() {
  if (!m_Db) return;
  if (!m_Uncheckpointed) return;
  // After a save with nothing written since, the journal on disk is whole
  // already: the copy needs no sync of it, only one of the main file after.
  // Otherwise a full checkpoint syncs the journal, copies it into the main
  // file and syncs that; with only this connection it never waits.
  const bool journalSynced = m_InWal && !m_Unsaved;
  int rc = SQLITE_OK;
  if (journalSynced) {
    rc = CheckpointWithoutSyncs();
    if (rc == SQLITE_OK) {
      rc = SyncMainFile();
      // SQLite counts the copy as done, so the next write begins the journal
      // again over the commits the unsynced main file is to hold.
      m_CopyUnsynced = rc != SQLITE_OK;
    }
  } else {
    rc = sqlite3_wal_checkpoint_v2(m_Db.get(), nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    // Without the write-ahead journal there is nothing to copy; a main file
    // written without a sync still needs one.
    if (rc == SQLITE_OK && !m_InWal && m_MainNeedsSync) rc = SyncMainFile();
  }
  if (rc != SQLITE_OK) {
    Fail("PrefsStore: saving " + Quoted(m_Path) + " failed: " +
         (journalSynced ? sqlite3_errstr(rc) : sqlite3_errmsg(m_Db.get())));
    // The main file may not hold the copy: the next save syncs it again.
    m_MainNeedsSync = true;
    // The copy failed; the writes may still be made durable where they are.
    if (m_Unsaved && SyncForSave() == SQLITE_OK) m_Unsaved = false;
    return;
  }
  FlushFolderOnce();
  m_MainNeedsSync = false;
  m_CopyUnsynced = false;
  m_Unsaved = false;
  m_Uncheckpointed = false;
}

int PrefsStore::CheckpointWithoutSyncs() {
  if (const int rc = SetSynchronous("OFF"); rc != SQLITE_OK) return rc;
  const int rc = sqlite3_wal_checkpoint_v2(m_Db.get(), nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
  const int restored = SetSynchronous("NORMAL");
  return rc != SQLITE_OK ? rc : restored;
}

int PrefsStore::SyncMainFile() {
  sqlite3_file* file = nullptr;
  const int rc = sqlite3_file_control(m_Db.get(), "main", SQLITE_FCNTL_FILE_POINTER, &file);
  if (rc != SQLITE_OK) return rc;
  if (file == nullptr || file->pMethods == nullptr) return SQLITE_MISUSE;
  return file->pMethods->xSync(file, SQLITE_SYNC_NORMAL);
}

int PrefsStore::SyncJournal() {
  sqlite3_file* file = nullptr;
  int rc = sqlite3_file_control(m_Db.get(), "main", SQLITE_FCNTL_JOURNAL_POINTER, &file);
  // No journal open (a store that cannot use the write-ahead journal, between
  // transactions): every commit is in the main file.
  if (rc == SQLITE_OK && (file == nullptr || file->pMethods == nullptr))
    rc = sqlite3_file_control(m_Db.get(), "main", SQLITE_FCNTL_FILE_POINTER, &file);
  if (rc != SQLITE_OK) return rc;
  if (file == nullptr || file->pMethods == nullptr) return SQLITE_MISUSE;
  return file->pMethods->xSync(file, SQLITE_SYNC_NORMAL);
}

void PrefsStore::FlushFolderOnce() {
  if (!m_FolderNeedsSync) return;
  FlushFolder(m_Path.parent_path());
  m_FolderNeedsSync = false;
}

void PrefsStore::Fail(const std::string& message) {
  if (m_Failures++ == 0) m_FirstFailure = message;
  Report(message);
}

void PrefsStore::Report(const std::string& message) const {
  if (m_Reporter)
    m_Reporter(message);
  else
    std::cerr << message << '\n';
}

}  // namespace Engine
