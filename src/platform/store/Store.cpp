/*
 * Answers every read from a map in memory and writes changes through to the SQLite database behind
 * it. A set or delete changes the map first and queues the key in waiting_ or waitingDeletes_,
 * never in both; WriteWaiting then drains the two queues. A failed write stays queued until a
 * later set, delete, Save or RetryIfDue gets it through. Before draining, EnsureFile checks that
 * the path still leads to the opened file, and if not, the file is written again from the map. An
 * in-memory store has an empty file_, which skips that check.
 */
#include "platform/store/Store.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <type_traits>

#include "platform/core/Log.h"
#include "platform/store/CorruptFile.h"
#include "platform/store/DataDir.h"
#include "platform/store/PrefsDatabase.h"

namespace fh {
namespace {

namespace fs = std::filesystem;

template <class T>
constexpr std::string_view kTypeName = std::is_same_v<T, int>     ? "int"
                                       : std::is_same_v<T, float> ? "float"
                                                                  : "string";

// Once on stderr whatever the log settings, and once in the log.
void Announce(const std::string& line) {
  bool echoed = Log::echoToStderr && Log::enabled;
  Log::Error(line);
  if (!echoed) std::fprintf(stderr, "%s\n", line.c_str());
}

std::string Quoted(std::string_view key) {
  std::string quoted;
  quoted.reserve(key.size() + 2);
  quoted.append(1, '"').append(key).append(1, '"');
  return quoted;
}

// What stands at a path that should be a plain file, for the message; empty for a plain file
// or nothing at all.
std::string NotAFile(const fs::path& file) {
  struct stat st {};
  // stat follows links, so a link to a plain file passes. A path that cannot be examined passes
  // too, and the open that follows reports the reason.
  if (::stat(file.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
  if (S_ISDIR(st.st_mode)) return "a folder";
  if (S_ISFIFO(st.st_mode)) return "a pipe";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
  return "not a regular file";
}

constexpr std::string_view kNoticePrefix = "Progress could not be saved: ";

}  // namespace

Store::OpenResult Store::Open(const fs::path& dataDir) {
  if (auto problem = PrepareDataDir(dataDir)) return {nullptr, *problem, false, std::nullopt};
  fs::path file = dataDir / kFileName;
  // Checked before anything opens it: opening a pipe blocks forever.
  for (const fs::path& part : {file, fs::path(file.string() + "-wal")}) {
    if (std::string what = NotAFile(part); !what.empty())
      return {nullptr,
              "saved progress " + part.string() + " is " + what +
                  ", not a file; move it away or choose another folder with --data-dir",
              true, std::nullopt};
  }
  PrefsDatabase::Opened opened = PrefsDatabase::OpenFile(file);
  std::optional<fs::path> movedAside;
  // The journal is dealt with before the file itself: with the foreign one gone the database may
  // open normally, and if the second try finds it unusable, the next block still handles that.
  if (opened.failure == PrefsDatabase::Failure::kForeignWal) {
    const fs::path journal = file.string() + "-wal";
    MovedAside moved = MoveAside(journal, "foreign", false);
    if (!moved.error.empty())
      return {nullptr, "saved progress " + file.string() + ": " + opened.reason + " and it could not be moved aside: " + moved.error,
              false, std::nullopt};
    Announce("saved progress " + file.string() + ": " + opened.reason + "; moved it to " + moved.to.string());
    movedAside = moved.to;
    opened = PrefsDatabase::OpenFile(file);
  }
  if (opened.failure == PrefsDatabase::Failure::kUnusable) {
    MovedAside moved = MoveAsideCorrupt(file);
    if (!moved.error.empty())
      return {nullptr,
              "saved progress " + file.string() + " is unreadable (" + opened.reason +
                  ") and could not be moved aside: " + moved.error,
              false, std::nullopt};
    Announce("saved progress " + file.string() + " was unreadable (" + opened.reason + "); moved it to " +
             moved.to.string() + " and started fresh");
    // Replaces the path of a journal moved just before, so the result names only the database; the
    // journal's new place is in its own announcement.
    movedAside = moved.to;
    opened = PrefsDatabase::OpenFile(file);
  }
  // Reached at once for kIo, and after a move when the retry failed too; movedAside is then still
  // passed on. SQLite's text for a busy file is "database is locked", which the search below
  // relies on.
  if (!opened.db) {
    // One game at a time holds the file (see PrefsDatabase).
    const bool held = opened.reason.find("locked") != std::string::npos;
    return {nullptr,
            "cannot open saved progress " + file.string() + ": " + opened.reason +
                (held ? " (another game is running with this data folder)" : ""),
            false, movedAside};
  }
  std::unique_ptr<Store> store(new Store(std::move(opened.db), file));
  // Taken after the open, because SQLite may only just have created the file.
  store->identity_ = IdentityOf(file);
  Log::Info("store: " + file.string() + " open, " + std::to_string(store->KeyCount()) + " keys");
  return {std::move(store), {}, false, movedAside};
}

std::unique_ptr<Store> Store::OpenInMemory() {
  return std::unique_ptr<Store>(new Store(PrefsDatabase::OpenInMemory(), {}));
}

Store::Store(std::unique_ptr<PrefsDatabase> db, fs::path file) : db_(std::move(db)), file_(std::move(file)) {
  // Loaded rows go into cache_ alone and not into waiting_, since the database already holds them.
  db_->LoadAll([this](std::string key, StoreValue value) { cache_.insert_or_assign(std::move(key), std::move(value)); });
}

Store::~Store() = default;

// The stored type must match exactly: a key holding the int 3 and read as a float gives null, so
// the caller's default is returned. The pointer leads into cache_ and is good only until that key
// changes.
template <class T>
const T* Store::Find(std::string_view key) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return nullptr;
  if (const T* value = std::get_if<T>(&it->second)) return value;
  // Logged once per key for the life of the store, so a mismatched read in every frame does not
  // flood the log.
  if (mismatchLogged_.find(key) == mismatchLogged_.end()) {
    mismatchLogged_.emplace(key);
    Log::Error("store: key " + Quoted(key) + " holds " + std::string(TypeName(it->second)) + ", read as " +
               std::string(kTypeName<T>) + "; reads as absent");
  }
  return nullptr;
}

int Store::GetInt(std::string_view key, int defaultValue) const {
  const int* value = Find<int>(key);
  return value ? *value : defaultValue;
}

float Store::GetFloat(std::string_view key, float defaultValue) const {
  const float* value = Find<float>(key);
  return value ? *value : defaultValue;
}

std::string Store::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* value = Find<std::string>(key);
  return value ? *value : std::string(defaultValue);
}

std::optional<StoreValue> Store::Get(std::string_view key) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return std::nullopt;
  return it->second;
}

