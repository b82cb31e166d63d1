// Internal to platform/net: the libcurl multi loop on one worker thread that HttpClient and
// HttpRequestHandle share. The worker only touches transfers; completed responses wait in a
// queue until the main thread takes them. Every public method is thread-safe.
#pragma once

#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/routine/Completion.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine::Net {

using HttpCallback = std::function<void(const HttpResponse&)>;

// One request from send to delivery. `cancelled` is written by the main thread and read by both;
// `done`, `response` and `completion` are completed on the main thread at delivery.
struct HttpRequestState {
  std::uint64_t id = 0;
  HttpRequest request;
  HttpCallback onComplete;
  std::atomic<bool> cancelled{false};
  bool done = false;
  HttpResponse response;
  Completion<HttpResponse> completion;
};

struct HttpCompletion {
  std::shared_ptr<HttpRequestState> state;
  HttpResponse response;
};

class HttpCore {
 public:
  explicit HttpCore(std::size_t maxResponseBytes);
  ~HttpCore();  // stops the worker, abandons every transfer and joins the thread
  HttpCore(const HttpCore&) = delete;
  HttpCore& operator=(const HttpCore&) = delete;

  void Submit(std::shared_ptr<HttpRequestState> state);
  void Cancel(std::uint64_t id);
  std::vector<HttpCompletion> TakeCompleted();
  std::size_t InFlight() const;
  // For transfers started from now on.
  void SetMaxResponseBytes(std::size_t bytes) { _maxResponseBytes.store(bytes); }
  std::size_t MaxResponseBytes() const { return _maxResponseBytes.load(); }

 private:
  struct Transfer;
  void Run();
  void Wakeup();
  void StartTransfer(std::shared_ptr<HttpRequestState> state, std::vector<std::unique_ptr<Transfer>>& active);
  void FinishTransfer(Transfer& transfer, int curlCode);

  std::atomic<std::size_t> _maxResponseBytes;
  void* _multi = nullptr;  // CURLM*, owned; kept opaque so curl.h stays out of this header
  mutable std::mutex _mutex;
  std::vector<std::shared_ptr<HttpRequestState>> _submitted;
  std::vector<std::uint64_t> _cancelled;
  std::vector<HttpCompletion> _completed;
  std::size_t _inFlight = 0;
  bool _stopping = false;
  std::thread _worker;
};

}  // namespace Engine::Net
