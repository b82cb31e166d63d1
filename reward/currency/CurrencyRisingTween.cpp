/*
 * Drives one pooled label through a showing. Show resets whatever the last showing left behind and
 * starts the pop, the pop's completion calls FadeOut, and the end of the fade deactivates the
 * object. Update moves the label apart from those tweens, so no phase has to know about the rise.
 */
#include "reward/currency/CurrencyRisingTween.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UITweens.h"
#include "reward/currency/CurrencyManager.h"

#include <cmath>
#include <utility>

CurrencyRisingTween& CurrencyRisingTween::Show(CurrencyName currencyName, Engine::Vector2 anchorPos, std::string text,
                                               float speed, std::optional<Engine::Color> textColor) {
  // Looked up first: if this throws, the label has not been touched yet.
  const CurrencyConfig config = CurrencyManager::GetCurrencyConfig(currencyName);
  // A fade left from an earlier showing would otherwise keep lowering the alpha and could
  // deactivate the label in mid-show.
  StopAnimations();
  Engine::Image* icon = iconImg.Get();
  if (icon != nullptr) {
    icon->SetSprite(config.collectSprite);
    // White also restores the alpha that the previous FadeOut took to 0.
    icon->color = Engine::Color::White();
  }
  _speed = speed;
  if (Engine::RectTransform* rect = rectTransform.Get()) rect->SetAnchoredPosition(anchorPos);
  if (Engine::Text* label = valueText.Get()) {
    label->SetText(text);
    label->color = textColor.value_or(Engine::Color::White());
  }
  Engine::GameObject& object = GetGameObject();
  object.SetLocalScale({0.f, 0.f, 1.f});
  object.SetActive(true);
  const Engine::Handle<CurrencyRisingTween> self(this);
  Engine::TweenLocalScale(object, 1.f, PopSeconds).SetEase(Engine::Ease::OutBack).OnComplete([self] {
    if (CurrencyRisingTween* label = self.Get()) label->FadeOut();
  });
  return *this;
}

void CurrencyRisingTween::FadeOut() {
  const Engine::Handle<Engine::GameObject> object(&GetGameObject());
  auto deactivate = [object] {
    if (Engine::GameObject* o = object.Get()) o->SetActive(false);
  };
  Engine::Tween iconFade;
  if (Engine::Image* icon = iconImg.Get()) iconFade = Engine::UITweens::Fade(*icon, 0.f, FadeSeconds);
  // Just one fade carries the deactivation: the text's, else the icon's. With neither, the object
  // goes idle at once instead of staying active for good.
  if (Engine::Text* label = valueText.Get()) {
    Engine::UITweens::Fade(*label, 0.f, FadeSeconds).OnComplete(deactivate);
  } else if (iconFade.IsActive()) {
    iconFade.OnComplete(deactivate);
  } else {
    deactivate();
  }
}

void CurrencyRisingTween::StopAnimations() {
  Engine::Tween::KillTarget(GetGameObject().Self());
  if (Engine::Image* icon = iconImg.Get()) Engine::Tween::KillTarget(icon->Self());
  if (Engine::Text* label = valueText.Get()) Engine::Tween::KillTarget(label->Self());
}

void CurrencyRisingTween::Update() {
  Engine::RectTransform* rect = rectTransform.Get();
  if (rect == nullptr) return;
  const float step = _speed * Engine::Time::DeltaTime();
  const float radians = GetGameObject().LocalRotation() * Engine::Mathf::Deg2Rad;
  const Engine::Vector2 position = rect->AnchoredPosition();
  // At rotation 0 the move is (0, step); at 90 degrees it is (-step, 0). Speed 10 and a 0.02 s
  // frame give a step of 0.2.
  rect->SetAnchoredPosition({position.x - std::sin(radians) * step, position.y + std::cos(radians) * step});
}
