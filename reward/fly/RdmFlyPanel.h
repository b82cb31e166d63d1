// The flying reward: a winged item that crosses the screen along the points under "FlyPath"
// (in child order, taken when the panel is created) as an even-speed Catmull-Rom curve in 11 s,
// its wings beating. The points are kept in FlyPath's own space (canvas units), so a screen that
// changes size keeps the item on its path. Showing it (no arguments) pops the item in and
// starts the flight from the first point; a tap opens the choose-four panel and sends the item
// away; at the end of the path it leaves by itself. Leaving makes the item untappable, shrinks it
// away in 0.3 s and then hides the panel. A path without points is logged and nothing flies.
// Scaled time; main thread only.
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Signal.h"
#include "platform/tween/Tween.h"
#include "reward/fly/CatmullRomPath.h"
#include "reward/fly/RdmFlyPanelComponents.h"
#include "ui/panels/UIManager.h"

#include <optional>
#include <vector>

class RdmFlyPanel : public RdmFlyPanelComponents, public Nubo::PanelEntry<RdmFlyPanel> {
 public:
  static constexpr float FlySeconds = 11.f;
  static constexpr int PathResolution = 10;
  static constexpr float ScaleInSeconds = 0.4f;
  static constexpr float ScaleOutSeconds = 0.3f;
  // The wings' beat: degrees either way, beats per second.
  static constexpr float WingSwingDegrees = 24.f;
  static constexpr float WingBeatsPerSecond = 2.5f;

  void OnFlyItemBtnClick();

  // The path's points in FlyPath's space (canvas units), as read when the panel was created.
  const std::vector<Engine::Vector3>& FlyPath() const { return _flyPath; }
  // True from a show until the item starts to leave.
  bool IsFlying() const { return isShowIng && !_leaving; }

 protected:
  void Awake() override;
  void Update() override;
  void BindButtonEvent() override;
  void LShow() override;
  void LHide() override;

 private:
  // Stops the flight and sends the item away; the panel hides when it has shrunk.
  void HideItem();
  void StopAnimations();
  void FinishHide() { Hide(); }

  std::vector<Engine::Vector3> _flyPath;
  std::optional<CatmullRomPath> _path;
  Engine::Tween _doPathTween;
  float _pathProgress = 0.f;
  bool _leaving = false;
  Engine::Connection _flyItemClick;
};
