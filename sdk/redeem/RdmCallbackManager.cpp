#include "sdk/redeem/RdmCallbackManager.h"

#include "platform/log/Log.h"
#include "sdk/json/Json.h"
#include "sdk/redeem/RdmAchievementManager.h"
#include "sdk/redeem/RdmBase.h"
#include "sdk/redeem/RdmSdk.h"

#include <limits>
#include <memory>

namespace RdmNS {
namespace {

JsonValue TextOrNull(const std::optional<std::string>& text) { return text ? JsonValue(*text) : JsonValue(); }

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
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) ++length;
    characters.push_back(text.substr(i, length));
    i += length;
  }
  if (characters.size() <= 2) return std::string(characters.size(), '*');
  return characters.front() + std::string(characters.size() - 2, '*') + characters.back();
}

void RdmCallbackManager::CollectCash(const CanShowResult& result) {
  _rdmSdk.achievementManager->AddCash(result).Save();
}

void RdmCallbackManager::SendReviewByItem(const std::string& email, const std::string& account, const RdmItem& item,
                                          ReviewSuccessDelegate success, ReviewFailDelegate fail) {
  RdmAchievementManager& achievements = *_rdmSdk.achievementManager;
  const float amount = achievements.GetCash(item.currency);
  const auto achievement = achievements.GetAllAchievement();

  const std::string json = Json::Serialize(BuildRequest(_rdmSdk.initInfo, amount, account, email, item, achievement));
  // The log line keeps its form but never carries the payout account or the e-mail in the clear.
  RdmBase::Log(RdmSdk::CASH_URL() + " : " +
               Json::Serialize(BuildRequest(_rdmSdk.initInfo, amount, Mask(account), Mask(email), item, achievement)));
  // The request's own completions carry its submission; the manager lives as long as the
  // component that hosts the request, which drops the completions when it goes.
  const auto submission = std::make_shared<const Submission>(Submission{item, std::move(success), std::move(fail)});
  RdmBase::HttpPostJson(
      _rdmSdk.Self(), RdmSdk::CASH_URL(), json, RdmSdk::AES_SECRET(),
      [this, submission](const std::optional<std::string>& result) { SendReviewSuccess(*submission, result); },
      [submission](std::int64_t code, const std::string& errorMsg) { SendReviewFail(*submission, code, errorMsg); });
}

void RdmCallbackManager::SendReviewWithAllAmount(const std::string& email, const std::string& account,
                                                 const std::string& currency, ReviewSuccessDelegate success,
                                                 ReviewFailDelegate fail) {
  RdmItem item;
  item.currency = currency;
  item.name = "AllAmount";
  item.value = _rdmSdk.achievementManager->GetCash(currency);
  SendReviewByItem(email, account, item, std::move(success), std::move(fail));
}

void RdmCallbackManager::SendReviewSuccess(const Submission& submission, const std::optional<std::string>& result) {
  Engine::Log::Info("redeem review answer: " + result.value_or("(unreadable)"));
  const auto fail = [&submission](std::int64_t code, const std::string& message) {
    if (submission.fail) submission.fail(code, message);
  };
  const JsonValue root = result ? Json::Deserialize(*result) : JsonValue();
  const auto* answer = root.GetIf<JsonObject>();
  const JsonValue* verdict = answer != nullptr ? answer->Find("isSuccess") : nullptr;
  if (verdict == nullptr || verdict->GetIf<bool>() == nullptr) {
    fail(AnswerUnreadable, "review answer is not readable");
    return;
  }
  if (!*verdict->GetIf<bool>()) {
    const JsonValue* msgValue = answer->Find("msg");
    const std::string* msg = msgValue != nullptr ? msgValue->GetIf<std::string>() : nullptr;
    const std::string reason = msg != nullptr ? *msg : "";
    RdmBase::Log("review is not pass right now. reason:" + reason);
    fail(-1, "review is not pass right now." + reason);
    return;
  }

  const JsonValue* dataValue = answer->Find("data");
  const auto* data = dataValue != nullptr ? dataValue->GetIf<JsonObject>() : nullptr;
  const JsonValue* idValue = data != nullptr ? data->Find("reviewId") : nullptr;
  const JsonValue* timeValue = data != nullptr ? data->Find("timestamp") : nullptr;
  const std::string* reviewId = idValue != nullptr ? idValue->GetIf<std::string>() : nullptr;
  const std::int64_t* timestamp = timeValue != nullptr ? timeValue->GetIf<std::int64_t>() : nullptr;
  if (reviewId == nullptr || timestamp == nullptr || *timestamp < std::numeric_limits<std::int32_t>::min() ||
      *timestamp > std::numeric_limits<std::int32_t>::max()) {
    // Accepted, but without what the acceptance must carry: nothing is deducted.
    fail(AcceptedAnswerIncomplete, "review accepted without a review id and a 32-bit timestamp");
    return;
  }

  _rdmSdk.achievementManager->SubCash(submission.item.currency, submission.item.value).SaveReviewID(*reviewId).Save();
  if (submission.success) submission.success(*reviewId, static_cast<std::int32_t>(*timestamp));
}

void RdmCallbackManager::SendReviewFail(const Submission& submission, std::int64_t code, const std::string& errorMsg) {
  if (submission.fail) submission.fail(code, errorMsg);
}

}  // namespace RdmNS
