/*
 * Connects main-thread callers to the worker in HttpCore. Send() puts a request into a shared
 * state that the core and the handle both receive; finished responses come back through
 * TakeCompleted() and reach that state in DeliverCompleted(). Once LatchCompleted() has been
 * called, delivery draws only on what was latched.
 */
#include "platform/net/HttpClient.h"

#include "platform/log/Log.h"
#include "platform/net/HttpCore.h"

#include <exception>
#include <utility>

namespace Engine::Net {

HttpClient::HttpClient(std::size_t maxResponseBytes) : _core(std::make_shared<HttpCore>(maxResponseBytes)) {}

// Defined here because destroying _latched needs the full HttpCompletion type, which the header
// only declares.
HttpClient::~HttpClient() = default;

HttpRequestHandle HttpClient::Send(HttpRequest request, std::function<void(const HttpResponse&)> onComplete) {
  auto state = std::make_shared<HttpRequestState>();
  state->id = _nextId++;
  state->request = std::move(request);
  state->onComplete = std::move(onComplete);
  // The state must be complete by now, since the worker may read it as soon as it is queued.
  _core->Submit(state);
  return HttpRequestHandle(std::move(state), _core);
}

void HttpClient::LatchCompleted() {
  _latching = true;
  for (HttpCompletion& completion : _core->TakeCompleted()) _latched.push_back(std::move(completion));
}

std::size_t HttpClient::DeliverCompleted() {
  std::size_t delivered = 0;
  // Taken into a local vector, so a callback that calls back into this client cannot disturb the
  // loop.
  std::vector<HttpCompletion> completions = std::exchange(_latched, {});
  if (!_latching) {
    for (HttpCompletion& completion : _core->TakeCompleted()) completions.push_back(std::move(completion));
  }
  for (HttpCompletion& completion : completions) {
    HttpRequestState& state = *completion.state;
    // Tested at each completion's turn, so a callback can still cancel one later in the same
    // batch.
    if (state.cancelled.load()) continue;  // its owner let go while the answer was queued
    state.response = std::move(completion.response);
    state.done = true;
    state.completion.Complete(state.response);
    ++delivered;
    if (!state.onComplete) continue;
    // Moved out so the callback's captures die with this call, not with the last handle.
    const auto callback = std::move(state.onComplete);
    // An exception is logged and stops here, so the remaining completions are still delivered.
    try {
      callback(state.response);
    } catch (const std::exception& error) {
      Log::Error(std::string("HTTP completion callback threw: ") + error.what());
    } catch (...) {
      Log::Error("HTTP completion callback threw a non-standard exception");
    }
  }
  return delivered;
}

std::size_t HttpClient::InFlight() const { return _core->InFlight(); }

std::size_t HttpClient::MaxResponseBytes() const { return _core->MaxResponseBytes(); }

void HttpClient::SetMaxResponseBytes(std::size_t bytes) { _core->SetMaxResponseBytes(bytes); }

}  // namespace Engine::Net
