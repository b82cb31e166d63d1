/*
 * Static helpers that keep no state of their own between calls: amount text, a delayed action,
 * pointer and screen queries, curve geometry and time differences. Several build on one another:
 * CheckGuiRaycastObjects on GuiRaycastObjects, FollowMouseOnXyMovement on ScreenToWorldPos, and
 * the object form of GetBezierPointArr on the vector form. The GetSub methods all start from
 * Difference, so the order of their two times does not matter.
 */
#include "framework/util/CommonTools.h"

#include <algorithm>
#include <cmath>

#include "framework/pool/ListPool.h"
#include "framework/util/NumberText.h"
#include "platform/routine/Awaitables.h"
#include "platform/ui/UIScreen.h"

namespace Qorvin {

namespace {

std::chrono::system_clock::duration Difference(CommonTools::DateTime start,
                                               CommonTools::DateTime end) {
  return end >= start ? end - start : start - end;
}

}  // namespace

std::string CommonTools::NumUnit(double num) {
  if (!std::isfinite(num)) return "0";
  // Negative amounts of any size also take this path and are never abbreviated.
  if (num < 10000) return NumberText::Fixed(num, 0);
  std::size_t i = 0;
  // The loop leaves one division by 1000 for the final step, which is why symbol[0] is "K":
  // 1500000000 becomes 1500 with i = 2, then "1.50B".
  while (num >= 1000000) {
    ++i;
    // Past the last symbol the dividing stops and the number simply grows, so 5e27 gives
    // "5000.00ad".
    if (i >= symbol.size()) {
      i = symbol.size() - 1;
      break;
    }
    num /= 1000;
  }
  std::string text = NumberText::Fixed(num / 1000, 2);
  text += symbol[i];
  return text;
}

// Both parameters are taken by value so that the coroutine frame owns them through the wait;
// references could dangle by then.
Engine::Routine CommonTools::RunDelay(QorvinAction<> runTask, float delayTime) {
  co_await Engine::WaitSeconds(delayTime);
  if (runTask) runTask();
}

bool CommonTools::GuiRaycastObjects(const Engine::EventSystem& eventSys,
                                    Engine::GraphicRaycaster& graphicRaycaster,
                                    std::vector<Engine::RaycastResult>& results) {
  results.clear();
  graphicRaycaster.Raycast(eventSys.PointerAtCurrentPosition(), results);
  return !results.empty();
}

bool CommonTools::CheckGuiRaycastObjects(const Engine::EventSystem& eventSys,
                                         Engine::GraphicRaycaster& graphicRaycaster) {
  std::vector<Engine::RaycastResult> results = ListPool<Engine::RaycastResult>::Allocate();
  // The answer is stored first because Recycle is given the list by move. GuiRaycastObjects clears
  // the list, so leftovers in a borrowed one do no harm.
  const bool hit = GuiRaycastObjects(eventSys, graphicRaycaster, results);
  ListPool<Engine::RaycastResult>::Recycle(std::move(results));
  return hit;
}

bool CommonTools::IsInScreen(const Engine::Camera& camera, Engine::Vector3 worldPos) {
  // Only x and y are projected, so the point's depth plays no part in the answer.
  const Engine::Vector2 screen = camera.WorldToScreenPoint(worldPos.XY());
  const Engine::Vector2 size = Engine::UIScreen::Size();
  const float x = screen.x / size.x;
  const float y = screen.y / size.y;
  return x > 0.0f && x < 1.0f && y > 0.0f && y < 1.0f;
}

Engine::Vector3 CommonTools::ScreenToWorldPos(const Engine::GameObject& target,
                                              Engine::Vector2 screenPos,
                                              const Engine::Camera& renderCamera) {
  const Engine::Vector2 world = renderCamera.ScreenToWorldPoint(screenPos);
  return {world.x, world.y, target.WorldPosition().z};
}

Engine::Vector3 CommonTools::FollowMouseOnXyMovement(const Engine::GameObject& target,
                                                     Engine::Vector2 screenOffset,
                                                     const Engine::Camera& renderCamera) {
  // The offset is added in screen space and the sum projected back, so the target keeps its z. The
  // target itself is not moved; the caller applies the result.
  const Engine::Vector2 screen = renderCamera.WorldToScreenPoint(target.WorldPosition().XY());
  return ScreenToWorldPos(target, screen + screenOffset, renderCamera);
}

// Angle 0 points along +z and 90 along +x.
Engine::Vector3 CommonTools::DirFromAngle(float angle) {
  const float radians = angle * Engine::Mathf::Deg2Rad;
  return {std::sin(radians), 0.0f, std::cos(radians)};
}

// The three weights add up to 1, for example 0.25, 0.5 and 0.25 at t = 0.5. t is not clamped, so
// values outside 0 to 1 run past the ends.
Engine::Vector3 CommonTools::GetBezierPoint(float t, Engine::Vector3 start, Engine::Vector3 center,
                                            Engine::Vector3 end) {
  const float u = 1.0f - t;
  return start * (u * u) + center * (2.0f * t * u) + end * (t * t);
}

std::vector<Engine::Vector3> CommonTools::GetBezierPointArr(Engine::Vector3 start,
                                                            Engine::Vector3 end, int resolution,
                                                            float height) {
  resolution = std::max(resolution, 1);
  // The curve rises by only half of height at its middle, since the control point weighs 0.5
  // there: height 4 lifts it by 2.
  const Engine::Vector3 center = (start + end) * 0.5f + Engine::Vector3{0.0f, height, 0.0f};
  std::vector<Engine::Vector3> points;
  points.reserve(static_cast<std::size_t>(resolution) + 1);
  for (int i = 0; i <= resolution; ++i) {
    points.push_back(GetBezierPoint(static_cast<float>(i) / static_cast<float>(resolution), start,
                                    center, end));
  }
  return points;
}

std::vector<Engine::Vector3> CommonTools::GetBezierPointArr(const Engine::GameObject& start,
                                                            const Engine::GameObject& end,
                                                            int resolution, float height) {
  return GetBezierPointArr(start.WorldPosition(), end.WorldPosition(), resolution, height);
}

// For times 1 h 2 min 5 s apart this gives 3725, or 5 with the flag. The casts in this group drop
// the remainder, so 59.9 seconds count as 59.
long long CommonTools::GetSubSeconds(DateTime start, DateTime end, bool onlySecond) {
  const auto total = std::chrono::duration_cast<std::chrono::seconds>(Difference(start, end));
  return onlySecond ? total.count() % 60 : total.count();
}

long long CommonTools::GetSubMinutes(DateTime start, DateTime end, bool onlyMinute) {
  const auto total = std::chrono::duration_cast<std::chrono::minutes>(Difference(start, end));
  return onlyMinute ? total.count() % 60 : total.count();
}

long long CommonTools::GetSubHours(DateTime start, DateTime end, bool onlyHour) {
  const auto total = std::chrono::duration_cast<std::chrono::hours>(Difference(start, end));
  return onlyHour ? total.count() % 24 : total.count();
}

// Counts full 24-hour spans, not calendar dates: 23:00 to 01:00 the next day gives 0.
long long CommonTools::GetSubDays(DateTime start, DateTime end, bool) {
  return std::chrono::duration_cast<std::chrono::days>(Difference(start, end)).count();
}

}  // namespace Qorvin
