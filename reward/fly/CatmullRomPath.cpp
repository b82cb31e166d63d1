/*
 * Runs a smooth curve through way points and finds places on it by distance travelled. The
 * constructor samples each stretch between neighbouring points into _resolution pieces and stores
 * the running lengths; PointAt searches these and converts the distance back to a stretch and its
 * parameter, so equal steps of the fraction cover roughly equal distances.
 */
#include "reward/fly/CatmullRomPath.h"

#include <algorithm>
#include <stdexcept>

CatmullRomPath::CatmullRomPath(std::vector<Engine::Vector3> wayPoints, int resolution)
    : _points(std::move(wayPoints)), _resolution(std::max(resolution, 1)) {
  if (_points.empty()) throw std::invalid_argument("a path needs at least one way point");
  // With this leading 0, _lengths[k] is the distance at the start of piece k; 3 points at
  // resolution 10 give 21 entries.
  _lengths.push_back(0.f);
  Engine::Vector3 previous = _points.front();
  for (std::size_t stretch = 0; stretch + 1 < _points.size(); ++stretch) {
    for (int step = 1; step <= _resolution; ++step) {
      const Engine::Vector3 point = OnStretch(stretch, static_cast<float>(step) / static_cast<float>(_resolution));
      _lengths.push_back(_lengths.back() + Engine::Vector3::Distance(previous, point));
      previous = point;
    }
  }
}

Engine::Vector3 CatmullRomPath::Control(std::ptrdiff_t index) const {
  const auto last = static_cast<std::ptrdiff_t>(_points.size()) - 1;
  // Past an end, the neighbour mirrored through the end point keeps the end's direction.
  if (index < 0) return _points[0] * 2.f - _points[std::min<std::ptrdiff_t>(1, last)];
  if (index > last) return _points[last] * 2.f - _points[std::max<std::ptrdiff_t>(last - 1, 0)];
  return _points[index];
}

Engine::Vector3 CatmullRomPath::OnStretch(std::size_t stretch, float t) const {
  const auto i = static_cast<std::ptrdiff_t>(stretch);
  const Engine::Vector3 p0 = Control(i - 1), p1 = Control(i), p2 = Control(i + 1), p3 = Control(i + 2);
  const float t2 = t * t, t3 = t2 * t;
  // At t = 0 this reduces to p1 and at t = 1 to p2, so stretches meet exactly at the way points.
  return 0.5f * (2.f * p1 + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                 (3.f * p1 - p0 - 3.f * p2 + p3) * t3);
}

Engine::Vector3 CatmullRomPath::PointAt(float fraction) const {
  // A single point has no pieces, so the search below would have nothing to index.
  if (_points.size() == 1) return _points.front();
  const float distance = std::clamp(fraction, 0.f, 1.f) * Length();
  // The measuring piece that holds the distance; within it the curve is walked evenly.
  const auto after = std::upper_bound(_lengths.begin(), _lengths.end(), distance);
  // At fraction 1 the search runs off the end; with 21 entries it yields 20, clamped to the last
  // piece, 19.
  const auto piece = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(after - _lengths.begin() - 1, 0,
                                                                          static_cast<std::ptrdiff_t>(_lengths.size()) - 2));
  const float span = _lengths[piece + 1] - _lengths[piece];
  // Coincident way points can give a piece of zero length, which must not be divided by.
  const float within = span > 0.f ? (distance - _lengths[piece]) / span : 0.f;
  // At resolution 10, piece 13 is step 3 of stretch 1; halfway through it, t is 0.35.
  const std::size_t stretch = piece / static_cast<std::size_t>(_resolution);
  const float step = static_cast<float>(piece % static_cast<std::size_t>(_resolution)) + std::clamp(within, 0.f, 1.f);
  return OnStretch(stretch, step / static_cast<float>(_resolution));
}
