// An attention animation for any rectangle (an entry button, a claimable prize): delayTime
// seconds after its first frame, and then every loopbase seconds while `active`, the rectangle
// makes one double jump: it squashes to (scaleX, scaleY) while rising by `hight` units (0.3 s,
// OutQuad), springs back to scale 1 while falling (0.2 s, OutBack / Linear), squashes and rises
// again (0.3 s) and comes back to scale 1 (0.3 s, OutBack) while falling (0.2 s, Linear): 1.1 s
// in all. Disabling it ends a jump at once and puts the rectangle back where and how big it was.
// Scaled time; main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/RectTransform.h"

#include <optional>

class UIJumpTween : public Engine::Component {
 public:
  static constexpr float SquashSeconds = 0.3f;
  static constexpr float SpringSeconds = 0.2f;
  static constexpr float SettleSeconds = 0.3f;
  static constexpr float FallSeconds = 0.2f;

  // The rectangle that jumps; its own when left empty.
  Engine::Handle<Engine::RectTransform> rect;
  float timer = 2.f;
  float delayTime = 2.f;
  float loopbase = 3.f;
  float scaleX = 0.8f;
  float scaleY = 1.15f;
  float hight = 80.f;
  bool active = true;

  // Whether a jump is playing now.
  bool IsJumping() const { return _jump.IsActive(); }

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Jump();
  void Settle();

  Engine::Sequence _jump;
  // Where and how big the rectangle was when the playing jump began.
  std::optional<Engine::Vector2> _restPosition;
  Engine::Vector3 _restScale{1.f, 1.f, 1.f};
};
