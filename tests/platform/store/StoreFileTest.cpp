// The store on disk: values and their types survive reopening and killed processes; unreadable
// files are moved aside; unusable folders are reported.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "platform/store/TestFiles.h"

namespace fh {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Runs one SQL statement on its own connection: the first column of the first row, "" when
// there is no row, or SQLite's error message.
std::string QueryFile(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  std::string result;
  // The create flag lets this also make a new database when the file is absent, which
  // WriteForeignDatabase relies on.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    // A failed prepare skips the step and keeps its code in rc. That code is neither SQLITE_ROW
    // nor SQLITE_DONE, so the branches below turn it into the error message.
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    else if (rc != SQLITE_DONE)
      result = sqlite3_errmsg(db);
    // The statement must go before the connection, because sqlite3_close refuses to close while
    // one is still alive. Finalizing null after a failed prepare does nothing.
    sqlite3_finalize(statement);
  } else {
    result = sqlite3_errmsg(db);
  }
  // Reached after a failed open too, since SQLite usually hands back a handle that still has to be
  // released. The message was copied into result first, because its text belongs to the
  // connection.
  sqlite3_close(db);
  return result;
}

// Runs body in a forked child. Body ends with _exit(0) while its store is still open: no
// destructor, no close, no checkpoint, as if the game had died right after its last write.
void RunInChild(const std::function<void()>& body) {
  // The child works on a copy of the test's memory, so an expectation that fails there is not seen
  // by the parent. Only the exit status comes back, which is why bodies report trouble with a
  // non-zero _exit.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    body();
    _exit(5);  // body returned: its store was closed normally, which is not what is tested
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child failed, status " << status;
}

class StoreFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty()) << "no scratch folder under /tmp";
    // Drops log lines left by earlier tests, so that later counts cover this test alone.
    Log::TakeLines();
  }
  std::unique_ptr<Store> OpenStore() {
    Store::OpenResult opened = Store::Open(dir_.path());
    // ASSERT_TRUE needs a function returning void, so a failed open is recorded here and null is
    // returned. A caller that goes on to use the store needs its own check.
    EXPECT_TRUE(opened.store) << opened.error;
    return std::move(opened.store);
  }
  fs::path File() const { return dir_.path() / Store::kFileName; }

  // A member outlives the locals of the test body, so stores held there are closed before the
  // folder is deleted.
  TempDir dir_;
};

TEST_F(StoreFileTest, ValuesKeepTheirExactValueAndTypeAcrossReopen) {
  const std::vector<std::pair<std::string, StoreValue>> cases = {
      {"LeveltoLoad", 29},
      {"min", std::numeric_limits<int>::min()},
      {"max", std::numeric_limits<int>::max()},
      {"TotalCashEarned", 3000.0f},  // a whole float stays a float, not an int
      {"tenth", 0.1f},
      {"negativeZero", -0.0f},
      {"infinity", std::numeric_limits<float>::infinity()},
      {"tiny", std::numeric_limits<float>::denorm_min()},
      {"TIMER_KEY", std::string("12/23/2024 2:19:05 AM")},
      {"empty", std::string()},
      {"digits", std::string("42")},  // a numeric text stays a string
      {"unicode", std::string("Grüße, 燃料")},
      {"nul", std::string("a\0b", 3)},
      {"Reward Day", 6},
      {"", 1},
  };
  {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    store->SetInt("TotalCashEarned", 1);  // replaced by the float below, also on disk
    for (const auto& [key, value] : cases) {
      if (auto* i = std::get_if<int>(&value)) store->SetInt(key, *i);
      if (auto* f = std::get_if<float>(&value)) store->SetFloat(key, *f);
      if (auto* s = std::get_if<std::string>(&value)) store->SetString(key, *s);
    }
  }
  // The first store was closed at the end of the block above, so what is read from here on comes
  // from the disk and not from its memory.
  auto store = OpenStore();
  ASSERT_TRUE(store);
  // TotalCashEarned was written twice, first as an int and then as a float, but counts once: a
  // second row for the old type would make the total one too high.
  EXPECT_EQ(store->KeyCount(), cases.size());
  for (const auto& [key, value] : cases) {
    std::optional<StoreValue> read = store->Get(key);
    ASSERT_TRUE(read) << key;
    // Comparing floats with == would take 0.0f for -0.0f, so the negativeZero case needs
    // SameValue.
    EXPECT_TRUE(SameValue(*read, value)) << key << " came back as a " << TypeName(*read);
  }
  store.reset();  // an open store holds the file for itself
  EXPECT_EQ(QueryFile(File(), "PRAGMA journal_mode"), "wal");
}

