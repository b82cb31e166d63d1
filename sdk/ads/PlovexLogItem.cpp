#include "sdk/ads/PlovexLogItem.h"

#include "sdk/ads/PlovexBase.h"
#include "sdk/ads/PlovexJson.h"

#include <atomic>

namespace PlovexNS {
namespace {

std::atomic<std::int32_t> logIndex{0};

// The record's own members; the device members join only when it is sent (AddDeviceInfo).
constexpr std::size_t OwnMemberCount = 4;
constexpr std::size_t DeviceMemberCount = 11;

// The parameters as one JSON object's text: each key where it first has a value, with the last
// value it has, as a JSON object built by setting them in order would be. Written directly, as
// this runs for every record: the few parameters are searched in place instead of indexed.
std::string ParameterText(const std::optional<PlovexParams>& paramMap) {
  std::string text = "{";
  if (!paramMap) return text + "}";
  const PlovexParams& params = *paramMap;
  std::size_t size = 2;
  for (const auto& [key, value] : params) size += key.size() + (value ? value->size() : 0) + 6;
  text.reserve(size);
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (!params[i].second) continue;
    const std::string& key = params[i].first;
    bool written = false;
    for (std::size_t j = 0; j < i && !written; ++j) written = params[j].second && params[j].first == key;
    if (written) continue;
    const std::string* value = &*params[i].second;
    for (std::size_t j = i + 1; j < params.size(); ++j) {
      if (params[j].second && params[j].first == key) value = &*params[j].second;
    }
    if (text.size() > 1) text.push_back(',');
    Json::AppendString(text, key);
    text.push_back(':');
    Json::AppendString(text, *value);
  }
  text.push_back('}');
  return text;
}

}  // namespace

std::int32_t PlovexLogItem::GetIndex() { return logIndex.fetch_add(1, std::memory_order_relaxed); }

PlovexLogItem::PlovexLogItem(const std::string& eventName, const std::optional<PlovexParams>& paramMap) {
  data.reserve(OwnMemberCount);
  AddTaken("value", ParameterText(paramMap));
  FilterAndAdd("ev", eventName);
  AddTaken("clientTs", std::to_string(PlovexBase::GetTimestamp()));
  AddTaken("logIndex", std::to_string(GetIndex()));
}

void PlovexLogItem::AddTaken(const char* key, std::string value) {
  if (!value.empty()) data.emplace_back(key, std::move(value));
}

void PlovexLogItem::FilterAndAdd(const std::string& key, const std::optional<std::string>& value) {
  if (value && !value->empty()) data.emplace_back(key, *value);
}

void PlovexLogItem::AddDeviceInfo(const StaticInfo& info) {
  data.reserve(data.size() + DeviceMemberCount);
  FilterAndAdd("gameName", info.gameName);
  FilterAndAdd("deviceId", info.deviceid);
  FilterAndAdd("package", info.pn);
  FilterAndAdd("appVersion", info.appVersion);
  FilterAndAdd("platform", info.platform);
  FilterAndAdd("idfa", info.idfa);
  FilterAndAdd("uid", info.uid);
  FilterAndAdd("idfv", info.idfv);
  FilterAndAdd("androidId", info.android_id);
  FilterAndAdd("attrid", info.attrid);
  FilterAndAdd("sessionId", info.sessionId);
}

std::string PlovexLogItem::ToJson() const {
  JsonObject object;
  for (const auto& [key, text] : data) object.Set(key, text);
  return Json::Serialize(object);
}

}  // namespace PlovexNS
