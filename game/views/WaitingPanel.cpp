/*
 * Turns the wheel in proportion to frame time, whatever the frame rate: 0.02 s gives -4 degrees.
 */
#include "game/views/WaitingPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void WaitingPanel::Update() {
  if (Engine::Image* spin = SpinImg()) {
    Engine::GameObject& wheel = spin->GetGameObject();
    wheel.SetLocalRotation(wheel.LocalRotation() + SpinDegreesPerSecond * Engine::Time::DeltaTime());
  }
}
