/*
 * Builds and takes down the surroundings of each redeem test: a temporary data folder, the
 * module's process-wide settings, a service and a world. A test calls StartService() or
 * Configure() first, then StartApp(), then InitAndWait(), which needs the world to run frames.
 * Preferences and data folder outlive StartApp(), which is how a restart finds its earlier state.
 */
#include "tests/sdk/redeem/RdmSdkFixture.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>

namespace RdmNS::Testing {

std::string ClosedPortUrl() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Zeroed, so the port is 0 and the system picks a free one; getsockname then tells which.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

void RdmSdkFixture::SetUp() {
  std::random_device random;
  // Process id and random number keep test processes running side by side out of each other's
  // folders.
  _dataFolder = std::filesystem::temp_directory_path() / ("rdm-test-" + std::to_string(::getpid()) + "-" +
                                                          std::to_string(random()));
  std::filesystem::create_directories(_dataFolder);
  RdmStore::SetPrefs(_prefs);
  RdmSdk::SetAnalyticsSink(_sink);
  RdmBase::SetDebug(true);
  Engine::Log::SetStderr(false);
  // The recent lines are shared by the whole process; an earlier test's would spoil CountLines().
  Engine::Log::ClearRecent();
}

// The world goes first, while the service and settings its component uses still exist.
void RdmSdkFixture::TearDown() {
  EndApp();
  _service.reset();
  RdmSdk::SetAnalyticsSink(nullptr);
  RdmSdk::SetEnvironment(nullptr);
  RdmSdk::Configure({});
  RdmStore::SetPrefs(nullptr);
  RdmBase::SetDebug(false);
  Engine::Log::SetStderr(true);
  // With an error code, a failed removal does not throw out of the teardown.
  std::error_code ignored;
  std::filesystem::remove_all(_dataFolder, ignored);
}

Services::RedeemService& RdmSdkFixture::StartService(Services::RedeemServiceOptions options,
                                                    double requestTimeoutSeconds) {
  // The old app first: its idle connections would otherwise hold the old service's threads.
  EndApp();
  _service = std::make_unique<Services::RedeemService>(options);
  Configure(_service->BaseUrl(), requestTimeoutSeconds);
  return *_service;
}

void RdmSdkFixture::Configure(const std::string& url, double requestTimeoutSeconds) {
  RdmSettings settings;
  settings.serverUrl = url;
  settings.dataFolder = _dataFolder;
  settings.postTimeoutSeconds = requestTimeoutSeconds;
  settings.getTimeoutSeconds = requestTimeoutSeconds;
  RdmSdk::Configure(settings);
}

RdmSdk& RdmSdkFixture::StartApp() {
  EndApp();
  _world.emplace();
  // The records start afresh, so after a restart they hold only the new app's callbacks.
  _successCalls = 0;
  _failMessages.clear();
  _openedWith.reset();
  return Engine::GameObject::Create("RdmSdk").AddComponent<RdmSdk>();
}

void RdmSdkFixture::EndApp() { _world.reset(); }

InitInfo RdmSdkFixture::DefaultInfo() {
  InitInfo info;
  info.gameId = "noteswipe";
  info.idfa = "idfa-1";
  info.gameVersion = "1.0";
  info.deviceId = "device-1";
  info.channel = "organic";
  info.packageName = "com.example.noteswipe";
  return info;
}

void RdmSdkFixture::InitAndWait(InitInfo info) {
  RdmApi::Init(
      info,
      [this](const RdmConfig& config) {
        ++_successCalls;
        _openedWith = config;
      },
      [this](const std::string& msg) { _failMessages.push_back(msg); });
  // Closed ends the wait as well as open, so a test has to check which it got.
  ASSERT_TRUE(RunUntil([] {
    const RdmStatus status = RdmApi::GetRdmStatus();
    return status == RdmStatus::RDM_OPEN || status == RdmStatus::RDM_CLOSE;
  }));
}

}  // namespace RdmNS::Testing
