/*
 * Takes a posted batch of records from the HTTP server to the records file. The constructor sets
 * the initial faults, registers the handlers and only then starts the server. ServeTrack, which
 * several worker threads can run at once, takes the fault, lets it preempt the request, checks
 * headers and body, appends the records and then answers; a fault that spoils the answer acts
 * after the records are stored.
 */
#include "services/logstore/LogStoreService.h"

#include "platform/log/Log.h"
#include "services/common/AdminRoutes.h"
#include "services/common/FaultEffects.h"
#include "services/common/StartError.h"
#include "services/logstore/TrackCheck.h"

namespace Services {

namespace {

constexpr std::string_view LogPrefix = "logstore: ";

// A missing header gives nullopt and an empty one an empty string, which CheckTrack answers with
// different errors.
std::optional<std::string> Header(const httplib::Request& request, std::string_view name) {
  if (!request.has_header(std::string(name).c_str())) return std::nullopt;
  return request.get_header_value(std::string(name).c_str());
}

}  // namespace

LogStoreService::LogStoreService(const LogStoreOptions& options)
    : _records(options.recordsFile), _faults({std::string(TrackPath)}) {
  for (const auto& [endpoint, fault] : options.faults) {
    if (!_faults.Set(endpoint, fault)) throw StartError("the log store has no endpoint " + endpoint);
  }
  _host.Server().Post(std::string(TrackPath),
                      [this](const auto& request, auto& response) { ServeTrack(request, response); });
  AddFaultAdmin(_host.Server(), _faults, std::string(LogPrefix));
  // Requests can arrive as soon as this runs, so the handlers are in place before it. With port 0
  // the real port is known only afterwards, so the log line with BaseUrl follows.
  _host.Start(options.host, options.port, MaxBodyBytes);
  Engine::Log::Info(std::string(LogPrefix) + "serving on " + _host.BaseUrl() +
                    (options.recordsFile.empty() ? ", records not kept" : ", records to " + options.recordsFile.string()));
}

std::string LogStoreService::TrackUrl() const { return BaseUrl() + std::string(TrackPath); }

void LogStoreService::ServeTrack(const httplib::Request& request, httplib::Response& response) {
  // Taken once, before the checks, so a refused post also uses up one of the fault's times.
  const Fault fault = _faults.Take(std::string(TrackPath));
  if (PreemptByFault(fault, request, response, LogPrefix)) return;
  const std::string what = std::string(LogPrefix) + request.method + " " + request.path;
  const TrackVerdict verdict =
      CheckTrack(Header(request, ApiVersionHeader), Header(request, BodyRawSizeHeader), request.body);
  if (!verdict.IsAccepted()) {
    Engine::Log::Info(what + " refused with " + std::to_string(verdict.status) + " " + verdict.errorCode + ": " +
                      verdict.errorMessage);
    AnswerJson(response, verdict.status, verdict.ErrorBody());
    return;
  }
  if (!_records.Append(verdict.records)) {
    Engine::Log::Error(what + " could not append to " + _records.Path().string() + "; answer 500");
    AnswerJson(response, 500, {{"errorCode", "InternalServerError"}, {"errorMessage", "the records were not stored"}});
    return;
  }
  _recordCount += static_cast<std::int64_t>(verdict.records.size());
  std::string events;
  for (const auto& record : verdict.records) {
    const auto event = record.find("ev");
    // CheckTrack let through only string members, so this get cannot meet another type; a record
    // without "ev" shows as "?".
    events += (events.empty() ? "" : ",") + (event != record.end() ? event->get<std::string>() : std::string("?"));
  }
  response.set_header("x-log-requestid", std::to_string(_nextRequestId++));
  // SpoiltBody has no case for wrongKey, so that fault falls back to NotBase64Body here.
  if (const std::optional<std::string> spoilt = SpoiltBody(fault); spoilt || fault.wrongKey) {
    Engine::Log::Info(what + " stored " + std::to_string(verdict.records.size()) + " records [" + events +
                      "], answer spoilt by fault " + DescribeFault(fault));
    response.set_content(spoilt.value_or(std::string(NotBase64Body)), "text/plain");
    return;
  }
  Engine::Log::Info(what + " stored " + std::to_string(verdict.records.size()) + " records [" + events + "]");
  response.status = 200;
}

}  // namespace Services
