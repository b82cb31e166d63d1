/*
 * Sends one HTTP request and repeats it after a delay until the success callback accepts the body
 * or the attempts run out. Send hands two callbacks to PlovexBase; either one ends the run or
 * calls Retry, which schedules the next Send.
 */
#include "sdk/ads/HttpRetryManager.h"

#include "sdk/ads/PlovexBase.h"

namespace PlovexNS {

HttpRetryManager::HttpRetryManager(HttpBean httpBean, Engine::Handle<Engine::Component> host, std::int32_t retryTimes,
                                   std::int32_t retryInterval, std::function<bool(const std::string&)> success,
                                   std::function<void(std::int64_t, const std::string&)> fail,
                                   std::function<void(bool)> last)
    : _httpBean(std::move(httpBean)),
      _host(host),
      _retryTimes(retryTimes),
      _retryInterval(retryInterval),
      _success(std::move(success)),
      _fail(std::move(fail)),
      _last(std::move(last)) {}

void HttpRetryManager::Send() {
  auto self = shared_from_this();
  PlovexBase::HttpSend(
      _host, _httpBean,
      [self](const std::string& result) {
        // An empty success callback counts as a refusal, so the body is treated like a failed
        // attempt.
        if (self->_success && self->_success(result)) {
          if (self->_last) self->_last(true);
          return;
        }
        if (self->_retryTimes >= 1) {
          self->Retry();
          return;
        }
        if (self->_fail) self->_fail(-1, "http is success but parse erorr and retry time is limited");
        if (self->_last) self->_last(false);
      },
      [self](std::int64_t code, const std::string& error) {
        if (self->_retryTimes >= 1) {
          self->Retry();
          return;
        }
        if (self->_fail) self->_fail(code, "retry time is limited " + std::to_string(code) + " " + error);
        if (self->_last) self->_last(false);
      });
  // Lowered once per attempt, for callbacks that run after Send returns. With retryTimes 2 the
  // first attempt leaves 1, so a failure retries; the second leaves 0, so a failure is final.
  --_retryTimes;
}

void HttpRetryManager::Retry() {
  auto self = shared_from_this();
  // Holding self keeps the object alive through the wait.
  PlovexBase::DelayRun(_host, _retryInterval, [self] { self->Send(); });
}

}  // namespace PlovexNS
