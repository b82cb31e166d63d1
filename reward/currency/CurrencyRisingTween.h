// The floating label over a reward: a currency icon and a text that pop in (scale 0 to 1 in
// 0.4 s, OutBack), fade out over 3 s and then deactivate, rising all the while by speed canvas
// units per second along its own up direction. An inactive label is idle and may be shown again.
// Scaled time; main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "reward/common/CurrencyName.h"

#include <optional>
#include <string>

class CurrencyRisingTween : public Engine::Component {
 public:
  static constexpr float PopSeconds = 0.4f;
  static constexpr float FadeSeconds = 3.f;

  Engine::Handle<Engine::RectTransform> rectTransform;
  Engine::Handle<Engine::Image> iconImg;
  Engine::Handle<Engine::Text> valueText;

  // Places the label at anchorPos (in its parent) with the currency's coin picture and text and
  // starts it; throws like CurrencyManager::GetCurrencyConfig for a currency without one.
  CurrencyRisingTween& Show(CurrencyName currencyName, Engine::Vector2 anchorPos, std::string text, float speed,
                            std::optional<Engine::Color> textColor = std::nullopt);

 protected:
  void Update() override;

 private:
  void StopAnimations();
  void FadeOut();

  float _speed = 10.f;
};
