// The ads fixture as the reward test scenes use it: frames of 1/60 s, the ad network stand-in
// whose videos stay up until the test ends them, the ads facade once the scene brings it up
// (`_facade.emplace()`), and the steps their tests take: run, tap, end the video. Header only:
// it builds on the ads fixture that each test executable compiles. Main thread only.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/services/StandInAdNetwork.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "tests/reward/support/AdsFacadeForTests.h"
#include "tests/sdk/ads/AdsFixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>

namespace RewardTesting {

class RewardAdsScene : public PlovexNS::Testing::AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    _frameDelta = 1.f / 60.f;
    _ads = InstallHeldVideoAdNetwork();
  }
  void TearDown() override {
    _facade.reset();
    AdsFixture::TearDown();
  }

  // Runs 1/60 s frames for about this long.
  void Run(float seconds) {
    for (float t = 0.f; t < seconds - 1e-4f; t += _frameDelta) RunFrames(1, _frameDelta);
  }
  // A press and release at the object's centre, as a finger would.
  void Tap(Engine::GameObject& object) {
    const Engine::Vector2 at = object.GetComponent<Engine::RectTransform>()->ScreenCenter();
    Engine::PointerInput::Current().PressAt(at.x, at.y);
    RunFrames(1, _frameDelta);
    Engine::PointerInput::Current().ReleaseAt(at.x, at.y);
    RunFrames(1, _frameDelta);
  }
  bool VideoShowing() const {
    return _ads->ActiveShow() && _ads->ActiveShow()->kind == Engine::Services::AdKind::Rewarded;
  }
  // Ends the video on screen (watched to the end or closed early) and waits until the game has
  // heard of it.
  void EndVideo(bool watched) {
    const std::size_t closes = PlovexNS::Testing::CountLines("show reward close ");
    ASSERT_TRUE(watched ? _ads->FinishShow() : _ads->CloseShow());
    ASSERT_TRUE(RunUntil([&] { return PlovexNS::Testing::CountLines("show reward close ") > closes; }));
  }

  std::optional<AdsFacadeForTests> _facade;
};

}  // namespace RewardTesting
