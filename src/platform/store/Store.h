#pragma once
// The key-value store of saved progress and settings: a flat map from a case-sensitive key to
// an int, a float or a string. Reads come from an in-memory copy of every key, so they are
// cheap enough for every frame; each write goes to the database at once as its own
// transaction. A write that cannot be made durable (disk full, file deleted or replaced,
// read-only, disk error) says so to its caller, keeps its value in memory and is written again
// with the next write, at Save() and by RetryIfDue(). Main thread only.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/store/StoreValue.h"

namespace fh {

class PrefsDatabase;

class Store {
 public:
  static constexpr std::string_view kFileName = "prefs.sqlite";

  struct OpenResult {
    std::unique_ptr<Store> store;  // null when the folder or the file cannot be used
    std::string error;             // one line for the player, set when store is null
    bool notAFile = false;         // the save file (or its journal) is a folder, a pipe, ...
    std::optional<std::filesystem::path> movedAside;  // where an unreadable file was moved
  };

  // Opens dataDir/prefs.sqlite, creating the folder and the file when missing. A file that is
  // not a database or fails its integrity check is moved aside (announced on stderr and in the
  // log) and the store starts empty.
  static OpenResult Open(const std::filesystem::path& dataDir);
  // The same store with nothing on disk.
  static std::unique_ptr<Store> OpenInMemory();
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Absent, or written with another type: defaultValue. A mismatch is logged once per key.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  std::optional<StoreValue> Get(std::string_view key) const;
  bool HasKey(std::string_view key) const;
  size_t KeyCount() const { return cache_.size(); }

  // True when durable: a killed process keeps the write. False: the value is read back from
  // memory and written again later (problem() says why). Writing a key with another type
  // replaces its value. A NaN float is refused (logged, false), as SQLite cannot hold it.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);
  // Writes what waits, then folds the write-ahead journal into the main file. True when every
  // value is on disk.
  bool Save();

  // Every kRetrySeconds of real time: notices a deleted or replaced file and writes what waits.
  static constexpr double kRetrySeconds = 1.0;
  void RetryIfDue(double realSeconds);
  size_t WaitingCount() const { return waiting_.size() + waitingDeletes_.size(); }
  // Why writes fail now, in the player's words ("the disk is full"); empty while they succeed.
  const std::string& problem() const { return problem_; }
  // Once per run of failures: the line to show the player.
  std::optional<std::string> TakeNotice();

  const std::filesystem::path& File() const { return file_; }  // empty in memory

 private:
  struct FileIdentity {
    unsigned long long device = 0, inode = 0;
  };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  template <class T>
  using KeyMap = std::unordered_map<std::string, T, KeyHash, std::equal_to<>>;
  using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

  Store(std::unique_ptr<PrefsDatabase> db, std::filesystem::path file);
  template <class T>
  const T* Find(std::string_view key) const;
  bool Set(std::string_view key, StoreValue value);
  bool WriteWaiting(std::string_view first);
  bool WriteOne(const std::string& key);
  bool EnsureFile();
  bool Reopen(bool existed);
  bool Failed(std::string problem);
  void Recovered();
  static std::optional<FileIdentity> IdentityOf(const std::filesystem::path& file);

  std::unique_ptr<PrefsDatabase> db_;  // null while a lost file cannot be made again
  std::filesystem::path file_;
  std::optional<FileIdentity> identity_;  // of file_ when it was opened; unset in memory
  KeyMap<StoreValue> cache_;
  KeySet waiting_;         // keys whose value the database does not hold yet
  KeySet waitingDeletes_;  // keys still to be deleted from it
  mutable KeySet mismatchLogged_;
  std::string problem_;
  bool failing_ = false;  // one stderr line and one notice per run of failed writes
  bool noticeDue_ = false;
  double nextRetry_ = 0;
};

}  // namespace fh
