// The caller's hold on one request sent through HttpClient. Dropping the handle (or Cancel())
// cancels the request: its transfer is abandoned and no callback runs. IsDone() turns true on
// the main thread when HttpClient::DeliverCompleted() hands the response over, so a routine can
// wait on it (co_await handle.Completed(), or WaitUntil on IsDone()). A cancelled request's
// completion never completes. Main thread only; movable, not copyable.
#pragma once

#include "platform/net/HttpResponse.h"
#include "platform/routine/Completion.h"

#include <memory>

namespace Engine::Net {

class HttpCore;
struct HttpRequestState;

class HttpRequestHandle {
 public:
  HttpRequestHandle() = default;
  HttpRequestHandle(std::shared_ptr<HttpRequestState> state, std::weak_ptr<HttpCore> core);
  ~HttpRequestHandle();
  HttpRequestHandle(HttpRequestHandle&& other) noexcept = default;
  HttpRequestHandle& operator=(HttpRequestHandle&& other) noexcept;
  HttpRequestHandle(const HttpRequestHandle&) = delete;
  HttpRequestHandle& operator=(const HttpRequestHandle&) = delete;

  // True for a handle that refers to a request (cancelled or not).
  bool IsValid() const { return _state != nullptr; }
  bool IsDone() const;
  bool IsCancelled() const;
  // The response once IsDone(); an empty response before.
  const HttpResponse& Response() const;
  // Completed with the response at delivery; an empty handle's never completes.
  Completion<HttpResponse> Completed() const;
  // Stops the request; a completed one stays done. Safe to call more than once.
  void Cancel();

 private:
  std::shared_ptr<HttpRequestState> _state;
  std::weak_ptr<HttpCore> _core;
};

}  // namespace Engine::Net
