// A Catmull-Rom curve through way points in 3D, walked at an even speed: each stretch between
// two way points is measured with `resolution` straight pieces, and PointAt(fraction) is the
// point that far along the measured length. The curve passes through every way point; the ends
// get mirrored control points. One way point gives that point everywhere; none is refused with
// std::invalid_argument. A value; any thread.
#pragma once

#include "platform/engine/Math.h"

#include <vector>

class CatmullRomPath {
 public:
  CatmullRomPath(std::vector<Engine::Vector3> wayPoints, int resolution);

  // fraction 0 is the first way point, 1 the last; outside 0..1 is clamped.
  Engine::Vector3 PointAt(float fraction) const;
  // The measured length (the sum of the straight pieces).
  float Length() const { return _lengths.back(); }
  const std::vector<Engine::Vector3>& WayPoints() const { return _points; }

 private:
  // The curve between way points `stretch` and `stretch + 1`, t in 0..1.
  Engine::Vector3 OnStretch(std::size_t stretch, float t) const;
  Engine::Vector3 Control(std::ptrdiff_t index) const;

  std::vector<Engine::Vector3> _points;
  int _resolution;
  // Length from the start to every measuring point, resolution points per stretch plus the end.
  std::vector<float> _lengths;
};
