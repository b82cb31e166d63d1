#include "tests/sdk/ads/AdsFixture.h"

#include "platform/net/HttpService.h"
#include "platform/services/FileNotifications.h"
#include "platform/services/PlatformServices.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/DataFolders.h"
#include "sdk/ads/AndroidNotificationSender.h"
#include "sdk/ads/Plovex.h"
#include "sdk/ads/PlovexAnalytics.h"
#include "sdk/ads/PlovexBase.h"
#include "sdk/ads/PlovexSettings.h"

#include <fstream>
#include <random>

namespace PlovexNS::Testing {

void AdsFixture::SetUp() {
  // The random suffix keeps test processes running at the same time out of each other's folder.
  _folder = std::filesystem::temp_directory_path() / ("ads-test-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(_folder / "ro");
  Engine::DataFolders::SetReadOnly(_folder / "ro");
  Engine::DataFolders::SetPersistent(_folder / "data");
  Engine::Log::SetStderr(false);
  Engine::Log::ClearRecent();
  Plovex::ResetForNewRun();
  AndroidNotificationSender::Reset();
  using namespace Engine::Services;
  _device = std::make_shared<StandInDeviceFacts>(StandInDeviceOptions{}, _folder);
  StandInAdOptions ads;
  ads.loadLatencySeconds = 0.01;
  ads.showSeconds = 0.05;
  ads.seed = 11;
  _ads = std::make_shared<StandInAdNetwork>(ads);
  StandInAttributionOptions attribution;
  attribution.delaySeconds = 0.5;
  // The fixture keeps its own pointers to the concrete device and ad network, so tests can steer
  // them after installation.
  PlatformServices::Install(std::static_pointer_cast<DeviceFacts>(_device));
  PlatformServices::Install(std::static_pointer_cast<AdNetwork>(_ads));
  PlatformServices::Install(std::static_pointer_cast<AttributionService>(
      std::make_shared<StandInAttribution>(_device->AttributionInstallId(), attribution)));
  PlatformServices::Install(
      std::static_pointer_cast<LocalNotifications>(std::make_shared<FileNotifications>(_folder / "notifications.json")));
  // Made last, so the services are in place before any component runs.
  _world.emplace();
}

void AdsFixture::TearDown() {
  // The HTTP client lives in the world, so its connections close before the log store's server
  // stops.
  _world.reset();
  _logStore.reset();
  Plovex::ResetForNewRun();
  AndroidNotificationSender::Reset();
  Engine::Services::PlatformServices::Clear();
  PlovexBase::SetDebug(false);
  Engine::DataFolders::SetReadOnly({});
  Engine::DataFolders::SetPersistent({});
  Engine::Log::SetStderr(true);
  std::error_code ignored;
  // The error-code overload does not throw, so a file that cannot be deleted does not fail the
  // test.
  std::filesystem::remove_all(_folder, ignored);
}

void AdsFixture::WriteConfig(const std::string& text) {
  ASSERT_TRUE(Engine::AtomicFile::Write(_folder / "ro" / "PlovexConfig.json", text));
}

std::string AdsFixture::DefaultConfig(bool debug) {
  return std::string(R"({"gameName":"noteswipe","androidAttributionKey":"attr-key","androidRychannel":"dev",)") +
         R"("androidMediationKey":"med-key","androidRewardPlacementId":"reward-unit",)" +
         R"("androidInterstitialPlacementId":"inter-unit","androidBannerPlacementId":"banner-unit",)" +
         R"("chn":false,"adtag":"tag1","debug":)" + (debug ? "true" : "false") + "}";
}

// Only the process-wide analytics instance is pointed at the store; a test with its own pipeline
// has to configure that one too.
Services::LogStoreService& AdsFixture::StartLogStore() {
  Services::LogStoreOptions options;
  options.recordsFile = _folder / "records.jsonl";
  _logStore = std::make_unique<Services::LogStoreService>(options);
  PlovexAnalytics::instance().Configure(PlovexSettings{_logStore->BaseUrl(), _logStore->BaseUrl()});
  return *_logStore;
}

std::vector<nlohmann::ordered_json> AdsFixture::StoredRecords() const {
  std::vector<nlohmann::ordered_json> records;
  // A file that does not exist yet gives an empty list.
  std::ifstream in(_folder / "records.jsonl");
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) records.push_back(nlohmann::ordered_json::parse(line));
  }
  return records;
}

std::vector<std::string> AdsFixture::StoredEvents() const {
  std::vector<std::string> events;
  for (const auto& record : StoredRecords()) events.push_back(record.at("ev"));
  return events;
}

// The host is made on first use and shared afterwards, so setting onUpdate again replaces the
// earlier work.
TestHost& AdsFixture::Host() {
  if (TestHost* live = _host.Get()) return *live;
  TestHost& host = Engine::GameObject::Create("TestHost").AddComponent<TestHost>();
  _host = Engine::Handle<TestHost>(&host);
  return host;
}

void AdsFixture::RunFrames(int count, float delta) {
  for (int i = 0; i < count; ++i) {
    WaitForTransfers();
    _world->RunFrame(delta);
  }
}

void AdsFixture::WaitForTransfers() {
  // A little real time per frame too, for the stand-ins that count real time.
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  auto* http = _world->FindService<Engine::Net::HttpService>();
  // No HTTP service in the world means nothing can be in flight.
  if (http == nullptr) return;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // After 10 s of real time the wait simply ends without failing the test.
  while (http->Client().InFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

}  // namespace PlovexNS::Testing
