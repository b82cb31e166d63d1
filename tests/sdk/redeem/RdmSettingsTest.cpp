/*
 * Checks how the redeem settings are read, judged and applied, and where the module's store keeps
 * its values by default. Register declares the names, a source such as the environment or the
 * command line supplies values, FromSettings turns them into a plain struct, and RdmSdk::Configure
 * applies the struct and logs its warnings. Configure changes state shared by the whole module, so
 * the tests that call it finish by applying default settings.
 */
#include "sdk/redeem/RdmSettings.h"

#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/store/PreferencesStore.h"
#include "platform/store/Prefs.h"
#include "sdk/redeem/RdmSdk.h"
#include "sdk/redeem/RdmStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace RdmNS {
namespace {

TEST(RdmSettingsTest, SettingsGiveTheAddressKeyAndTimeouts) {
  Engine::Settings settings;
  RdmSettings::Register(settings);
  RdmSettings defaults = RdmSettings::FromSettings(settings);
  EXPECT_EQ(defaults.serverUrl, "");
  EXPECT_EQ(defaults.aesSecret, "Kq8kHa1uIj6pCb5N");
  EXPECT_EQ(defaults.getTimeoutSeconds, 5);
  EXPECT_EQ(defaults.postTimeoutSeconds, 15);

  // The address ends in a slash here, yet the three built addresses below have a single slash
  // before the path. Joining must therefore cope with a trailing slash.
  settings.LoadEnvironment({{"NOTESWIPE_REDEEM_URL", "https://redeem.example:8443/"}});
  ASSERT_TRUE(settings.ApplyAssignment("redeem.key=0123456789abcdef"));
  ASSERT_TRUE(settings.ApplyAssignment("redeem.post_timeout=3.5"));
  const RdmSettings set = RdmSettings::FromSettings(settings);
  EXPECT_EQ(set.aesSecret, "0123456789abcdef");
  EXPECT_EQ(set.postTimeoutSeconds, 3.5);
  EXPECT_EQ(set.RuleUrl(), "https://redeem.example:8443/mulitConfigV2");
  EXPECT_EQ(set.CashUrl(), "https://redeem.example:8443/submitV2");
  EXPECT_EQ(set.TimeUrl(), "https://redeem.example:8443/timestamp");
}

TEST(RdmSettingsTest, TimeoutsOutsideTheirRangeAreWarnedAboutAndTheDefaultIsUsed) {
  struct Case {
    const char* value;
    bool refused;
  };
  // 0 or below would mean no timeout at all; beyond ten minutes a request is as good as lost.
  const Case cases[] = {{"-5", true},   {"0", true},    {"0.05", true},  {"601", true}, {"1e300", true},
                        {"soon", true}, {"nan", true},  {"0.1", false},  {"600", false}, {"2.5", false}};
  for (const char* name : {"redeem.get_timeout", "redeem.post_timeout"}) {
    const bool isGet = std::string_view(name) == "redeem.get_timeout";
    const double fallback = isGet ? 5 : 15;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(name) + "=" + c.value);
      // Fresh settings for each case keep an earlier value from leaking into the next one.
      Engine::Settings settings;
      RdmSettings::Register(settings);
      ASSERT_TRUE(settings.SetCommandLine(name, c.value));
      Engine::Log::ClearRecent();
      const RdmSettings read = RdmSettings::FromSettings(settings);
      const double seen = isGet ? read.getTimeoutSeconds : read.postTimeoutSeconds;
      // std::stod runs only for accepted values, since the conditional evaluates one branch; for
      // "soon" it would throw.
      EXPECT_DOUBLE_EQ(seen, c.refused ? fallback : std::stod(c.value));
      EXPECT_EQ(Engine::Log::RecentCount(Engine::LogLevel::Warning), c.refused ? 1u : 0u);
      EXPECT_EQ(Engine::Log::RecentContains(Engine::LogLevel::Warning, "setting " + std::string(name) + ": \"" +
                                                                            c.value + "\" from --set"),
                c.refused);
    }
  }
}

