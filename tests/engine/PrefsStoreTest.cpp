/*
 * Drives the store against real files: a test writes through one PrefsStore, lets it go out of
 * scope, then checks through a second one on the same path, so the values must have come from
 * disk. Damaged and foreign files are made beforehand with raw bytes or a plain SQLite connection,
 * and the tests then compare the set-aside file with the original bytes. One test forks a child
 * and kills it to leave a store that was never closed. The fixture supplies a folder per test and
 * one list of reported messages, which all stores of that test append to, so message counts add up
 * across reopens.
 */
#include "engine/prefs/PrefsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Engine::PrefsStore;

// A file that cannot be opened gives an empty string, the same as an empty file, so a caller that
// depends on the content checks its size first.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncating drops the old content entirely, so a shorter string leaves no tail of the longer file
// it replaces. The stream closes on return, before a store opens the path.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The generator's sequence is fixed by the C++ standard, so a seed and size give the same bytes on
// every run and a failure can be repeated.
std::string Garbage(unsigned seed, std::size_t size) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
  return bytes;
}

// Runs SQL on a file with a plain connection, to build files the store did not write.
void ExecSql(const fs::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  // ASSERT_EQ returns from the enclosing function, which must therefore be void. The caller
  // carries on after a failure here.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The text is copied before sqlite3_free releases it; the pointer stays null when the SQL
  // succeeds. The result is checked last so that the connection is closed even after an error.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Comparing bit patterns tells -0.0f from 0.0f, which == treats as equal, and lets a NaN match
// itself, which == never does.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// Each test gets its own folder under the system temp directory.
class PrefsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id separates test programs running at once, and the counter separates tests
    // within one process: the first folder ends in "-1", the next in "-2".
    static int counter = 0;
    m_Folder = fs::temp_directory_path() /
               ("snug-prefs-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // An earlier process with the same id may have left a folder of this name, so it is emptied
    // before it is created.
    fs::remove_all(m_Folder);
    fs::create_directories(m_Folder);
  }
  void TearDown() override {
    // With an error code the removal does not throw, so a failed cleanup does not fail the test.
    std::error_code ec;
    fs::remove_all(m_Folder, ec);
  }

  // SetUp makes only the folder, so the store starts without a file unless the test writes one
  // here first.
  fs::path StorePath() const { return m_Folder / "prefs.db"; }
  // The reporter holds a pointer to the fixture, so a store using it must not outlive the test.
  PrefsStore::Reporter Collect() {
    return [this](const std::string& message) { m_Messages.push_back(message); };
  }

  fs::path m_Folder;
  std::vector<std::string> m_Messages;
};

// The fallbacks passed to the getters (12345, 42.0f and "default") are not among the stored
// values, so a lost key cannot pass for a value that survived.
TEST_F(PrefsStoreTest, ValuesOfEachTypeSurviveReopenExactly) {
  const std::vector<std::pair<std::string, int>> ints = {
      {"zero", 0}, {"minus one", -1}, {"min", std::numeric_limits<int>::min()}, {"max", std::numeric_limits<int>::max()}};
  const std::vector<std::pair<std::string, float>> floats = {
      {"half", 0.5f},
      {"negative zero", -0.0f},
      {"infinity", std::numeric_limits<float>::infinity()},
      {"minus infinity", -std::numeric_limits<float>::infinity()},
      {"nan", std::numeric_limits<float>::quiet_NaN()},
      {"smallest subnormal", std::numeric_limits<float>::denorm_min()},
      {"largest", std::numeric_limits<float>::max()},
      {"third", 1.0f / 3.0f}};
  // The explicit length 3 keeps the bytes after the NUL, where the bare literal would give just
  // "a". The large value is 1048576 characters plus "end", so a cut tail would show.
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"empty", ""},
      {"plain", "hello"},
      {"with nul", std::string("a\0b", 3)},
      {"unicode", "héllo wörld ✓ 🎮"},
      {"quotes", "it's \"quoted\"; DROP TABLE prefs; --"},
      {"large", std::string(1 << 20, 'x') + "end"}};

  {
    PrefsStore store(StorePath(), Collect());
    for (const auto& [key, value] : ints) store.SetInt("int " + key, value);
    for (const auto& [key, value] : floats) store.SetFloat("float " + key, value);
    for (const auto& [key, value] : strings) store.SetString("string " + key, value);
  }

  PrefsStore store(StorePath(), Collect());
  for (const auto& [key, value] : ints) EXPECT_EQ(store.GetInt("int " + key, 12345), value) << key;
  for (const auto& [key, value] : floats)
    EXPECT_EQ(Bits(store.GetFloat("float " + key, 42.0f)), Bits(value)) << key;
  for (const auto& [key, value] : strings) EXPECT_EQ(store.GetString("string " + key, "default"), value) << key;
  EXPECT_TRUE(m_Messages.empty());
  // An ordinary reopen must not mistake the store's own file for a damaged one.
  EXPECT_FALSE(store.movedAsideTo().has_value());
  EXPECT_EQ(store.path(), StorePath());
}