bool Store::HasKey(std::string_view key) const { return cache_.find(key) != cache_.end(); }

bool Store::SetInt(std::string_view key, int value) { return Set(key, value); }

bool Store::SetFloat(std::string_view key, float value) {
  // SQLite binds NaN as NULL, which the NOT NULL column refuses; once queued, such a key would
  // make every later drain fail.
  if (std::isnan(value)) {
    Log::Error("store: key " + Quoted(key) + ": NaN is not stored; the key keeps its value");
    return false;
  }
  return Set(key, value);
}

bool Store::SetString(std::string_view key, std::string_view value) { return Set(key, std::string(value)); }

// Some writers store the same value every frame; the database already holds it, so such a
// write costs a lookup and no transaction.
bool Store::Set(std::string_view key, StoreValue value) {
  auto it = cache_.find(key);
  // An equal value still in waiting_ is not on disk yet, so it must not return true here: if
  // writing 5 failed, setting 5 again is another attempt.
  if (it != cache_.end() && SameValue(it->second, value) && waiting_.find(key) == waiting_.end()) return true;
  if (it == cache_.end())
    cache_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
  // WriteOne looks at deletes first, so a delete left here would remove the row before the new
  // value is written.
  if (auto gone = waitingDeletes_.find(key); gone != waitingDeletes_.end()) waitingDeletes_.erase(gone);
  waiting_.emplace(key);
  return WriteWaiting(key);
}

bool Store::DeleteKey(std::string_view key) {
  if (auto it = cache_.find(key); it != cache_.end()) cache_.erase(it);
  if (auto it = waiting_.find(key); it != waiting_.end()) waiting_.erase(it);
  // Queued even when cache_ has no such key, because loading skips rows of unusable type or range
  // and those can still be in the database.
  waitingDeletes_.emplace(key);
  return WriteWaiting(key);
}

bool Store::Save() {
  // Drained first so that the checkpoint covers everything. A checkpoint that fails is only logged
  // and does not set failing_: the values are already committed in the journal.
  if (!WriteWaiting({})) return false;
  if (db_->Checkpoint()) return true;
  Log::Error("store: saving " + file_.string() + " failed: " + db_->LastError());
  return false;
}

void Store::RetryIfDue(double realSeconds) {
  if (realSeconds < nextRetry_) return;
  // Set before the attempt, so a failed reopen also waits the full interval.
  nextRetry_ = realSeconds + kRetrySeconds;
  // A connection that failed may hold its journal open read-only; a fresh one sees the disk as
  // it is now.
  if (failing_ && db_ && !file_.empty()) {
    // Closed before the new open, since this connection holds the file exclusively and would lock
    // the next one out. If the open fails db_ stays null, and the next retry goes through
    // EnsureFile to Reopen instead.
    db_.reset();
    PrefsDatabase::Opened opened = PrefsDatabase::OpenFile(file_);
    if (!opened.db) {
      Failed("the save file cannot be opened again (" + opened.reason + ")");
      return;
    }
    db_ = std::move(opened.db);
    identity_ = IdentityOf(file_);
  }
  // Runs even when nothing has failed, so a deleted or replaced file is noticed while the game
  // itself writes nothing.
  WriteWaiting({});
}

