#include "sdk/ads/PlovexLogItem.h"

#include "sdk/ads/PlovexBase.h"
#include "sdk/ads/PlovexJson.h"

#include <mutex>

namespace PlovexNS {
namespace {

std::mutex indexLock;
std::int32_t logIndex = 0;

}  // namespace

std::int32_t PlovexLogItem::GetIndex() {
  std::lock_guard lock(indexLock);
  return logIndex++;
}

PlovexLogItem::PlovexLogItem(const std::string& eventName, const std::optional<PlovexParams>& paramMap) {
  JsonObject value;
  if (paramMap) {
    for (const auto& [key, text] : *paramMap) {
      if (text) value.Set(key, *text);
    }
  }
  FilterAndAdd("value", Json::Serialize(value));
  FilterAndAdd("ev", eventName);
  FilterAndAdd("clientTs", std::to_string(PlovexBase::GetTimestamp()));
  FilterAndAdd("logIndex", std::to_string(GetIndex()));
}

void PlovexLogItem::FilterAndAdd(const std::string& key, const std::optional<std::string>& value) {
  if (value && !value->empty()) data.emplace_back(key, *value);
}

void PlovexLogItem::AddDeviceInfo(const StaticInfo& info) {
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
