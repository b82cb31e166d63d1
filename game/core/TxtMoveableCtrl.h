// A floating text of the pool "TxtMoveable": rises 500 units in 1 s from where it is placed and
// goes back to its pool 1 s of scaled time after it was spawned, its tweens stopped.
// Units are anchored canvas units of its parent.
#pragma once

#include "game/core/PoolReclaim.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string_view>

class TxtMoveableCtrl : public Engine::Component {
 public:
  static constexpr float RiseHeight = 500.f;
  static constexpr float RiseSeconds = 1.f;

  Engine::Handle<Engine::RectTransform> rt;
  Engine::Handle<Engine::Text> txtMoney;

  void DoUpAnim(float x, float y, std::string_view text);
  // From a random point: x a whole number in [-200, 199], y in [0, 299].
  void DoUpAnimSpecial(std::string_view text);
  void Reclaim();

 protected:
  void OnEnable() override;

 private:
  PoolReclaim _reclaim;
};
