/*
 * Applies a fault at the stages of one request. A handler calls PreemptByFault first and stops
 * when it returns true; otherwise it serves the request and can then apply OmitMember and
 * SpoiltBody to the answer. The functions keep no state and read everything from the fault passed
 * in.
 */
#include "services/common/FaultEffects.h"

#include "platform/log/Log.h"
#include "services/common/ConnectionDrop.h"

#include <chrono>
#include <thread>

namespace Services {

bool PreemptByFault(const Fault& fault, const httplib::Request& request, httplib::Response& response,
                    std::string_view logPrefix) {
  if (fault.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(fault.delayMs));
  const std::string what = std::string(logPrefix) + request.method + " " + request.path;
  // Tested before status, so a fault with both closes the connection; 503 is the fallback when
  // DropConnection reports that it did not.
  if (fault.drop) {
    const bool dropped = DropConnection(request);
    Engine::Log::Info(what + " dropped by fault" + (dropped ? "" : " (connection not found, answering 503)"));
    if (!dropped) response.status = 503;
    return true;
  }
  if (fault.status != 0) {
    response.status = fault.status;
    response.set_content("fault: status " + std::to_string(fault.status), "text/plain");
    Engine::Log::Info(what + " answered " + std::to_string(fault.status) + " by fault");
    return true;
  }
  return false;
}

std::optional<std::string> SpoiltBody(const Fault& fault) {
  if (fault.oversizedBytes > 0) return std::string(fault.oversizedBytes, 'A');
  if (fault.notBase64) return std::string(NotBase64Body);
  return std::nullopt;
}

void OmitMember(const Fault& fault, nlohmann::ordered_json& answer) {
  if (fault.omit.empty() || !answer.is_object()) return;
  answer.erase(fault.omit);
  // The contains test keeps operator[] from inserting a null "data" into an answer without one.
  // With omit "data" the line above has already removed it, so nothing is left to do here.
  if (answer.contains("data") && answer["data"].is_object()) answer["data"].erase(fault.omit);
}

std::string DescribeFault(const Fault& fault) {
  std::string text;
  const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ",") + part; };
  if (fault.delayMs > 0) add("delay=" + std::to_string(fault.delayMs));
  if (fault.drop) add("drop");
  if (fault.status != 0) add("status=" + std::to_string(fault.status));
  if (fault.oversizedBytes > 0) add("oversized=" + std::to_string(fault.oversizedBytes));
  if (fault.notBase64) add("notbase64");
  if (fault.wrongKey) add("wrongkey");
  if (!fault.omit.empty()) add("omit=" + fault.omit);
  if (fault.times > 0) add("times=" + std::to_string(fault.times));
  return text.empty() ? "none" : text;
}

}  // namespace Services