// Reading a key as a type it does not hold gives the caller's default, both
// in the session that wrote it and after the types were read back from disk.
TEST_F(PrefsStoreTest, ReadingAsAnotherTypeGivesTheDefault) {
  enum class As { Int, Float, String };
  struct Case {
    const char* what;
    const char* key;
    As as;
  };
  // "digits" holds the text "7" and "decimal" the text "2.5": text that looks like a number must
  // not be converted when read as one.
  const Case cases[] = {
      {"int read as float", "int", As::Float},
      {"int read as string", "int", As::String},
      {"float read as int", "float", As::Int},
      {"float read as string", "float", As::String},
      {"digits read as int", "digits", As::Int},
      {"decimal text read as float", "decimal", As::Float},
      {"missing key read as int", "missing", As::Int},
      {"missing key read as float", "missing", As::Float},
      {"missing key read as string", "missing", As::String},
  };
  // These defaults differ from everything stored, so a conversion would show: the int 7 read as a
  // float would give 7.0f instead of -7.25f.
  constexpr int k_IntDefault = -77;
  constexpr float k_FloatDefault = -7.25f;
  const std::string k_StringDefault = "fallback";

  // Takes the store as const and only reads, so the same checks can run on the session that wrote
  // the values and again on the reopened file.
  auto check = [&](const PrefsStore& store, const char* when) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " (" + when + ")");
      switch (c.as) {
        case As::Int: EXPECT_EQ(store.GetInt(c.key, k_IntDefault), k_IntDefault); break;
        case As::Float: EXPECT_EQ(Bits(store.GetFloat(c.key, k_FloatDefault)), Bits(k_FloatDefault)); break;
        case As::String: EXPECT_EQ(store.GetString(c.key, k_StringDefault), k_StringDefault); break;
      }
    }
    // The matching type still reads the value.
    EXPECT_EQ(store.GetInt("int", k_IntDefault), 7);
    EXPECT_EQ(store.GetFloat("float", k_FloatDefault), 2.5f);
    EXPECT_EQ(store.GetString("digits", k_StringDefault), "7");
  };

  {
    PrefsStore store(StorePath(), Collect());
    store.SetInt("int", 7);
    store.SetFloat("float", 2.5f);
    store.SetString("digits", "7");
    store.SetString("decimal", "2.5");
    check(store, "same session");
  }
  PrefsStore store(StorePath(), Collect());
  check(store, "after reopen");
}

// A key holds one value of one type. "k" goes from the int 5 to "five" to 1.5f, and after each
// change the former type must read as the default.
TEST_F(PrefsStoreTest, TheLastWriteSetsTheType) {
  {
    PrefsStore store(StorePath(), Collect());
    store.SetInt("k", 5);
    store.SetString("k", "five");
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k"), "five");
  }
  {
    PrefsStore store(StorePath(), Collect());
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k"), "five");
    // This time the overwritten value was loaded from disk, not written in the same session.
    store.SetFloat("k", 1.5f);
    EXPECT_EQ(store.GetString("k", "none"), "none");
  }
  PrefsStore store(StorePath(), Collect());
  EXPECT_EQ(store.GetFloat("k"), 1.5f);
  EXPECT_EQ(store.GetString("k", "none"), "none");
}

