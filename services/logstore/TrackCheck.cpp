/*
 * Decides whether a posted batch is accepted, testing the API version, the declared size and then
 * the JSON, and stopping at the first failure. Each failure returns a status 400 verdict built by
 * Error; success returns the records in the order they were posted.
 */
#include "services/logstore/TrackCheck.h"

#include <charconv>

namespace Services {

namespace {

TrackVerdict Error(std::string code, std::string message) {
  TrackVerdict verdict;
  verdict.status = 400;
  verdict.errorCode = std::move(code);
  verdict.errorMessage = std::move(message);
  return verdict;
}

}  // namespace

nlohmann::json TrackVerdict::ErrorBody() const { return {{"errorCode", errorCode}, {"errorMessage", errorMessage}}; }

TrackVerdict CheckTrack(const std::optional<std::string>& apiVersion, const std::optional<std::string>& bodyRawSize,
                        std::string_view body) {
  if (!apiVersion) return Error("MissingAPIVersion", "the header x-log-apiversion is missing");
  if (*apiVersion != AcceptedApiVersion)
    return Error("InvalidAPIVersion", "the api version " + *apiVersion + " is not supported");
  if (!bodyRawSize) return Error("MissingBodyRawSize", "the header x-log-bodyrawsize is missing");
  std::size_t size = 0;
  const std::string& text = *bodyRawSize;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
  // from_chars stops at the first character that is no digit, so "12x" leaves end short of the
  // text's end; "-5" and a number too large for size_t set error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    return Error("InvalidBodyRawSize", "x-log-bodyrawsize " + text + " is not a size");
  if (size != body.size())
    return Error("InvalidBodyRawSize", "x-log-bodyrawsize " + text + " is not the body's size " + std::to_string(body.size()));

  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(body, nullptr, false);
  if (json.is_discarded()) return Error("PostBodyInvalid", "the body is not JSON");
  // The order of the tests matters: operator[] on a const object needs the key to be there.
  if (!json.is_object() || !json.contains("__logs__") || !json["__logs__"].is_array())
    return Error("PostBodyInvalid", "the body has no __logs__ array");
  TrackVerdict verdict;
  for (const auto& record : json["__logs__"]) {
    // One bad record refuses the whole batch, since Error starts a new verdict without the records
    // gathered so far. An empty array passes with no records.
    if (!record.is_object()) return Error("PostBodyInvalid", "a record is not an object");
    for (const auto& [name, value] : record.items()) {
      if (!value.is_string()) return Error("PostBodyInvalid", "the record member " + name + " is not a string");
    }
    verdict.records.push_back(record);
  }
  return verdict;
}

}  // namespace Services
