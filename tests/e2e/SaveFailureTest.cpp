// The real game on a nearly full disk: the win is played, the player hears that it was not
// saved, and it is saved as soon as there is room again.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "GameProcess.h"

namespace fh::test {
namespace {

namespace fs = std::filesystem;

// Grows `file` until the disk has `keep` bytes free.
void FillLeaving(const fs::path& dir, const fs::path& file, unsigned long long keep) {
  struct statvfs st {};
  ASSERT_EQ(statvfs(dir.c_str(), &st), 0);
  // Counts the blocks open to ordinary users in bytes: 42 blocks of 4096 make 172032, and keeping
  // 32768 means writing 139264.
  const unsigned long long free = static_cast<unsigned long long>(st.f_bavail) * st.f_frsize;
  // Also keeps the unsigned subtraction below from wrapping round to a huge size.
  ASSERT_GT(free, keep);
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  std::string block(4096, 'f');
  // Real bytes are written because a file that is merely stretched would take no room on the disk.
  // The last write may be shorter than a block, to hit the wanted size.
  for (unsigned long long left = free - keep; left > 0;) {
    const size_t n = static_cast<size_t>(std::min<unsigned long long>(left, block.size()));
    if (write(fd, block.data(), n) != static_cast<ssize_t>(n)) break;
    left -= n;
  }
  close(fd);
}

TEST(SaveFailureEndToEnd, AWinOnAFullDiskIsToldAndSavedOnceThereIsRoom) {
  const fs::path disk = FreshDir("fh-e2e-smalldisk");
  if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=200k") != 0)
    GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << "); needs root";
  // Unmounts on every way out of the test, failed assertions included. MNT_DETACH lets that work
  // even while files on the disk are still open.
  struct Unmount {
    fs::path at;
    ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
  } unmount{disk};
  const fs::path data = disk / "data";
  {
    // The child lives in its own block, so it is gone before the second game opens the same data
    // folder.
    GameChild game({"--headless", "--automation", "--level", "3", "--seed", "1", "--data-dir", data.string()});
    // The answer proves that the game is up and running before the disk is filled.
    ASSERT_EQ(game.Ask(R"({"op":"frames","count":1})")["ok"], true) << game.StderrText();
    FillLeaving(disk, disk / "filler", 32 * 1024);

    // The answer comes only after a whole level has been played, so it gets 120 seconds instead of
    // the usual 60.
    const nlohmann::json result = game.Ask(R"({"op":"autopilot"})", 120);
    ASSERT_EQ(result["result"], "won") << result.dump();
    // The message may arrive in the answer or on stderr, so both are searched together.
    const std::string told = result.value("save_error", "") + game.StderrText();
    EXPECT_NE(told.find("could not be saved"), std::string::npos) << result.dump() << "\n" << game.StderrText();
    EXPECT_NE(told.find("the disk is full"), std::string::npos) << told;
    EXPECT_EQ(game.Ask(R"({"op":"store.get","key":"Level04"})")["value"], 1) << "the game reads its own win";

    // Makes room first and then runs the game a little over a second before quit, so there is time
    // for another save.
    fs::remove(disk / "filler");
    game.Ask(R"({"op":"advance","seconds":1.1})");
    EXPECT_EQ(game.Ask(R"({"op":"quit"})")["ok"], true);
    EXPECT_EQ(game.Wait(20), 0);
  }
  // A new process has none of the first one's memory, so these values can only come from the disk.
  const ProcessResult after = RunGame({"--headless", "--automation", "--data-dir", data.string()},
                                      {R"({"op":"store.get","key":"Level04"})", R"({"op":"store.get","key":"Level0Cmp3"})",
                                       R"({"op":"store.get","key":"LeveltoLoad"})"});
  ASSERT_EQ(after.answers.size(), 3u) << after.stderrText;
  EXPECT_EQ(after.answers[0]["value"], 1) << "the unlock of the next level is on disk";
  EXPECT_EQ(after.answers[1]["value"], 1) << "the completion is on disk";
  EXPECT_EQ(after.answers[2]["value"], 4);
}

}  // namespace
}  // namespace fh::test
