// A burst of sprites drawn as part of its canvas: Play() emits burstCount particles from the
// object's centre, each with a speed (startSpeed, varied by speedVariation as a fraction), a
// direction within spread degrees around direction (0 = right, 90 = up), gravity, a lifetime,
// and a size and alpha that go from their start to their end values over that life. Units are
// canvas units and seconds (scaled time unless useUnscaledTime). Particles never take pointer
// hits. playOnEnable plays it each time the object becomes active, as pooled effects need.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/ui/Graphic.h"

namespace Engine {

class ParticleBurst : public Graphic {
 public:
  std::shared_ptr<const Texture> sprite;
  int burstCount = 20;
  float lifetime = 1.f;
  float startSpeed = 400.f;
  float speedVariation = 0.3f;
  float direction = 90.f;
  float spread = 360.f;
  Vector2 gravity{0.f, -800.f};
  float startSize = 40.f;
  float endSize = 20.f;
  float startAlpha = 1.f;
  float endAlpha = 0.f;
  bool playOnEnable = false;
  bool useUnscaledTime = false;

  ParticleBurst() : Graphic(false) {}

  void Play();
  void Emit(int count);
  void Stop();  // removes every live particle
  bool IsPlaying() const { return !_particles.empty(); }
  std::size_t ParticleCount() const { return _particles.size(); }

  void PopulateMesh(std::vector<DrawQuad>& quads, const Rect& rect) override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  struct Particle {
    Vector2 position;
    Vector2 velocity;
    float age = 0.f;
  };
  std::vector<Particle> _particles;
};

}  // namespace Engine