TEST_F(StoreFileTest, DeleteAndSaveReachTheFile) {
  {
    auto store = OpenStore();
    store->SetInt("Car3", 1);
    store->SetInt("Car4", 1);
    store->DeleteKey("Car3");
    // Has to be checked before Save: until then the two writes and the deletion sit in the
    // journal, and afterwards its size is zero.
    EXPECT_GT(fs::file_size(File().string() + "-wal"), 0u);
    store->Save();
    EXPECT_EQ(fs::file_size(File().string() + "-wal"), 0u);  // folded into the main file
  }
  // Car3 was written and then deleted in the same session, so reopening shows that the deletion
  // itself reached the disk and did not just hide the key in memory.
  auto store = OpenStore();
  EXPECT_FALSE(store->HasKey("Car3"));
  EXPECT_EQ(store->GetInt("Car4"), 1);
}

TEST_F(StoreFileTest, WritesOfAProcessThatDiesWithoutClosingAreKept) {
  // The store is opened inside the child because an SQLite connection must not be carried across a
  // fork.
  RunInChild([&] {
    Store::OpenResult opened = Store::Open(dir_.path());
    if (!opened.store) _exit(3);
    opened.store->SetInt("LeveltoLoad", 12);
    opened.store->SetFloat("TotalCashEarned", 4250.0f);
    opened.store->SetString("controltype", "tilt");
    _exit(0);
  });
  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("LeveltoLoad"), 12);
  EXPECT_EQ(store->GetFloat("TotalCashEarned"), 4250.0f);
  EXPECT_EQ(store->GetString("controltype"), "tilt");
}

// A child writes new keys and bumps one counter in a loop, reporting each write that returned
// through a pipe; it is killed at a different point each round.
TEST_F(StoreFileTest, AWriterKilledMidLoopLosesNoAcknowledgedWrite) {
  // The round is part of the key, as in r1_7, so values kept from an earlier round cannot stand in
  // for ones lost in this one. The counter key is shared and starts again from 0 each round.
  auto key = [](int round, int i) { return "r" + std::to_string(round) + "_" + std::to_string(i); };
  for (int round = 0; round < 3; ++round) {
    const int killAfter = std::vector<int>{50, 700, 2000}[round];
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Each side closes the pipe end it does not use. The one that matters for ending the test is
      // the parent's write end, closed below.
      close(pipeFds[0]);
      Store::OpenResult opened = Store::Open(dir_.path());
      if (!opened.store) _exit(3);
      for (int i = 0;; ++i) {
        opened.store->SetInt(key(round, i), i);
        opened.store->SetInt("counter", i);
        // Sent only after both writes returned, so receiving i acknowledges the key for i and the
        // counter value i together.
        if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(4);
      }
    }
    // While the parent held this end open, the pipe would never report its end, and the read loop
    // after the kill would wait for ever.
    close(pipeFds[1]);
    // Holds the last index received, with -1 for none. For killAfter 50 the loop below stops once
    // acked is 49, which is 50 acknowledged writes.
    int acked = -1;
    int value = 0;
    while (acked + 1 < killAfter && read(pipeFds[0], &value, sizeof value) == sizeof value) acked = value;
    kill(child, SIGKILL);
    int status = 0;
    // Waiting for the child first means that nothing more can enter the pipe, so the drain below
    // finds the last index it managed to send.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    while (read(pipeFds[0], &value, sizeof value) == sizeof value) acked = value;  // sent before dying
    close(pipeFds[0]);
    // Death by the signal rules out the child's own exits, 3 for a failed open and 4 for a failed
    // pipe write, which would make the round prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended early, status " << status;
    ASSERT_GE(acked, killAfter - 1);

    // Runs before OpenStore because an open store holds the file for itself. SQLite has to recover
    // the dead child's journal here, so the check covers the recovered state.
    EXPECT_EQ(QueryFile(File(), "PRAGMA integrity_check"), "ok") << "round " << round;
    auto store = OpenStore();
    ASSERT_TRUE(store);
    int missing = 0;
    // The default -1 differs from every index, so an absent key counts as missing even when i is
    // 0.
    for (int i = 0; i <= acked; ++i) missing += store->GetInt(key(round, i), -1) != i;
    EXPECT_EQ(missing, 0) << "round " << round << ", " << acked + 1 << " writes acknowledged";
    EXPECT_GE(store->GetInt("counter"), acked);
    // The child may die after storing the next counter value but before reporting it. With acked
    // 49 the file may therefore hold 49 or 50, and nothing higher.
    EXPECT_LE(store->GetInt("counter"), acked + 1);
  }
}

struct UnreadableCase {
  const char* name;
  std::function<void(const fs::path& file)> make;
  // False means that the file is usable as it stands: the store opens it in place and prints
  // nothing.
  bool movedAside;
  bool neverOpened = false;  // refused before SQLite saw it: even the "-shm" is as it was
};

