/*
 * Drives one showing of the panel from pop-in to fade-out. LShow checks the scene data, starts the
 * opening tweens, deals the cards and starts the CountAndShuffle routine, which ends by handing
 * over to tween callbacks in GatherAndShuffle. _results, _homes and btnUis are matched by index.
 * LShow and LHide both begin with StopAnimations, and callbacks compare a captured _showing or
 * check isShowIng so that leftovers of an earlier showing don't touch the current one.
 */
#include "reward/fly/ChooseFourRewardPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/routine/Awaitables.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"
#include "reward/fly/FlyRewardManager.h"
#include "reward/redeem/RdmSdkManager.h"

#include <string>

namespace {

// Null when the card is gone or when it has no RectTransform; callers treat both alike.
Engine::RectTransform* RectOf(const Engine::Handle<ChooseFourRewardBtnUI>& card) {
  ChooseFourRewardBtnUI* live = card.Get();
  return live != nullptr ? live->GetGameObject().GetComponent<Engine::RectTransform>() : nullptr;
}

}  // namespace

void ChooseFourRewardPanel::Awake() {
  ChooseFourRewardPanelComponents::Awake();
  _homes.clear();
  for (const auto& card : btnUis) {
    const Engine::RectTransform* rect = RectOf(card);
    // A missing card still gets an entry, so that _homes[i] stays the place of btnUis[i].
    _homes.push_back(rect != nullptr ? rect->AnchoredPosition() : Engine::Vector2{});
  }
}

void ChooseFourRewardPanel::BindButtonEvent() {
  if (Engine::Button* close = CloseBtnBtn.Get()) _closeClick = close->OnClick().Connect([this] { OnCloseBtnBtnClick(); });
}

// Deal relies on a true answer here: it uses the manager, the first four definitions and each
// card's RectTransform without checking them again.
bool ChooseFourRewardPanel::CanDeal() const {
  std::string problem;
  const FlyRewardManager* manager = FlyRewardManager::Instance();
  if (manager == nullptr) {
    problem = "there is no FlyRewardManager with the reward definitions";
  } else if (manager->dataList.size() < CardCount) {
    problem = "FlyRewardManager has " + std::to_string(manager->dataList.size()) + " reward definitions, not four";
  } else if (btnUis.size() != CardCount) {
    problem = "it has " + std::to_string(btnUis.size()) + " cards, not four";
  } else {
    for (const auto& card : btnUis) {
      if (RectOf(card) == nullptr) problem = "one of its cards is missing";
    }
  }
  if (problem.empty()) return true;
  Engine::Log::Error("ChooseFourRewardPanel on '" + GetGameObject().Path() + "' does not appear: " + problem);
  return false;
}

void ChooseFourRewardPanel::StopAnimations() {
  _sequence.Stop();
  if (Engine::Image* black = BlackImg()) Engine::Tween::KillTarget(black->Self());
  if (Engine::Image* back = BackImg()) Engine::Tween::KillTarget(back->GetGameObject().Self());
  if (Engine::Button* close = CloseBtnBtn.Get()) Engine::Tween::KillTarget(close->GetGameObject().Self());
  for (const auto& card : btnUis) {
    // The kill is aimed at the rect transform, while Reverse ties its turn to the card's game
    // object, so moves stop and turns go on.
    if (Engine::RectTransform* rect = RectOf(card)) Engine::Tween::KillTarget(rect->Self());
  }
}

void ChooseFourRewardPanel::LShow() {
  ChooseFourRewardPanelComponents::LShow();
  StopAnimations();
  ++_showing;
  _closable = false;
  if (!CanDeal()) {
    // FlyRewardManager reads isShowIng; if it stayed true here, the flyer's count would be held at
    // 0 by a panel nobody sees.
    isShowIng = false;
    GetGameObject().SetActive(false);
    return;
  }
  if (Engine::Image* black = BlackImg()) {
    black->SetAlpha(0.f);
    Engine::UITweens::Fade(*black, BlackAlpha, FadeInSeconds);
  }
  if (Engine::Image* back = BackImg()) {
    Engine::GameObject& body = back->GetGameObject();
    body.SetLocalScale({0.f, 0.f, 1.f});
    Engine::TweenLocalScale(body, 1.f, ScaleSeconds).SetEase(Engine::Ease::OutBack);
  }
  if (Engine::Button* close = CloseBtnBtn.Get()) {
    close->SetInteractable(false);
    Engine::GameObject& button = close->GetGameObject();
    button.SetLocalScale({0.f, 0.f, 1.f});
    const Engine::Handle<Engine::Component> self = Self();
    const std::uint64_t showing = _showing;
    Engine::TweenLocalScale(button, 1.f, ScaleSeconds)
        .SetDelay(CloseButtonDelaySeconds)
        .SetEase(Engine::Ease::OutBack)
        .OnStart([self, showing] {
          auto* panel = dynamic_cast<ChooseFourRewardPanel*>(self.Get());
          if (panel == nullptr || panel->_showing != showing) return;
          // Closing is allowed when the button starts to grow, at 6 s, not when it has reached
          // full size 0.4 s later.
          panel->_closable = true;
          if (Engine::Button* live = panel->CloseBtnBtn.Get()) live->SetInteractable(true);
        });
  }
  Deal();
  SetCountDown("3");
  _sequence = Engine::StartRoutine(*this, CountAndShuffle(_showing));
}

