#include "platform/store/PrefsDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/core/Log.h"

namespace fh {
namespace {

constexpr int kBusyTimeoutMs = 2000;  // another process holding the write lock, at most

// STRICT keeps each value exactly as bound: an int stays INTEGER, a float REAL, a string TEXT,
// which is how a value remembers the type it was written with.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value ANY NOT NULL"
    ") STRICT, WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2)"
    " ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kSelectAll = "SELECT key, value FROM prefs";
// A random number that names this database. Every write transaction rewrites its row, so every
// journal the database writes carries it: a journal that replays another number is not ours.
constexpr const char* kCreateId =
    "CREATE TABLE IF NOT EXISTS store_id (id INTEGER NOT NULL) STRICT;"
    "INSERT INTO store_id(id) SELECT random() WHERE NOT EXISTS (SELECT 1 FROM store_id)";
constexpr const char* kSelectId = "SELECT id FROM store_id";
constexpr const char* kTouchId = "UPDATE store_id SET id = id";

bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A default-constructed string_view has a null data pointer, which SQLite would bind as NULL.
const char* TextOf(std::string_view text) { return text.data() ? text.data() : ""; }

// Opening a foreign file with SQLite is not harmless: a "-wal" beside it is taken as its
// journal and deleted on close. So a file that does not even start like a database is
// refused before SQLite sees it. Empty and missing files are fine: SQLite makes them a database.
bool StartsLikeDatabase(const std::filesystem::path& file) {
  static constexpr char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
  std::ifstream in(file, std::ios::binary);
  if (!in) return true;
  char header[sizeof kMagic] = {};
  in.read(header, sizeof header);
  if (in.gcount() == 0) return true;
  return in.gcount() == sizeof header && std::equal(header, header + sizeof header, kMagic);
}

// SQLite's integrity report spans lines; the store's messages are one line.
std::string OneLine(std::string_view text) {
  constexpr size_t kMaxLength = 200;
  std::string line;
  for (char c : text.substr(0, kMaxLength)) {
    if (c == '\n')
      line += "; ";
    else
      line += c;
  }
  if (text.size() > kMaxLength) line += "...";
  return line;
}

std::filesystem::path JournalOf(const std::filesystem::path& file) { return file.string() + "-wal"; }

bool HasJournal(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::file_size(JournalOf(file), error) > 0 && !error;
}

// The id as the main file alone holds it: opened immutable, SQLite ignores the journal.
std::optional<long long> ReadId(sqlite3* db) {
  sqlite3_stmt* raw = nullptr;
  std::optional<long long> id;
  if (sqlite3_prepare_v2(db, kSelectId, -1, &raw, nullptr) == SQLITE_OK && sqlite3_step(raw) == SQLITE_ROW)
    id = sqlite3_column_int64(raw, 0);
  sqlite3_finalize(raw);
  return id;
}

std::optional<long long> MainFileId(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (unsigned char c : file.string()) {
    if (c == '?' || c == '#' || c == '%' || c < 0x20 || c >= 0x7f) {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    } else {
      uri += static_cast<char>(c);
    }
  }
  uri += "?immutable=1";
  sqlite3* db = nullptr;
  std::optional<long long> id;
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) id = ReadId(db);
  sqlite3_close(db);
  return id;
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string_view(text, sqlite3_column_bytes(statement, column)) : std::string_view();
}

}  // namespace

void PrefsDatabase::StatementDeleter::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

