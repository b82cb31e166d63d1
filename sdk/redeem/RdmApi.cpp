/*
 * Forwards the game's static calls to the managers owned by the RdmSdk instance, and adds the
 * checks that make a call harmless when the module is not ready. Calls that need the configuration
 * or send a cash-out test IsOpen first; the counters go through Achievements and need only the
 * component. The time request is the one piece with logic and state of its own: a callback pair
 * kept for the whole process.
 */
#include "sdk/redeem/RdmApi.h"

#include "sdk/json/Json.h"
#include "sdk/redeem/RdmBase.h"

namespace RdmNS {
namespace {

// The functions that test this use GetInstance() afterwards without a null check, so the open
// status must imply a living RdmSdk.
bool IsOpen() { return RdmSdk::GetRdmStatus() == RdmStatus::RDM_OPEN; }

// Null when there is no component or it has no achievement manager. Getters then answer 0 and
// setters do nothing, so callers cannot tell a missing module from a zero counter.
RdmAchievementManager* Achievements() {
  RdmSdk* sdk = RdmSdk::GetInstance();
  return sdk != nullptr ? sdk->achievementManager.get() : nullptr;
}

struct TimeCallbacks {
  GetTimestampSuccess success;
  GetTimestampFail fail;
};

// Created on first use and kept until the process ends, so a late answer still finds a pair to
// call.
TimeCallbacks& StoredTimeCallbacks() {
  static TimeCallbacks callbacks;
  return callbacks;
}

}  // namespace

void RdmApi::Init(const InitInfo& initInfo, OpenRdmSuccess success, OpenRdmFail fail) {
  RdmSdk::Init(initInfo, std::move(success), std::move(fail));
}

RdmStatus RdmApi::GetRdmStatus() { return RdmSdk::GetRdmStatus(); }

// Both refusals come back as a failed CanShowResult with a reason, so the caller handles them like
// a popup blocked by its rule.
CanShowResult RdmApi::ShowCollectWithEvent(const std::string& currency, const std::string& name) {
  if (!IsOpen()) return CanShowResult::Fail("rdmsdk is not init");
  RdmSdk* sdk = RdmSdk::GetInstance();
  if (!sdk->rdmPopManager) return CanShowResult::Fail("rdmPopManager is null");
  return sdk->rdmPopManager->CanShow(currency, name);
}

void RdmApi::CollectCash(const CanShowResult& result) {
  if (RdmSdk* sdk = RdmSdk::GetInstance()) sdk->rdmCallbackManager->CollectCash(result);
}

// Saves right after crediting, while SetLevel, SetTollgate and IncShowAdNumber below change their
// counter without calling Save.
void RdmApi::AddCashWithType(CoinRuleType coinRuleType, const std::string& currency, float value) {
  if (RdmAchievementManager* achievements = Achievements()) {
    achievements->AddCashWithType(coinRuleType, currency, value).Save();
  }
}

float RdmApi::GetCash(const std::string& currency) {
  const RdmAchievementManager* achievements = Achievements();
  return achievements != nullptr ? achievements->GetCash(currency) : 0.0f;
}

std::int32_t RdmApi::GetDayActive() {
  const RdmAchievementManager* achievements = Achievements();
  return achievements != nullptr ? achievements->GetActiveDay() : 0;
}

void RdmApi::SetLevel(std::int32_t level) {
  if (RdmAchievementManager* achievements = Achievements()) achievements->SetLevel(level);
}

std::int32_t RdmApi::GetLevel() {
  const RdmAchievementManager* achievements = Achievements();
  return achievements != nullptr ? achievements->GetLevel() : 0;
}

void RdmApi::SetTollgate(std::int32_t level) {
  if (RdmAchievementManager* achievements = Achievements()) achievements->SetTollgate(level);
}

std::int32_t RdmApi::GetTollgate() {
  const RdmAchievementManager* achievements = Achievements();
  return achievements != nullptr ? achievements->GetTollgate() : 0;
}

void RdmApi::IncShowAdNumber() {
  if (RdmAchievementManager* achievements = Achievements()) achievements->IncShowAdNumber();
}

std::int32_t RdmApi::GetShowAdNumber() {
  const RdmAchievementManager* achievements = Achievements();
  return achievements != nullptr ? achievements->GetShowAdNumber() : 0;
}

std::optional<std::vector<std::string>> RdmApi::GetAllCurrency() {
  if (!IsOpen()) return std::nullopt;
  return RdmSdk::GetInstance()->rdmConfig->GetAllCurrency();
}

const std::vector<RdmItem>* RdmApi::GetAllItems(const std::string& currency) {
  if (!IsOpen()) return nullptr;
  return RdmSdk::GetInstance()->rdmConfig->GetAllItems(currency);
}

const RdmItem* RdmApi::GetRdmItemByIndex(const std::string& currency, std::size_t index) {
  const std::vector<RdmItem>* items = GetAllItems(currency);
  // The index is unsigned, so one upper check is enough: with 3 items, 0 to 2 are valid, and a
  // negative number converted to size_t is far too large. The returned pointer refers into the
  // list itself and is good only while that list stays unchanged.
  if (items == nullptr || index >= items->size()) return nullptr;
  return &(*items)[index];
}

void RdmApi::SendReviewByItem(const std::string& email, const std::string& account, const RdmItem& item,
                              ReviewSuccessDelegate success, ReviewFailDelegate fail) {
  // When the module is not open, neither delegate is called, so a caller must not wait for an
  // answer. The same holds for SendReviewWithAllAmount.
  if (!IsOpen()) return;
  RdmSdk::GetInstance()->rdmCallbackManager->SendReviewByItem(email, account, item, std::move(success),
                                                              std::move(fail));
}

void RdmApi::SendReviewWithAllAmount(const std::string& email, const std::string& account,
                                     const std::string& currency, ReviewSuccessDelegate success,
                                     ReviewFailDelegate fail) {
  if (!IsOpen()) return;
  RdmSdk::GetInstance()->rdmCallbackManager->SendReviewWithAllAmount(email, account, currency, std::move(success),
                                                                     std::move(fail));
}

// Has no IsOpen check and uses no RdmSdk instance, unlike the two submissions above.
bool RdmApi::IsReviewPending(const RdmItem& item) { return RdmCallbackManager::IsPending(item); }

void RdmApi::GetTimestampFromNetwork(Engine::Handle<Engine::Component> host, GetTimestampSuccess gts,
                                     GetTimestampFail gtf) {
  // Stored before the request starts, because the handlers below capture nothing and look the pair
  // up when the answer arrives. If a second call is made while the first is in flight, both
  // answers go to the second pair.
  StoredTimeCallbacks() = TimeCallbacks{std::move(gts), std::move(gtf)};
  RdmBase::HttpGET(
      host, RdmSdk::TIME_UTL(),
      [](const std::optional<std::string>& body) {
        // Works on a copy: a callback may request the time again, which replaces the stored pair
        // while the old function is still running.
        const TimeCallbacks callbacks = StoredTimeCallbacks();
        const JsonValue root = Json::Deserialize(body.value_or(""));
        const auto* answer = root.GetIf<JsonObject>();
        const JsonValue* value = answer != nullptr ? answer->Find("timestamp") : nullptr;
        const std::int64_t* milliseconds = value != nullptr ? value->GetIf<std::int64_t>() : nullptr;
        // An answer that is not an object, a missing "timestamp" and a value that is not an
        // integer all end in the same failure code.
        if (milliseconds == nullptr) {
          // Either callback may be empty, and calling an empty std::function would throw
          // std::bad_function_call.
          if (callbacks.fail) callbacks.fail(TimeAnswerUnreadable, "time answer holds no integer timestamp");
          return;
        }
        // Integer division drops the milliseconds: 1700000000999 becomes 1700000000.
        if (callbacks.success) callbacks.success(*milliseconds / 1000);
      },
      [](std::int64_t code, const std::string& errorMsg) {
        const TimeCallbacks callbacks = StoredTimeCallbacks();
        // A failed request passes on the code and message it was given, so TimeAnswerUnreadable is
        // added only for answers that did arrive.
        if (callbacks.fail) callbacks.fail(code, errorMsg);
      });
}

}  // namespace RdmNS