TEST_F(PrefsStoreTest, HasKeyDeleteKeyAndDeleteAllPersist) {
  {
    PrefsStore store(StorePath(), Collect());
    store.SetInt("a", 1);
    store.SetFloat("b", 2.0f);
    store.SetString("c", "3");
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    EXPECT_TRUE(store.HasKey("c"));
    EXPECT_FALSE(store.HasKey("d"));

    store.DeleteKey("b");
    // Deleting a key that does not exist must pass quietly; the final check on the messages covers
    // it.
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetFloat("b", 9.0f), 9.0f);
  }
  {
    PrefsStore store(StorePath(), Collect());
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetString("c"), "3");

    // The deletion is checked at once in this session and again after a reopen, since clearing
    // only the values in memory would pass the first check alone.
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
  }
  {
    PrefsStore store(StorePath(), Collect());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
    store.SetInt("a", 10);  // The store is still usable after DeleteAll.
  }
  PrefsStore store(StorePath(), Collect());
  EXPECT_EQ(store.GetInt("a"), 10);
  EXPECT_TRUE(m_Messages.empty());
}

// Keys are arbitrary bytes: quotes, SQL, LIKE wildcards, unicode, an embedded
// NUL, case differences and a very long key must all stay distinct.
TEST_F(PrefsStoreTest, AwkwardKeysStayDistinctAcrossReopen) {
  const std::vector<std::string> keys = {
      "",
      "it's",
      "\"double\"",
      "'); DROP TABLE prefs; --",
      "%",
      "_",
      "a",
      std::string("a\0b", 3),
      "Key",
      "key",
      "ключ",
      "🎮 ゲーム",
      std::string(100000, 'k'),
  };
  // Each key gets its own value so that merged keys show up. If "a\0b" were cut at the NUL, its
  // write would replace that of "a", which would then read "value #7" instead of "value #6".
  auto valueFor = [](std::size_t i) { return "value #" + std::to_string(i); };
  {
    PrefsStore store(StorePath(), Collect());
    for (std::size_t i = 0; i < keys.size(); ++i) store.SetString(keys[i], valueFor(i));
  }
  PrefsStore store(StorePath(), Collect());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE("key #" + std::to_string(i));
    EXPECT_TRUE(store.HasKey(keys[i]));
    EXPECT_EQ(store.GetString(keys[i]), valueFor(i));
  }
  // Deleting must use the full key length too: cut at the NUL, this call would remove "a" and
  // leave the longer key in place.
  store.DeleteKey(std::string("a\0b", 3));
  EXPECT_TRUE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey(std::string("a\0b", 3)));
}

