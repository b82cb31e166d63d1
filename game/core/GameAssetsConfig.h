// The fixed numbers of the swipe game: pool names and lifetimes (seconds of scaled game time),
// the skin and background counts, and the swipe and progression constants.
#pragma once

#include <array>
#include <string_view>

struct GameAssetsConfig {
  static constexpr float DrawoutMoneyLifetime = 0.5f;
  static constexpr int DrawoutMoneyCount = 3;
  static constexpr std::string_view DrawoutMoneyPath = "Money/DrawoutMoney_";
  static constexpr float WaveMoneyLifetime = 2.0f;
  static constexpr std::string_view WaveMoneyPath = "Money/WaveMoney";
  static constexpr std::string_view TxtMoveablePoolName = "TxtMoveable";
  static constexpr float TxtMoveableLifetime = 1.0f;
  static constexpr int AllBgCount = 3;
  static constexpr int AllMoneyCount = 7;
  static constexpr int AllMoneyStringCount = 9;
  static constexpr int UpdateMoneyStringFrequency = 10;
  static constexpr int SwipeGetSpecialTimes = 10;
  static constexpr int SpecialMoneyValueMutiple = 10;
  static constexpr float LauchMoneyLifetime = 2.0f;
  static constexpr std::array<std::string_view, 3> SpecialMoneyes = {"Gold", "Cow", "Star"};

  // Pool limits of idle copies.
  static constexpr int DrawoutMoneyPoolLimit = 20;
  static constexpr int WaveMoneyPoolLimit = 40;
  static constexpr int TxtMoveablePoolLimit = 100;
  // Prop run and automatic swipe pacing, seconds of scaled time.
  static constexpr float PropLifetime = 5.0f;
  static constexpr float AutoSwipeInterval = 0.05f;
};
