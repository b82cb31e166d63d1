// The game's background: two layers that take turns. InitBg shows the stage's picture
// ("GameBg/1" to "/3") on layer 0 and the next one on layer 1; ChangeGameBg slides the other
// layer in from the right over changeSpeed seconds of scaled time while the shown one leaves to
// the left, then parks the old one a screen width to the right and calls back. A slide asked for
// while one runs finishes the running one first. Main thread only.
#pragma once

#include <array>

#include "framework/core/QorvinAction.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Image.h"

class BgView : public Engine::Component {
 public:
  float changeSpeed = 0.5f;
  std::array<Engine::Handle<Engine::Image>, 2> bgArr;

  static int ComputeAssetBgNumber(int disLv) { return disLv < 4 ? disLv : 1; }
  void InitBg(int disLv);
  void ChangeGameBg(Qorvin::QorvinAction<> changedCall);
  int ShownLayer() const { return _ind; }

 private:
  void ShowBg(int layer, int number);

  int _ind = 0;
  float _xMoveVal = 0.f;
};