// A child writes, saves, writes more, and is killed with SIGKILL without any
// chance to close the store. Every value must be there afterwards, including
// those written after Save, since each write goes straight to the file.
TEST_F(PrefsStoreTest, NothingIsLostWhenTheProcessIsKilled) {
  constexpr int k_BeforeSave = 300;
  constexpr int k_AfterSave = 100;
  constexpr int k_Total = k_BeforeSave + k_AfterSave;
  auto intKey = [](int i) { return "int/" + std::to_string(i); };
  auto floatKey = [](int i) { return "float/" + std::to_string(i); };
  auto stringKey = [](int i) { return "string/" + std::to_string(i); };
  // Multiples of 0.25 in this range are exact in a float, so equality is a fair test: i = 399
  // gives 99.75 - 17 = 82.75.
  auto floatValue = [](int i) { return static_cast<float>(i) * 0.25f - 17.0f; };
  auto stringValue = [](int i) { return "value '" + std::to_string(i) + "' ✓"; };

  // Both pipes are made before the fork so that the two processes share them. The child sends one
  // byte on "ready" when its writes are done; "hold" carries no data and just keeps the child
  // waiting.
  int ready[2];
  int hold[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(hold), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    ::close(hold[1]);
    // The child must never leave this branch, or it would go on running the tests beside its
    // parent. Exceptions are therefore swallowed, and _exit ends the process without running exit
    // handlers or flushing buffers copied from the parent.
    try {
      PrefsStore store(StorePath());
      auto write = [&](int i) {
        store.SetInt(intKey(i), i * 3 - 1000);
        store.SetFloat(floatKey(i), floatValue(i));
        store.SetString(stringKey(i), stringValue(i));
      };
      for (int i = 0; i < k_BeforeSave; ++i) write(i);
      store.SetInt("overwritten", 1);
      store.SetString("deleted", "soon gone");
      store.Save();
      for (int i = k_BeforeSave; i < k_Total; ++i) write(i);
      store.SetInt("overwritten", 2);
      store.DeleteKey("deleted");
      const char byte = 'r';
      if (::write(ready[1], &byte, 1) != 1) ::_exit(3);
      char ignored;
      // read returns 0 only once every write end of "hold" is closed, so an interrupted read (-1)
      // waits again. The child closed its own copy of that end above; otherwise it would wait
      // forever if the parent died.
      while (::read(hold[0], &ignored, 1) != 0) {
      }  // Blocks until killed.
    } catch (...) {
    }
    ::_exit(2);  // Not reached unless something failed; the parent sees no byte.
  }

  ::close(ready[1]);
  ::close(hold[0]);
  char byte = 0;
  // The parent has closed its own write end, so a child that exits early makes this return 0
  // instead of blocking forever.
  const ssize_t got = ::read(ready[0], &byte, 1);
  ::kill(child, SIGKILL);
  int status = 0;
  // Waiting for the child to be gone also means that its file handles and locks are released
  // before the store is reopened below.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::close(ready[0]);
  ::close(hold[1]);
  // Checked only after the child is killed, reaped and the pipes are closed, so a failure here
  // leaves no process behind.
  ASSERT_EQ(got, 1) << "the child failed before it was ready";
  // Death by the signal proves that the child did not leave through one of its _exit calls, so the
  // store's destructor had no chance to finish the writes.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  PrefsStore store(StorePath(), Collect());
  EXPECT_FALSE(store.movedAsideTo().has_value());
  for (int i = 0; i < k_Total; ++i) {
    SCOPED_TRACE("value #" + std::to_string(i));
    ASSERT_EQ(store.GetInt(intKey(i), -1), i * 3 - 1000);
    ASSERT_EQ(store.GetFloat(floatKey(i), -1.0f), floatValue(i));
    ASSERT_EQ(store.GetString(stringKey(i)), stringValue(i));
  }
  // Both the overwrite and the deletion came after Save, so a file going back to the saved state
  // would give 1 and still hold "deleted".
  EXPECT_EQ(store.GetInt("overwritten"), 2);
  EXPECT_FALSE(store.HasKey("deleted"));
  EXPECT_TRUE(m_Messages.empty());
}

TEST_F(PrefsStoreTest, GarbageFileIsMovedAsideIntactAndNeverOverwritten) {
  const std::string firstGarbage = Garbage(1, 4096);
  WriteBytes(StorePath(), firstGarbage);
  fs::path firstAside;
  {
    PrefsStore store(StorePath(), Collect());
    ASSERT_TRUE(store.movedAsideTo().has_value());
    // Copied because the store that owns the result ends with this block, while the path is needed
    // again after the second corruption.
    firstAside = *store.movedAsideTo();
    ASSERT_EQ(m_Messages.size(), 1u);
    EXPECT_NE(m_Messages[0].find(StorePath().string()), std::string::npos) << m_Messages[0];
    EXPECT_EQ(firstAside.parent_path(), StorePath().parent_path());
    EXPECT_NE(firstAside, StorePath());
    EXPECT_EQ(ReadBytes(firstAside), firstGarbage);

    EXPECT_FALSE(store.HasKey(""));
    store.SetInt("fresh", 11);
  }
  {
    PrefsStore store(StorePath(), Collect());
    EXPECT_FALSE(store.movedAsideTo().has_value());
    EXPECT_EQ(store.GetInt("fresh"), 11);
  }
  // Still one message in the shared list, so the reopen of the fresh store reported nothing.
  EXPECT_EQ(m_Messages.size(), 1u);

  // A second corruption goes to a new name; the first set-aside file is untouched.
  const std::string secondGarbage = Garbage(2, 1000);
  WriteBytes(StorePath(), secondGarbage);
  PrefsStore store(StorePath(), Collect());
  ASSERT_TRUE(store.movedAsideTo().has_value());
  EXPECT_NE(*store.movedAsideTo(), firstAside);
  EXPECT_EQ(ReadBytes(firstAside), firstGarbage);
  EXPECT_EQ(ReadBytes(*store.movedAsideTo()), secondGarbage);
  EXPECT_FALSE(store.HasKey("fresh"));
}