void ChooseFourRewardPanel::Deal() {
  const std::vector<ChooseFourRewardData>& definitions = FlyRewardManager::Instance()->dataList;
  _results.clear();
  for (std::size_t k = 0; k < CardCount; ++k) {
    // Refused answers are dealt too: such a card shows no amount and never opens.
    const RdmNS::CanShowResult result =
        RdmSdkManager::GetCanShowResult(definitions[k].currencyName, definitions[k].eventName);
    _results.push_back(result);
    // Cards may have been stopped on their way to or from the middle when the last showing closed,
    // so each is put back in its place first.
    RectOf(btnUis[k])->SetAnchoredPosition(_homes[k]);
    btnUis[k]->InitInfo(result);
  }
}

void ChooseFourRewardPanel::SetCountDown(const char* text) {
  if (Engine::Text* count = CountDownText()) count->SetText(text);
  if (Engine::Image* badge = CountBadgeImg()) badge->GetGameObject().SetActive(text[0] != '\0');
}

// Measured from the start of the showing: the cards turn at 1.5 s (three waits of 0.5 s), start to
// gather at 2.5 s, meet at 3.1 s and are back in place at 4.2 s (0.5 s pause and 0.6 s move). That
// is before the close button appears at 6 s.
Engine::Routine ChooseFourRewardPanel::CountAndShuffle(std::uint64_t showing) {
  co_await Engine::WaitSeconds(CountSeconds);
  SetCountDown("2");
  co_await Engine::WaitSeconds(CountSeconds);
  SetCountDown("1");
  co_await Engine::WaitSeconds(CountSeconds);
  SetCountDown("");
  Reverse();
  // Longer than the 0.6 s a full turn takes, so the cards lie face down before their answers are
  // exchanged.
  co_await Engine::WaitSeconds(FaceDownSeconds);
  GatherAndShuffle(showing);
}

void ChooseFourRewardPanel::Reverse() {
  for (const auto& card : btnUis) {
    if (ChooseFourRewardBtnUI* live = card.Get()) live->Reverse();
  }
}

void ChooseFourRewardPanel::GatherAndShuffle(std::uint64_t showing) {
  // Shuffled once, before the moves start, so that the four callbacks index the same order and
  // each answer is dealt exactly once. With four answers there are 1 x 1 x 2 x 3 = 6 possible
  // orders.
  _results = RandomSort(_results);
  const Engine::Handle<Engine::Component> self = Self();
  for (std::size_t i = 0; i < btnUis.size(); ++i) {
    Engine::RectTransform* rect = RectOf(btnUis[i]);
    if (rect == nullptr) continue;
    const Engine::Handle<Engine::RectTransform> moving(rect);
    const Engine::Handle<ChooseFourRewardBtnUI> card = btnUis[i];
    const Engine::Vector2 home = _homes[i];
    Engine::UITweens::AnchorPos(*rect, Engine::Vector2{}, GatherSeconds).OnComplete([self, showing, i, moving, card, home] {
      auto* panel = dynamic_cast<ChooseFourRewardPanel*>(self.Get());
      if (panel == nullptr || panel->_showing != showing || moving.Get() == nullptr || card.Get() == nullptr) return;
      // The new answer is written to the hidden side, so the player doesn't see the amounts
      // change.
      card->SetResult(panel->_results[i]);
      Engine::UITweens::AnchorPos(*moving, home, GatherSeconds).SetDelay(ReturnDelaySeconds).OnComplete([card] {
        if (ChooseFourRewardBtnUI* live = card.Get()) live->SetBtnInterActAble(live->CanPay() && !live->IsOpened());
      });
    });
  }
}

void ChooseFourRewardPanel::OnCloseBtnBtnClick() {
  if (IsClosable()) Hide();
}

void ChooseFourRewardPanel::LHide() {
  StopAnimations();
  _closable = false;
  // Cards keep their turns: one opened by a video just before closing still pays.
  for (const auto& card : btnUis) {
    // Taps end at once, although the panel stays visible for the 0.3 s of the fade.
    if (ChooseFourRewardBtnUI* live = card.Get()) live->SetBtnInterActAble(false);
  }
  if (Engine::Button* close = CloseBtnBtn.Get()) {
    close->SetInteractable(false);
    Engine::TweenLocalScale(close->GetGameObject(), 0.f, HideSeconds).SetEase(Engine::Ease::InBack);
  }
  if (Engine::Image* back = BackImg()) {
    Engine::TweenLocalScale(back->GetGameObject(), 0.f, HideSeconds).SetEase(Engine::Ease::InBack);
  }
  Engine::Image* black = BlackImg();
  // The end of hiding hangs on the black image's fade; without that image no callback would come,
  // so it is finished directly.
  if (black == nullptr) {
    FinishHide();
    return;
  }
  const Engine::Handle<Engine::Component> self = Self();
  Engine::UITweens::Fade(*black, 0.f, HideSeconds).OnComplete([self] {
    // If the panel is shown again during the fade, isShowIng is true and this late callback must
    // not hide the new showing.
    if (auto* panel = dynamic_cast<ChooseFourRewardPanel*>(self.Get()); panel != nullptr && !panel->isShowIng) {
      panel->FinishHide();
    }
  });
}
