/*
 * Animates a notice's dimming layer and box with two separate tweens. Open and Close both stop the
 * earlier tweens first, so a notice closed while opening does not have two tweens pulling at one
 * value.
 */
#include "reward/submit/NoticeTweens.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/UITweens.h"

#include <utility>

namespace NoticeTweens {

namespace {

// The targets must match those the tweens run on: the image itself for the fade, but the box's
// game object for the scale.
void Stop(Engine::Image* black, Engine::Image* back) {
  if (black != nullptr) Engine::Tween::KillTarget(black->Self());
  if (back != nullptr) Engine::Tween::KillTarget(back->GetGameObject().Self());
}

}  // namespace

void Open(Engine::Image* black, Engine::Image* back) {
  Stop(black, back);
  if (black != nullptr) {
    black->SetAlpha(0.f);
    Engine::UITweens::Fade(*black, BlackAlpha, FadeSeconds);
  }
  if (back != nullptr) {
    Engine::GameObject& box = back->GetGameObject();
    box.SetLocalScale({0.f, 0.f, 1.f});
    Engine::TweenLocalScale(box, 1.f, ScaleSeconds).SetEase(Engine::Ease::OutBack);
  }
}

void Close(Engine::Image* black, Engine::Image* back, std::function<void()> finished) {
  Stop(black, back);
  // No start value is set, so closing during the opening goes on from the alpha reached so far.
  if (black != nullptr) Engine::UITweens::Fade(*black, 0.f, FadeSeconds);
  if (back == nullptr) {
    // No box means no scale tween to wait for: finished runs before Close returns, while the layer
    // may still be fading. It must not be empty, as calling an empty std::function throws.
    finished();
    return;
  }
  // The callback hangs on the box because its 0.4 s outlast the layer's 0.3 s fade.
  Engine::TweenLocalScale(back->GetGameObject(), 0.f, ScaleSeconds)
      .SetEase(Engine::Ease::InBack)
      .OnComplete(std::move(finished));
}

}  // namespace NoticeTweens
