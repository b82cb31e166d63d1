// The admin endpoint of a stand-in service: its fault switches read and set over HTTP, answered
// only to peers on the loopback network (others get 403). Handlers are thread-safe.
//
//   GET    /admin/faults            {"faults": {"/path": FAULT, ...}} (every endpoint)
//   POST   /admin/faults            body {"endpoint": "/path", "fault": FAULT}; answers as GET
//   DELETE /admin/faults[?endpoint=/path]   clears one endpoint or all; answers as GET
// FAULT is the JSON form of Fault.h. Bad bodies get 400 with {"error": "..."}.
#pragma once

#include "services/common/FaultBoard.h"

#include <httplib.h>

#include <string>

namespace Services {

bool IsLoopbackPeer(const httplib::Request& request);

// Answers 403 and returns false for a peer outside loopback.
bool AdmitLoopbackOnly(const httplib::Request& request, httplib::Response& response);

void AnswerJson(httplib::Response& response, int status, const nlohmann::json& body);

void AddFaultAdmin(httplib::Server& server, FaultBoard& board, const std::string& logPrefix);

}  // namespace Services
