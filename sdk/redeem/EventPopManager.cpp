/*
 * Decides whether a popup may be shown for an event and with what amount. CanShowAndCount runs the
 * same steps for each rule kind: Judge refuses or lets pass, the coin rule gives a value,
 * AddPickCondition builds the success, and Count gets the final result. Subclasses supply only
 * Judge and Count and keep the state these two share. Count must come last, because it changes
 * what the next Judge sees.
 */
#include "sdk/redeem/EventPopManager.h"

#include "sdk/redeem/ConfigParser.h"
#include "sdk/redeem/RdmBase.h"

namespace RdmNS {
namespace {

// Turns the parse failure into an RdmRuleError that names the rule and its event, so a bad
// configuration entry can be found from the message.
std::int32_t ReadParam(const PopRule& rule) {
  try {
    return RdmBase::ParseInt(rule.param);
  } catch (const std::invalid_argument& error) {
    throw RdmRuleError(rule.name.value_or("null") + " rule of event " + rule.eventName.value_or("null") + ": param " +
                       error.what());
  }
}

}  // namespace

// The coin rule is built from the members, since the parameters are already moved from. This
// relies on _popRule and _environment being declared before _coinRule.
BaseEventPopManager::BaseEventPopManager(PopRule popRule, std::shared_ptr<const RdmEnvironment> environment)
    : _popRule(std::move(popRule)),
      _environment(std::move(environment)),
      _coinRule(ConfigParser::ParseCoinRule(_popRule, _environment)) {}

CanShowResult BaseEventPopManager::CanShowAndCount(const std::string& currency, bool isFloat,
                                                   const ValueLimit& valueLimit) {
  CanShowResult result;
  if (const auto reason = Judge()) {
    result = CanShowResult::Fail(*reason);
  } else {
    const CoinRuleType type = _coinRule->GetCoinRuleType();
    const float value = _coinRule->GetValue(valueLimit);
    // A value of zero or below turns a request that passed Judge into a refusal.
    result = value > 0 ? AddPickCondition(currency, isFloat, type, value)
                       : CanShowResult::Fail("block by value " + RdmBase::FloatToStirng(value));
  }
  // Sees the final result, so a request blocked by its value starts no interval or cooldown.
  Count(result);
  return result;
}

CanShowResult BaseEventPopManager::AddPickCondition(const std::string& currency, bool isFloat,
                                                    CoinRuleType coinRuleType, float value) const {
  const PickCondition pc = _popRule.pickCondition;
  // Under doubleRule the result carries half the value: 10 becomes 5.
  if (pc == PickCondition::doubleRule) value *= 0.5f;
  return CanShowResult::Success(currency, isFloat, pc, coinRuleType, value);
}

EventWithRate::EventWithRate(PopRule popRule, std::shared_ptr<const RdmEnvironment> environment)
    : BaseEventPopManager(std::move(popRule), std::move(environment)), _rate(ReadParam(_popRule)) {}

std::string EventWithRate::ToString() const {
  return "EventWithRate[event:" + GetEventName() + " rate:" + std::to_string(_rate) + "]";
}

std::optional<std::string> EventWithRate::Judge() {
  const int r = _environment->randomInt(0, 100);
  // With a rate of 30, a draw of 29 passes and a draw of 30 is refused.
  if (r < _rate) return std::nullopt;
  return "block by rate " + std::to_string(r) + " " + std::to_string(_rate);
}

EventWithInterval::EventWithInterval(PopRule popRule, std::shared_ptr<const RdmEnvironment> environment)
    : BaseEventPopManager(std::move(popRule), std::move(environment)), _interval(ReadParam(_popRule)) {}

std::string EventWithInterval::ToString() const {
  return "EventWithInterval[event:" + GetEventName() + " interval:" + std::to_string(_interval) + "]";
}

std::optional<std::string> EventWithInterval::Judge() {
  if (_coolDown == 0) return std::nullopt;
  return "block by interval " + std::to_string(_coolDown);
}

// With an interval of 2, a popup sets _coolDown to 2, the next two requests are refused while it
// falls to 1 and 0, and the third may show again.
void EventWithInterval::Count(const CanShowResult& result) {
  if (result.canShow) {
    _coolDown = _interval;
  } else if (_coolDown > 0) {
    --_coolDown;
  }
}

EventWithCoolDown::EventWithCoolDown(PopRule popRule, std::shared_ptr<const RdmEnvironment> environment)
    : BaseEventPopManager(std::move(popRule), std::move(environment)), _interval(ReadParam(_popRule)) {}

std::string EventWithCoolDown::ToString() const {
  return "EventWithCoolDown[event:" + GetEventName() + " interval:" + std::to_string(_interval) + "]";
}

std::int32_t EventWithCoolDown::Now() const { return RdmBase::ToTimestamp(_environment->utcNow()); }

std::optional<std::string> EventWithCoolDown::Judge() {
  // The comparison is strict: with a last popup at 1000 and an interval of 60, time 1060 is still
  // refused and 1061 passes.
  const std::int32_t now = Now();
  // In 64 bits: a large configured interval must not wrap around.
  if (static_cast<std::int64_t>(_lastTs) + _interval < now) return std::nullopt;
  return "block by time " + std::to_string(_lastTs) + " " + std::to_string(_interval) + " " + std::to_string(now);
}

void EventWithCoolDown::Count(const CanShowResult& result) {
  // Refusals leave the time alone, so asking often does not prolong the wait.
  if (result.canShow) _lastTs = Now();
}

}  // namespace RdmNS
