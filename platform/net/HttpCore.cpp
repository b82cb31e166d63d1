/*
 * Runs HTTP transfers on one worker thread around a libcurl multi handle. Submit() and Cancel()
 * put work into queues under the mutex and wake the worker; Run() empties the queues, drives the
 * transfers and places responses in _completed, where TakeCompleted() collects them. The list of
 * active transfers belongs to the worker alone and needs no lock. _inFlight rises in Submit() and
 * falls once when a request is finished, cancelled or fails to start.
 */
#include "platform/net/HttpCore.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine::Net {
namespace {

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

// If initialisation throws, call_once leaves the flag unset, so the next HttpCore tries again.
void GlobalInitOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl failed to initialise");
  });
}

}  // namespace

// Held by unique_ptr so that its address stays fixed: libcurl keeps pointers to this object, its
// error buffer, its header list and the request body inside state until the transfer ends.
struct HttpCore::Transfer {
  std::shared_ptr<HttpRequestState> state;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  std::size_t maxBytes = 0;
  bool overflow = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  // The easy handle goes first because it still refers to the header list. It must already have
  // been removed from the multi handle.
  ~Transfer() {
    if (easy != nullptr) curl_easy_cleanup(easy);
    if (headers != nullptr) curl_slist_free_all(headers);
  }

  // libcurl may call this many times for one body. With a limit of 100 and 90 bytes stored, a
  // chunk of 10 is accepted and a chunk of 20 is refused whole.
  static size_t Write(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.maxBytes) {
      transfer.overflow = true;
      return 0;  // makes libcurl abort the transfer with a write error
    }
    transfer.body.append(data, bytes);
    return bytes;
  }
};

HttpCore::HttpCore(std::size_t maxResponseBytes) : _maxResponseBytes(maxResponseBytes) {
  GlobalInitOnce();
  _multi = curl_multi_init();
  if (_multi == nullptr) throw std::runtime_error("libcurl could not create a multi handle");
  // Like a browser: a few connections per host, reused; further requests wait their turn inside
  // libcurl instead of flooding a small server's accept queue.
  curl_multi_setopt(Multi(_multi), CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
  // Started last, because Run() uses the multi handle at once.
  _worker = std::thread([this] { Run(); });
}

HttpCore::~HttpCore() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
    Wakeup();
  }
  // The worker must have ended before the multi handle is freed: Run() detaches its remaining
  // transfers from that handle on the way out.
  _worker.join();
  curl_multi_cleanup(Multi(_multi));
}

void HttpCore::Submit(std::shared_ptr<HttpRequestState> state) {
  std::lock_guard lock(_mutex);
  _submitted.push_back(std::move(state));
  ++_inFlight;
  Wakeup();
}

// Only queues the id, since just the worker may touch transfers. An id that is no longer active is
// ignored there.
void HttpCore::Cancel(std::uint64_t id) {
  std::lock_guard lock(_mutex);
  _cancelled.push_back(id);
  Wakeup();
}

std::vector<HttpCompletion> HttpCore::TakeCompleted() {
  std::lock_guard lock(_mutex);
  return std::exchange(_completed, {});
}

std::size_t HttpCore::InFlight() const {
  std::lock_guard lock(_mutex);
  return _inFlight;
}

// Called with _mutex held; curl_multi_wakeup is safe from any thread while the multi handle lives.
void HttpCore::Wakeup() { curl_multi_wakeup(Multi(_multi)); }

void HttpCore::Run() {
  std::vector<std::unique_ptr<Transfer>> active;
  // The handle has to leave the multi handle before erase() destroys the Transfer, which cleans
  // the handle up.
  auto removeActive = [&](auto it) {
    curl_multi_remove_handle(Multi(_multi), (*it)->easy);
    active.erase(it);
  };

  while (true) {
    std::vector<std::shared_ptr<HttpRequestState>> submitted;
    std::vector<std::uint64_t> cancelled;
    {
      std::lock_guard lock(_mutex);
      if (_stopping) break;
      submitted.swap(_submitted);
      cancelled.swap(_cancelled);
    }
    // New requests start before cancellations are handled, so one sent and cancelled within the
    // same round is either dropped by StartTransfer() or found in active below.
    for (auto& state : submitted) StartTransfer(std::move(state), active);
    for (const std::uint64_t id : cancelled) {
      const auto it = std::find_if(active.begin(), active.end(), [id](const auto& t) { return t->state->id == id; });
      if (it == active.end()) continue;  // already finished or never started
      removeActive(it);
      std::lock_guard lock(_mutex);
      --_inFlight;
    }

    int running = 0;
    curl_multi_perform(Multi(_multi), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(_multi), &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      const auto it = std::find_if(active.begin(), active.end(),
                                   [easy = message->easy_handle](const auto& t) { return t->easy == easy; });
      if (it == active.end()) continue;
      // Must come before removeActive(), which invalidates the message and destroys the transfer.
      FinishTransfer(**it, message->data.result);
      removeActive(it);
    }
    // Sleeps until there is network activity, a wakeup or one second has passed. A wakeup sent
    // before the poll begins is not lost; it makes the poll return at once, so work queued since
    // the swap above does not wait.
    curl_multi_poll(Multi(_multi), nullptr, 0, 1000, nullptr);
  }

  for (auto& transfer : active) curl_multi_remove_handle(Multi(_multi), transfer->easy);
}

