/*
 * Turns a cash-out into a stored, keyed request and applies the service's answer to the player's
 * balance. SendReviewByItem first looks for a pending submission of the same card and resends it;
 * otherwise it builds a new one, stores it and sends it. Send is the common exit for new, repeated
 * and retried submissions, and its completions lead to SendReviewSuccess or SendReviewFail. The
 * order matters twice: a review is stored before it is sent, and it is settled before cash is
 * deducted, so the result of Settle decides whether the balance changes.
 */
#include "sdk/redeem/RdmCallbackManager.h"

#include "platform/log/Log.h"
#include "sdk/json/Json.h"
#include "sdk/redeem/RdmAchievementManager.h"
#include "sdk/redeem/RdmBase.h"
#include "sdk/redeem/RdmSdk.h"

#include <limits>
#include <memory>
#include <stdexcept>

namespace RdmNS {
namespace {

JsonValue TextOrNull(const std::optional<std::string>& text) { return text ? JsonValue(*text) : JsonValue(); }

// Depends on its arguments alone, which lets SendReviewByItem call it twice: once with the real
// values for the body and once with masked ones for the log, in the same shape.
JsonObject BuildRequest(const InitInfo& info, float amount, const std::string& account, const std::string& email,
                        const RdmItem& item, const std::vector<std::pair<std::string, std::string>>& achievement) {
  JsonObject cashInfo;
  cashInfo.Set("amount", amount);
  cashInfo.Set("paypalAccount", account);
  cashInfo.Set("email", email);
  cashInfo.Set("itemName", TextOrNull(item.name));
  cashInfo.Set("itemValue", item.value);
  cashInfo.Set("itemCurrency", item.currency);
  JsonObject achievements;
  for (const auto& [key, value] : achievement) achievements.Set(key, value);

  JsonObject request;
  request.Set("gameId", info.gameId);
  request.Set("packageName", info.packageName);
  request.Set("system", RdmBase::GetSystem());
  request.Set("deviceId", info.deviceId);
  request.Set("idfa", info.idfa);
  request.Set("cashInfo", std::move(cashInfo));
  request.Set("achievement", std::move(achievements));
  return request;
}

}  // namespace

std::string RdmCallbackManager::Mask(const std::string& text) {
  // Whole UTF-8 characters, so a masked text stays valid UTF-8.
  std::vector<std::string> characters;
  // Bytes of the form 10xxxxxx continue a character and are gathered with the byte before them, so
  // "José" has four characters and masks to "J**é". The length starts at 1, so the loop advances
  // even on a stray continuation byte.
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) ++length;
    characters.push_back(text.substr(i, length));
    i += length;
  }
  // With two characters or fewer, keeping the first and last would show the whole text. "ab" gives
  // "**" and "abc" gives "a*c".
  if (characters.size() <= 2) return std::string(characters.size(), '*');
  return characters.front() + std::string(characters.size() - 2, '*') + characters.back();
}

void RdmCallbackManager::CollectCash(const CanShowResult& result) {
  _rdmSdk.achievementManager->AddCash(result).Save();
}

