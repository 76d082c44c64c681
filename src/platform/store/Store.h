#pragma once
// The key-value store of saved progress and settings: a flat map from a case-sensitive key to
// an int, a float or a string. Reads come from an in-memory copy of every key, so they are
// cheap enough for every frame; each write goes to the database at once as its own
// transaction. Main thread only.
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

  // Durable once they return: a killed process keeps the write. Writing a key with another
  // type replaces its value. A NaN float is refused (logged), as SQLite cannot hold it.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  // Folds the write-ahead journal into the main file; writes are durable without it.
  void Save();

  const std::filesystem::path& File() const { return file_; }  // empty in memory

 private:
  struct Entry {
    StoreValue value;
    bool persisted;  // the database holds this value; false after a failed write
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
  void Set(std::string_view key, StoreValue value);
  void NoteWrite(bool ok, std::string_view key);

  std::unique_ptr<PrefsDatabase> db_;
  std::filesystem::path file_;
  KeyMap<Entry> cache_;
  mutable KeySet mismatchLogged_;
  bool writesFailing_ = false;  // one log line per run of failed writes, not one per frame
};

}  // namespace fh