void HttpCore::StartTransfer(std::shared_ptr<HttpRequestState> state, std::vector<std::unique_ptr<Transfer>>& active) {
  if (state->cancelled.load()) {
    std::lock_guard lock(_mutex);
    --_inFlight;
    return;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->state = std::move(state);
  // Copied once, so a later SetMaxResponseBytes() does not change a transfer already started.
  transfer->maxBytes = _maxResponseBytes.load();
  const HttpRequest& request = transfer->state->request;

  CURL* easy = curl_easy_init();
  transfer->easy = easy;
  if (easy == nullptr) {
    HttpResponse response;
    response.error = "libcurl could not create a transfer";
    std::lock_guard lock(_mutex);
    // A failed start travels through the same queue as a response, so the caller learns of it in
    // the ordinary delivery.
    _completed.push_back({transfer->state, std::move(response)});
    --_inFlight;
    return;
  }
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps libcurl from using signals for timeouts, which do not suit a worker thread.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Peer and host verification stay on; nothing in this client offers a way to turn them off.
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  // Ends the transfer early when the server announces too large a size; Transfer::Write() covers
  // bodies whose length is not known beforehand.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->maxBytes));
  if (request.timeoutSeconds > 0) {
    // Rounds up, so 0.0004 seconds becomes 1 ms; a 0 would mean no limit to libcurl. A timeout of
    // zero or less leaves the option unset.
    const long ms = std::max(1L, static_cast<long>(std::ceil(request.timeoutSeconds * 1000.0)));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms);
  }

  // A GET with a body takes the last branch and is sent as a custom request with post fields. A
  // HEAD request's body is not sent. A POST sets the fields even when empty, while a DELETE
  // without a body sets only the method name.
  if (request.method == "GET" && request.body.empty()) {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  } else if (request.method == "HEAD") {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  } else {
    if (request.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (!request.body.empty() || request.method == "POST") {
      // The explicit size lets the body contain zero bytes. libcurl does not copy the data, so the
      // request must stay unchanged until the transfer ends.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    }
  }

  // No 100-continue round trip; the caller's own headers come after so they win.
  transfer->headers = curl_slist_append(transfer->headers, "Expect:");
  for (const auto& [name, value] : request.headers) {
    // libcurl reads "Name:" as an order to remove a header; "Name;" is its form for sending one
    // with an empty value.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    transfer->headers = curl_slist_append(transfer->headers, line.c_str());
  }
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

  if (curl_multi_add_handle(Multi(_multi), easy) != CURLM_OK) {
    HttpResponse response;
    response.error = "libcurl refused the transfer";
    std::lock_guard lock(_mutex);
    _completed.push_back({transfer->state, std::move(response)});
    --_inFlight;
    return;
  }
  active.push_back(std::move(transfer));
}

// Overflow is tested first, since libcurl would otherwise report it as a plain write error. An
// HTTP status such as 404 is not an error here: it arrives with its status and body. When there is
// an error text, the body is left out.
void HttpCore::FinishTransfer(Transfer& transfer, int curlCode) {
  HttpResponse response;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
  const auto code = static_cast<CURLcode>(curlCode);
  if (transfer.overflow || code == CURLE_FILESIZE_EXCEEDED) {
    response.error = "response body larger than " + std::to_string(transfer.maxBytes) + " bytes";
  } else if (code != CURLE_OK) {
    response.error = transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer : curl_easy_strerror(code);
  }
  if (response.error.empty()) response.body = std::move(transfer.body);

  std::lock_guard lock(_mutex);
  --_inFlight;
  // Cancelled requests are dropped here, and DeliverCompleted() tests again for those cancelled
  // while queued.
  if (!transfer.state->cancelled.load()) _completed.push_back({transfer.state, std::move(response)});
}

}  // namespace Engine::Net
