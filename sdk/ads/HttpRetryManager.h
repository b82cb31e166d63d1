// One request sent with retries: each failed attempt (HTTP failure, or a success callback that
// returns false) waits retryInterval seconds of scaled game time and tries again while attempts
// are left; after the last one fail(code, text) runs once, then last(false). A success that the
// callback accepts runs last(true). Kept alive by its own pending callbacks; main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "sdk/ads/HttpBean.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace PlovexNS {

class HttpRetryManager : public std::enable_shared_from_this<HttpRetryManager> {
 public:
  HttpRetryManager(HttpBean httpBean, Engine::Handle<Engine::Component> host, std::int32_t retryTimes,
                   std::int32_t retryInterval, std::function<bool(const std::string&)> success,
                   std::function<void(std::int64_t, const std::string&)> fail, std::function<void(bool)> last);

  // Sends one attempt; the object must be owned by a shared_ptr.
  void Send();

 private:
  void Retry();

  HttpBean _httpBean;
  Engine::Handle<Engine::Component> _host;
  std::int32_t _retryTimes;
  std::int32_t _retryInterval;
  std::function<bool(const std::string&)> _success;
  std::function<void(std::int64_t, const std::string&)> _fail;
  std::function<void(bool)> _last;
};

}  // namespace PlovexNS