// Every kind of file that is not a readable store is set aside unchanged, and
// the fresh store in its place works and persists.
TEST_F(PrefsStoreTest, UnreadableFilesAreSetAsideUnchanged) {
  // "make" builds the file at the path it is given. An assertion that fails inside it leaves only
  // that function, not the test.
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"random bytes", [](const fs::path& p) { WriteBytes(p, Garbage(7, 100)); }},
      {"truncated header", [](const fs::path& p) { WriteBytes(p, std::string("SQLite format 3\0\x10\x00", 18)); }},
      {"truncated database",
       [](const fs::path& p) {
         {
           PrefsStore full(p, [](const std::string&) {});
           for (int i = 0; i < 500; ++i) full.SetString("key " + std::to_string(i), std::string(100, 'v'));
         }
         const std::string bytes = ReadBytes(p);
         // The store is closed by now, and 500 values of 100 characters need well over 12288
         // bytes, so this confirms that the rows are in the main file before it is cut.
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Side files left beside the database could supply pages that the cut removes. Removing a
         // file that does not exist is not an error.
         fs::remove(p.string() + "-wal");
         fs::remove(p.string() + "-shm");
         WriteBytes(p, bytes.substr(0, 4096 + 2000));
       }},
      {"table with other columns", [](const fs::path& p) { ExecSql(p, "CREATE TABLE prefs(a, b)"); }},
      {"table without a unique key",
       [](const fs::path& p) { ExecSql(p, "CREATE TABLE prefs(key TEXT, type INTEGER, value)"); }},
      {"another program's database", [](const fs::path& p) { ExecSql(p, "CREATE TABLE scores(x); INSERT INTO scores VALUES(1)"); }},
      // SQLite reads the missing end of a page as zeros: without a length
      // check this opened with "malformed rows" and was written over.
      {"cut mid-page (6000 of 8192 bytes)",
       [](const fs::path& p) {
         ExecSql(p, "PRAGMA page_size=4096; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                    "value) WITHOUT ROWID; INSERT INTO prefs VALUES('GameLaunchCount', 1, 3), ('CoinsAmount', 1, 43)");
         const std::string bytes = ReadBytes(p);
         // Two pages of 4096 bytes: the schema and the table, which needs no separate index
         // because it is WITHOUT ROWID. SQLite places rows from the end of a page, so keeping 6000
         // bytes cuts both rows off.
         ASSERT_EQ(bytes.size(), 8192u);
         WriteBytes(p, bytes.substr(0, 6000));
       }},
      // Every write would be converted to text and real and never read back.
      {"the table with foreign column types",
       [](const fs::path& p) {
         ExecSql(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type text, value real) WITHOUT ROWID;"
                    "INSERT INTO prefs VALUES('GameLaunchCount', 1, 3)");
       }},
      // The preferences rows read well, another table's page is damaged: only
      // quick_check sees it, and it must before the journal switch rewrites the header.
      {"a damaged page beside a readable table",
       [](const fs::path& p) {
         ExecSql(p, "PRAGMA page_size=4096; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                    "value) WITHOUT ROWID; INSERT INTO prefs VALUES('GameLaunchCount', 1, 3);"
                    "CREATE TABLE notes(n); INSERT INTO notes VALUES('a'), ('b')");
         std::string bytes = ReadBytes(p);
         // Page 1 holds the schema, page 2 the preferences and page 3 the notes, so the third page
         // starts at offset 2 * 4096 = 8192. Its first byte is the page type.
         ASSERT_EQ(bytes.size(), 3 * 4096u);
         bytes[2 * 4096] = '\x01';  // the notes table's root page: no such page type
         WriteBytes(p, bytes);
       }},
      // A key changed on disk to sort after the next one: structurally sound,
      // but an upsert of that key would miss its row and a reopen read the old value.
      {"keys out of order",
       [](const fs::path& p) {
         ExecSql(p, "PRAGMA page_size=4096; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                    "value) WITHOUT ROWID; INSERT INTO prefs VALUES('Coins', 1, 3), ('Room', 3, 'Kitchen'),"
                    "('Volume', 1, 1)");
         std::string bytes = ReadBytes(p);
         const auto at = bytes.rfind("Room");
         ASSERT_NE(at, std::string::npos);
         // The replacement has the same length, so every size and offset in the page stays valid
         // and only the order is wrong: Coins, zzzz, Volume.
         bytes.replace(at, 4, "zzzz");
         WriteBytes(p, bytes);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The description doubles as the folder name, so it must not contain a slash. Separate folders
    // keep one case's set-aside file away from the next.
    const fs::path folder = m_Folder / c.what;
    fs::create_directories(folder);
    const fs::path path = folder / "prefs.db";
    c.make(path);
    // Taken after the file is built and before the store opens it, as the reference for the
    // set-aside copy.
    const std::string original = ReadBytes(path);
    m_Messages.clear();
    {
      PrefsStore store(path, Collect());
      ASSERT_TRUE(store.movedAsideTo().has_value());
      EXPECT_EQ(ReadBytes(*store.movedAsideTo()), original);
      ASSERT_EQ(m_Messages.size(), 1u);
      EXPECT_NE(m_Messages[0].find(path.string()), std::string::npos) << m_Messages[0];
      // "key 0" was in the database that was cut short: the new store starts empty and does not
      // salvage rows.
      EXPECT_FALSE(store.HasKey("key 0"));
      store.SetString("after", c.what);
    }
    PrefsStore store(path, Collect());
    EXPECT_FALSE(store.movedAsideTo().has_value());
    EXPECT_EQ(store.GetString("after"), c.what);
  }
}

