/*
 * Runs the short countdown that leads to an interstitial. LShow checks the facade's cached flag,
 * resets the visuals and pops the label in; the end of that tween starts the CountDown routine,
 * which hides the panel and calls the facade.
 */
#include "sdk/ads/facade/ShowInterPanel.h"

#include "platform/routine/Awaitables.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UITweens.h"
#include "sdk/ads/facade/RdmSdkAdvertisement.h"

namespace PlovexNS {

void ShowInterPanel::LShow() {
  RdmSdkAdvertisement* facade = RdmSdkAdvertisement::instance();
  if (facade == nullptr || !facade->isInterAvailable) {
    // A refused showing leaves a countdown already on screen as it is.
    isShowIng = GetGameObject().ActiveSelf();
    return;
  }
  // A new showing starts over: the running countdown would ask for a second interstitial.
  _countDown.Stop();
  ShowInterPanelComponents::LShow();
  if (Engine::Image* black = BlackImg()) {
    // A fade left over from an earlier showing would otherwise keep changing the colour that is
    // reset here.
    Engine::Tween::KillTarget(black->Self());
    black->SetColor({0.f, 0.f, 0.f, 0.f});
    Engine::UITweens::Fade(*black, BlackAlpha, FadeSeconds);
  }
  Engine::Text* label = CountDownText();
  // Without a label there is no pop tween to start the countdown from, so it starts directly.
  if (label == nullptr) {
    StartCountDown();
    return;
  }
  label->SetText("3");
  Engine::GameObject& labelObject = label->GetGameObject();
  Engine::Tween::KillTarget(labelObject.Self());
  labelObject.SetLocalScale({0.f, 0.f, 1.f});
  const Engine::Handle<Engine::Component> self = Self();
  // The tween may finish after the panel was destroyed or hidden, so the handle and the active
  // state are checked before counting.
  Engine::TweenLocalScale(labelObject, 1.f, PopSeconds).OnComplete([self] {
    if (auto* panel = dynamic_cast<ShowInterPanel*>(self.Get()); panel != nullptr && panel->IsActiveAndEnabled()) {
      panel->StartCountDown();
    }
  });
}

void ShowInterPanel::StartCountDown() {
  _countDown.Stop();
  _countDown = Engine::StartRoutine(*this, CountDown());
}

// The waits add up to 0.3 + 0.5 + 0.45 + 0.05 = 1.3 s. With the 0.2 s pop before them, "3" also
// stays for about half a second.
Engine::Routine ShowInterPanel::CountDown() {
  co_await Engine::WaitSeconds(0.3);
  if (Engine::Text* label = CountDownText()) label->SetText("2");
  co_await Engine::WaitSeconds(0.5);
  if (Engine::Text* label = CountDownText()) label->SetText("1");
  co_await Engine::WaitSeconds(0.45);
  if (Engine::Text* label = CountDownText()) label->SetText("0");
  co_await Engine::WaitSeconds(0.05);
  Hide();
  if (RdmSdkAdvertisement* facade = RdmSdkAdvertisement::instance()) facade->ShowInter();
}

}  // namespace PlovexNS
