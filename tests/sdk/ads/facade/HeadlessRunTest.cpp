/*
 * Plays one session from the shipped config to the stored analytics records. The order of the
 * steps matters: settings are registered before their text is loaded, the log store exists before
 * Install because Install takes its address, and the components are created once the services are
 * in place. Frames then run until the video has paid and the events have reached the store.
 */
#include "platform/services/PlatformServices.h"
#include "platform/services/StandInAttribution.h"
#include "platform/settings/Settings.h"
#include "platform/store/AtomicFile.h"
#include "sdk/ads/Plovex.h"
#include "sdk/ads/PlovexStartup.h"
#include "sdk/ads/facade/RdmSdkAdvertisement.h"
#include "sdk/redeem/RdmSdk.h"
#include "tests/sdk/ads/AdsFixture.h"

#include <algorithm>

namespace PlovexNS::Testing {
namespace {

// The start-up a game makes, without the game: the shipped PlovexConfig.json (debug on), the
// stand-ins from settings, the log-store stand-in as the analytics host, the module and the
// facade in the scene, and one scripted rewarded video.
class HeadlessRunTest : public AdsFixture {
 protected:
  void TearDown() override {
    // The sink is static on RdmSdk, so one left by the start-up would carry over into the next
    // test.
    RdmNS::RdmSdk::SetAnalyticsSink(nullptr);
    AdsFixture::TearDown();
  }
};

TEST_F(HeadlessRunTest, ShippedConfigurationGivesGameStartAttrOnHeartbeatsAndTheVideosEvents) {
  // Read from the source tree, not from a copy in the test, so an edit to the shipped file shows
  // up here.
  const auto shipped = Engine::AtomicFile::Read(std::filesystem::path(NOTESWIPE_SOURCE_DIR) / "data/PlovexConfig.json");
  ASSERT_TRUE(shipped);
  WriteConfig(*shipped.bytes);
  Engine::Settings settings;
  PlovexStartup::RegisterSettings(settings);
  // Short times keep the run small: at 0.1 s a frame, a 0.2 s video is over in about two frames.
  ASSERT_TRUE(settings.LoadText("ads.load_latency = 0.05\nads.show_seconds = 0.2\nattribution.delay = 1\n"));
  Services::LogStoreOptions options;
  options.recordsFile = _folder / "records.jsonl";
  _logStore = std::make_unique<Services::LogStoreService>(options);
  PlovexStartup::Install(settings, _logStore->BaseUrl());

  Engine::GameObject::Create("Plovex").AddComponent<Plovex>().SetAttributionInfoListener([](const AttributionInfo&) {});
  RdmSdkAdvertisement& ads = Engine::GameObject::Create("Ads").AddComponent<RdmSdkAdvertisement>();
  ASSERT_TRUE(RunUntil([&] { return ads.HasRewardVideo(); }));
  bool paid = false;
  // The action runs in a later frame and writes to a local, so the wait for it must stay in this
  // scope.
  ads.ShowRewardVideo("wheel", [&] { paid = true; });
  ASSERT_TRUE(RunUntil([&] { return paid; }));
  RunFrames(300);  // 30 s more: heartbeats at 0, 10 and 30 s
  const auto events = [&] { return StoredEvents(); };
  ASSERT_TRUE(RunUntil([&] {
    // One copy serves both searches, so the count and the find look at the same moment.
    const auto all = events();
    return std::count(all.begin(), all.end(), "heartbeat") >= 3 &&
           std::find(all.begin(), all.end(), "ad_show") != all.end();
  }));
  const auto all = events();
  for (const char* expected : {"game_start", "attr_on", "heartbeat", "ad_load", "ad_show"}) {
    EXPECT_NE(std::find(all.begin(), all.end(), expected), all.end()) << expected;
  }
  EXPECT_TRUE(Engine::Log::RecentContains("ss:[BaseRewardListener]Reward play close!standin-reward-1 True"));
  EXPECT_TRUE(Engine::Log::RecentContains("show reward close standin-reward-1"));
  EXPECT_EQ(std::dynamic_pointer_cast<Engine::Services::StandInAttribution>(
                Engine::Services::PlatformServices::Attribution())
                ->DevKey(),
            "standin-attribution-dev-key");
  // The test never asks for a banner, so the facade and adapter must have shown it on their own.
  EXPECT_TRUE(std::dynamic_pointer_cast<Engine::Services::StandInAdNetwork>(Engine::Services::PlatformServices::Ads())
                  ->Banner()
                  ->visible);
}

}  // namespace
}  // namespace PlovexNS::Testing
