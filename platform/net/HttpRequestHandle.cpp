/*
 * Ties a request to its handle through shared state: the queries read that state, and destruction
 * or reassignment goes through Cancel(), which marks the state before telling the core, if the
 * core still exists.
 */
#include "platform/net/HttpRequestHandle.h"

#include "platform/net/HttpCore.h"

namespace Engine::Net {

HttpRequestHandle::HttpRequestHandle(std::shared_ptr<HttpRequestState> state, std::weak_ptr<HttpCore> core)
    : _state(std::move(state)), _core(std::move(core)) {}

HttpRequestHandle::~HttpRequestHandle() { Cancel(); }

HttpRequestHandle& HttpRequestHandle::operator=(HttpRequestHandle&& other) noexcept {
  if (this != &other) {
    // The old request is cancelled first; once `_state` is overwritten, this handle can no longer
    // reach it.
    Cancel();
    _state = std::move(other._state);
    _core = std::move(other._core);
  }
  return *this;
}

bool HttpRequestHandle::IsDone() const { return _state != nullptr && _state->done; }

bool HttpRequestHandle::IsCancelled() const { return _state != nullptr && _state->cancelled.load(); }

const HttpResponse& HttpRequestHandle::Response() const {
  // Static, so the returned reference outlives the call when there is no finished response.
  static const HttpResponse Empty;
  return IsDone() ? _state->response : Empty;
}

Completion<HttpResponse> HttpRequestHandle::Completed() const {
  return _state != nullptr ? _state->completion : Completion<HttpResponse>();
}

void HttpRequestHandle::Cancel() {
  // exchange() lets only the first call through to the core; a moved-from handle has a null state
  // and stops here.
  if (_state == nullptr || _state->done || _state->cancelled.exchange(true)) return;
  if (const auto core = _core.lock()) core->Cancel(_state->id);
}

}  // namespace Engine::Net
