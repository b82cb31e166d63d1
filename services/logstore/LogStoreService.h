// The stand-in log store: an HTTP server on its own thread that takes the game's analytics
// batches on POST "/logstores/sdklog/track", checks them (TrackCheck.h), appends their records to
// a JSON-lines file and answers as the log service does: 200 with an empty body and an
// "x-log-requestid" header, or 400 with {"errorCode": ..., "errorMessage": ...}; 413 for a body
// over the size limit. /admin/faults as AdminRoutes.h. Constructing it starts it (StartError
// when it cannot); destroying it stops the server and joins its threads. Thread-safe.
#pragma once

#include "services/common/FaultBoard.h"
#include "services/common/ServerHost.h"
#include "services/logstore/LogStoreOptions.h"
#include "services/logstore/RecordFile.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace Services {

class LogStoreService {
 public:
  explicit LogStoreService(const LogStoreOptions& options);

  int Port() const { return _host.Port(); }
  std::string BaseUrl() const { return _host.BaseUrl(); }
  // The full address the game posts to.
  std::string TrackUrl() const;
  FaultBoard& Faults() { return _faults; }
  const std::filesystem::path& RecordsFile() const { return _records.Path(); }
  // Records accepted since the start.
  std::int64_t RecordCount() const { return _recordCount; }

  static constexpr std::size_t MaxBodyBytes = 8 * 1024 * 1024;

 private:
  void ServeTrack(const httplib::Request& request, httplib::Response& response);

  RecordFile _records;
  FaultBoard _faults;
  std::atomic<std::int64_t> _recordCount = 0;
  std::atomic<std::int64_t> _nextRequestId = 1;
  // Last: stopped and joined before anything its handlers use goes away.
  ServerHost _host;
};

}  // namespace Services
