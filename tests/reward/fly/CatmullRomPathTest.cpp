// The flyer's path: through every way point, at an even speed along the curve.
#include "reward/fly/CatmullRomPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

using Engine::Vector3;

// Each axis is compared on its own, so a failure names the one that is off. A tolerance of 0
// demands exact equality.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Evenly spaced points on a line give a straight path walked evenly: every fraction is that
// share of the way, whatever the resolution.
TEST(CatmullRomPath, EvenlySpacedPointsOnALineAreWalkedEvenly) {
  const Vector3 start{-300.f, 100.f, 10.f}, step{150.f, -50.f, 5.f};
  for (const int resolution : {1, 3, 10}) {
    SCOPED_TRACE(resolution);
    const CatmullRomPath path({start, start + step, start + step * 2.f, start + step * 3.f}, resolution);
    EXPECT_NEAR(path.Length(), step.Magnitude() * 3.f, 1e-2f);
    // A fraction f lies 3 * f steps from the start: 0.5 is 1.5 steps, which gives (-75, 25, 17.5).
    for (const float f : {0.f, 0.1f, 0.25f, 0.5f, 0.8f, 1.f}) ExpectNear(path.PointAt(f), start + step * (3.f * f), 1e-2f);
  }
}

TEST(CatmullRomPath, PassesThroughEveryWayPointInOrderAtAnEvenPace) {
  const std::vector<Vector3> points{{-700, 190, 0}, {-300, 150, 0}, {150, 200, 40}, {400, 60, 0}, {380, -340, -20}, {-760, -500, 0}};
  const CatmullRomPath path(points, 10);
  // The straight lines between these points add up to about 2698 units, so 2000 equal steps are
  // roughly 1.35 units each. Some sample then falls well within the 2 units allowed around a way
  // point.
  constexpr int Samples = 2000;
  std::vector<Vector3> walked;
  for (int i = 0; i <= Samples; ++i) walked.push_back(path.PointAt(static_cast<float>(i) / Samples));
  ExpectNear(walked.front(), points.front(), 1e-3f);
  ExpectNear(walked.back(), points.back(), 1e-3f);
  std::size_t last = 0;
  for (const Vector3& point : points) {
    std::size_t nearest = last;
    // The search starts at the previous match, not at the beginning. A way point that the path
    // passed too early is no longer found close by, and the distance check fails.
    for (std::size_t i = last; i < walked.size(); ++i) {
      if (Vector3::Distance(walked[i], point) < Vector3::Distance(walked[nearest], point)) nearest = i;
    }
    EXPECT_LT(Vector3::Distance(walked[nearest], point), 2.f) << point.x << ", " << point.y;
    EXPECT_GE(nearest, last) << "the way points come in order";
    last = nearest;
  }
  // Equal steps of the fraction cover nearly equal distances, however long each stretch is.
  float shortest = 1e9f, longest = 0.f;
  for (std::size_t i = 1; i < walked.size(); ++i) {
    const float d = Vector3::Distance(walked[i - 1], walked[i]);
    shortest = std::min(shortest, d);
    longest = std::max(longest, d);
  }
  // Some unevenness is accepted because the curve's length is measured in straight pieces, ten per
  // stretch here.
  EXPECT_LT(longest / shortest, 1.35f) << "ten measuring pieces per stretch";
  // If every step were as long as the longest, the walk would be this long. Staying within 15% of
  // Length() ties the reported length to the distance really walked.
  EXPECT_NEAR(longest * Samples, path.Length(), path.Length() * 0.15f);
}

// The edges of the input: a single point has length 0 and answers the same for every fraction, an
// empty list throws, and fractions outside 0 to 1 stop at the nearer end.
TEST(CatmullRomPath, OnePointIsEverywhereAndNoPointIsRefused) {
  const CatmullRomPath still({{5.f, 6.f, 7.f}}, 10);
  for (const float f : {-1.f, 0.f, 0.5f, 2.f}) ExpectNear(still.PointAt(f), {5.f, 6.f, 7.f}, 0.f);
  EXPECT_EQ(still.Length(), 0.f);
  EXPECT_THROW(CatmullRomPath({}, 10), std::invalid_argument);
  const CatmullRomPath two({{0.f, 0.f, 0.f}, {100.f, 0.f, 0.f}}, 10);
  ExpectNear(two.PointAt(-0.5f), {0.f, 0.f, 0.f}, 1e-4f);
  ExpectNear(two.PointAt(1.5f), {100.f, 0.f, 0.f}, 1e-4f);
  ExpectNear(two.PointAt(0.5f), {50.f, 0.f, 0.f}, 1e-3f);
}

}  // namespace
