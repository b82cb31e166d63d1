// The redeem module's only entry for the game. Popup decisions, item lists and submissions need
// the module open (refusals, nullptr/nullopt or nothing otherwise); the counters and crediting
// work in every status while the RdmSdk component exists. Main thread only; every callback runs
// later on the main thread.
#pragma once

#include "sdk/redeem/CanShowResult.h"
#include "sdk/redeem/CoinRule.h"
#include "sdk/redeem/InitInfo.h"
#include "sdk/redeem/RdmCallbackManager.h"
#include "sdk/redeem/RdmConfig.h"
#include "sdk/redeem/RdmSdk.h"
#include "sdk/redeem/RdmStatus.h"

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace RdmNS {

using GetTimestampSuccess = std::function<void(std::int64_t seconds)>;
using GetTimestampFail = std::function<void(std::int64_t code, const std::string& errorMsg)>;

class RdmApi {
 public:
  // Fail code of the time service when its answer holds no integer "timestamp".
  static constexpr std::int64_t TimeAnswerUnreadable = -2;

  static void Init(const InitInfo& initInfo, OpenRdmSuccess success, OpenRdmFail fail);
  static RdmStatus GetRdmStatus();
  static CanShowResult ShowCollectWithEvent(const std::string& currency, const std::string& name);
  static void CollectCash(const CanShowResult& result);
  static void AddCashWithType(CoinRuleType coinRuleType, const std::string& currency, float value);
  static float GetCash(const std::string& currency);
  static std::int32_t GetDayActive();
  static void SetLevel(std::int32_t level);
  static std::int32_t GetLevel();
  static void SetTollgate(std::int32_t level);
  static std::int32_t GetTollgate();
  static void IncShowAdNumber();
  static std::int32_t GetShowAdNumber();
  static std::optional<std::vector<std::string>> GetAllCurrency();
  static const std::vector<RdmItem>* GetAllItems(const std::string& currency);
  static const RdmItem* GetRdmItemByIndex(const std::string& currency, std::size_t index);
  static void SendReviewByItem(const std::string& email, const std::string& account, const RdmItem& item,
                               ReviewSuccessDelegate success, ReviewFailDelegate fail);
  static void SendReviewWithAllAmount(const std::string& email, const std::string& account,
                                      const std::string& currency, ReviewSuccessDelegate success,
                                      ReviewFailDelegate fail);
  // True while the item's card has a cash-out whose outcome is not known yet (its answer was
  // lost): submitting the card again asks about that same cash-out, it makes no second one.
  static bool IsReviewPending(const RdmItem& item);
  // GET the service's time on `host`; gts gets whole seconds. One callback pair for the process:
  // a later call replaces the pair of a request still in flight.
  static void GetTimestampFromNetwork(Engine::Handle<Engine::Component> host, GetTimestampSuccess gts,
                                      GetTimestampFail gtf);
};

}  // namespace RdmNS
