// The choose-four panel, opened by a tap on the flyer (no arguments). Each showing deals the four
// cards the redeem module's answers for the first four reward definitions of FlyRewardManager,
// face up and not tappable; counts 3, 2, 1 (half a second each); turns them face down; a second
// later gathers them in the middle (0.6 s), shuffles the answers (RandomSort, so the first
// definition always lands on the fourth card), deals one to each card there and sends them back
// to their places (0.6 s after 0.5 s), where they become tappable. Each card is then opened by a
// rewarded video of its own and pays its answer (ChooseFourRewardBtnUI). The close button pops in
// after 6 s and cannot be used before; closing pays nothing more. Without the manager, with
// fewer than four definitions or without four cards the panel logs why and does not appear.
// Scaled time; main thread only.
#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/engine/Signal.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineRunner.h"
#include "reward/fly/ChooseFourRewardBtnUI.h"
#include "reward/fly/ChooseFourRewardPanelComponents.h"
#include "sdk/redeem/CanShowResult.h"
#include "ui/panels/UIManager.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ChooseFourRewardPanel : public ChooseFourRewardPanelComponents, public Nubo::PanelEntry<ChooseFourRewardPanel> {
 public:
  static constexpr std::size_t CardCount = 4;
  static constexpr float BlackAlpha = 0.8f;
  static constexpr float FadeInSeconds = 0.3f;
  static constexpr float ScaleSeconds = 0.4f;
  static constexpr float CloseButtonDelaySeconds = 6.f;
  static constexpr float CountSeconds = 0.5f;
  static constexpr float FaceDownSeconds = 1.f;
  static constexpr float GatherSeconds = 0.6f;
  static constexpr float ReturnDelaySeconds = 0.5f;
  static constexpr float HideSeconds = 0.3f;

  // The four cards, in place order (scene data).
  std::vector<Engine::Handle<ChooseFourRewardBtnUI>> btnUis;

  // Turns every card over.
  void Reverse();
  // A shuffled copy: each element in order goes in at a place drawn from 0 to the new list's
  // length so far, never at its end (the first goes to 0), so the first element ends last.
  // Draws from the game's one random source.
  template <class T>
  static std::vector<T> RandomSort(const std::vector<T>& list);

  void OnCloseBtnBtnClick();

  // This showing's answers: in definition order until the shuffle, in card order after it.
  const std::vector<RdmNS::CanShowResult>& Results() const { return _results; }
  // Whether the close button can be used yet.
  bool IsClosable() const { return isShowIng && _closable; }

 protected:
  void Awake() override;
  void BindButtonEvent() override;
  void LShow() override;
  void LHide() override;

 private:
  bool CanDeal() const;
  void Deal();
  Engine::Routine CountAndShuffle(std::uint64_t showing);
  void GatherAndShuffle(std::uint64_t showing);
  void SetCountDown(const char* text);
  void StopAnimations();
  void FinishHide() { ChooseFourRewardPanelComponents::LHide(); }

  std::vector<RdmNS::CanShowResult> _results;
  // Where each card sits in the layout, taken when the panel is created.
  std::vector<Engine::Vector2> _homes;
  // Counts showings, so the sequence and the cards' moves of an earlier one do nothing.
  std::uint64_t _showing = 0;
  bool _closable = false;
  Engine::RoutineHandle _sequence;
  Engine::Connection _closeClick;
};

template <class T>
std::vector<T> ChooseFourRewardPanel::RandomSort(const std::vector<T>& list) {
  std::vector<T> sorted;
  sorted.reserve(list.size());
  for (const T& item : list) {
    const int at = Engine::Random::Range(0, static_cast<int>(sorted.size()));
    sorted.insert(sorted.begin() + at, item);
  }
  return sorted;
}
