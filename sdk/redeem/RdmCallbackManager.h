// Crediting of collected rewards and the cash-out ("review") submissions of the redeem module.
// Each submission keeps its own item and callbacks with its request, so submissions may overlap:
// each answer deducts its own item and reaches its own caller, once.
// On acceptance the item's value is deducted and the review id kept; an answer that cannot be
// read, or an acceptance without a usable review id and 32-bit time stamp, is reported through
// the fail callback with AnswerUnreadable / AcceptedAnswerIncomplete and nothing is deducted.
// Main thread only.
#pragma once

#include "sdk/redeem/CanShowResult.h"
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
  // One submission in flight: what its answer deducts and whom it tells.
  struct Submission {
    RdmItem item;
    ReviewSuccessDelegate success;
    ReviewFailDelegate fail;
  };
  // Completion of a submission's request.
  void SendReviewSuccess(const Submission& submission, const std::optional<std::string>& result);
  static void SendReviewFail(const Submission& submission, std::int64_t code, const std::string& errorMsg);

  // "first and last character kept, the rest starred" (all starred up to two characters).
  static std::string Mask(const std::string& text);

 private:
  RdmSdk& _rdmSdk;
};

}  // namespace RdmNS
