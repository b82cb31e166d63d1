// What an HTTP request carries: method, URL, headers, body and its own timeout (seconds of real
// time; 0 means no limit). A plain value, copied into the client when sent.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Engine::Net {

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  double timeoutSeconds = 30.0;
};

}  // namespace Engine::Net
