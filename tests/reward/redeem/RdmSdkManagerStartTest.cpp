// The redeem module's start from the install's attribution, with the ads module and its stand-ins
// running for real and a scripted redeem module that records how it was started.
#include "reward/redeem/RdmSdkManager.h"
#include "sdk/ads/AndroidNotificationSender.h"
#include "sdk/ads/Plovex.h"
#include "tests/sdk/ads/AdsFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using PlovexNS::Testing::AdsFixture;

// One recorded start. Both callbacks are kept so that a test can play the module's success or
// failure whenever it chooses, and more than once.
struct StartRequest {
  RdmNS::InitInfo info;
  RdmNS::OpenRdmSuccess success;
  RdmNS::OpenRdmFail fail;
};

// Writes into the fixture's own list and status through references, so a test can read and change
// them although the facade owns this object. The fixture must therefore outlive it, and TearDown
// takes it out before those members go.
class ScriptedModule final : public RdmSdkManager::Source {
 public:
  explicit ScriptedModule(std::vector<StartRequest>& starts, RdmNS::RdmStatus& status)
      : _starts(starts), _status(status) {}
  void Init(const RdmNS::InitInfo& initInfo, RdmNS::OpenRdmSuccess success, RdmNS::OpenRdmFail fail) override {
    _starts.push_back({initInfo, std::move(success), std::move(fail)});
    _status = RdmNS::RdmStatus::INITING;
  }
  RdmNS::RdmStatus Status() const override { return _status; }
  RdmNS::CanShowResult ShowCollectWithEvent(const std::string&, const std::string&) override {
    // Collect requests are refused, as these tests are about starting the module and not about
    // paying.
    return RdmNS::CanShowResult::Fail("scripted");
  }

 private:
  std::vector<StartRequest>& _starts;
  RdmNS::RdmStatus& _status;
};

class RdmSdkManagerStartTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    RdmSdkManager::ResetForNewRun();
    // Installed after the reset and before a scene exists, so the facade meets the scripted module
    // from its first frame.
    RdmSdkManager::InstallSource(std::make_unique<ScriptedModule>(starts, status));
    WriteConfig(DefaultConfig());
  }
  void TearDown() override {
    AdsFixture::TearDown();
    RdmSdkManager::InstallSource(nullptr);
    RdmSdkManager::ResetForNewRun();
  }
  // Runs no frames itself. The attribution arrives only as a test steps the world, which leaves
  // room to act before it does.
  void StartScene() {
    Engine::GameObject::Create("Plovex").AddComponent<PlovexNS::Plovex>();
    manager = &Engine::GameObject::Create("RdmSdkManager").AddComponent<RdmSdkManager>();
  }
  bool AttributionArrived() {
    return RunUntil([] { return PlovexNS::Plovex::instance()->GetAttributionInfo().has_value(); });
  }

  std::vector<StartRequest> starts;
  RdmNS::RdmStatus status = RdmNS::RdmStatus::NOT_INIT;
  RdmSdkManager* manager = nullptr;
};

TEST_F(RdmSdkManagerStartTest, TheAttributionStartsTheModuleWithTheDeviceFactsAndTheNetworkAsChannel) {
  StartScene();
  EXPECT_EQ(RdmSdkManager::Instance(), manager);
  ASSERT_TRUE(AttributionArrived());
  ASSERT_EQ(starts.size(), 1u);
  const RdmNS::InitInfo& info = starts[0].info;
  // The expected values are read from the ads module's own facts instead of being written out, so
  // the test checks that they are passed on unchanged.
  const PlovexNS::StaticInfo& facts = *PlovexNS::Plovex::instance()->GetStaticInfo();
  EXPECT_EQ(info.gameId, "noteswipe");
  EXPECT_EQ(info.system, "android");
  EXPECT_EQ(info.channel, "Organic");
  EXPECT_EQ(info.deviceId, facts.deviceid);
  EXPECT_EQ(info.idfa, facts.idfa);
  EXPECT_EQ(info.gameVersion, facts.appVersion);
  EXPECT_EQ(info.packageName, facts.pn);
  // Two empty texts would also compare equal above, so the device id must hold something.
  EXPECT_FALSE(info.deviceId.empty());
  EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Info, "rdm:get attribution correct"));
  // The scripted Init set this status, and a module that is still starting does not count as open.
  EXPECT_EQ(RdmSdkManager::CurrentStatus(), RdmNS::RdmStatus::INITING);
  EXPECT_FALSE(RdmSdkManager::IsFxOpen());
}

