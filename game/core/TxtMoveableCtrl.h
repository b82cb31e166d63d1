// A floating text of the pool "TxtMoveable": rises 500 units in 1 s from where it is placed and
// goes back to its pool 1 s of scaled time after it was spawned, its tweens stopped. A ten-times
// swipe's text is drawn larger and in orange, so it never reads like a plain tap's "X10" at level
// 10; the plain look is the template's. Units are anchored canvas units of its parent.
#pragma once

#include "game/core/PoolReclaim.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string_view>

enum class TxtLook { Plain, TenTimes };

class TxtMoveableCtrl : public Engine::Component {
 public:
  static constexpr float RiseHeight = 500.f;
  static constexpr float RiseSeconds = 1.f;
  static constexpr Engine::Color TenTimesColour = Engine::Color::FromRgba8(0xFF, 0x7A, 0x1A);
  static constexpr float TenTimesScale = 1.3f;

  Engine::Handle<Engine::RectTransform> rt;
  Engine::Handle<Engine::Text> txtMoney;

  void DoUpAnim(float x, float y, std::string_view text, TxtLook look = TxtLook::Plain);
  // From a random point: x a whole number in [-200, 199], y in [0, 299].
  void DoUpAnimSpecial(std::string_view text, TxtLook look = TxtLook::Plain);
  void Reclaim();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void SetLook(TxtLook look);

  PoolReclaim _reclaim;
  Engine::Color _plainColour = Engine::Color::White();
  int _plainSize = 0;
};
