/*
 * Shows one card and takes it through redemption. LShow checks the arguments, then fills the
 * value, the condition rows and the Redeem button for the card held in _rdmItem, _currencyName and
 * _index. A Redeem tap opens the account form, whose hide callback passes the account to Submit,
 * and the answer arrives in Success or Fail. _submitting spans that whole path, and
 * UpdateRedeemBtn derives the button from it and from the card's state, so it has to be called
 * after either changes.
 */
#include "reward/wallet/RedeemCardDetailPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/LayoutGroup.h"
#include "reward/cards/RdmRedeemCardConfig.h"
#include "reward/cards/RdmRedeemCardConfigManager.h"
#include "reward/cards/RdmRedeemManager.h"
#include "reward/cards/RedeemAccount.h"
#include "reward/common/RdmSolutionExtend.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/redeem/RdmReusePanelManager.h"
#include "reward/redeem/RdmSdkManager.h"
#include "reward/submit/SubmitAccountInfoPanel.h"
#include "reward/submit/SubmitResultPanel.h"
#include "reward/submit/SubmitResultType.h"
#include "reward/tasks/RdmTaskManager.h"
#include "reward/wallet/CardSubTaskProgressUI.h"
#include "reward/wallet/RdmWalletDetailPanel.h"
#include "reward/wallet/WalletText.h"
#include "ui/panels/UIManager.h"

#include <any>
#include <stdexcept>
#include <vector>

void RedeemCardDetailPanel::BindButtonEvent() {
  if (Engine::Button* close = CloseBtnBtn.Get()) {
    _closeClick = close->OnClick().Connect([this] { OnCloseBtnBtnClick(); });
  }
  if (Engine::Button* redeem = RedeemBtnBtn.Get()) {
    _redeemClick = redeem->OnClick().Connect([this] { OnRedeemBtnBtnClick(); });
  }
}

bool RedeemCardDetailPanel::ReadArguments() {
  // The pointer form of any_cast gives null on another type instead of throwing. The match is
  // exact: an index passed as a 64-bit integer is refused. Checking the size first keeps both
  // element reads in range.
  const auto* item = Args.size() == 2 ? std::any_cast<RdmNS::RdmItem>(&Args[0]) : nullptr;
  const auto* index = Args.size() == 2 ? std::any_cast<std::int32_t>(&Args[1]) : nullptr;
  if (item == nullptr || index == nullptr) {
    Engine::Log::Error("RedeemCardDetailPanel on '" + GetGameObject().Path() + "' was shown with " +
                       std::to_string(Args.size()) + " arguments; it needs {RdmItem, index} and does not appear");
    return false;
  }
  try {
    _currencyName = RdmSolutionExtend::ToEnumType<CurrencyName>(item->currency);
  } catch (const std::invalid_argument& error) {
    Engine::Log::Error(std::string("RedeemCardDetailPanel: ") + error.what() + "; it does not appear");
    return false;
  }
  _rdmItem = *item;
  _index = *index;
  // The lookup uses _currencyName and _index, so both are set first. On failure they keep the new
  // values, and LShow clears _rdmItem to mark that no card is shown.
  if (CardConfig() == nullptr) {
    Engine::Log::Error("RedeemCardDetailPanel: no card configuration for " + std::string(ToName(_currencyName)) + " " +
                       std::to_string(_index) + "; it does not appear");
    return false;
  }
  return true;
}

// Looks the configuration up on each call and keeps no pointer to it. Null means that there is no
// manager or no entry for this currency and index.
const RdmRedeemCardConfig* RedeemCardDetailPanel::CardConfig() const {
  const RdmRedeemCardConfigManager* cards = RdmRedeemCardConfigManager::Instance();
  return cards != nullptr ? cards->GetRdmRedeemCardConfig(_currencyName, _index) : nullptr;
}

