/*
 * Stores preferences as rows of key, kind and text in one SQLite file per player. Calls for a
 * single key find the running player's store, prepare a statement, bind the values, run it and
 * finalise it before returning. Numbers travel as text and are parsed again on reading, with the
 * kind deciding which getter accepts the row. Without a running player or an open database,
 * getters return their defaults and writes do nothing.
 */
#include "engine/app/PlayerPrefs.h"

#include <sqlite3.h>

#include <charconv>
#include <filesystem>
#include <optional>

#include "engine/base/Debug.h"
#include "engine/loop/Player.h"

namespace engine {
namespace {

// One SQLite store per player. Every write goes straight to the file, so a crash of the game
// loses nothing; the store runs in write-ahead mode without a disk flush per write (a flush
// costs milliseconds to tens of milliseconds, inside a frame), and `Save` flushes it to the disk.
// Keys and values are always bound parameters, never part of the statement text.
class PrefsStore {
 public:
  explicit PrefsStore(Player& player) {
    const std::string& dir = player.settings().dataDir;
    // With no data folder db_ stays null, and Statement and Exec both turn that into a no-op.
    if (dir.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string path = dir + "/prefs.sqlite";
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
      // SQLite can hand back a handle even when opening fails, so the message is read first and
      // Close then releases it.
      Debug::LogError("PlayerPrefs: cannot open " + path + ": " + sqlite3_errmsg(db_));
      Close();
      return;
    }
    // Lets later statements wait up to 2000 ms for a lock held by another connection before they
    // fail.
    sqlite3_busy_timeout(db_, 2000);
    Exec("PRAGMA journal_mode=WAL");
    // This setting belongs to the connection, not the file, so it has to be made at each open.
    Exec("PRAGMA synchronous=NORMAL");
    Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value TEXT NOT NULL)");
  }
  ~PrefsStore() { Close(); }
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // These numbers are stored in the file, so renumbering them would make existing rows read as
  // another kind.
  enum Kind { kInt = 0, kFloat = 1, kString = 2 };

  std::optional<std::pair<int, std::string>> Get(std::string_view key) {
    Statement st(db_, "SELECT kind, value FROM prefs WHERE key = ?1");
    if (!st || !st.Bind(1, key) || sqlite3_step(st.get()) != SQLITE_ROW) return std::nullopt;
    const unsigned char* text = sqlite3_column_text(st.get(), 1);
    // The column text belongs to the statement, so it is copied before st is finalised.
    return std::make_pair(sqlite3_column_int(st.get(), 0),
                          std::string(text ? reinterpret_cast<const char*>(text) : ""));
  }

  // Keeps one row per key: after SetInt("a", 5), SetString("a", "x") turns the row into kind 2
  // with "x", and GetInt("a", 7) returns 7.
  void Set(std::string_view key, Kind kind, std::string_view value) {
    Statement st(db_,
                 "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                 "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    if (!st || !st.Bind(1, key) || sqlite3_bind_int(st.get(), 2, kind) != SQLITE_OK || !st.Bind(3, value)) return;
    if (sqlite3_step(st.get()) != SQLITE_DONE) Report("write");
  }

  void Delete(std::string_view key) {
    Statement st(db_, "DELETE FROM prefs WHERE key = ?1");
    if (st && st.Bind(1, key) && sqlite3_step(st.get()) != SQLITE_DONE) Report("delete");
  }

  void DeleteAll() { Exec("DELETE FROM prefs"); }
  // Moves the log into the database file and flushes both to the disk.
  void Flush() { Exec("PRAGMA wal_checkpoint(FULL)"); }

 private:
  // Owns a prepared statement for one call. It must be gone before Close, since sqlite3_close
  // refuses while a statement is open.
  class Statement {
   public:
    Statement(sqlite3* db, const char* sql) {
      if (db && sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    bool Bind(int index, std::string_view text) {
      // A view need not end in a terminator, hence the explicit length; SQLITE_TRANSIENT makes
      // SQLite copy the bytes.
      return sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }

   private:
    sqlite3_stmt* stmt_ = nullptr;
  };

  void Exec(const char* sql) {
    if (!db_) return;
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      Debug::LogError(std::string("PlayerPrefs: ") + (error ? error : "statement failed"));
      sqlite3_free(error);
    }
  }
  // Call it right after the failed step, because sqlite3_errmsg describes the connection's latest
  // call.
  void Report(const char* what) {
    Debug::LogError(std::string("PlayerPrefs: ") + what + " failed: " + sqlite3_errmsg(db_));
  }
  void Close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
  }

  sqlite3* db_ = nullptr;
};

PrefsStore* Store() {
  Player* player = Player::Current();
  return player ? &player->Service<PrefsStore>() : nullptr;
}

// A stored number of `kind`; the default when absent, of another kind, or not wholly a number.
template <class T>
T GetNumber(std::string_view key, PrefsStore::Kind kind, T defaultValue) {
  auto* store = Store();
  auto row = store ? store->Get(key) : std::nullopt;
  if (!row || row->first != kind) return defaultValue;
  const std::string& text = row->second;
  T value{};
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must parse: "12x" leaves ptr at "x" and gives the default, as does a number out
  // of T's range.
  return ec == std::errc() && ptr == text.data() + text.size() ? value : defaultValue;
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  return GetNumber(key, PrefsStore::kInt, defaultValue);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return GetNumber(key, PrefsStore::kFloat, defaultValue);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  auto* store = Store();
  auto row = store ? store->Get(key) : std::nullopt;
  if (!row || row->first != PrefsStore::kString) return std::string(defaultValue);
  return row->second;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  if (auto* store = Store()) store->Set(key, PrefsStore::kInt, std::to_string(value));
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  char buffer[32];
  // Writes the shortest text that reads back as the same float, such as "0.1" for 0.1f, without a
  // terminator.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return;
  if (auto* store = Store()) store->Set(key, PrefsStore::kFloat, std::string_view(buffer, end - buffer));
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  if (auto* store = Store()) store->Set(key, PrefsStore::kString, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
  auto* store = Store();
  // A row of whatever kind counts, so this can be true while GetInt returns its default.
  return store && store->Get(key).has_value();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  if (auto* store = Store()) store->Delete(key);
}

void PlayerPrefs::DeleteAll() {
  if (auto* store = Store()) store->DeleteAll();
}

void PlayerPrefs::Save() {
  if (auto* store = Store()) store->Flush();
}

}  // namespace engine
