// The checks the log store makes on one batch post: its two headers against the body, and the
// body's form ({"__logs__": [record, ...]}, every record an object of string members). Pure
// functions of their input; thread-safe.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Services {

constexpr std::string_view TrackPath = "/logstores/sdklog/track";
constexpr std::string_view ApiVersionHeader = "x-log-apiversion";
constexpr std::string_view BodyRawSizeHeader = "x-log-bodyrawsize";
constexpr std::string_view AcceptedApiVersion = "0.6.0";

struct TrackVerdict {
  int status = 200;
  std::string errorCode;  // empty when accepted
  std::string errorMessage;
  std::vector<nlohmann::ordered_json> records;  // when accepted, in the body's order

  bool IsAccepted() const { return errorCode.empty(); }
  // The error answer's body: {"errorCode": ..., "errorMessage": ...}.
  nlohmann::json ErrorBody() const;
};

// A header is nullopt when the request did not carry it.
TrackVerdict CheckTrack(const std::optional<std::string>& apiVersion, const std::optional<std::string>& bodyRawSize,
                        std::string_view body);

}  // namespace Services
