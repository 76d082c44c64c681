#pragma once
// The SQLite file behind the store: one table from key to a typed value, a WAL journal, and
// every write its own autocommit transaction, so a write that returned survives a killed process.
// Only this pair of files sees SQLite.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/StoreValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fh {

class PrefsDatabase {
 public:
  enum class Failure {
    kNone,
    kUnusable,  // not a database, damaged, or a table we cannot use: move it aside
    kIo,        // cannot open, lock or write the file: report, never touch it
    kForeignWal,  // the "-wal" beside the file belongs to another database: move it aside
  };
  struct Opened {
    std::unique_ptr<PrefsDatabase> db;  // null on failure
    Failure failure = Failure::kNone;
    std::string reason;  // SQLite's own words, for the message
  };

  static Opened OpenFile(const std::filesystem::path& file);
  static std::unique_ptr<PrefsDatabase> OpenInMemory();
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Every stored row; rows whose value is not an int, float or string are logged and skipped.
  void LoadAll(const std::function<void(std::string key, StoreValue value)>& visit);
  // Each returns false on failure and leaves the reason in LastError().
  bool Upsert(std::string_view key, const StoreValue& value);
  bool Delete(std::string_view key);
  // Moves the WAL into the main file and truncates it (so a copy of the file alone is current).
  bool Checkpoint();
  std::string LastError() const;
  // The last failure in the player's words ("the disk is full"); empty when none.
  std::string LastProblem() const;

 private:
  struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

  explicit PrefsDatabase(sqlite3* db) : db_(db) {}
  Failure Configure(bool inMemory);
  Failure CheckIntegrity();
  bool HasTable() const;
  bool HasIdTable() const;
  Failure PrepareStatements();
  Failure CheckOwnJournal(const std::optional<long long>& fileId);
  bool Run(sqlite3_stmt* statement);
  bool RunInTransaction(sqlite3_stmt* statement);
  bool Step(sqlite3_stmt* statement);

  sqlite3* db_;
  std::string name_ = ":memory:";  // the file name, for log lines
  std::string error_;              // the last failure, in SQLite's words
  int errorCode_ = 0;              // its extended result code
  Statement begin_;
  Statement commit_;
  Statement rollback_;
  Statement touchId_;
  Statement upsert_;
  Statement erase_;
  Statement selectAll_;
};

}  // namespace fh
