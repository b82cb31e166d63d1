// Crediting of collected rewards and the cash-out ("review") submissions of the redeem module.
// Each submission keeps its own item and callbacks with its request, so submissions may overlap:
// each answer deducts its own item and reaches its own caller, once.
// On acceptance the item's value is deducted and the review id kept; an answer that cannot be
// read, or an acceptance without a usable review id and 32-bit time stamp, is reported through
// the fail callback with AnswerUnreadable / AcceptedAnswerIncomplete and nothing is deducted.
//
// Every submission carries an Idempotency-Key and stays pending with its card (PendingReviews)
// until its outcome is known: an acceptance (deducted once, whatever number of answers to the
// key arrive), a refusal, or an HTTP status of 4xx that says the request was not taken (not 408,
// 409, 425 or 429). No answer, a 3xx or 5xx, and the two unreadable outcomes above leave it
// pending; submitting the card again, and the module's retry when it opens, resend the same key
// and the same body (the first attempt's account, e-mail, amount and counters). Main thread only.
#pragma once

#include "sdk/redeem/CanShowResult.h"
#include "sdk/redeem/PendingReviews.h"
#include "sdk/redeem/RdmConfig.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace RdmNS {

class RdmSdk;

using ReviewSuccessDelegate = std::function<void(const std::string& result, std::int32_t timestamp)>;
using ReviewFailDelegate = std::function<void(std::int64_t code, const std::string& errorMsg)>;

class RdmCallbackManager {
 public:
  // Fail codes besides the HTTP status (0 without an answer) and -1 (refused by the service).
  static constexpr std::int64_t AnswerUnreadable = -2;
  static constexpr std::int64_t AcceptedAnswerIncomplete = -3;

  explicit RdmCallbackManager(RdmSdk& rdmSdk) : _rdmSdk(rdmSdk) {}

  void CollectCash(const CanShowResult& result);
  void SendReviewByItem(const std::string& email, const std::string& account, const RdmItem& item,
                        ReviewSuccessDelegate success, ReviewFailDelegate fail);
  void SendReviewWithAllAmount(const std::string& email, const std::string& account, const std::string& currency,
                               ReviewSuccessDelegate success, ReviewFailDelegate fail);
  // Resends every pending submission, without callbacks; their answers settle them as above.
  void RetryPending();
  // True while the card's last submission has no known outcome.
  static bool IsPending(const RdmItem& item);

  // One submission in flight: what its answer deducts and whom it tells.
  struct Submission {
    PendingReview review;
    ReviewSuccessDelegate success;
    ReviewFailDelegate fail;
  };
  // Completion of a submission's request.
  void SendReviewSuccess(const Submission& submission, const std::optional<std::string>& result);
  static void SendReviewFail(const Submission& submission, std::int64_t code, const std::string& errorMsg);
  // The name that identifies the item's card among its currency's (empty for an unnamed item).
  static std::string CardName(const RdmItem& item);

  // "first and last character kept, the rest starred" (all starred up to two characters).
  static std::string Mask(const std::string& text);

 private:
  void Send(const PendingReview& review, ReviewSuccessDelegate success, ReviewFailDelegate fail);

  RdmSdk& _rdmSdk;
};

}  // namespace RdmNS
