// One flying coin of the collect animation. Move starts it on a quadratic Bézier path from a
// start point over a middle control point to a target that is read again every frame (coins
// follow a moving balance label); the path takes tweenDuration seconds divided by its time
// factor. On arrival it runs onComplete, then grows to twice its size and fades out over 0.3 s
// and deactivates, idle again. World positions (screen pixels); scaled time; main thread only.
// Frames allocate nothing.
#pragma once

#include "framework/core/QorvinAction.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/ui/Image.h"

class CollectTweenUI : public Engine::Component {
 public:
  static constexpr float LandingSeconds = 0.3f;
  static constexpr float LandingScale = 2.f;
  // The time factor that stands for 1 + 0.1 x index, so later coins of a group arrive earlier.
  static constexpr float IndexedAccelerate = -1.f;

  // Elapsed path time; equal to tweenDuration while the coin is not flying (both 0 at first).
  float tweenTimer = 0.f;
  float tweenDuration = 0.f;
  Engine::Vector3 startPos;
  Engine::Vector3 midPos;
  Engine::Handle<Engine::GameObject> targetTrans;
  int index = 0;
  Engine::Handle<Engine::Image> image;
  Qorvin::QorvinAction<> onComplete;
  float accelerate = IndexedAccelerate;

  // Activates the coin at startPos, white and at scale 1, and starts its path. A time factor
  // that is not positive (other than IndexedAccelerate) would never arrive: it is logged and 1
  // is used.
  void Move(int coinIndex, Engine::Vector3 start, Engine::Vector3 middle, Engine::Handle<Engine::GameObject> target,
            float timeFactor, Qorvin::QorvinAction<> arrived, float duration);

  static Engine::Vector3 GetBezierPos(float t, Engine::Vector3 start, Engine::Vector3 center, Engine::Vector3 end);

  bool IsFlying() const { return _state == State::Flying; }
  bool IsLanding() const { return _state == State::Landing; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  enum class State { Idle, Flying, Landing };

  Engine::Vector3 TargetPosition();
  void Fly(float deltaTime);
  void Land(float deltaTime);

  State _state = State::Idle;
  float _factor = 1.f;
  float _landingTimer = 0.f;
  // Where the target was last seen: a target destroyed mid-flight still gets its coins.
  Engine::Vector3 _lastTarget;
};
