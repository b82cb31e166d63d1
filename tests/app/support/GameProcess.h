// Runs the real game executable (NOTESWIPE_GAME_EXE) headless in the test's fresh folder, in UTC
// so local dates are the same on any machine, and reads what it leaves; also the data folder and
// the script lines several headless plays share to reach a USD cash-out quickly.
#pragma once

#include "ProcessFolder.h"

#include <nlohmann/json.hpp>

namespace App::Testing {

class GameProcess : public ProcessFolder {
 protected:
  // The shell command that runs the game in the test's folder with data folder `data` (relative
  // to it), behind `launcher` (such as "timeout 4") when one is given; no redirection.
  std::string GameCommand(const std::string& arguments, const std::string& data = "data",
                          const std::string& launcher = "") const {
    return "cd '" + folder.string() + "' && TZ=UTC " + (launcher.empty() ? "" : launcher + " ") + NOTESWIPE_GAME_EXE +
           " --headless --data-dir '" + (folder / data).string() + "' " + arguments;
  }
  // The game with `arguments`: its status and everything it printed.
  ProcessRun Run(const std::string& arguments, const std::string& data = "data") const {
    return RunCommand(GameCommand(arguments, data) + " 2>&1");
  }
  static nlohmann::json ReadJson(const std::filesystem::path& file) { return nlohmann::json::parse(ReadText(file)); }
};

// How the stand-in's configuration is eased: the first USD card asks for day 1, level 1 and
// more than `videosBeforeTheCard` videos, and the first tap's popup pays 10 USD, picked as
// `popupPick` ("ad": after a video, "direct": at once).
struct QuickCashOut {
  int videosBeforeTheCard = 1;
  std::string popupPick = "ad";
};

// A read-only data folder `folder`/ro that is the built one but for the stand-in service's
// configuration, eased as `quick` says, so one script can play a cash-out.
inline std::filesystem::path QuickCashOutData(const std::filesystem::path& folder, const QuickCashOut& quick = {}) {
  namespace fs = std::filesystem;
  const fs::path built = fs::path(NOTESWIPE_GAME_EXE).parent_path().parent_path() / "data";
  const fs::path data = folder / "ro";
  fs::create_directories(data / "services");
  for (const auto& entry : fs::directory_iterator(built)) {
    if (entry.path().filename() != "services") fs::create_directory_symlink(entry.path(), data / entry.path().filename());
  }
  fs::copy_file(built / "services" / "review_rules.json", data / "services" / "review_rules.json");
  nlohmann::json config = nlohmann::json::parse(ReadText(built / "services" / "redeem_config.json"));
  for (auto& currency : config["data"]["mulit_currency"]) {
    if (currency["currency"] != "USD") continue;
    currency["item_configs"][0]["item_conditions"] = nlohmann::json::array(
        {{{"name", "active_day"}, {"param", "1"}, {"op", "moreThan"}},
         {{"name", "cp_level"}, {"param", "1"}, {"op", "moreThan"}},
         {{"name", "show_ad_number"}, {"param", std::to_string(quick.videosBeforeTheCard)}, {"op", "moreThan"}}});
    for (auto& rule : currency["pop_rules"]) {
      if (rule["event"] != "FreePP") continue;
      rule["pick_condition"] = quick.popupPick;
      rule["coin_rule_name"] = "fixed_coin";
      rule["coin_num"] = "10";
    }
  }
  std::ofstream(data / "services" / "redeem_config.json") << config.dump(2);
  return data;
}

// The payout account and contact e-mail the cash-out plays type; no log may show them.
inline constexpr const char* CashOutAccount = "payout.player@example.com";
inline constexpr const char* CashOutEmail = "contact.player@example.com";

// From a fresh install to the game screen: the redeem module open and the first wallet closed.
inline constexpr const char* PastTheFirstWallet =
    "until /rdm/status RDM_OPEN 20\n"
    "until /ui/panels [\"RdmEntryCenterPanel\",\"RdmWalletDetailPanel\"] 20\n"
    "tap RdmWalletDetailPanel:Back/TopLayout/CloseBtn\n"
    "wait 1\n";

// On the game screen, the first tap's popup collected by a rewarded video (with the default
// QuickCashOutData, 10 USD: the first card's worth); the coins may still be flying.
inline constexpr const char* FirstTapPaidByAVideo =
    "tap RealMoney\n"
    "until /reward/popup/currency USD 5\n"
    "wait 1.2\n"
    "until /ads/rewardVideoReady true 10\n"
    "tap RdmCollectRewardPanel:Back/VideoCollectBtn\n"
    "until /ads/adOnShow rewarded 5\n"
    "ad finish\n";

// From a fresh install to the game screen with the first sign-in day claimed and its popup
// collected: the install's first occasion shows no calendar (`atTheFirstOccasion` runs there,
// once the first wallet is closed), the second, a focus gain, shows day 1 claimable.
inline std::string SignInOnDayOne(const std::string& atTheFirstOccasion = "") {
  return "until /rdm/status RDM_OPEN 30\n"
         "until /ui/forms [\"GameUIForm\"] 20\n"
         "until /prefs/TryToShowDailyTimes 1 10\n"
         "until /ui/panels [\"RdmEntryCenterPanel\",\"RdmWalletDetailPanel\"] 20\n"
         "tap RdmWalletDetailPanel:Back/TopLayout/CloseBtn\n"
         "wait 1\n" +
         atTheFirstOccasion +
         "focus off\n"
         "focus on\n"
         "until /prefs/TryToShowDailyTimes 2 10\n"
         "wait 1\n"
         "tap DailyRewardPanel:Back/Days/Day1/ClaimBtn\n"
         "until /prefs/Day0 1 5\n"
         "until /reward/popup/currency USD 5\n"
         "wait 1.2\n"
         "tap RdmCollectRewardPanel:Back/NormalCollectBtn\n"
         "until /reward/flyingCoins 0 5\n";
}

// From the game screen with the first card's worth of USD, taps and typing to the submission:
// the wallet's first card, its detail screen and the account form, until the balance is paid
// out. With `shots`, a screenshot of the wallet and of the card's detail into that folder.
inline std::string UsdCashOutSteps(const std::filesystem::path& shots = {}) {
  const auto shot = [&](const char* name) {
    return shots.empty() ? std::string() : "screenshot " + (shots / name).string() + "\n";
  };
  return "tap RdmEntryCenterPanel:PayPalCardEntryBtn\n"
         "wait 1\n" +
         shot("wallet.png") +
         "tap RdmWalletDetailPanel:Back/RedeemCardScroll/RedeemCardLayout/RedeemCard_0/RedeemBtn\n"
         "wait 1\n" +
         shot("detail.png") +
         "tap RedeemCardDetailPanel:Back/BottomLayout/RedeemBtn\n"
         "wait 1\n"
         "type SubmitAccountInfoPanel:Back/AccountInput " + CashOutAccount + "\n"
         "type SubmitAccountInfoPanel:Back/EmailInput " + CashOutEmail + "\n"
         "tap SubmitAccountInfoPanel:Back/SubmitBtn\n"
         "until /rdm/cash/USD 0 10\n";
}

}  // namespace App::Testing
