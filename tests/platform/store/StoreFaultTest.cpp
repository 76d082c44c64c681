// Faults of the disk under a running store, on a small tmpfs of its own: every value the game
// wrote, answered ok or not, is in the file once the fault is cleared.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "TestFiles.h"

namespace fh {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteFile;

// A 200 KB tmpfs mounted on a scratch folder, or nothing where mounting is refused.
class SmallDisk {
 public:
  SmallDisk() {
    if (mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, "size=200k") == 0)
      mounted_ = true;
    else
      why_ = std::strerror(errno);
  }
  ~SmallDisk() {
    if (mounted_) umount2(dir_.path().c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }
  const fs::path& path() const { return dir_.path(); }

  // Fills the disk with one file until a write fails.
  void Fill() {
    int fd = open((path() / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    std::string block(4096, 'f');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    while (write(fd, block.data(), 1) > 0) {
    }
    close(fd);
  }
  void Free() { fs::remove(path() / "filler"); }

 private:
  TempDir dir_;
  bool mounted_ = false;
  std::string why_;
};

struct Fault {
  const char* name;
  std::function<void(SmallDisk&, const fs::path& file)> apply;
  std::function<void(SmallDisk&, const fs::path& file)> clear;
  bool writesFail;  // false: the store makes the file again and the writes succeed at once
};

void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

void Nothing(SmallDisk&, const fs::path&) {}

void SetImmutable(const fs::path& file, bool on) {
  const std::string command = std::string("chattr ") + (on ? "+i " : "-i ") + file.string() + " 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

class StoreFaultTest : public ::testing::TestWithParam<Fault> {
 protected:
  void SetUp() override {
    if (!disk_.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk_.why() << "); needs root";
    Log::TakeLines();
  }
  fs::path File() const { return disk_.path() / Store::kFileName; }

  // Writes one value and remembers what the game believes it wrote.
  bool Write(Store& store, const std::string& key, const std::string& value) {
    expected_[key] = value;
    return store.SetString(key, value);
  }

  SmallDisk disk_;
  std::map<std::string, std::string> expected_;
};

TEST_P(StoreFaultTest, NoValueIsLostOnceTheFaultIsCleared) {
  const Fault& fault = GetParam();
  testing::internal::CaptureStderr();
  {
    Store::OpenResult opened = Store::Open(disk_.path());
    ASSERT_TRUE(opened.store) << opened.error;
    Store& store = *opened.store;
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Write(store, "before" + std::to_string(i), std::string(200, 'b')));

    fault.apply(disk_, File());
    int failed = 0;
    // A full disk has no room for a single new page of the journal.
    for (int i = 0; i < 8; ++i) failed += !Write(store, "during" + std::to_string(i), std::string(1000, 'd'));
    if (fault.writesFail) {
      EXPECT_EQ(failed, 8);
      EXPECT_FALSE(store.problem().empty());
      EXPECT_GT(store.WaitingCount(), 0u);
      std::optional<std::string> notice = store.TakeNotice();
      ASSERT_TRUE(notice);
      EXPECT_EQ(notice->rfind("Progress could not be saved: ", 0), 0u) << *notice;
      EXPECT_FALSE(store.TakeNotice()) << "the player is told once, not on every write";
      EXPECT_EQ(store.GetString("during7"), std::string(1000, 'd')) << "the game reads what it wrote";
    } else {
      EXPECT_EQ(failed, 0) << store.problem();
    }

    fault.clear(disk_, File());
    store.RetryIfDue(1e9);
    EXPECT_EQ(store.WaitingCount(), 0u) << store.problem();
    EXPECT_TRUE(store.problem().empty()) << store.problem();
    EXPECT_TRUE(Write(store, "after", "a"));
  }
  const std::string stderrText = testing::internal::GetCapturedStderr();
  if (fault.writesFail) {
    EXPECT_EQ(std::count(stderrText.begin(), stderrText.end(), '\n'), 1) << stderrText;
  }

  Store::OpenResult reopened = Store::Open(disk_.path());
  ASSERT_TRUE(reopened.store) << reopened.error;
  int lost = 0;
  for (const auto& [key, value] : expected_) lost += reopened.store->GetString(key) != value;
  EXPECT_EQ(lost, 0) << "of " << expected_.size() << " values";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, StoreFaultTest,
    ::testing::Values(
        Fault{"DiskFull", [](SmallDisk& d, const fs::path&) { d.Fill(); }, [](SmallDisk& d, const fs::path&) { d.Free(); },
              true},
        Fault{"FileDeleted", [](SmallDisk&, const fs::path& f) { fs::remove(f); }, Nothing, false},
        Fault{"FileReplaced",
              [](SmallDisk&, const fs::path& f) {
                const fs::path other = f.parent_path() / "other";
                WriteFile(other, "not the game's save");
                fs::rename(other, f);
              },
              Nothing, false},
        Fault{"FileDeletedOnAFullDisk",
              [](SmallDisk& d, const fs::path& f) {
                fs::remove(f);
                d.Fill();
              },
              [](SmallDisk& d, const fs::path&) { d.Free(); }, true},
        Fault{"FileReadOnly",
              [](SmallDisk&, const fs::path& f) {
                fs::remove(f);  // made again by the next write, then made read-only under it
                SetImmutable(f.parent_path(), true);
              },
              [](SmallDisk&, const fs::path& f) { SetImmutable(f.parent_path(), false); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A journal left by another database would replace the game's values with its own.
TEST(StoreForeignJournalTest, IsMovedAsideAndTheFileKeepsItsValues) {
  TempDir ours, theirs;
  {
    Store::OpenResult opened = Store::Open(ours.path());
    ASSERT_TRUE(opened.store);
    opened.store->SetInt("LeveltoLoad", 7);
    opened.store->SetFloat("TotalCashEarned", 900.0f);
  }
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {  // dies with its journal on disk
    Store::OpenResult opened = Store::Open(theirs.path());
    if (!opened.store) _exit(3);
    opened.store->SetInt("LeveltoLoad", 1);
    opened.store->DeleteKey("TotalCashEarned");
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const fs::path journal = theirs.path() / (std::string(Store::kFileName) + "-wal");
  ASSERT_GT(fs::file_size(journal), 0u);
  fs::copy_file(journal, ours.path() / (std::string(Store::kFileName) + "-wal"));

  testing::internal::CaptureStderr();
  Store::OpenResult opened = Store::Open(ours.path());
  const std::string stderrText = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(opened.store) << opened.error;
  EXPECT_EQ(opened.store->GetInt("LeveltoLoad"), 7);
  EXPECT_EQ(opened.store->GetFloat("TotalCashEarned"), 900.0f);
  ASSERT_TRUE(opened.movedAside);
  EXPECT_NE(opened.movedAside->filename().string().find("-wal.foreign-"), std::string::npos) << *opened.movedAside;
  EXPECT_NE(stderrText.find("belongs to another database"), std::string::npos) << stderrText;
}

// A mapped "-shm" whose page cannot be backed (an immutable or full file) kills the process on
// the next write; the store keeps the journal's index in its own memory instead.
TEST(StoreJournalIndexTest, IsNeverAMappedFile) {
  TempDir dir;
  Store::OpenResult opened = Store::Open(dir.path());
  ASSERT_TRUE(opened.store);
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(opened.store->SetInt("Level0" + std::to_string(i), 1));
  EXPECT_TRUE(fs::exists(dir.path() / (std::string(Store::kFileName) + "-wal")));
  EXPECT_FALSE(fs::exists(dir.path() / (std::string(Store::kFileName) + "-shm")));
}

// Opening a pipe would block the game for ever; a folder or a pipe is refused with one line.
TEST(StoreNotAFileTest, IsRefusedAtOpenWithAClearMessage) {
  for (const char* part : {"", "-wal"}) {
    TempDir dir;
    const fs::path path = dir.path() / (std::string(Store::kFileName) + part);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    Store::OpenResult opened = Store::Open(dir.path());
    EXPECT_FALSE(opened.store) << part;
    EXPECT_TRUE(opened.notAFile) << part;
    EXPECT_NE(opened.error.find("is a pipe, not a file"), std::string::npos) << opened.error;
    EXPECT_EQ(opened.error.find('\n'), std::string::npos);
  }
}

}  // namespace
}  // namespace fh
