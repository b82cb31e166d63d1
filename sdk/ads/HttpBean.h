// One request of the ads module: method, URL, body text and extra headers. A plain value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace PlovexNS {

enum class HttpMethod : std::int32_t { GET = 0, POST = 1, POSTJSON = 2 };

struct HttpBean {
  HttpMethod method = HttpMethod::GET;
  std::string url;
  std::string rawbody;
  // Added after "Content-Type", in this order; may be absent.
  std::optional<std::vector<std::pair<std::string, std::string>>> headers;
};

}  // namespace PlovexNS