// Yields one message per run of failures, and none if the writes recover before it is taken. The
// reason is the latest one, for example "Progress could not be saved: the disk is full".
std::optional<std::string> Store::TakeNotice() {
  if (!noticeDue_) return std::nullopt;
  noticeDue_ = false;
  return std::string(kNoticePrefix) + problem_;
}

// `first` (a key just written, or empty) goes first, so a failing disk costs one failed write
// per call, not one per waiting key.
bool Store::WriteWaiting(std::string_view first) {
  // Comes first because it may open a new file and queue every cached key, which the loop below
  // then writes.
  if (!EnsureFile()) return false;
  if (!first.empty() && !WriteOne(std::string(first))) return false;
  while (!waiting_.empty() || !waitingDeletes_.empty()) {
    // Copied because WriteOne erases the queue's own string. Each success removes one entry, so
    // the loop ends; an empty key cannot go first but is still drained here.
    const std::string key = !waitingDeletes_.empty() ? *waitingDeletes_.begin() : *waiting_.begin();
    if (!WriteOne(key)) return false;
  }
  Recovered();
  return true;
}

bool Store::WriteOne(const std::string& key) {
  if (auto gone = waitingDeletes_.find(key); gone != waitingDeletes_.end()) {
    if (!db_->Delete(key)) return Failed(db_->LastProblem());
    // Leaves the queue only after the commit, so a failure loses nothing.
    waitingDeletes_.erase(gone);
    return true;
  }
  auto it = waiting_.find(key);
  if (it == waiting_.end()) return true;
  // at() finds the key because whatever enters waiting_ is in cache_, and DeleteKey removes it
  // from both.
  if (!db_->Upsert(key, cache_.at(key))) return Failed(db_->LastProblem());
  waiting_.erase(it);
  return true;
}

std::optional<Store::FileIdentity> Store::IdentityOf(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  // An inode number is unique only within its device, so both are compared.
  return FileIdentity{static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

// SQLite goes on writing into a file that was deleted or renamed away, and every such write
// "succeeds" into nothing. So before writing, the name must still lead to the file we opened.
bool Store::EnsureFile() {
  if (file_.empty()) return true;
  const std::optional<FileIdentity> now = IdentityOf(file_);
  if (db_ && now && identity_ && now->device == identity_->device && now->inode == identity_->inode) return true;
  std::error_code error;
  // symlink_status looks at the link itself, so a link whose target is gone counts as existing,
  // although IdentityOf finds no file there.
  return Reopen(fs::exists(fs::symlink_status(file_, error)));
}

bool Store::Reopen(bool existed) {
  // Remembered before the reset: when an earlier attempt already closed the file, db_ is null and
  // the warning is not repeated.
  const bool wasOpen = db_ != nullptr;
  db_.reset();  // our connection goes first: its journal must not be taken for the new file's
  if (wasOpen)
    Log::Warning("store: " + file_.string() + (existed ? " was replaced" : " was deleted") +
                 " while the game ran; writing it again from memory");
  if (existed && wasOpen) {
    if (std::string what = NotAFile(file_); !what.empty())
      return Failed("the save file was replaced by " + what);
    MovedAside moved = MoveAside(file_, "replaced", true);
    if (!moved.error.empty()) return Failed("the save file was replaced and cannot be moved aside");
    Log::Warning("store: the file that took the place of the save was moved to " + moved.to.string());
  }
  PrefsDatabase::Opened opened = PrefsDatabase::OpenFile(file_);
  if (!opened.db) return Failed("the save file was lost and cannot be made again (" + opened.reason + ")");
  db_ = std::move(opened.db);
  identity_ = IdentityOf(file_);
  // The database now open may hold none of the values. With 300 keys cached, one of them just set,
  // and no deletes waiting, WriteWaiting writes that key first and then the other 299.
  for (const auto& [key, value] : cache_) waiting_.insert(key);
  return true;
}

// A failed write keeps its value in memory and in waiting_; the player hears of it once.
bool Store::Failed(std::string problem) {
  // Updated on every failure, while the announcement and the notice happen only on the first. The
  // result is false in each case, so callers can return this call directly.
  problem_ = problem.empty() ? "an unknown error" : std::move(problem);
  if (failing_) return false;
  failing_ = true;
  noticeDue_ = true;
  Announce("progress could not be saved to " + file_.string() + ": " + problem_ +
           "; it is kept in memory and written again when the disk allows");
  return false;
}

// Called only once both queues are empty, which is what makes its log line true.
void Store::Recovered() {
  if (!failing_) return;
  failing_ = false;
  noticeDue_ = false;
  problem_.clear();
  Log::Info("store: " + file_.string() + " written again; every value is saved");
}

}  // namespace fh
