// Small static helpers of the framework: the money abbreviation of the HUD, random picks,
// index and sorting helpers, date-time differences, directions and Bezier points. Main thread
// unless said otherwise; NumUnit and the pure helpers are safe on any thread (the random picks
// use the engine's main-thread random source).
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/QorvinAction.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Camera.h"
#include "platform/ui/EventData.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"

namespace Qorvin {

class CommonTools {
 public:
  using DateTime = std::chrono::system_clock::time_point;

  static constexpr std::array<std::string_view, 8> symbol = {"K",  "M",  "B",  "T",
                                                             "aa", "ab", "ac", "ad"};

  // 9999 -> "9999", 10000 -> "10.00K", 1500000000 -> "1.50B"; halves round away from zero.
  // Not-a-number and infinities, which no amount can be, give "0".
  static std::string NumUnit(double num);

  // A routine that waits delayTime seconds of scaled game time, then runs runTask if it is set;
  // the caller starts it on a host of its choice (Engine::StartRoutine) and it ends with the host.
  static Engine::Routine RunDelay(QorvinAction<> runTask, float delayTime);

  // Empties results, then fills it with the UI elements of graphicRaycaster's canvas under the
  // current pointer position, top-most first; true when there is at least one.
  static bool GuiRaycastObjects(const Engine::EventSystem& eventSys,
                                Engine::GraphicRaycaster& graphicRaycaster,
                                std::vector<Engine::RaycastResult>& results);
  // The same answer with a result list borrowed from ListPool.
  static bool CheckGuiRaycastObjects(const Engine::EventSystem& eventSys,
                                     Engine::GraphicRaycaster& graphicRaycaster);

  // Whether the point's viewport coordinates (screen position over screen size) lie strictly
  // inside (0, 1) on both axes.
  static bool IsInScreen(const Engine::Camera& camera, Engine::Vector3 worldPos);
  // The world point under screenPos at the target's depth (z).
  static Engine::Vector3 ScreenToWorldPos(const Engine::GameObject& target, Engine::Vector2 screenPos,
                                          const Engine::Camera& renderCamera);
  // The world point under the target's own screen position moved by screenOffset pixels.
  static Engine::Vector3 FollowMouseOnXyMovement(const Engine::GameObject& target,
                                                 Engine::Vector2 screenOffset,
                                                 const Engine::Camera& renderCamera);

  // One element drawn uniformly with the engine's random range over [0, size); an empty list
  // throws std::out_of_range.
  template <typename T>
  static T& GetRandomObject(std::span<T> list) {
    if (list.empty()) throw std::out_of_range("CommonTools::GetRandomObject: empty list");
    return list[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
  }
  template <typename T, typename A>
  static T& GetRandomObject(std::vector<T, A>& list) {
    return GetRandomObject(std::span<T>(list));
  }

  // Index of the first largest (smallest) element by the elements' operator<; 0 for fewer
  // than two elements.
  template <typename T>
  static std::size_t GetMaxIndex(std::span<const T> array) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < array.size(); ++i) {
      if (array[best] < array[i]) best = i;
    }
    return best;
  }
  template <typename T>
  static std::size_t GetMinIndex(std::span<const T> array) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < array.size(); ++i) {
      if (array[i] < array[best]) best = i;
    }
    return best;
  }

  // Sorts array[lIndex..rIndex] in place, ascending by operator<, pivot at the middle index.
  // An index outside the array throws std::out_of_range; an empty range does nothing.
  template <typename T>
  static void QuickSort(std::span<T> array, int lIndex, int rIndex) {
    if (lIndex >= rIndex) return;
    if (lIndex < 0 || static_cast<std::size_t>(rIndex) >= array.size()) {
      throw std::out_of_range("CommonTools::QuickSort: range outside the array");
    }
    SortRange(array, lIndex, rIndex);
  }

  static bool IsEvennumber(int val) { return val % 2 == 0; }
  // The squared distance (no square root, for comparisons).
  static float GetVec3Distance(Engine::Vector3 a, Engine::Vector3 b) { return (a - b).SqrMagnitude(); }
  // The horizontal unit direction (sin a, 0, cos a) for angle a in degrees.
  static Engine::Vector3 DirFromAngle(float angle);

  // (1-t)^2 start + 2t(1-t) center + t^2 end.
  static Engine::Vector3 GetBezierPoint(float t, Engine::Vector3 start, Engine::Vector3 center,
                                        Engine::Vector3 end);
  // resolution + 1 points at t = i / resolution, the control point being the midpoint raised by
  // height along world up (+y); resolution below 1 counts as 1. The object form uses the two
  // objects' world positions.
  static std::vector<Engine::Vector3> GetBezierPointArr(Engine::Vector3 start, Engine::Vector3 end,
                                                        int resolution, float height);
  static std::vector<Engine::Vector3> GetBezierPointArr(const Engine::GameObject& start,
                                                        const Engine::GameObject& end,
                                                        int resolution, float height);

  // |end - start| in whole units; with the flag only that unit's part of the difference
  // (seconds 0-59, minutes 0-59, hours 0-23; days are the whole days either way).
  static long long GetSubSeconds(DateTime start, DateTime end, bool onlySecond);
  static long long GetSubMinutes(DateTime start, DateTime end, bool onlyMinute);
  static long long GetSubHours(DateTime start, DateTime end, bool onlyHour);
  static long long GetSubDays(DateTime start, DateTime end, bool onlyDay);

 private:
  template <typename T>
  static void SortRange(std::span<T> array, int lIndex, int rIndex) {
    int i = lIndex;
    int j = rIndex;
    const T pivot = array[static_cast<std::size_t>(lIndex + (rIndex - lIndex) / 2)];
    while (i <= j) {
      while (array[static_cast<std::size_t>(i)] < pivot) ++i;
      while (pivot < array[static_cast<std::size_t>(j)]) --j;
      if (i <= j) {
        std::swap(array[static_cast<std::size_t>(i)], array[static_cast<std::size_t>(j)]);
        ++i;
        --j;
      }
    }
    if (lIndex < j) SortRange(array, lIndex, j);
    if (i < rIndex) SortRange(array, i, rIndex);
  }
};

}  // namespace Qorvin