PrefsDatabase::Opened PrefsDatabase::OpenFile(const std::filesystem::path& file) {
  if (!StartsLikeDatabase(file)) return {nullptr, Failure::kUnusable, "file is not a database"};
  std::optional<long long> fileId;
  if (HasJournal(file)) fileId = MainFileId(file);
  sqlite3* raw = nullptr;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
  if (sqlite3_open_v2(file.c_str(), &raw, flags, nullptr) != SQLITE_OK) {
    std::string reason = raw ? sqlite3_errmsg(raw) : "out of memory";
    sqlite3_close(raw);
    return {nullptr, Failure::kIo, reason};
  }
  std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(raw));
  db->name_ = file.string();
  // One process owns the file while it runs. This also keeps the journal's index in memory
  // rather than in a mapped "-shm" file, whose failed page would kill the process on a write.
  sqlite3_exec(raw, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
  // SQLite quietly falls back to read-only on a write-protected file; every write would fail.
  if (sqlite3_db_readonly(raw, "main") == 1) return {nullptr, Failure::kIo, "the file is read-only"};
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // Until the file has passed its checks, closing must leave it and its journal exactly as
  // found: no checkpoint into a damaged file, no deleted "-wal".
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  Failure failure = db->CheckIntegrity();
  if (failure == Failure::kNone) failure = db->CheckOwnJournal(fileId);
  // An existing table is checked before anything is written, so a file that is not ours is
  // moved aside unchanged.
  if (failure == Failure::kNone && db->HasTable()) failure = db->PrepareStatements();
  if (failure == Failure::kNone) failure = db->Configure(false);
  if (failure == Failure::kNone) failure = db->PrepareStatements();
  if (failure != Failure::kNone) return {nullptr, failure, OneLine(db->error_)};
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {std::move(db), Failure::kNone, {}};
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::OpenInMemory() {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  assert(rc == SQLITE_OK && "PrefsDatabase: SQLite could not open an in-memory database");
  std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(raw));
  [[maybe_unused]] Failure failure = rc == SQLITE_OK ? db->Configure(true) : Failure::kIo;
  if (failure == Failure::kNone) failure = db->PrepareStatements();
  assert(failure == Failure::kNone && "PrefsDatabase: the in-memory database could not be set up");
  return db;
}

PrefsDatabase::~PrefsDatabase() {
  // Statements first: a connection with live statements refuses to close.
  for (Statement* statement : {&upsert_, &erase_, &selectAll_, &begin_, &commit_, &rollback_, &touchId_})
    statement->reset();
  sqlite3_close(db_);
}

// quick_check reads every page, so a torn or foreign file is caught here rather than on the
// first write in the middle of a level.
PrefsDatabase::Failure PrefsDatabase::CheckIntegrity() {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &raw, nullptr);
  Statement check(raw);
  if (rc == SQLITE_OK) rc = sqlite3_step(raw);
  if (rc != SQLITE_ROW) {
    error_ = sqlite3_errmsg(db_);
    return IsDamage(rc) ? Failure::kUnusable : Failure::kIo;
  }
  std::string_view verdict = ColumnText(raw, 0);
  if (verdict == "ok") return Failure::kNone;
  error_ = "integrity check failed: " + std::string(verdict);
  return Failure::kUnusable;
}

// The journal was replayed by the integrity check; the id must be the one the file holds.
PrefsDatabase::Failure PrefsDatabase::CheckOwnJournal(const std::optional<long long>& fileId) {
  if (!fileId) return Failure::kNone;
  std::optional<long long> replayed = ReadId(db_);
  if (!replayed || *replayed == *fileId) return Failure::kNone;
  error_ = "its journal " + JournalOf(name_).string() + " belongs to another database";
  return Failure::kForeignWal;
}

PrefsDatabase::Failure PrefsDatabase::Configure(bool inMemory) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &raw, nullptr);
  Statement journal(raw);
  if (rc == SQLITE_OK) rc = sqlite3_step(raw);
  if (rc != SQLITE_ROW) {
    error_ = sqlite3_errmsg(db_);
    return IsDamage(rc) ? Failure::kUnusable : Failure::kIo;
  }
  if (!inMemory && ColumnText(raw, 0) != "wal")
    Log::Warning("store: " + name_ + " runs in journal mode " + std::string(ColumnText(raw, 0)) +
                      ", not wal");
  journal.reset();
  // A small journal: folded into the file every few writes and cut back to this size, so it
  // never takes a small disk's last space from the values themselves.
  for (const char* sql : {"PRAGMA synchronous=NORMAL", "PRAGMA wal_autocheckpoint=16",
                          "PRAGMA journal_size_limit=65536", kCreateTable, kCreateId}) {
    rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      error_ = sqlite3_errmsg(db_);
      return IsDamage(rc) ? Failure::kUnusable : Failure::kIo;
    }
  }
  return Failure::kNone;
}

bool PrefsDatabase::HasIdTable() const {
  return sqlite3_table_column_metadata(db_, "main", "store_id", nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr) == SQLITE_OK;
}

bool PrefsDatabase::HasTable() const {
  return sqlite3_table_column_metadata(db_, "main", "prefs", nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr) == SQLITE_OK;
}

