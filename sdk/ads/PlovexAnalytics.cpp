/*
 * Collects records in a bounded queue and posts them as JSON batches. UpdateSend counts a
 * cool-down by frame time; once it is below zero, SendOneBatch takes records, serialises them and
 * hands the request to PlovexBase, whose final callback ends the cool-down early. Configure
 * supplies both addresses and has to run before SetChn, which copies one over the other.
 */
#include "sdk/ads/PlovexAnalytics.h"

#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "sdk/ads/PlovexBase.h"
#include "sdk/ads/PlovexJson.h"

#include <mutex>

namespace PlovexNS {
namespace {

std::mutex instanceLock;

// Never destroyed: the ad network's thread may still queue a record while the process exits.
std::shared_ptr<PlovexAnalytics>& AnalyticsInstance() {
  static auto* analytics = new std::shared_ptr<PlovexAnalytics>();
  return *analytics;
}

}  // namespace

PlovexAnalytics& PlovexAnalytics::instance() {
  std::lock_guard lock(instanceLock);
  if (!AnalyticsInstance()) AnalyticsInstance() = std::make_shared<PlovexAnalytics>();
  return *AnalyticsInstance();
}

void PlovexAnalytics::ResetInstance() {
  std::lock_guard lock(instanceLock);
  AnalyticsInstance() = std::make_shared<PlovexAnalytics>();
}

PlovexAnalytics::PlovexAnalytics() = default;

bool PlovexAnalytics::AddLog(PlovexLogItem record) { return _queues.TryPushBounded(std::move(record), maxQueueSize); }

void PlovexAnalytics::Configure(const PlovexSettings& settings) {
  postUrl = settings.PostUrl();
  chnPostUrl = settings.ChnPostUrl();
  for (const std::string& base : {settings.host, settings.chnHost}) {
    if (PlovexSettings::IsInsecureRemote(base)) {
      Engine::Log::Warning("analytics: the log service address " + base +
                           " is plain http and not loopback; records cross the network without TLS");
    }
  }
}

// The address is read when a batch is sent, so records already waiting go to the new one too.
void PlovexAnalytics::SetChn() { postUrl = chnPostUrl; }

// Without an address there is nowhere to send to: records wait (up to the cap) instead.
bool PlovexAnalytics::CanSend() const {
  // The network is asked about last, only when there is a record to send and an address to send it
  // to.
  return _queues.Count() >= 1 && !postUrl.empty() && PlovexBase::IsNetworkOk();
}

void PlovexAnalytics::UpdateSend(Engine::Handle<Engine::Component> host) {
  // The test is for below zero, so a value of exactly zero waits one more frame. With frames of
  // 0.5 s, the initial 3.0 reaches 0 on the sixth call, the seventh makes it -0.5, and the eighth
  // checks and sets 5.0. The reset happens whether or not a batch went out.
  if (sendCoolDown < 0) {
    if (CanSend()) SendOneBatch(host);
    sendCoolDown = COOL_DOWN;
    return;
  }
  sendCoolDown -= Engine::Time::DeltaTime();
}

// Writes the device members into the caller's own records, hence the non-const reference. Two
// records give {"__logs__":[{...},{...}]}.
std::string PlovexAnalytics::BuildBody(std::vector<PlovexLogItem>& records, const std::optional<StaticInfo>& info) {
  JsonArray logs;
  logs.reserve(records.size());
  for (PlovexLogItem& record : records) {
    if (info) record.AddDeviceInfo(*info);
    JsonObject object;
    for (const auto& [key, text] : record.data) object.Set(key, text);
    logs.emplace_back(std::move(object));
  }
  JsonObject body;
  body.Set("__logs__", std::move(logs));
  return Json::Serialize(body);
}

void PlovexAnalytics::SendOneBatch(Engine::Handle<Engine::Component> host) {
  // The records leave the queue here and are not put back; from now on the serialised body is what
  // the retries carry.
  std::vector<PlovexLogItem> records = _queues.PopUpTo(maxBatchSize);
  // The count can include a record still on its way in: nothing taken is nothing to post.
  if (records.empty()) return;
  const std::string body = BuildBody(records, _staticInfo);
  const std::string length = std::to_string(body.size());
  // The batch itself carries the device's identifiers: the log names its events only.
  std::string events;
  for (const PlovexLogItem& record : records) {
    for (const auto& [key, text] : record.data) {
      // The comma goes before each name except the first, so events "a" and "b" give "a,b".
      if (key == "ev") events.append(events.empty() ? "" : ",").append(text);
    }
  }
  PlovexBase::Log(postUrl + " " + std::to_string(records.size()) + " records [" + events + "] " + length + " bytes");
  HttpBean bean;
  bean.method = HttpMethod::POSTJSON;
  bean.url = postUrl;
  bean.rawbody = body;
  bean.headers = std::vector<std::pair<std::string, std::string>>{{"x-log-apiversion", "0.6.0"},
                                                                  {"x-log-bodyrawsize", length}};
  std::weak_ptr<PlovexAnalytics> self = weak_from_this();
  PlovexBase::HttpSendWithRetry(
      host, bean, RetryTimes, RetryInterval,
      [](const std::string&) {
        PlovexBase::Log("send log success");
        return true;
      },
      [](std::int64_t, const std::string&) { PlovexBase::Log("send log fail"); },
      [self](bool) {
        // Any negative value passes the test in UpdateSend. If each request ends quickly, 250
        // waiting records go out as 100, 100 and 50 without the full 5 s between them. After
        // ResetInstance the old pipeline no longer locks, and the new one's cool-down is left
        // alone.
        if (auto analytics = self.lock()) analytics->sendCoolDown = -1.0f;
      });
}

}  // namespace PlovexNS
