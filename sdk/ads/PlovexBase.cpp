/*
 * Provides the SDK's shared helpers: a log gated by the debug switch, the device clock, delayed
 * calls, HTTP requests and reading a packaged file. The asynchronous helpers share one path: a
 * coroutine is built from the arguments and StartOn runs it on the host component, so the work
 * depends on that component. Results come back through the callbacks passed in. The debug switch
 * is the only state kept here, and it is atomic because log lines come from several threads.
 */
#include "sdk/ads/PlovexBase.h"

#include "platform/engine/DeviceTime.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/net/HttpService.h"
#include "platform/routine/Awaitables.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/services/PlatformServices.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/DataFolders.h"
#include "sdk/ads/HttpRetryManager.h"
#include "sdk/redeem/RdmBase.h"

#include <atomic>
#include <chrono>
#include <memory>

namespace PlovexNS {
namespace {

std::atomic<bool> debugOn{false};

// Starts the routine on the host when it is live; otherwise the work is dropped, as it would be
// with its host gone.
void StartOn(Engine::Handle<Engine::Component> host, Engine::Routine routine) {
  if (Engine::Component* component = host.Get(); component != nullptr && component->IsActiveAndEnabled()) {
    Engine::StartRoutine(*component, std::move(routine));
  } else {
    // The log is the only place a drop is reported: StartOn knows nothing of the callbacks inside
    // the routine, so it cannot tell the caller.
    Engine::Log::Warning("ss: delayed work dropped: its host component is gone or inactive");
  }
}

Engine::Routine Delay(std::int32_t seconds, std::function<void()> run) {
  co_await Engine::WaitSeconds(seconds);
  run();
}

// Once the response is in, calls either fail or success, not both, and skips an empty one.
// Parameters are taken by value, since they must outlive the caller's statement while the
// coroutine waits.
Engine::Routine Send(Engine::Net::HttpRequest request, HttpSuccess success, HttpFail fail) {
  Engine::Net::HttpRequestHandle handle =
      Engine::World::Current().Service<Engine::Net::HttpService>().Client().Send(std::move(request));
  const Engine::Net::HttpResponse response = co_await handle.Completed();
  if (!response.IsSuccess()) {
    // A transfer error brings its own text; otherwise the server did answer and the text is made
    // from the status, such as "HTTP status 404".
    const std::string error = response.IsTransferError() ? response.error : "HTTP status " + std::to_string(response.status);
    Engine::Log::Error("fx: http request failed");
    Engine::Log::Error("fx:" + error);
    if (fail) fail(response.status, error);
    co_return;
  }
  if (success) success(response.body);
}

Engine::Routine ReadFile(std::string fileName,
                         std::function<void(const std::optional<std::string>&)> callback) {
  const std::string folder = Engine::DataFolders::ReadOnly().string();
  // With an empty folder the name stays relative; joining it anyway would turn "a.json" into
  // "/a.json", a path at the file system's root.
  const std::string path = folder.empty() ? fileName : folder + "/" + fileName;
  // The read-only folder may be a URL and not a directory, as with assets inside an Android
  // package. Such a path cannot be opened as a file, so it goes through the HTTP client.
  if (path.find("://") != std::string::npos) {
    Engine::Net::HttpRequest request;
    request.url = path;
    request.timeoutSeconds = PlovexBase::RequestTimeoutSeconds;
    Engine::Net::HttpRequestHandle handle =
        Engine::World::Current().Service<Engine::Net::HttpService>().Client().Send(std::move(request));
    const Engine::Net::HttpResponse response = co_await handle.Completed();
    // A failed fetch still calls back, with nullopt, so the caller can tell it from a file that is
    // merely empty.
    callback(response.IsSuccess() ? std::optional<std::string>(response.body) : std::nullopt);
    co_return;
  }
  const auto read = Engine::AtomicFile::Read(path);
  callback(read.bytes);
}

}  // namespace

bool PlovexBase::IsDebug() { return debugOn.load(); }

void PlovexBase::SetDebug(bool on) {
  debugOn.store(on);
  // The redeem module is switched along with this one, so that both agree on whether debug output
  // is on.
  RdmNS::RdmBase::SetDebug(on);
}

void PlovexBase::Log(std::string_view s) {
  // The prefix is added only when debug is on, but a caller's own string building has already been
  // paid for by then.
  if (IsDebug()) Engine::Log::Info(std::string(prefix).append(s));
}

void PlovexBase::Log(std::string_view s, const std::exception& e) {
  if (!IsDebug()) return;
  Engine::Log::Info(std::string(prefix).append(s));
  Engine::Log::Info(std::string(prefix).append(e.what()));
}

// The count is narrowed to 32 bits, which holds values up to 2147483647 seconds.
std::int32_t PlovexBase::GetTimestamp() {
  return static_cast<std::int32_t>(
      std::chrono::duration_cast<std::chrono::seconds>(Engine::DeviceTime::Now().time_since_epoch()).count());
}

void PlovexBase::DelayRun(Engine::Handle<Engine::Component> host, std::int32_t seconds, std::function<void()> run) {
  StartOn(host, Delay(seconds, std::move(run)));
}

void PlovexBase::HttpSend(Engine::Handle<Engine::Component> host, const HttpBean& httpBean, HttpSuccess success,
                          HttpFail fail) {
  Engine::Net::HttpRequest request;
  request.url = httpBean.url;
  request.timeoutSeconds = RequestTimeoutSeconds;
  // Any method other than GET is sent as a POST with a JSON body; for a GET the rawbody is
  // ignored.
  if (httpBean.method != HttpMethod::GET) {
    request.method = "POST";
    request.body = httpBean.rawbody;
    request.headers.emplace_back("Content-Type", "application/json;charset=utf-8");
  }
  if (httpBean.headers) {
    // The bean's headers are appended, not merged: a Content-Type among them would become a second
    // entry beside the one above.
    for (const auto& header : *httpBean.headers) request.headers.push_back(header);
  }
  StartOn(host, Send(std::move(request), std::move(success), std::move(fail)));
}

void PlovexBase::HttpSendWithRetry(Engine::Handle<Engine::Component> host, const HttpBean& httpBean,
                                   std::int32_t retryTimes, std::int32_t retryInterval,
                                   std::function<bool(const std::string&)> success, HttpFail fail,
                                   std::function<void(bool)> last) {
  // This function's reference to the manager ends on return, so whatever continues the retries has
  // to hold one of its own.
  auto manager = std::make_shared<HttpRetryManager>(httpBean, host, retryTimes, retryInterval, std::move(success),
                                                    std::move(fail), std::move(last));
  manager->Send();
}

bool PlovexBase::IsNetworkOk() {
  // Any kind of connection counts as fine; this does not promise that a particular server can be
  // reached.
  return Engine::Services::PlatformServices::Device()->NetworkReachability() !=
         Engine::Services::Reachability::NotReachable;
}

void PlovexBase::ReadStreamAssetsFile(Engine::Handle<Engine::Component> host, const std::string& fileName,
                                      std::function<void(const std::optional<std::string>&)> callback) {
  StartOn(host, ReadFile(fileName, std::move(callback)));
}

}  // namespace PlovexNS