TEST(RdmSettingsTest, PlainHttpOffLoopbackIsWarnedAbout) {
  // The decision rests on the host, not on how the text begins: 127.evil.example is a name and no
  // loopback address, and a user part before the @ is passed over. The scheme is matched without
  // regard to case, and an empty address raises no warning.
  const std::pair<const char*, bool> cases[] = {
      {"http://redeem.example", true},         {"HTTP://10.0.0.7:8080", true},
      {"http://127.evil.example", true},       {"http://user@redeem.example:80/x", true},
      {"http://127.0.0.1:5000", false},        {"http://localhost:8080", false},
      {"http://[::1]:8080", false},            {"https://redeem.example", false},
      {"", false},
  };
  for (const auto& [url, insecure] : cases) {
    RdmSettings settings;
    settings.serverUrl = url;
    EXPECT_EQ(settings.IsInsecureRemote(), insecure) << url;
    Engine::Log::ClearRecent();
    RdmSdk::Configure(settings);
    EXPECT_EQ(Engine::Log::RecentContains(Engine::LogLevel::Warning, "plain http and not loopback"), insecure) << url;
  }
  RdmSdk::Configure({});
}

TEST(RdmSettingsTest, TheExampleKeyOffLoopbackIsAnErrorInTheLog) {
  struct Case {
    const char* url;
    bool exampleKey;
    bool loud;
  };
  // Using https does not excuse the example key, so the first row is loud as well. Loopback and an
  // empty address stay quiet, which lets local runs keep the default.
  const Case cases[] = {
      {"https://redeem.example", true, true},   {"http://10.0.0.7:8080", true, true},
      {"https://redeem.example", false, false}, {"http://127.0.0.1:5000", true, false},
      {"http://localhost:1", true, false},      {"", true, false},
  };
  for (const Case& c : cases) {
    RdmSettings settings;
    settings.serverUrl = c.url;
    // Settings that are left alone already carry the example key, so only the other rows need a
    // value.
    if (!c.exampleKey) settings.aesSecret = "0123456789abcdef";
    EXPECT_EQ(settings.UsesExampleKeyRemotely(), c.loud) << c.url;
    Engine::Log::ClearRecent();
    RdmSdk::Configure(settings);
    EXPECT_EQ(Engine::Log::RecentContains(Engine::LogLevel::Error, "THE REDEEM KEY IS THE PUBLIC EXAMPLE KEY"), c.loud)
        << c.url;
  }
  RdmSdk::Configure({});
}

TEST(RdmSettingsTest, TheStoreDefaultsToTheGamesPreferences) {
  const auto folder = std::filesystem::temp_directory_path() / ("rdm-prefs-" + std::to_string(std::random_device()()));
  {
    Engine::PreferencesStore store(folder / Engine::PreferencesStore::FileName);
    Engine::Prefs::Binding binding(store);
    // Null selects the default, which is whatever store is currently bound to Engine::Prefs. The
    // random folder name keeps parallel runs apart.
    RdmStore::SetPrefs(nullptr);
    RdmStore::SetFloat("cash_amount_USD", 2.5f);
    RdmStore::AddInt("open_times", 2);
    RdmStore::Save();
    EXPECT_EQ(Engine::Prefs::GetFloat("RDM_cash_amount_USD"), 2.5f);
    // The index records each full key with a type mark: #3 for the float and #1 for the integer.
    EXPECT_EQ(Engine::Prefs::GetString("RDM_all_keys"), "RDM_cash_amount_USD#3,RDM_open_times#1,");
  }
  {
    // The first binding and store have gone out of scope, so these values can come only from the
    // file that Save wrote.
    Engine::PreferencesStore reopened(folder / Engine::PreferencesStore::FileName);
    Engine::Prefs::Binding binding(reopened);
    EXPECT_EQ(RdmStore::GetInt("open_times"), 2);
    EXPECT_EQ(RdmStore::GetAll().size(), 2u);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace RdmNS
