// The redeem module's component: one per process, kept across scene loads. Creating it counts an
// app start and asks the service's time; Init() starts the configuration load once, after which
// the module opens (pop rules built, success callback) or closes for good (fail callback). With
// no service address configured, Init() closes it at once and nothing is ever sent. A
// second component destroys its own object at once. The status belongs to the live component,
// so a new World (as in tests) starts again at NOT_INIT. Main thread only.
#pragma once

#include "sdk/redeem/InitInfo.h"
#include "sdk/redeem/RdmAchievementManager.h"
#include "sdk/redeem/RdmAnalyticsSink.h"
#include "sdk/redeem/RdmCallbackManager.h"
#include "sdk/redeem/RdmConfig.h"
#include "sdk/redeem/RdmConfigManager.h"
#include "sdk/redeem/RdmEnvironment.h"
#include "sdk/redeem/RdmPopManager.h"
#include "sdk/redeem/RdmSettings.h"
#include "sdk/redeem/RdmStatus.h"

#include "platform/engine/Component.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace RdmNS {

using OpenRdmSuccess = std::function<void(const RdmConfig& rdmConfig)>;
using OpenRdmFail = std::function<void(const std::string& msg)>;

class RdmSdk : public Engine::Component {
 public:
  static constexpr const char* RDM_SDK_VERSION = "rdmv2-v0.1.6";

  // Service address and key (from the settings "redeem.url" and "redeem.key"); set before the
  // component is created. A plain-http address that is not loopback is warned about here.
  static void Configure(RdmSettings settings);
  static const RdmSettings& Settings();
  static std::string RULE_URL() { return Settings().RuleUrl(); }
  static std::string CASH_URL() { return Settings().CashUrl(); }
  static std::string TIME_UTL() { return Settings().TimeUrl(); }
  static std::string AES_SECRET() { return Settings().aesSecret; }

  // Where "rdm_open" and "rdm_status" go (the ads module's analytics); none by default.
  static void SetAnalyticsSink(std::shared_ptr<RdmAnalyticsSink> sink);
  // The random source and clock of the pop rules built from now on (tests script them).
  static void SetEnvironment(std::shared_ptr<const RdmEnvironment> environment);

  static RdmSdk* GetInstance();
  static RdmStatus GetRdmStatus();

  static void Init(const InitInfo& initInfo, OpenRdmSuccess success, OpenRdmFail fail);
  void InnerInit(const InitInfo& initInfo);
  void LoadConfigFinish(std::optional<RdmConfig> rdmConfig);
  void OpenRdm();
  void UploadLog(const std::string& eventName, const RdmLogParams& param);

  InitInfo initInfo;
  std::optional<RdmConfig> rdmConfig;
  bool hasInit = false;
  std::unique_ptr<RdmCallbackManager> rdmCallbackManager;
  std::unique_ptr<RdmAchievementManager> achievementManager;
  std::unique_ptr<RdmPopManager> rdmPopManager;
  OpenRdmSuccess openRdmSuccess;
  OpenRdmFail openRdmFail;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Close(const std::string& message);

  RdmStatus _rdmStatus = RdmStatus::NOT_INIT;
  std::unique_ptr<RdmConfigManager> _configManager;
};

}  // namespace RdmNS