TEST_F(PrefsStoreTest, WithoutAReporterTheProblemGoesToStandardError) {
  WriteBytes(StorePath(), Garbage(3, 512));
  ::testing::internal::CaptureStderr();
  {
    PrefsStore store(StorePath());
    EXPECT_TRUE(store.movedAsideTo().has_value());
  }
  // The capture began before the store was built, because the report comes from its constructor.
  // This call also ends the capture, so later failures print normally.
  const std::string output = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(output.find(StorePath().string()), std::string::npos) << output;
}

// SQLite takes an empty file for a new database, so there is nothing to set aside and nothing to
// report.
TEST_F(PrefsStoreTest, ZeroLengthFileIsAFreshStore) {
  WriteBytes(StorePath(), "");
  {
    PrefsStore store(StorePath(), Collect());
    EXPECT_FALSE(store.movedAsideTo().has_value());
    EXPECT_FALSE(store.HasKey(""));
    store.SetInt("n", 3);
  }
  PrefsStore store(StorePath(), Collect());
  EXPECT_EQ(store.GetInt("n"), 3);
  EXPECT_TRUE(m_Messages.empty());
}

// Rows another writer left in a shape the store cannot read count as present
// but read as defaults, and writing the key again repairs it.
TEST_F(PrefsStoreTest, MalformedRowsReadAsDefaults) {
  { PrefsStore(StorePath(), Collect()).SetInt("good", 1); }
  // The store above has created the table and is closed again. 1099511627776 is 2^40, too wide for
  // an int, and 4294967296 is 2^32, one more than 32 bits can hold.
  ExecSql(StorePath(),
          "INSERT INTO prefs(key, type, value) VALUES"
          "('int as text', 1, 'abc'), ('int too wide', 1, 1099511627776), ('unknown type', 9, 1),"
          "('string as blob', 3, x'41'), ('float null', 2, NULL), ('float negative', 2, -1),"
          "('float too wide', 2, 4294967296), ('type as text', 'int', 5), ('float as real', 2, 1.5)");
  const char* malformed[] = {"int as text",    "int too wide",   "unknown type",
                             "string as blob", "float null",     "float negative",
                             "float too wide", "type as text",   "float as real"};
  {
    PrefsStore store(StorePath(), Collect());
    EXPECT_FALSE(store.movedAsideTo().has_value());
    EXPECT_EQ(store.GetInt("good"), 1);
    // Each key is read as all three types, so a row cannot slip through under a type other than
    // the one it claims.
    for (const char* key : malformed) {
      SCOPED_TRACE(key);
      EXPECT_TRUE(store.HasKey(key));
      EXPECT_EQ(store.GetInt(key, -5), -5);
      EXPECT_EQ(store.GetFloat(key, -5.0f), -5.0f);
      EXPECT_EQ(store.GetString(key, "d"), "d");
    }
    // Nine malformed rows lead to one message for the whole file, not one for each row.
    ASSERT_EQ(m_Messages.size(), 1u);
    EXPECT_NE(m_Messages[0].find(StorePath().string()), std::string::npos);
    store.SetInt("int as text", 8);
  }
  PrefsStore store(StorePath(), Collect());
  EXPECT_EQ(store.GetInt("int as text"), 8);
}

