// The popup rule of one occasion ("event") of a currency: by rate (a percent chance), by
// interval (requests skipped after a popup) or by cooldown (seconds between popups), each with
// its coin rule. Every decision moves the rule's state on, shown or not; the state lives in
// memory only. Main thread only.
#pragma once

#include "sdk/redeem/CanShowResult.h"
#include "sdk/redeem/CoinRule.h"
#include "sdk/redeem/RdmConfig.h"
#include "sdk/redeem/RdmEnvironment.h"
#include "sdk/redeem/ValueLimit.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace RdmNS {

class EventPopManager {
 public:
  virtual ~EventPopManager() = default;
  virtual std::string GetEventName() const = 0;
  virtual CanShowResult CanShowAndCount(const std::string& currency, bool isFloat, const ValueLimit& valueLimit) = 0;
};

class BaseEventPopManager : public EventPopManager {
 public:
  // Throws RdmRuleError when the rule's coin amount does not read.
  BaseEventPopManager(PopRule popRule, std::shared_ptr<const RdmEnvironment> environment);

  virtual std::string ToString() const = 0;
  std::string GetEventName() const override { return _popRule.eventName.value_or(""); }
  CanShowResult CanShowAndCount(const std::string& currency, bool isFloat, const ValueLimit& valueLimit) override;
  const CoinRule& GetCoinRule() const { return *_coinRule; }
  const PopRule& GetPopRule() const { return _popRule; }

 protected:
  // nullopt: may show; otherwise why not.
  virtual std::optional<std::string> Judge() = 0;
  virtual void Count(const CanShowResult& result) = 0;
  CanShowResult AddPickCondition(const std::string& currency, bool isFloat, CoinRuleType coinRuleType, float value) const;

  PopRule _popRule;
  std::shared_ptr<const RdmEnvironment> _environment;
  std::unique_ptr<CoinRule> _coinRule;
};

class EventWithRate : public BaseEventPopManager {
 public:
  // Throws RdmRuleError when "param" is not a decimal integer (also for the two below).
  EventWithRate(PopRule popRule, std::shared_ptr<const RdmEnvironment> environment);
  std::string ToString() const override;

 protected:
  std::optional<std::string> Judge() override;
  void Count(const CanShowResult&) override {}

 private:
  std::int32_t _rate;
};

class EventWithInterval : public BaseEventPopManager {
 public:
  EventWithInterval(PopRule popRule, std::shared_ptr<const RdmEnvironment> environment);
  std::string ToString() const override;

 protected:
  std::optional<std::string> Judge() override;
  void Count(const CanShowResult& result) override;

 private:
  std::int32_t _interval;
  std::int32_t _coolDown = 0;
};

class EventWithCoolDown : public BaseEventPopManager {
 public:
  EventWithCoolDown(PopRule popRule, std::shared_ptr<const RdmEnvironment> environment);
  std::string ToString() const override;

 protected:
  std::optional<std::string> Judge() override;
  void Count(const CanShowResult& result) override;

 private:
  std::int32_t Now() const;

  std::int32_t _interval;
  std::int32_t _lastTs = 0;
};

}  // namespace RdmNS
