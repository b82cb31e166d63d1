// The stand-in's own SQLite database of every review it made, accepted or refused, with the
// review id it returned for the accepted ones. Personal texts are stored masked only: the
// stand-in pays nobody, so it has no reason to keep them. Thread-safe (one connection under a
// lock). Open errors throw StartError; an existing file is never reset or rewritten.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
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
  // Empty path: a database in memory. The file and its folders are created when missing.
  explicit ReviewDatabase(const std::filesystem::path& file);
  ~ReviewDatabase();
  ReviewDatabase(const ReviewDatabase&) = delete;
  ReviewDatabase& operator=(const ReviewDatabase&) = delete;

  int AcceptedOnDay(const std::string& deviceId, const std::string& currency, const std::string& itemName,
                    const std::string& serverDay);
  // Stores the review in one transaction; an accepted one gets its review id (the row's number
  // in decimal, never reused), which is returned. Throws std::runtime_error on a database error.
  std::string Store(const ReviewRecord& record);
  std::vector<ReviewRecord> All();

  static constexpr int SchemaVersion = 1;

 private:
  struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
  };
  void Execute(const char* sql);

  std::mutex _mutex;
  std::unique_ptr<sqlite3, Closer> _db;
};

}  // namespace Services