void WriteGarbage(const fs::path& file) {
  std::string junk;
  // 300 repeats of 23 characters give 6900 bytes, and they do not begin with the header text that
  // SQLite looks for.
  for (int i = 0; i < 300; ++i) junk += "this is not a database ";
  WriteFile(file, junk);
  WriteFile(file.string() + "-wal", "stale journal");
  WriteFile(file.string() + "-shm", "stale index");
}

// Overwrites page 2, the root of the table, of a closed store file with 400 keys.
void DamageTableRoot(const fs::path& file) {
  std::string bytes = ReadFile(file);
  // Guards the assumption of 4096-byte pages and a table large enough to spread over several of
  // them. A smaller file would mean that page 2 is not the root of a larger tree.
  ASSERT_GT(bytes.size(), 3u * 4096);
  // Bytes 4096 to 8191 are overwritten while page 1 keeps its valid header, so the file still
  // looks like a database and the damage shows only when the table is read.
  std::fill(bytes.begin() + 4096, bytes.begin() + 2 * 4096, '\x5a');
  WriteFile(file, bytes);
}

void WriteStore(const fs::path& file, int keys) {
  // Open takes the folder and picks the file name itself, so file must be named Store::kFileName.
  // The store closes when this function returns, which leaves the keys in the main file for
  // DamageTableRoot.
  Store::OpenResult opened = Store::Open(file.parent_path());
  ASSERT_TRUE(opened.store) << opened.error;
  for (int i = 0; i < keys; ++i) opened.store->SetInt("Level0" + std::to_string(i), 1);
}

void WriteDamagedStore(const fs::path& file) {
  WriteStore(file, 400);
  DamageTableRoot(file);
}

// The last write is still in the "-wal" (its process died), and the main file is damaged:
// opening must neither fold the journal into the file nor delete it.
void WriteDamagedStoreWithJournal(const fs::path& file) {
  WriteStore(file, 400);
  RunInChild([&] {
    Store::OpenResult opened = Store::Open(file.parent_path());
    // The key already exists with the value 1, so the 2 written here is found only in the journal.
    opened.store->SetInt("Level0399", 2);
    _exit(0);
  });
  // Without this check the case could quietly become the same as DamagedPage, for example if the
  // child had closed its store and folded the journal in.
  ASSERT_GT(fs::file_size(file.string() + "-wal"), 0u);
  DamageTableRoot(file);
}

void WriteForeignDatabase(const fs::path& file) {
  // The result is empty because the statement succeeds and yields no row; an error would come back
  // as text. The file is a healthy SQLite database, so it can be turned away only for what it
  // contains.
  EXPECT_EQ(QueryFile(file, "CREATE TABLE prefs (name, data)"), "");
}

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in beside the one from StoreFileTest.
class UnreadableFileTest : public StoreFileTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableFileTest, IsMovedAsideWithItsJournalAndTheStoreStartsFresh) {
  GetParam().make(File());
  // The copies are taken before Open, which may move or change the files. ReadFile gives an empty
  // string for a file that is absent.
  std::string original = ReadFile(File());
  std::string originalWal = ReadFile(File().string() + "-wal");
  std::string originalShm = ReadFile(File().string() + "-shm");
  // Kept apart from the contents, since an empty string cannot tell an absent file from an empty
  // one.
  const bool hadShm = fs::exists(File().string() + "-shm");
  // The make step may have opened stores of its own, and their lines must not enter the count
  // below.
  Log::TakeLines();

  testing::internal::CaptureStderr();
  Store::OpenResult opened = Store::Open(dir_.path());
  std::string stderrText = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(opened.store) << opened.error;

  if (!GetParam().movedAside) {
    EXPECT_FALSE(opened.movedAside);
    EXPECT_EQ(stderrText, "");
    return;
  }
  ASSERT_TRUE(opened.movedAside);
  const fs::path& moved = *opened.movedAside;
  EXPECT_EQ(moved.parent_path(), dir_.path());
  // rfind with position 0 can match only at the start, so this tests for a prefix; what follows it
  // is left open.
  EXPECT_EQ(moved.filename().string().rfind("prefs.sqlite.corrupt-", 0), 0u) << moved;
  EXPECT_EQ(ReadFile(moved), original);
  if (!originalWal.empty()) {
    // Equal bytes show that the journal was neither folded into the damaged file nor shortened on
    // the way.
    EXPECT_EQ(ReadFile(moved.string() + "-wal"), originalWal);
    // Only its presence is compared, because SQLite may rewrite the index when it opens a file.
    // The neverOpened case below is stricter and compares the bytes.
    EXPECT_EQ(fs::exists(moved.string() + "-shm"), hadShm);
  }
  if (GetParam().neverOpened) {
    EXPECT_EQ(ReadFile(moved.string() + "-shm"), originalShm);
  }
  EXPECT_EQ(opened.store->KeyCount(), 0u);

