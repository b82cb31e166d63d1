#include "game/core/TxtMoveableCtrl.h"

#include "game/core/GameAssetsConfig.h"
#include "platform/engine/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UITweens.h"

#include <string>

namespace {
const std::string& PoolName() {
  static const std::string name(GameAssetsConfig::TxtMoveablePoolName);
  return name;
}
}  // namespace

void TxtMoveableCtrl::OnEnable() { _reclaim.Schedule(*this, PoolName(), GameAssetsConfig::TxtMoveableLifetime); }

void TxtMoveableCtrl::DoUpAnim(float x, float y, std::string_view text) {
  Engine::RectTransform* rect = rt.Get();
  if (rect == nullptr) return;
  rect->SetAnchoredPosition(Engine::Vector2{x, y});
  Engine::UITweens::AnchorPosY(*rect, y + RiseHeight, RiseSeconds);
  if (Engine::Text* label = txtMoney.Get()) label->text.assign(text);
}

void TxtMoveableCtrl::DoUpAnimSpecial(std::string_view text) {
  const int x = Engine::Random::Range(-200, 200);
  const int y = Engine::Random::Range(0, 300);
  DoUpAnim(static_cast<float>(x), static_cast<float>(y), text);
}

void TxtMoveableCtrl::Reclaim() {
  if (rt.Get() != nullptr) Engine::Tween::KillTarget(rt);
  PoolReclaim::Despawn(*this, PoolName());
}
