/*
 * Simulates a burst of particles and draws each as a quad. Play and Emit fill the list, Update
 * moves and ages the particles and drops the expired ones, and PopulateMesh derives size and alpha
 * from age. Positions are relative to the centre of the rectangle, so live particles move with the
 * object.
 */
#include "platform/effects/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace Engine {

void ParticleBurst::OnEnable() {
  Graphic::OnEnable();
  if (playOnEnable) Play();
}

void ParticleBurst::Play() {
  // Play restarts the burst, whereas calling Emit directly adds to the particles already alive.
  _particles.clear();
  Emit(burstCount);
}

void ParticleBurst::Emit(int count) {
  for (int i = 0; i < count; ++i) {
    // Half the spread to each side: direction 90 with spread 60 gives angles from 60 to 120
    // degrees.
    const float angle = (direction + Random::Range(-spread * 0.5f, spread * 0.5f)) * Mathf::Deg2Rad;
    const float speed = startSpeed * (1.f + Random::Range(-speedVariation, speedVariation));
    _particles.push_back(Particle{Vector2{}, Vector2{std::cos(angle), std::sin(angle)} * speed, 0.f});
  }
}

void ParticleBurst::Stop() { _particles.clear(); }

void ParticleBurst::Update() {
  if (_particles.empty()) return;
  const float dt = useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  for (Particle& p : _particles) {
    // Velocity changes before position, so gravity already counts in the step it is applied in.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.age += dt;
  }
  std::erase_if(_particles, [this](const Particle& p) { return p.age >= lifetime; });
}

void ParticleBurst::PopulateMesh(std::vector<DrawQuad>& quads, const Rect& rect) {
  const Vector2 origin = rect.Center();
  for (const Particle& p : _particles) {
    // A lifetime of zero or less would make the division meaningless, so such particles are drawn
    // at their end values.
    const float t = lifetime > 0.f ? Mathf::Clamp01(p.age / lifetime) : 1.f;
    const float size = Mathf::Lerp(startSize, endSize, t);
    Color tint = color;
    tint.a *= Mathf::Lerp(startAlpha, endAlpha, t);
    if (tint.a <= 0.f || size <= 0.f) continue;
    const Vector2 centre = origin + p.position;
    AddRectQuad(quads, Rect{centre.x - size * 0.5f, centre.y - size * 0.5f, size, size}, tint, sprite);
  }
}

}  // namespace Engine
