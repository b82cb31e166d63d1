// The stand-in's own SQLite database of every review it made, accepted or refused, with the
// review id it returned for the accepted ones. Personal texts are stored masked only: the
// stand-in pays nobody, so it has no reason to keep them. Thread-safe (one connection under a
// lock). Open errors throw StartError; an existing file is never reset or rewritten, only given
// the tables a newer schema adds. Each Idempotency-Key a submission carried names the one review
// it made, so a repeated key finds that review instead of making a second.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Services {

struct ReviewRecord {
  std::int64_t id = 0;
  std::string reviewId;  // empty for a refusal
  std::int64_t receivedAt = 0;  // server seconds since the epoch
  std::string serverDay;  // "yyyy-MM-dd", UTC
  std::string deviceId;
  std::string gameId;
  std::string packageName;
  std::string itemCurrency;
  std::string itemName;
  double itemValue = 0;
  double amount = 0;
  std::string accountMasked;
  std::string emailMasked;
  bool accepted = false;
  std::string reason;  // empty when accepted
  std::string requestJson;  // the submission, masked
};

class ReviewDatabase {
 public:
  // Empty path: a database in memory. The file and its folders are created when missing. A
  // file that is no database or fails SQLite's quick check is moved aside ("FILE.damaged-<UTC
  // time>") with a warning and a fresh one started; a newer schema is refused (StartError).
  explicit ReviewDatabase(const std::filesystem::path& file);
  ~ReviewDatabase();
  ReviewDatabase(const ReviewDatabase&) = delete;
  ReviewDatabase& operator=(const ReviewDatabase&) = delete;

  int AcceptedOnDay(const std::string& deviceId, const std::string& currency, const std::string& itemName,
                    const std::string& serverDay);
  // Stores the review in one transaction, with `idempotencyKey` (when not empty) naming it; an
  // accepted one gets its review id (the row's number in decimal, never reused), which is
  // returned. Throws std::runtime_error on a database error, a key already stored included.
  std::string Store(const ReviewRecord& record, const std::string& idempotencyKey = {});
  // The review a submission with this key made; nullopt when none did.
  std::optional<ReviewRecord> FindByKey(const std::string& idempotencyKey);
  std::vector<ReviewRecord> All();

  static constexpr int SchemaVersion = 2;

 private:
  struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
  };
  void Open(const std::string& name);
  void Execute(const char* sql);
  std::string PragmaText(const char* pragma);
  int Pragma(const char* pragma);
  std::vector<ReviewRecord> Select(const char* where, const std::string& parameter);

  std::mutex _mutex;
  std::unique_ptr<sqlite3, Closer> _db;
};

}  // namespace Services
