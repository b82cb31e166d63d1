// HTTP client on libcurl's multi interface: one worker thread runs every transfer, so several
// requests are in flight at once; responses queue up and are handed over on the main thread by
// DeliverCompleted(), which the frame loop calls once per frame. TLS peer and host verification
// are always on. A response body above the client's limit ends the request with an error text.
// Destroying the client abandons every transfer and joins the worker thread. Send(),
// DeliverCompleted() and the handles are main-thread only; InFlight() may be called anywhere.
#pragma once

#include "platform/net/HttpRequest.h"
#include "platform/net/HttpRequestHandle.h"
#include "platform/net/HttpResponse.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine::Net {

class HttpCore;
struct HttpCompletion;

class HttpClient {
 public:
  static constexpr std::size_t DefaultMaxResponseBytes = 8 * 1024 * 1024;

  explicit HttpClient(std::size_t maxResponseBytes = DefaultMaxResponseBytes);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts the request. `onComplete` (may be empty) runs inside a later DeliverCompleted()
  // unless the handle was dropped or cancelled first.
  [[nodiscard]] HttpRequestHandle Send(HttpRequest request, std::function<void(const HttpResponse&)> onComplete = {});

  // Hands every finished response to its handle and callback; returns how many were delivered.
  // Callbacks may send new requests or drop other handles.
  std::size_t DeliverCompleted();
  // From now on DeliverCompleted() hands over only the responses that had finished at the last
  // call of this: a headless run calls it before each frame, so an answer that lands halfway
  // through a frame waits for the next one and every run sees it in the same frame.
  void LatchCompleted();

  // Requests sent whose transfer has not finished yet (delivered or not).
  std::size_t InFlight() const;
  std::size_t MaxResponseBytes() const;
  // Applies to requests sent from now on.
  void SetMaxResponseBytes(std::size_t bytes);

 private:
  std::shared_ptr<HttpCore> _core;
  std::uint64_t _nextId = 1;
  bool _latching = false;
  std::vector<HttpCompletion> _latched;
};

}  // namespace Engine::Net