void RedeemCardDetailPanel::LShow() {
  RedeemCardDetailPanelComponents::LShow();
  if (!ReadArguments()) {
    // With no item, a Redeem tap is ignored, UpdateRedeemBtn changes nothing and Shows matches no
    // submission.
    _rdmItem.reset();
    isShowIng = false;
    GetGameObject().SetActive(false);
    return;
  }
  if (Engine::Image* back = BackImg()) {
    Engine::GameObject& body = back->GetGameObject();
    // Stops a pop still running from an earlier show, so that it does not drive the scale against
    // the new one.
    Engine::Tween::KillTarget(body.Self());
    body.SetLocalScale({StartScale, StartScale, 1.f});
    const float scale = RdmSdkManager::Ratio() < SquatRatio ? SquatScale : 1.f;
    const Engine::Handle<Engine::Component> self = Self();
    // The layout is built again at the final size, in addition to the timer's rebuild below. The
    // handle covers a panel destroyed before the tween ends.
    Engine::TweenLocalScale(body, scale, ScaleSeconds).SetEase(Engine::Ease::OutBack).OnComplete([self] {
      if (auto* panel = dynamic_cast<RedeemCardDetailPanel*>(self.Get())) panel->RebuildLayout();
    });
  }
  if (Engine::Text* value = RedeemCardValueText()) {
    value->SetText("$ " + CurrencyManager::CovertToDisplayString(_rdmItem->value));
  }
  MakeTaskRows();
  // _submitting is not reset by a show, so a card opened while a submission is still open starts
  // with its Redeem button off.
  UpdateRedeemBtn();
  // The rows' sizes settle over the first laid-out frame; the layout is built again after it.
  _relayout.Cancel();
  const Engine::Handle<Engine::Component> self = Self();
  // Waits for the length of the current frame, so the rebuild comes shortly after the rows are
  // made.
  _relayout = Engine::Timer::Start(
      Engine::Time::DeltaTime(),
      [self] {
        if (auto* panel = dynamic_cast<RedeemCardDetailPanel*>(self.Get())) panel->RebuildLayout();
      },
      Engine::Timer::Clock::Scaled, self);
}

// Replaces all rows on each show, so rows of the card shown before do not remain. Without the
// layout or the configuration it returns before touching anything.
void RedeemCardDetailPanel::MakeTaskRows() {
  Engine::RectTransform* layout = TaskLayoutRect();
  const RdmRedeemCardConfig* card = CardConfig();
  if (layout == nullptr || card == nullptr) return;
  Engine::GameObject& rows = layout->GetGameObject();
  // Gone at once: the new rows take the same names in this frame.
  const std::vector<Engine::GameObject*> old(rows.Children().begin(), rows.Children().end());
  // Walks a copy, because destroying a child alters the list that Children() gives.
  for (Engine::GameObject* child : old) Engine::GameObject::DestroyImmediate(child->Self());

  const std::size_t subTasks = card->taskGroupConfig.subTaskConfigs.size();
  if (taskProgressUiTemplate == nullptr) {
    Engine::Log::Error("RedeemCardDetailPanel on '" + GetGameObject().Path() +
                       "' has no row template: no rows are shown");
  } else {
    const auto makeRow = [&](std::size_t number) -> CardSubTaskProgressUI* {
      Engine::GameObject* made = Engine::GameObject::Instantiate(*taskProgressUiTemplate, &rows);
      if (made == nullptr) return nullptr;
      made->SetName(TaskRowPrefix + std::to_string(number));
      auto* row = made->GetComponent<CardSubTaskProgressUI>();
      if (row == nullptr) Engine::Log::Error("RedeemCardDetailPanel: the row template makes no CardSubTaskProgressUI");
      return row;
    };
    // Row 0 is the cash condition, which is not part of the sub-task list.
    if (CardSubTaskProgressUI* cash = makeRow(0)) cash->Init(card->DefaultTask());
    for (std::size_t i = 0; i < subTasks; ++i) {
      // Shifted by one because of the cash row: subTaskConfigs[0] becomes "TaskRow_1". A row that
      // cannot be made is skipped, and the others keep their numbers.
      if (CardSubTaskProgressUI* row = makeRow(i + 1)) {
        row->Init(RdmTaskManager::GetTask(card->taskGroupConfig.subTaskConfigs[i].id));
      }
    }
  }
  if (Engine::Text* detail = PanelDetailText()) {
    // Counts the cash condition too: three sub-tasks give 4. The number comes from the
    // configuration, not from the rows actually made.
    detail->SetText(WalletText::FillIn(DetailFormat, static_cast<long long>(subTasks + 1)));
  }
}

