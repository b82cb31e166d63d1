/*
 * Plays a popup's opening from its start: each target's running tweens are killed and its start
 * value set before the new tween begins. Without the kill, a popup reopened quickly would have an
 * old tween pulling against the new one.
 */
#include "reward/prizescreens/PopIn.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/UITweens.h"

void PopIn::Play(Engine::Image* black, Engine::Image* window, float windowScale) {
  if (black != nullptr) {
    Engine::Tween::KillTarget(black->Self());
    black->SetAlpha(0.f);
    Engine::UITweens::Fade(*black, BlackAlpha, FadeSeconds);
  }
  if (window != nullptr) {
    Engine::GameObject& object = window->GetGameObject();
    Engine::Tween::KillTarget(object.Self());
    object.SetLocalScale({0.f, 0.f, 1.f});
    Engine::TweenLocalScale(object, windowScale, ScaleSeconds).SetEase(Engine::Ease::OutBack);
  }
}
