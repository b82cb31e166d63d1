// The main HUD form "GameUIForm": money balance, money value level and the next level's price (in
// the balance's format, beside the money coin), the stage's remaining amount (eleven digit slots),
// tap progress, money per second, the prop countdown and the three buttons (auto swipe, level up,
// ten times). It makes and owns its
// GameUIFormController; the controller's bindings call the Set... display handlers with the old
// and the new value. While a prop's 5 seconds run the button row is hidden. Missing widgets are
// skipped. Main thread only.
#pragma once

#include <memory>

#include "game/events/CountDownOverType.h"
#include "game/views/GameBtnView.h"
#include "game/views/GameUIFormController.h"
#include "game/views/ProgressCanvasView.h"
#include "game/views/PropsCountDownView.h"
#include "game/views/ResidueGroupView.h"
#include "platform/engine/Signal.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/forms/BaseUIForm.h"

class GameUIForm : public Qorvin::CommonUI::BaseUIForm {
 public:
  static constexpr float ArrowBob = 10.f;
  static constexpr float ArrowSeconds = 1.f;

  Engine::Handle<Engine::Text> txtMoneySum;
  Engine::Handle<Engine::Text> txtAutoLv;
  Engine::Handle<Engine::Text> txtUpLv;
  Engine::Handle<Engine::Text> txtPay;
  Engine::Handle<Engine::Text> txtX10Value;
  Engine::Handle<Engine::Image> imgArrUpOrDown;
  Engine::Handle<ResidueGroupView> residueGroupView;
  Engine::Handle<PropsCountDownView> propsCountDownView;
  Engine::Handle<GameBtnView> btnView;
  Engine::Handle<ProgressCanvasView> progress;
  Engine::Handle<Engine::Text> txtSwipeSpeed;

  void InitUIForm();

  void SetTxtMoneySum(const int& old, const int& newV);
  void SetTxtAutoLv(const int& old, const int& newV);
  void SetTxtUpLv(const int& old, const int& newV);
  void SetTxtPay(const int& old, const int& newV);
  void SetTxtX10Value(const int& old, const int& newV);
  void SetResidueGroup(const int& old, const int& newV);
  void SetProgress(const float& old, const float& newV);
  void SetTxtSwipeSpeed(const int& old, const int& newV);

  GameUIFormController* Controller() const { return _controller.get(); }
  // The record the display handlers compare prices with; the controller hands in its working
  // copy before its first binding fires.
  void UseRecord(const PlayerInfo& record) { _record = &record; }

 protected:
  void Awake() override;
  // Follows the popup pacing switch, which the swipe loop sets only once it starts.
  void Update() override;
  void OnDestroy() override;

 private:
  void OnCountDownOver(Qorvin::GlobalEventHandler::Sender sender, Qorvin::GlobalEventArgs& e);
  void OnPropCountDownCompleted();
  void SetButtonGrey(GameBtnType type, bool grey);

  std::unique_ptr<GameUIFormController> _controller;
  const PlayerInfo* _record = nullptr;
  CountDownOverType _overType = CountDownOverType::AutoOver;
  Qorvin::GlobalEventHandler _countDownOver;
  Engine::Connection _autoClick;
  Engine::Connection _upClick;
  Engine::Connection _x10Click;
};
