// The HUD's tap progress bar: two bar groups, one for the plain idle game (commonPro) and one
// for the reward economy with popup pacing on (ppPro). Only one shows; its fill is currFill.
// The pacing switch is read when the view is made and again by UsePacing (the HUD calls it when
// the switch changes, which happens once the swipe loop has started). Fills move over 0.5 s of
// scaled time. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

class ProgressCanvasView : public Engine::Component {
 public:
  static constexpr float FillSeconds = 0.5f;

  Engine::Handle<Engine::CanvasGroup> commonPro;
  Engine::Handle<Engine::CanvasGroup> ppPro;
  Engine::Handle<Engine::Image> commonFill;
  Engine::Handle<Engine::Image> ppFill;
  Engine::Handle<Engine::Image> currFill;

  void SetProgress(float old, float newV);
  // Shows the pacing bar (true) or the plain bar and makes its fill the one in use.
  void UsePacing(bool pacingOn);
  bool UsesPacing() const { return _pacingOn; }

 protected:
  void Awake() override;

 private:
  bool _pacingOn = false;
};