void RdmCallbackManager::SendReviewByItem(const std::string& email, const std::string& account, const RdmItem& item,
                                          ReviewSuccessDelegate success, ReviewFailDelegate fail) {
  // A pending card is resent as stored, and the account and e-mail passed in now are not used. A
  // fresh key would make the service see a second cash-out for a card whose first outcome is still
  // unknown.
  if (const std::optional<PendingReview> pending = PendingReviews::Find(item.currency, CardName(item))) {
    RdmBase::Log("resending the pending cash-out of " + item.currency + " " + CardName(item) +
                 " under its Idempotency-Key " + pending->idempotencyKey);
    Send(*pending, std::move(success), std::move(fail));
    return;
  }
  RdmAchievementManager& achievements = *_rdmSdk.achievementManager;
  // The amount sent is the whole balance in this currency; what acceptance deducts is item.value,
  // kept separately in the review.
  const float amount = achievements.GetCash(item.currency);
  const auto achievement = achievements.GetAllAchievement();

  // Serialized once and kept as text, so a later resend carries the same body even if the balance
  // or the achievements have changed since.
  const std::string json = Json::Serialize(BuildRequest(_rdmSdk.initInfo, amount, account, email, item, achievement));
  // The log line keeps its form but never carries the payout account, the e-mail or the device's
  // identifiers in the clear.
  InitInfo shown = _rdmSdk.initInfo;
  shown.deviceId = Engine::Log::MaskId(shown.deviceId);
  shown.idfa = Engine::Log::MaskId(shown.idfa);
  RdmBase::Log(RdmSdk::CASH_URL() + " : " +
               Json::Serialize(BuildRequest(shown, amount, Mask(account), Mask(email), item, achievement)));
  // The key starts empty and is filled in the try block; if none can be made, the method returns
  // before anything is stored or sent.
  PendingReview review{{}, item.currency, CardName(item), item.value, json};
  try {
    review.idempotencyKey = PendingReviews::NewIdempotencyKey();
  } catch (const std::runtime_error& error) {
    Engine::Log::Error(std::string("redeem: nothing is submitted: ") + error.what());
    if (fail) fail(0, error.what());
    return;
  }
  // Stored before it is sent, so an answer lost to a crash still finds its card pending.
  PendingReviews::Put(review);
  Send(review, std::move(success), std::move(fail));
}

void RdmCallbackManager::Send(const PendingReview& review, ReviewSuccessDelegate success, ReviewFailDelegate fail) {
  // The request's own completions carry its submission; the manager lives as long as the
  // component that hosts the request, which drops the completions when it goes.
  const auto submission = std::make_shared<const Submission>(Submission{review, std::move(success), std::move(fail)});
  // Both completions share one Submission, so copying the callbacks does not copy the review. If
  // the body cannot be encrypted, HttpPostJson calls the fail completion before it returns, with
  // code 0, and the review stays pending.
  RdmBase::HttpPostJson(
      _rdmSdk.Self(), RdmSdk::CASH_URL(), review.body, RdmSdk::AES_SECRET(),
      [this, submission](const std::optional<std::string>& result) { SendReviewSuccess(*submission, result); },
      [submission](std::int64_t code, const std::string& errorMsg) { SendReviewFail(*submission, code, errorMsg); },
      {{PendingReviews::IdempotencyKeyHeader, review.idempotencyKey}});
}

void RdmCallbackManager::RetryPending() {
  // An encryption failure calls back inside this loop, but its code 0 settles nothing.
  for (const PendingReview& review : PendingReviews::All()) {
    RdmBase::Log("retrying the pending cash-out of " + review.currency + " " + review.itemName +
                 " under its Idempotency-Key " + review.idempotencyKey);
    // Null callbacks are allowed here because both completion methods test the callback before
    // calling it.
    Send(review, nullptr, nullptr);
  }
}

bool RdmCallbackManager::IsPending(const RdmItem& item) {
  return PendingReviews::Find(item.currency, CardName(item)).has_value();
}

// An absent name and an empty one give the same card, so two such items of one currency share a
// pending entry.
std::string RdmCallbackManager::CardName(const RdmItem& item) { return item.name.value_or(""); }

void RdmCallbackManager::SendReviewWithAllAmount(const std::string& email, const std::string& account,
                                                 const std::string& currency, ReviewSuccessDelegate success,
                                                 ReviewFailDelegate fail) {
  RdmItem item;
  item.currency = currency;
  // This fixed name makes the whole-balance cash-out one card per currency. While it is pending,
  // another call resends the first submission with its first value, not the balance read below.
  item.name = "AllAmount";
  item.value = _rdmSdk.achievementManager->GetCash(currency);
  SendReviewByItem(email, account, item, std::move(success), std::move(fail));
}

