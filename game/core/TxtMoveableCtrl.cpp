/*
 * Plays one pooled floating text: enabling it starts the reclaim countdown, then DoUpAnim or
 * DoUpAnimSpecial places it, starts the rise and sets its words and look. Awake has to read the
 * template's colour and size first, because SetLook goes back to them.
 */
#include "game/core/TxtMoveableCtrl.h"

#include "game/core/GameAssetsConfig.h"
#include "platform/engine/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UITweens.h"

#include <string>

namespace {
// PoolReclaim keeps a pointer to this name, so it is a static that outlives the component.
const std::string& PoolName() {
  static const std::string name(GameAssetsConfig::TxtMoveablePoolName);
  return name;
}
}  // namespace

void TxtMoveableCtrl::Awake() {
  if (const Engine::Text* label = txtMoney.Get()) {
    _plainColour = label->color;
    _plainSize = label->FontSize();
  }
}

void TxtMoveableCtrl::OnEnable() { _reclaim.Schedule(*this, PoolName(), GameAssetsConfig::TxtMoveableLifetime); }

void TxtMoveableCtrl::SetLook(TxtLook look) {
  Engine::Text* label = txtMoney.Get();
  if (label == nullptr) return;
  // Both looks are written in full, since a reused copy may still wear the other one. Adding 0.5
  // rounds to the nearest size: 46 gives 59.8 and becomes 60.
  const bool tenTimes = look == TxtLook::TenTimes;
  label->color = tenTimes ? TenTimesColour : _plainColour;
  label->SetFontSize(tenTimes ? static_cast<int>(static_cast<float>(_plainSize) * TenTimesScale + 0.5f) : _plainSize);
}

void TxtMoveableCtrl::DoUpAnim(float x, float y, std::string_view text, TxtLook look) {
  Engine::RectTransform* rect = rt.Get();
  if (rect == nullptr) return;
  rect->SetAnchoredPosition(Engine::Vector2{x, y});
  Engine::UITweens::AnchorPosY(*rect, y + RiseHeight, RiseSeconds);
  if (Engine::Text* label = txtMoney.Get()) label->SetText(text);
  SetLook(look);
}

void TxtMoveableCtrl::DoUpAnimSpecial(std::string_view text, TxtLook look) {
  const int x = Engine::Random::Range(-200, 200);
  const int y = Engine::Random::Range(0, 300);
  DoUpAnim(static_cast<float>(x), static_cast<float>(y), text, look);
}

void TxtMoveableCtrl::Reclaim() {
  // Stopped before the despawn, so an old rise cannot move a reused copy.
  if (rt.Get() != nullptr) Engine::Tween::KillTarget(rt);
  PoolReclaim::Despawn(*this, PoolName());
}