TEST_F(PrefsStoreTest, MissingFoldersAreCreated) {
  // Neither "a" nor "b" exists yet, so more than one level has to be created.
  const fs::path path = m_Folder / "a" / "b" / "prefs.db";
  { PrefsStore(path, Collect()).SetString("x", "y"); }
  EXPECT_TRUE(fs::is_regular_file(path));
  EXPECT_EQ(PrefsStore(path, Collect()).GetString("x"), "y");
}

// A relative name is a plain file name even when it looks like a URI.
TEST_F(PrefsStoreTest, RelativePathThatLooksLikeAUriIsAPlainFile) {
  // The working directory belongs to the whole process, so the destructor puts it back even if an
  // assertion or exception ends the test early. That also happens before TearDown deletes the
  // folder.
  struct WorkingFolder {
    fs::path previous = fs::current_path();
    ~WorkingFolder() { fs::current_path(previous); }
  } restore;
  fs::current_path(m_Folder);
  // Read as a URI this would mean a file "prefs.db" opened read-only, and the write below could
  // not work. The last check looks for the full name on disk.
  const fs::path name = "file:prefs.db?mode=ro";
  {
    PrefsStore store(name, Collect());
    store.SetInt("n", 4);
  }
  EXPECT_EQ(PrefsStore(name, Collect()).GetInt("n"), 4);
  EXPECT_TRUE(fs::is_regular_file(m_Folder / name));
}

TEST_F(PrefsStoreTest, UnusablePathsThrowNamingThePath) {
  struct Case {
    const char* what;
    fs::path path;
    std::function<void()> setUp;
  };
  const fs::path blocker = m_Folder / "plain-file";
  // The obstacles are made by setUp when a case runs, not when the table is built.
  const Case cases[] = {
      {"store path is a directory", m_Folder / "dir.db", [&] { fs::create_directories(m_Folder / "dir.db"); }},
      {"folder is a regular file", blocker / "prefs.db", [&] { WriteBytes(blocker, "x"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.setUp();
    // Only std::runtime_error is caught; another exception type would escape and fail the test.
    try {
      PrefsStore store(c.path, Collect());
      ADD_FAILURE() << "expected an error";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.path.string()), std::string::npos) << error.what();
    }
  }
  // The failed opens must leave what was in the way as it was: neither the directory nor the plain
  // file is replaced or moved.
  EXPECT_TRUE(fs::is_directory(m_Folder / "dir.db"));
  EXPECT_EQ(ReadBytes(blocker), "x");
}

}  // namespace