TEST_F(RdmSdkManagerStartTest, EveryOpenSchedulesTheRemindersAndRunsTheSubscribersOfThatTime) {
  StartScene();
  ASSERT_TRUE(AttributionArrived());
  ASSERT_EQ(starts.size(), 1u);
  int early = 0, late = 0;
  // Subscribed before the first open, so it hears both opens and ends at 2. The late one joins
  // between them and ends at 1.
  RdmSdkManager::OnRdmOpen([&] { ++early; });
  RdmNS::RdmConfig config;
  config.isSuccess = true;
  starts[0].success(config);
  EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Info, "===>RdmOpenSuccess"));
  ASSERT_TRUE(manager->OpenedConfig().has_value());
  EXPECT_TRUE(manager->OpenedConfig()->isSuccess);
  const auto& requested = PlovexNS::AndroidNotificationSender::Requested();
  // A single open requests five reminders, in the fixed order of the titles below.
  ASSERT_EQ(requested.size(), 5u);
  const std::vector<std::string> titles = {"Want more?", "You are really close!", "Come and win!", "Update reminder!",
                                           "New levels are available!"};
  for (std::size_t i = 0; i < titles.size(); ++i) EXPECT_EQ(requested[i].title, titles[i]);
  // The apostrophe is the typographic one, so a plain ASCII apostrophe in the text would not
  // match.
  EXPECT_EQ(requested[2].text, "You\u2019re really close to the end!");
  EXPECT_EQ(requested[3].day, 2);
  EXPECT_EQ(requested[3].second, 10);
  EXPECT_FALSE(requested[0].smallIcon.has_value());

  RdmSdkManager::OnRdmOpen([&] { ++late; });
  EXPECT_EQ(late, 0) << "an earlier open is not replayed";
  starts[0].success(config);
  EXPECT_EQ(early, 2);
  EXPECT_EQ(late, 1);
}

TEST_F(RdmSdkManagerStartTest, AFailedOpenIsLoggedAndLeavesTheRewardsClosed) {
  StartScene();
  ASSERT_TRUE(AttributionArrived());
  ASSERT_EQ(starts.size(), 1u);
  // The status is set by hand because the scripted module does not change it when its failure
  // callback is called.
  status = RdmNS::RdmStatus::RDM_CLOSE;
  starts[0].fail("did not pass the rule");
  EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Info, "rd is open fail with msg: did not pass the rule"));
  EXPECT_FALSE(RdmSdkManager::TryToShowRewardPanel(CurrencyName::USD, RdmEventName::FreePP));
  // The reminders belong to a successful open, so a failed one requests none.
  EXPECT_TRUE(PlovexNS::AndroidNotificationSender::Requested().empty());
}

TEST_F(RdmSdkManagerStartTest, AnAttributionAfterTheManagerIsGoneStartsNothing) {
  StartScene();
  // One frame lets the manager begin its work, and it is then destroyed before the attribution has
  // arrived.
  RunFrames(1);
  Engine::GameObject::DestroyImmediate(Engine::Handle<Engine::GameObject>(&manager->GetGameObject()));
  EXPECT_EQ(RdmSdkManager::Instance(), nullptr);
  ASSERT_TRUE(AttributionArrived());
  // The attribution is in, and a few more frames give a leftover handler the chance to start the
  // module wrongly.
  RunFrames(3);
  EXPECT_TRUE(starts.empty());
}

}  // namespace