// Switching the layout group off and on makes it arrange its children again. Without a body or a
// group there is nothing to do.
void RedeemCardDetailPanel::RebuildLayout() {
  Engine::Image* back = BackImg();
  auto* group = back != nullptr ? back->GetGameObject().GetComponent<Engine::VerticalLayoutGroup>() : nullptr;
  if (group == nullptr) return;
  group->SetEnabled(false);
  group->SetEnabled(true);
}

void RedeemCardDetailPanel::UpdateRedeemBtn() {
  const RdmRedeemCardConfig* card = _rdmItem ? CardConfig() : nullptr;
  Engine::Button* redeem = RedeemBtnBtn.Get();
  Engine::Text* label = RedeemBtnTextText();
  if (card == nullptr) return;
  const bool redeemed = card->IsRedeemed();
  if (label != nullptr) label->SetText(redeemed ? RedeemedString : RedeemString);
  // All three conditions must hold. A complete card whose submission is open still reads "Redeem"
  // but is off and grey; a redeemed card is off whatever its tasks say.
  const bool live = !redeemed && !_submitting && card->IsComplete();
  if (redeem != nullptr) redeem->SetInteractable(live);
  // Null takes the grey material off again. If greyMaterial is unset, the material is null in both
  // states.
  if (Engine::Image* back = RedeemBtnImg()) back->material = live ? nullptr : greyMaterial;
}

void RedeemCardDetailPanel::OnCloseBtnBtnClick() { Hide(); }

void RedeemCardDetailPanel::OnRedeemBtnBtnClick() {
  // Rejects a second tap while a request is open, and a tap when no card is shown.
  if (_submitting || !_rdmItem || !isShowIng) return;
  _submitting = true;
  // The two flags end at different times: this one when the form hides, _submitting only when the
  // submission is answered or given up.
  _awaitingAccount = true;
  UpdateRedeemBtn();
  const Engine::Handle<Engine::Component> self = Self();
  SubmitAccountInfoPanel::ShowPanel(_currencyName).OnPanelHide([self](const std::any& handed) {
    auto* panel = dynamic_cast<RedeemCardDetailPanel*>(self.Get());
    // One answer per request: a later hide of the same form hands nothing again.
    if (panel == nullptr || !panel->_awaitingAccount) return;
    panel->_awaitingAccount = false;
    // An empty value or one of another type gives null and counts as a form closed without an
    // account, which frees the button again.
    if (const auto* account = std::any_cast<RedeemAccount>(&handed)) {
      panel->Submit(*account);
      return;
    }
    panel->_submitting = false;
    panel->UpdateRedeemBtn();
  });
}