  // One line, naming both files, on stderr and in the log.
  EXPECT_EQ(std::count(stderrText.begin(), stderrText.end(), '\n'), 1) << stderrText;
  EXPECT_NE(stderrText.find(File().string()), std::string::npos) << stderrText;
  EXPECT_NE(stderrText.find(moved.string()), std::string::npos) << stderrText;
  std::vector<std::string> lines = Log::TakeLines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& line) { return line.find(moved.string()) != line.npos; }),
            1);

  // The fresh file is a working store.
  opened.store->SetInt("LeveltoLoad", 4);
  // Closes the store before the same file is opened again, since an open one keeps others out.
  opened.store.reset();
  EXPECT_EQ(OpenStore()->GetInt("LeveltoLoad"), 4);
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableFileTest,
                         ::testing::Values(UnreadableCase{"Garbage", WriteGarbage, true, true},
                                           UnreadableCase{"DamagedPage", WriteDamagedStore, true},
                                           UnreadableCase{"DamagedPageWithJournal", WriteDamagedStoreWithJournal, true},
                                           UnreadableCase{"ForeignTable", WriteForeignDatabase, true},
                                           UnreadableCase{"EmptyFile", [](const fs::path& f) { WriteFile(f, ""); },
                                                          false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreFileTest, RepeatedDamageKeepsEveryMovedFile) {
  for (int i = 0; i < 3; ++i) {
    // Each round overwrites the fresh file that the previous round's store left behind. That store
    // was closed at the end of its loop body.
    WriteFile(File(), "garbage " + std::to_string(i) + std::string(600, '#'));
    testing::internal::CaptureStderr();
    Store::OpenResult opened = Store::Open(dir_.path());
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(opened.store && opened.movedAside) << opened.error;
  }
  int moved = 0;
  for (const auto& entry : fs::directory_iterator(dir_.path()))
    moved += entry.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0;
  // The moves happen moments apart, so a repeated name would overwrite an earlier file and leave
  // fewer than three.
  EXPECT_EQ(moved, 3);
}

struct UnusableFolderCase {
  const char* name;
  // Gets the test's scratch folder and may return that folder itself, a path inside it, or a path
  // that cannot exist.
  std::function<fs::path(const fs::path& scratch)> make;  // returns the data folder to use
  bool needsNonRoot;
};

void PrintTo(const UnusableFolderCase& c, std::ostream* os) { *os << c.name; }

class UnusableFolderTest : public StoreFileTest, public ::testing::WithParamInterface<UnusableFolderCase> {};

TEST_P(UnusableFolderTest, GivesAOneLineErrorNamingTheFolder) {
  if (GetParam().needsNonRoot && geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  fs::path dataDir = GetParam().make(dir_.path());
  Store::OpenResult opened = Store::Open(dataDir);
  EXPECT_FALSE(opened.store);
  EXPECT_NE(opened.error.find(dataDir.string()), std::string::npos) << opened.error;
  EXPECT_EQ(opened.error.find('\n'), std::string::npos) << opened.error;
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnusableFolderTest,
    ::testing::Values(UnusableFolderCase{"FileInItsPlace",
                                         [](const fs::path& scratch) {
                                           WriteFile(scratch / "data", "a file");
                                           return scratch / "data";
                                         },
                                         false},
                      UnusableFolderCase{"ParentIsAFile",
                                         [](const fs::path& scratch) {
                                           WriteFile(scratch / "data", "a file");
                                           // No folder can be made below a regular file, so here
                                           // creating the path fails, not opening the database.
                                           return scratch / "data" / "fuelhaul";
                                         },
                                         false},
                      UnusableFolderCase{"ReadOnly",
                                         [](const fs::path& scratch) {
                                           fs::create_directory(scratch / "data");
                                           // Listing and entering stay allowed but creating files
                                           // does not. Cleanup still works, because removing an
                                           // empty folder needs write permission only on its
                                           // parent.
                                           chmod((scratch / "data").c_str(), 0500);
                                           return scratch / "data";
                                         },
                                         true},
                      UnusableFolderCase{"ReadOnlyFile",
                                         [](const fs::path& scratch) {
                                           WriteFile(scratch / Store::kFileName, "");
                                           // An empty file that can be written is accepted, as the
                                           // EmptyFile case shows, so the permission alone causes
                                           // the refusal here.
                                           chmod((scratch / Store::kFileName).c_str(), 0400);
                                           return scratch;
                                         },
                                         true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fh
