// Cash-out submissions whose outcome is not known yet: one per card (currency and item name),
// with the Idempotency-Key it was sent under, the value its acceptance deducts and the request
// text, so a retry sends the same key and the same body. Kept in the module's store under
// "RDM_pending_reviews" but outside the counters' index, so it never travels as an achievement;
// each change is saved at once, so a pending card survives a restart. A stored text that does
// not read is logged as an error and read as no pending card. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace RdmNS {

struct PendingReview {
  std::string idempotencyKey;
  std::string currency;
  std::string itemName;
  float value = 0;  // deducted once, when the service accepts
  std::string body;  // the request JSON, sent as it is every time
  bool operator==(const PendingReview&) const = default;
};

class PendingReviews {
 public:
  static constexpr const char* STORE_KEY = "RDM_pending_reviews";
  static constexpr const char* IdempotencyKeyHeader = "Idempotency-Key";

  static std::optional<PendingReview> Find(const std::string& currency, const std::string& itemName);
  // Adds the card's submission, or replaces the card's earlier one.
  static void Put(const PendingReview& review);
  // Settles the card when it is still pending under `idempotencyKey`: true then; false when it
  // was settled already (a second answer to the same key) or is pending under another key.
  static bool Settle(const std::string& currency, const std::string& itemName, const std::string& idempotencyKey);
  static std::vector<PendingReview> All();

  // 128 bits from OpenSSL's random source as 32 lowercase hex digits; throws std::runtime_error
  // when the source fails.
  static std::string NewIdempotencyKey();
};

}  // namespace RdmNS
