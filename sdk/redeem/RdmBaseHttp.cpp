#include "sdk/redeem/RdmBase.h"

#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "sdk/redeem/RdmRoutines.h"
#include "sdk/redeem/RdmSdk.h"

namespace RdmNS {
namespace {

// Anything but a complete 2xx answer: a redirect's body is not the service's answer either.
bool Failed(const Engine::Net::HttpResponse& response) { return !response.IsSuccess(); }

// The facility's error text: the transfer's own, or the status line for an HTTP error.
std::string ErrorText(const Engine::Net::HttpResponse& response) {
  if (response.IsTransferError()) return response.error;
  return "HTTP/1.1 " + std::to_string(response.status);
}

// Without a service address nothing is sent: the caller hears of it on a later frame, as of any
// failed request, and nothing goes to an empty address.
bool RefusedForNoAddress(Engine::Handle<Engine::Component> host, const FailDelegate& fail) {
  if (!RdmSdk::Settings().serverUrl.empty()) return false;
  Engine::World::Current().Service<RdmRoutines>().WaitAndRun(host, 0, [fail] {
    if (fail) fail(0, "no service address");
  });
  return true;
}

}  // namespace

void RdmBase::HttpGET(Engine::Handle<Engine::Component> host, const std::string& url, SuccessDelegate success,
                      FailDelegate fail) {
  if (RefusedForNoAddress(host, fail)) return;
  Engine::Net::HttpRequest request;
  request.method = "GET";
  request.url = url;
  request.timeoutSeconds = RdmSdk::Settings().getTimeoutSeconds;
  Engine::World::Current().Service<RdmRoutines>().SendRequest(
      host, std::move(request),
      [success = std::move(success), fail = std::move(fail)](const Engine::Net::HttpResponse& response) {
        if (Failed(response)) {
          Engine::Log::Warning("rdm: http request failed");
          Engine::Log::Warning("rdm:" + ErrorText(response));
          if (fail) fail(response.status, ErrorText(response));
          return;
        }
        if (success) success(response.body);
      });
}

void RdmBase::HttpPostJson(Engine::Handle<Engine::Component> host, const std::string& url, const std::string& jsonBody,
                           const std::string& aesSecret, SuccessDelegate success, FailDelegate fail,
                           const std::vector<std::pair<std::string, std::string>>& extraHeaders) {
  if (RefusedForNoAddress(host, fail)) return;
  const auto cipher = AesEncryptorBase64(jsonBody, aesSecret);
  if (!cipher) {
    // Nothing can be sent under a key that does not work; the caller hears it as a failed request.
    if (fail) fail(0, "aes encryptor error");
    return;
  }
  Engine::Net::HttpRequest request;
  request.method = "POST";
  request.url = url;
  request.body = *cipher;
  request.headers = {{"Content-Type", "text/plain"}};
  request.headers.insert(request.headers.end(), extraHeaders.begin(), extraHeaders.end());
  request.timeoutSeconds = RdmSdk::Settings().postTimeoutSeconds;
  Engine::World::Current().Service<RdmRoutines>().SendRequest(
      host, std::move(request),
      [aesSecret, success = std::move(success), fail = std::move(fail)](const Engine::Net::HttpResponse& response) {
        if (Failed(response)) {
          Log("rdm: http request failed");
          Log("rdm:" + ErrorText(response));
          if (fail) fail(response.status, ErrorText(response));
          return;
        }
        if (success) success(AesDecryptorBase64(response.body, aesSecret));
      });
}

}  // namespace RdmNS