void RdmCallbackManager::SendReviewSuccess(const Submission& submission, const std::optional<std::string>& result) {
  Engine::Log::Info("redeem review answer: " + result.value_or("(unreadable)"));
  const PendingReview& review = submission.review;
  const auto fail = [&submission](std::int64_t code, const std::string& message) {
    if (submission.fail) submission.fail(code, message);
  };
  // An absent result becomes a null root, so it takes the same unreadable path as an answer that
  // is not an object.
  const JsonValue root = result ? Json::Deserialize(*result) : JsonValue();
  const auto* answer = root.GetIf<JsonObject>();
  const JsonValue* verdict = answer != nullptr ? answer->Find("isSuccess") : nullptr;
  // The verdict must be a JSON boolean. A text "true" or a number 1 counts as unreadable and keeps
  // the review pending, since neither outcome is certain.
  if (verdict == nullptr || verdict->GetIf<bool>() == nullptr) {
    fail(AnswerUnreadable, "review answer is not readable; the cash-out stays pending");
    return;
  }
  if (!*verdict->GetIf<bool>()) {
    const JsonValue* msgValue = answer->Find("msg");
    const std::string* msg = msgValue != nullptr ? msgValue->GetIf<std::string>() : nullptr;
    const std::string reason = msg != nullptr ? *msg : "";
    RdmBase::Log("review is not pass right now. reason:" + reason);
    // Settled before the callback runs, so a caller that submits the card again from inside it
    // starts a new submission rather than resending the refused one.
    PendingReviews::Settle(review.currency, review.itemName, review.idempotencyKey);
    fail(-1, "review is not pass right now." + reason);
    return;
  }

  const JsonValue* dataValue = answer->Find("data");
  const auto* data = dataValue != nullptr ? dataValue->GetIf<JsonObject>() : nullptr;
  const JsonValue* idValue = data != nullptr ? data->Find("reviewId") : nullptr;
  const JsonValue* timeValue = data != nullptr ? data->Find("timestamp") : nullptr;
  const std::string* reviewId = idValue != nullptr ? idValue->GetIf<std::string>() : nullptr;
  const std::int64_t* timestamp = timeValue != nullptr ? timeValue->GetIf<std::int64_t>() : nullptr;
  // The range is checked on the 64-bit value, which makes the narrowing cast at the end lossless:
  // 2147483647 passes and 2147483648 does not.
  if (reviewId == nullptr || timestamp == nullptr || *timestamp < std::numeric_limits<std::int32_t>::min() ||
      *timestamp > std::numeric_limits<std::int32_t>::max()) {
    // Accepted, but without what the acceptance must carry: nothing is deducted.
    fail(AcceptedAnswerIncomplete,
         "review accepted without a review id and a 32-bit timestamp; the cash-out stays pending");
    return;
  }

  // The deduction uses the value stored with the review. With a balance of 20 and a value of 5,
  // two answers to one key leave 15, because the second finds nothing to settle.
  if (PendingReviews::Settle(review.currency, review.itemName, review.idempotencyKey)) {
    _rdmSdk.achievementManager->SubCash(review.currency, review.value).SaveReviewID(*reviewId).Save();
  } else {
    // Another answer to the same key settled it already: deducted once.
    RdmBase::Log("review " + *reviewId + " was settled already; nothing more is deducted");
  }
  // Runs after a repeated acceptance too: that caller still learns of the success, though nothing
  // more is deducted.
  if (submission.success) submission.success(*reviewId, static_cast<std::int32_t>(*timestamp));
}

void RdmCallbackManager::SendReviewFail(const Submission& submission, std::int64_t code, const std::string& errorMsg) {
  // A 4xx says the service did not take the request; any other failure may have been reviewed.
  const bool notTaken = code >= 400 && code < 500 && code != 408 && code != 409 && code != 425 && code != 429;
  const PendingReview& review = submission.review;
  // Settling here drops the pending entry without touching the balance. After a 404 the next
  // attempt gets a new key; after a 503, a 302 or code 0 the entry stays and the same key is sent
  // again.
  if (notTaken) PendingReviews::Settle(review.currency, review.itemName, review.idempotencyKey);
  if (submission.fail) submission.fail(code, errorMsg);
}

}  // namespace RdmNS