void RedeemCardDetailPanel::Submit(const RedeemAccount& account) {
  RdmRedeemManager* accounts = RdmRedeemManager::Instance();
  if (accounts == nullptr) {
    Engine::Log::Error("RedeemCardDetailPanel: no RdmRedeemManager in the scene to submit " +
                       std::string(ToName(_currencyName)) + " " + std::to_string(_index));
    // No request goes out on this path, so no answer would come to clear the flag; it is cleared
    // here.
    _submitting = false;
    UpdateRedeemBtn();
    return;
  }
  ShowWaiting(true);
  // Stored first, because the request below reads the account back through GetAccount.
  accounts->SetAccount(_currencyName, account.account, account.email);
  // Copied into both callbacks, since _currencyName and _index may belong to another card by the
  // time the answer comes.
  const Submission submission{_currencyName, _index};
  const Engine::Handle<Engine::Component> self = Self();
  accounts->SubmitRedeemRequest(
      accounts->GetAccount(_currencyName), *_rdmItem,
      [self, submission](const std::string&, std::int32_t timestamp) {
        if (auto* panel = dynamic_cast<RedeemCardDetailPanel*>(self.Get())) panel->Success(submission, timestamp);
      },
      [self, submission](std::int64_t code, const std::string& errorMsg) {
        if (auto* panel = dynamic_cast<RedeemCardDetailPanel*>(self.Get())) panel->Fail(submission, code, errorMsg);
      });
}

// An answer for index 2 does not match once the screen shows index 3, nor after a refused show has
// cleared the item.
bool RedeemCardDetailPanel::Shows(const Submission& submission) const {
  return _rdmItem && submission.currencyName == _currencyName && submission.index == _index;
}

void RedeemCardDetailPanel::Success(const Submission& submission, std::int32_t timestamp) {
  _submitting = false;
  if (const RdmRedeemCardConfigManager* cards = RdmRedeemCardConfigManager::Instance()) {
    if (const RdmRedeemCardConfig* card = cards->GetRdmRedeemCardConfig(submission.currencyName, submission.index)) {
      // Marked before the button and the wallet's cards are refreshed, so that both read the new
      // state. The card is found through the submission, not through what the screen shows now.
      card->SetToRedeemed();
    }
  }
  if (Shows(submission)) UpdateRedeemBtn();
  // The cover is taken off before the result box opens.
  ShowWaiting(false);
  // Comes before UpdateCardInfo, so the wallet's cards are refreshed after the balance has been
  // synced.
  CurrencyManager::SyncTheDisplayCurrencyToTrue(submission.currencyName);
  // The wallet below shows the redeemed card and the lowered balance's other cards as they are.
  if (RdmReusePanelManager::HasPanel("RdmWalletDetailPanel", submission.currencyName)) {
    RdmReusePanelManager::GetPanel<RdmWalletDetailPanel>(submission.currencyName).UpdateCardInfo();
  }
  SubmitResultPanel::ShowPanel(submission.currencyName, SubmitResultType::SubmitSuccess, timestamp);
}

// The error code is not used; only the message is logged. The card is not marked redeemed, so if
// it is still shown and complete, its button becomes interactable again.
void RedeemCardDetailPanel::Fail(const Submission& submission, std::int64_t, const std::string& errorMsg) {
  _submitting = false;
  Engine::Log::Warning(errorMsg);
  ShowWaiting(false);
  if (Shows(submission)) UpdateRedeemBtn();
  // A lost answer leaves the cash-out pending: the player hears it may still be reviewed.
  const RdmNS::RdmItem* item = RdmSdkManager::GetTargetRdmItem(submission.currencyName, submission.index);
  // The item is looked up by the submission, because _rdmItem may have changed. If it is not
  // found, the plain failure result is shown.
  SubmitResultPanel::ShowPanel(submission.currencyName,
                               item != nullptr ? FailedSubmissionResult(*item) : SubmitResultType::SubmitFailed);
}

// Submit turns the cover on, and Success and Fail turn it off. A missing waiting panel is only a
// warning: the submission goes on without a cover.
void RedeemCardDetailPanel::ShowWaiting(bool shown) {
  Nubo::UIManager* panels = Nubo::UIManager::TryInstance();
  Nubo::UIPanel* waiting = panels != nullptr ? panels->FindPanel(WaitingPanelType) : nullptr;
  if (waiting == nullptr) {
    Engine::Log::Warning("RedeemCardDetailPanel: no WaitingPanel in the scene to cover the submission");
    return;
  }
  if (shown) {
    waiting->Show({});
  } else {
    waiting->Hide({});
  }
}
