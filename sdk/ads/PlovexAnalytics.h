// The analytics pipeline: records queue up from any thread (at most 1000; later ones are
// dropped), and once per frame on the main thread UpdateSend paces the sending on scaled game
// time (first check 3 s after creation, then every 5 s; a finished batch makes the next check
// the next frame) and posts batches of up to 100 records with 3 attempts 5 s apart. A failed
// batch is dropped. Nothing is kept on disk. AddLog and QueueCount are thread-safe.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "sdk/ads/ConcurrentQueue.h"
#include "sdk/ads/PlovexLogItem.h"
#include "sdk/ads/PlovexSettings.h"
#include "sdk/ads/StaticInfo.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace PlovexNS {

class PlovexAnalytics : public std::enable_shared_from_this<PlovexAnalytics> {
 public:
  static constexpr std::int32_t maxBatchSize = 100;
  static constexpr std::int32_t maxQueueSize = 1000;
  static constexpr float COOL_DOWN = 5.0f;
  static constexpr std::int32_t RetryTimes = 3;
  static constexpr std::int32_t RetryInterval = 5;

  // The process's pipeline, made on first use. Own pipelines (tests) are made with make_shared:
  // a batch in flight holds the pipeline weakly.
  static PlovexAnalytics& instance();
  // A fresh process pipeline in place of the old one (a new run inside one process: tests).
  static void ResetInstance();

  PlovexAnalytics();

  // True and queued while fewer than 1000 records wait; otherwise false, dropped.
  bool AddLog(PlovexLogItem record);
  void UpdateSend(Engine::Handle<Engine::Component> host);
  void SetChn();
  void Configure(const PlovexSettings& settings);
  // The facts every record gets when it is sent.
  void SetStaticInfo(StaticInfo info) { _staticInfo = std::move(info); }

  // The batch body for these records, each given the device members of `info`.
  static std::string BuildBody(std::vector<PlovexLogItem>& records, const std::optional<StaticInfo>& info);

  std::size_t QueueCount() const { return _queues.Count(); }
  float SendCoolDown() const { return sendCoolDown; }
  const std::string& PostUrl() const { return postUrl; }

  float sendCoolDown = 3.0f;
  std::string postUrl;
  std::string chnPostUrl;

 private:
  bool CanSend() const;
  void SendOneBatch(Engine::Handle<Engine::Component> host);

  ConcurrentQueue<PlovexLogItem> _queues;
  std::optional<StaticInfo> _staticInfo;
};

}  // namespace PlovexNS