// The table exists by now, so a statement that does not prepare means a table of the same name
// with another shape: a file that is not ours.
PrefsDatabase::Failure PrefsDatabase::PrepareStatements() {
  struct Slot {
    Statement* statement;
    const char* sql;
  };
  for (Slot slot : {Slot{&upsert_, kUpsert}, Slot{&erase_, kDelete}, Slot{&selectAll_, kSelectAll},
                    Slot{&begin_, "BEGIN IMMEDIATE"}, Slot{&commit_, "COMMIT"}, Slot{&rollback_, "ROLLBACK"},
                    Slot{&touchId_, kTouchId}}) {
    if (slot.statement == &touchId_ && !HasIdTable()) continue;  // checked before the id table exists
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db_, slot.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    slot.statement->reset(raw);
    if (rc != SQLITE_OK) {
      error_ = std::string("table prefs is not in the expected form: ") + sqlite3_errmsg(db_);
      return IsDamage(rc) || (rc & 0xff) == SQLITE_ERROR ? Failure::kUnusable : Failure::kIo;
    }
  }
  return Failure::kNone;
}

void PrefsDatabase::LoadAll(const std::function<void(std::string key, StoreValue value)>& visit) {
  sqlite3_stmt* select = selectAll_.get();
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    std::string key(ColumnText(select, 0));
    switch (sqlite3_column_type(select, 1)) {
      case SQLITE_INTEGER: {
        sqlite3_int64 number = sqlite3_column_int64(select, 1);
        if (number < INT_MIN || number > INT_MAX) {
          Log::Error("store: " + name_ + ": key \"" + key + "\" holds " + std::to_string(number) +
                          ", outside the int range; skipped");
          break;
        }
        visit(std::move(key), static_cast<int>(number));
        break;
      }
      case SQLITE_FLOAT:
        visit(std::move(key), static_cast<float>(sqlite3_column_double(select, 1)));
        break;
      case SQLITE_TEXT:
        visit(std::move(key), std::string(ColumnText(select, 1)));
        break;
      default:
        Log::Error("store: " + name_ + ": key \"" + key + "\" holds a blob; skipped");
    }
  }
  if (rc != SQLITE_DONE) Log::Error("store: " + name_ + ": reading keys failed: " + sqlite3_errmsg(db_));
  sqlite3_reset(select);
}

bool PrefsDatabase::Upsert(std::string_view key, const StoreValue& value) {
  sqlite3_stmt* upsert = upsert_.get();
  sqlite3_bind_text(upsert, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const int* number = std::get_if<int>(&value)) {
    sqlite3_bind_int(upsert, 2, *number);
  } else if (const float* real = std::get_if<float>(&value)) {
    sqlite3_bind_double(upsert, 2, *real);
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_text(upsert, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  return RunInTransaction(upsert);
}

bool PrefsDatabase::Delete(std::string_view key) {
  sqlite3_bind_text(erase_.get(), 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
  return RunInTransaction(erase_.get());
}

bool PrefsDatabase::Checkpoint() {
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  error_ = sqlite3_errmsg(db_);
  errorCode_ = sqlite3_extended_errcode(db_);
  return false;
}

std::string PrefsDatabase::LastError() const { return error_; }

std::string PrefsDatabase::LastProblem() const {
  switch (errorCode_ & 0xff) {
    case SQLITE_OK: return {};
    case SQLITE_FULL: return "the disk is full";
    case SQLITE_READONLY: return "the save file is read-only";
    case SQLITE_PERM: return "the save file may not be written";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "another program holds the save file";
    case SQLITE_CANTOPEN: return "the save file cannot be opened";
    case SQLITE_IOERR:
      if (errorCode_ == SQLITE_IOERR_WRITE || errorCode_ == SQLITE_IOERR_FSYNC) return "the disk failed to write";
      return "a disk error (" + error_ + ")";
    default: return error_;
  }
}

bool PrefsDatabase::Step(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) {
    error_ = sqlite3_errmsg(db_);
    errorCode_ = sqlite3_extended_errcode(db_);
  }
  sqlite3_reset(statement);
  return rc == SQLITE_DONE;
}

bool PrefsDatabase::Run(sqlite3_stmt* statement) {
  bool ok = Step(statement);
  sqlite3_clear_bindings(statement);  // the bound texts were the caller's, and are gone after this
  return ok;
}

// The change and the id's row in one transaction: see kTouchId.
bool PrefsDatabase::RunInTransaction(sqlite3_stmt* statement) {
  if (!Step(begin_.get())) {
    sqlite3_clear_bindings(statement);
    return false;
  }
  bool ok = Run(statement) && Step(touchId_.get()) && Step(commit_.get());
  if (!ok && !sqlite3_get_autocommit(db_)) {
    const std::string error = error_;
    const int code = errorCode_;
    Step(rollback_.get());
    error_ = error;
    errorCode_ = code;
  }
  if (ok) errorCode_ = 0;
  return ok;
}

}  // namespace fh
