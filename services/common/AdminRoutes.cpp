/*
 * Gives a service's HTTP server three handlers that read, set and clear its fault switches on a
 * shared FaultBoard. Each one first turns away peers outside loopback, then validates its input,
 * changes the board and answers with the board's complete state, so the client sees the effect of
 * its request. Refusals share one JSON error form and leave the board unchanged.
 */
#include "services/common/AdminRoutes.h"

#include "platform/log/Log.h"
#include "services/common/FaultEffects.h"

namespace Services {

namespace {

nlohmann::json BoardJson(const FaultBoard& board) {
  // Created as an object explicitly, so a board without endpoints is sent as {} and not as null.
  nlohmann::json faults = nlohmann::json::object();
  for (const auto& [endpoint, fault] : board.Snapshot()) faults[endpoint] = FaultToJson(fault);
  return {{"faults", faults}};
}

void AnswerError(httplib::Response& response, int status, const std::string& error) {
  AnswerJson(response, status, {{"error", error}});
}

}  // namespace

bool IsLoopbackPeer(const httplib::Request& request) {
  const std::string& address = request.remote_addr;
  return address.rfind("127.", 0) == 0 || address == "::1" || address.rfind("::ffff:127.", 0) == 0;
}

// On false the 403 is already written, so the calling handler must return without touching the
// response.
bool AdmitLoopbackOnly(const httplib::Request& request, httplib::Response& response) {
  if (IsLoopbackPeer(request)) return true;
  AnswerError(response, 403, "the admin endpoint answers loopback peers only");
  return false;
}

void AnswerJson(httplib::Response& response, int status, const nlohmann::json& body) {
  response.status = status;
  response.set_content(body.dump(), "application/json");
}

// The handlers keep a reference to the board, which therefore must outlive the server; the prefix
// is copied into them because the caller's string may be gone when a request arrives.
void AddFaultAdmin(httplib::Server& server, FaultBoard& board, const std::string& logPrefix) {
  server.Get("/admin/faults", [&board](const httplib::Request& request, httplib::Response& response) {
    if (AdmitLoopbackOnly(request, response)) AnswerJson(response, 200, BoardJson(board));
  });
  server.Post("/admin/faults", [&board, logPrefix](const httplib::Request& request, httplib::Response& response) {
    if (!AdmitLoopbackOnly(request, response)) return;
    // The false turns parse exceptions off: malformed JSON gives a discarded value, which is not
    // an object and so falls into the 400 below.
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    // The order matters: on a const JSON object, operator[] requires the key to exist, so
    // contains() has to come before each lookup.
    if (!body.is_object() || !body.contains("endpoint") || !body["endpoint"].is_string() ||
        !body.contains("fault")) {
      AnswerError(response, 400, "expected {\"endpoint\": \"/path\", \"fault\": {...}}");
      return;
    }
    const FaultParse parsed = FaultFromJson(body["fault"]);
    if (!parsed.fault) {
      AnswerError(response, 400, parsed.error);
      return;
    }
    const std::string endpoint = body["endpoint"].get<std::string>();
    if (!board.Set(endpoint, *parsed.fault)) {
      AnswerError(response, 400, "no endpoint " + endpoint);
      return;
    }
    Engine::Log::Info(logPrefix + "fault of " + endpoint + " set to " + DescribeFault(*parsed.fault));
    AnswerJson(response, 200, BoardJson(board));
  });
  server.Delete("/admin/faults", [&board, logPrefix](const httplib::Request& request, httplib::Response& response) {
    if (!AdmitLoopbackOnly(request, response)) return;
    // An endpoint parameter that is present but empty still takes this branch and is looked up as
    // a name; only leaving the parameter out clears everything.
    if (request.has_param("endpoint")) {
      const std::string endpoint = request.get_param_value("endpoint");
      if (!board.Has(endpoint)) {
        AnswerError(response, 400, "no endpoint " + endpoint);
        return;
      }
      board.Clear(endpoint);
      Engine::Log::Info(logPrefix + "fault of " + endpoint + " cleared");
    } else {
      board.ClearAll();
      Engine::Log::Info(logPrefix + "all faults cleared");
    }
    AnswerJson(response, 200, BoardJson(board));
  });
}

}  // namespace Services
