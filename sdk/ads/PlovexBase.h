// The ads module's static base services: the debug switch (which also gates the redeem module's
// "rdm:" log) and the "ss:" log, Unix time, delayed calls on scaled game time (standing still at
// time scale 0), HTTP requests answered on the main thread (5 s timeout; dropped with their host
// component), reachability, and reading a file of the read-only data folder. The debug switch
// and Log are thread-safe; the rest is main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "sdk/ads/HttpBean.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace PlovexNS {

using HttpSuccess = std::function<void(const std::string& result)>;
using HttpFail = std::function<void(std::int64_t code, const std::string& message)>;

class PlovexBase {
 public:
  static constexpr std::string_view prefix = "ss:";
  static constexpr double RequestTimeoutSeconds = 5.0;

  static bool IsDebug();
  // Also switches the redeem module's log.
  static void SetDebug(bool on);

  // "ss:" + s to the engine log while debug is on.
  static void Log(std::string_view s);
  static void Log(std::string_view s, const std::exception& e);

  static std::int32_t GetTimestamp();

  // `run` after `seconds` of scaled game time, in a routine on `host` (dropped with the host).
  static void DelayRun(Engine::Handle<Engine::Component> host, std::int32_t seconds, std::function<void()> run);

  // One request; an HTTP error status or a transfer error logs "fx: http request failed" and
  // "fx:" + the error (always) and calls fail(status, error), else success(body).
  static void HttpSend(Engine::Handle<Engine::Component> host, const HttpBean& httpBean, HttpSuccess success,
                       HttpFail fail);
  // See HttpRetryManager.
  static void HttpSendWithRetry(Engine::Handle<Engine::Component> host, const HttpBean& httpBean,
                                std::int32_t retryTimes, std::int32_t retryInterval,
                                std::function<bool(const std::string&)> success, HttpFail fail,
                                std::function<void(bool isSuccess)> last);

  // The platform reports the internet reachable by local or carrier network.
  static bool IsNetworkOk();

  template <class T>
  static T NullOr(const std::optional<T>& a, T dv) {
    return a ? *a : std::move(dv);
  }

  // The text of a file of the read-only data folder (fetched over HTTP when the folder is an
  // address with "://"), or nullopt when it cannot be read; handed over in a routine on `host`.
  static void ReadStreamAssetsFile(Engine::Handle<Engine::Component> host, const std::string& fileName,
                                   std::function<void(const std::optional<std::string>& fileContent)> callback);
};

}  // namespace PlovexNS
